// Filter patterns of the profile: any pattern is either refused or matches any text; a pattern
// that is refused never matches.
// Input: pattern, NUL, text.
#include "Umgebung.h"
#include "runsupport/modFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [muster, text] = fuzz::Teile(data, size);
    const bool gueltig = modFilter::MusterGueltig(muster);
    const auto binaer = modFilter::Like(text, muster, true);
    if (binaer.has_value() != gueltig) std::abort();
    const auto klein = modFilter::Like(modFilter::Klein(text), modFilter::Klein(muster), false);
    if (!gueltig && modFilterBinary::LikeBinary(text, muster)) std::abort();
    // Without wildcards a pattern matches exactly the text itself.
    if (muster.find_first_of("?*#[") == std::string::npos && binaer != (text == muster)) std::abort();
    modFilter::FilterTyp_Festlegen(muster, 0);
    (void)klein;
    return 0;
}
