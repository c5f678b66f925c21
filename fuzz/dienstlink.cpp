// The service link's messages from a peer: the bytes arrive in two reads split at the first
// byte's value; the checker never keeps more than one message, a connection it keeps is proven
// only by the token, and "#01#" counts only after the proof.
#include "service/DienstLink.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string token(64, 'a');
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t teil = size ? data[0] % (size + 1) : 0;
    DienstLinkPruefer p(token);
    int ende = 0;
    std::string grund;
    bool offen = p.Empfangen(std::string_view(text).substr(0, teil), ende, grund);
    if (offen) offen = p.Empfangen(std::string_view(text).substr(teil), ende, grund);
    if (ende > 0 && text.find("#00#" + token + std::string(1, '\0')) == std::string::npos) std::abort();
    if (!offen && grund.empty()) std::abort();
    return 0;
}
