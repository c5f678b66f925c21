#include "service/DienstLink.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <sys/random.h>

bool DienstLinkPruefer::Empfangen(std::string_view daten, int& taskBeenden, std::string& grund) {
    for (char c : daten) {
        if (c != '\0') {
            puffer_ += c;
            if (puffer_.size() > kHoechstens) {
                grund = "message longer than 128 bytes";
                return false;
            }
            continue;
        }
        const std::string n = std::move(puffer_);
        puffer_.clear();
        if (!Nachricht(n, taskBeenden, grund)) return false;
    }
    return true;
}

bool DienstLinkPruefer::Nachricht(const std::string& n, int& taskBeenden, std::string& grund) {
    if (!bewiesen_) {
        // Compared in constant time: the answer tells nothing about how much of it was right.
        bool gleich = !token_.empty() && n.size() == token_.size() + 4 && n.compare(0, 4, "#00#") == 0;
        unsigned char unterschied = 0;
        for (size_t i = 0; gleich && i < token_.size(); ++i)
            unterschied |= static_cast<unsigned char>(n[4 + i] ^ token_[i]);
        if (!gleich || unterschied != 0) {
            grund = "peer without the token";
            return false;
        }
        bewiesen_ = true;
        return true;
    }
    if (n != "#01#") {
        grund = "unknown message";
        return false;
    }
    ++taskBeenden;
    return true;
}

std::vector<std::string> DienstLinkEmpfang::Empfangen(std::string_view daten) {
    std::vector<std::string> nachrichten;
    for (char c : daten) {
        if (c != '\0') rest_ += c;
        if (c == '\0' || rest_.size() >= kHoechstens) {
            nachrichten.push_back(std::move(rest_));
            rest_.clear();
        }
    }
    return nachrichten;
}

namespace DienstLink {

std::string NeuesToken() {
    unsigned char b[32];
    size_t da = 0;
    while (da < sizeof b) {
        const ssize_t n = getrandom(b + da, sizeof b - da, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return "";
        }
        da += static_cast<size_t>(n);
    }
    static const char kHex[] = "0123456789abcdef";
    std::string t;
    for (unsigned char c : b) t += kHex[c >> 4], t += kHex[c & 15];
    return t;
}

std::string TokenSchreiben(const std::string& datei, const std::string& token) {
    // A new file, so that it gets the mode whatever an old one had.
    std::remove(datei.c_str());
    return AtomicFile::Write(datei, token, 0600);
}

uint16_t Port(const std::string& text, bool* keineZahl) {
    long long wert = 0;
    const char* a = text.data();
    const char* e = a + text.size();
    while (a < e && *a == ' ') ++a;
    while (e > a && e[-1] == ' ') --e;
    const auto [p, ec] = std::from_chars(a, e, wert);
    const bool zahl = ec == std::errc() && p == e && a != e;
    if (keineZahl) *keineZahl = !zahl && ec != std::errc::result_out_of_range;
    return zahl && wert >= 1 && wert <= 65535 ? static_cast<uint16_t>(wert) : kStandardPort;
}

} // namespace DienstLink
