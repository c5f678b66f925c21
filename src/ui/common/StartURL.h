#pragma once
// Opens a web address or a file with the desktop's program for it.
#include <string>

namespace z_Internet {
void StartURL(const std::string& address);
}
