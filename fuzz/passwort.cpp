// Scrambled passwords as the files hold them: any text unscrambles to a password or to "", and
// a text of hex pairs scrambles back to itself.
#include "Umgebung.h"
#include "platform/modMainAll.h"

#include <cctype>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string schluessel = (fuzz::Umgebung(), std::string("kem27q"));
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string klar = modMainAll::Crypt(text, false, schluessel);
    modUNICODE::CryptUnicode(text, false, schluessel);

    bool hexPaare = size % 2 == 0;
    std::string gross;
    for (char c : text) {
        hexPaare = hexPaare && std::isxdigit(static_cast<unsigned char>(c));
        gross += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (hexPaare && modMainAll::Crypt(klar, true, schluessel) != gross) std::abort();
    return 0;
}
