#pragma once
// Opens a web address or a file with the desktop's program for it; where none opens it, the user
// is told so. False then.
#include <string>

namespace z_Internet {
bool StartURL(const std::string& address);
}
