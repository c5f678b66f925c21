// The icon themes of the test programs with Qt: the program's own icon stands in the hicolor theme
// as the package installs it, whether the package is installed on this machine or not, so that a
// theme lookup that reaches the program's icon does so in every run alike. The build lays the
// folder out (testdaten/share beside bin/); it comes last, after the desktop's own folders.
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
const bool g_symbolordner = [] {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return false;
    std::string programm(buf, static_cast<size_t>(n));
    const std::string share = programm.substr(0, programm.rfind('/')) + "/../testdaten/share";
    const char* bisher = std::getenv("XDG_DATA_DIRS");
    const std::string ordner = bisher && *bisher ? bisher : "/usr/local/share:/usr/share";
    setenv("XDG_DATA_DIRS", (ordner + ":" + share).c_str(), 1);
    return true;
}();
} // namespace
