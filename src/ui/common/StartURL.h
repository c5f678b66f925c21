#pragma once
// Opens a web address or a file with the desktop's program for it; where none opens it, the user
// is told so. False then.
#include <string>

class QUrl;

namespace z_Internet {
bool StartURL(const std::string& address);

// Hands `url` to the desktop's opener (xdg-open) through the program's launcher, which gives it
// no terminal: on a desktop without a browser xdg-open tries a list of them and says so for each,
// which would otherwise land in the terminal the program was started from. False when the opener
// cannot be started (then nothing opens); the caller tells the user.
bool DesktopOeffnen(const QUrl& url);
} // namespace z_Internet
