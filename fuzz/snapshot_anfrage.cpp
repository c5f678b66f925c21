// The snapshot agent's socket: any message a client sends is answered or ignored, and a reply
// the client reads is decoded without reading past its end.
#include "snapshot_agent/ShadowAgent.h"
#include "snapshot_agent/VSSPipe.h"

#include <cstdlib>
#include <sstream>

namespace {

// Snapshots nothing: the answer names a folder in the volume's snapshot area, so the reply
// carries the client's text back.
class Attrappe : public SnapshotProvider {
  public:
    int32_t VolumeAufnehmen(const std::string& volume) override { return volume.empty() ? 5 : 0; }
    int32_t SnapshotErstellen(const std::string& volume, std::string& pfad) override {
        pfad = VSSPipe::SnapshotBereich(volume) + "/1";
        return 0;
    }
    std::string SnapshotFreigeben() override { return ""; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > VSSPipe::kMaxMessage) return 0; // the agent refuses longer messages before reading
    std::ostringstream konsole, log;
    ShadowAgent agent(std::make_unique<Attrappe>(), konsole, &log);
    const std::string text = VSSPipe::NachrichtText(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos) std::abort();
    bool beenden = false;
    const std::string antwort = agent.Anfrage(text, beenden);
    const auto r = VSSPipe::DecodeReply(antwort);
    if (antwort.size() >= 4 && r.status == 0 && r.text.empty() && text.find(VSSPipe::kStartDrive) != std::string::npos)
        std::abort();
    VSSPipe::DecodeReply(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
