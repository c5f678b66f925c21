#pragma once
// The service's side of the link with the service tool, without the sockets: the framing of the
// messages (a text and one NUL, UTF-8) and what a peer may send. A peer first proves itself with
// "#00#" + the token the service wrote at its start; after that only "#01#" (end the running
// task) is valid. Each message is at most 128 bytes. Anything else ends the connection.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DienstLinkPruefer {
  public:
    static constexpr size_t kHoechstens = 128;

    explicit DienstLinkPruefer(std::string token) : token_(std::move(token)) {}

    // Takes received bytes and acts on each complete message. Returns false when the connection
    // is to be closed; `grund` then says why. Each valid "#01#" raises `taskBeenden`.
    bool Empfangen(std::string_view daten, int& taskBeenden, std::string& grund);
    bool Bewiesen() const { return bewiesen_; }

  private:
    bool Nachricht(const std::string& n, int& taskBeenden, std::string& grund);
    std::string token_;
    std::string puffer_;
    bool bewiesen_ = false;
};

// The tool's side of the framing: received bytes become whole messages; a part without its NUL
// waits for the next read. A part that grows beyond 1 MiB without a NUL counts as a message.
class DienstLinkEmpfang {
  public:
    static constexpr size_t kHoechstens = 1 << 20;
    std::vector<std::string> Empfangen(std::string_view daten);
    void Leeren() { rest_.clear(); }

  private:
    std::string rest_;
};

namespace DienstLink {
// A new token: 32 random bytes as 64 lower-case hex digits ("" when the system gives none).
std::string NeuesToken();
// Writes the token into `datei` (mode 0600, replaced whole); "" or the error text.
std::string TokenSchreiben(const std::string& datei, const std::string& token);
// The link's port is the key ServicePort of section [Optionen] in Global3.ini; what a missing key
// or a text that is no port gives.
inline constexpr const char* kPortSchluessel = "ServicePort";
inline constexpr uint16_t kStandardPort = 62324;
// The port of the stored text: a number 1 … 65535, else kStandardPort; `keineZahl` tells a text
// that is no number at all.
uint16_t Port(const std::string& text, bool* keineZahl = nullptr);
} // namespace DienstLink
