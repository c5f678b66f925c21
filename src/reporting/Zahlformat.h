#pragma once
// Numbers as the progress panel shows them, with the user's separators.
#include <string>

namespace zahlformat {

// "###,##0" with `decimals` places ("###,###,##0", "###,##0.00").
std::string Gruppiert(double value, int decimals);
// "##0.00": no thousands separator.
std::string Festkomma(double value, int decimals);

} // namespace zahlformat
