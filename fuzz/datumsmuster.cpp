// Date patterns of the user (backup folder and file names, time stamps): any pattern formats any
// date of the serial range, and any text is read back against it or refused.
// Input: eight bytes of the date, then the pattern, NUL, the text to read.
#include "Umgebung.h"
#include "platform/VbFormat.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double serial = 45000.5;
    if (size >= 8) {
        uint64_t bits = 0;
        std::memcpy(&bits, data, 8);
        // Serials from 1 Jan 100 to 31 Dec 9999, in whole milliseconds.
        serial = -657434.0 + static_cast<double>(bits % (3615897ull * 86400000ull)) / 86400000.0;
        data += 8, size -= 8;
    }
    auto [muster, text] = fuzz::Teile(data, size);
    const std::string formatiert = VbFormat::FormatDate(serial, muster);
    double gelesen = 0;
    VbFormat::ParseDate(formatiert, muster, gelesen);
    if (VbFormat::ParseDate(text, muster, gelesen) && !std::isfinite(gelesen)) std::abort();
    return 0;
}
