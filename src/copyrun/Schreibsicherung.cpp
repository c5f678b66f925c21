#include "copyrun/Schreibsicherung.h"
#include "platform/z_API_Helper_Functions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string Ordner(const std::string& pfad) {
    const size_t s = pfad.find_last_of('/');
    return s == std::string::npos ? "." : s == 0 ? "/" : pfad.substr(0, s);
}

} // namespace

Schreibsicherung::~Schreibsicherung() {
    for (const auto& v : volumes_)
        ::close(v.second);
}

int Schreibsicherung::Daten(Dateizugriff& zugriff, const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno;
    const int r = zugriff.DatenSichern(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

int Schreibsicherung::Eintrag(Dateizugriff& zugriff, const std::string& pfad) {
    if (const int r = Daten(zugriff, pfad)) return r;
    const int fd = ::open(Ordner(pfad).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int r = zugriff.DatenSichern(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

void Schreibsicherung::Vermerken(const std::string& pfad) {
    std::string ordner = Ordner(pfad);
    if (ordner == letzterOrdner_) return;
    struct stat st {};
    if (::stat(ordner.c_str(), &st) != 0) return;
    letzterOrdner_ = ordner;
    for (const auto& v : volumes_)
        if (v.first == st.st_dev) return;
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    volumes_.emplace_back(st.st_dev, fd);
    ordner_.push_back(std::move(ordner));
}

std::string Schreibsicherung::Volumes(Dateizugriff& zugriff) {
    std::string fehler;
    for (size_t i = 0; i < volumes_.size(); ++i) {
        if (zugriff.VolumeSichern(volumes_[i].second) != 0 && fehler.empty())
            fehler = z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::WinErrorFromErrno(errno)) +
                     " [syncfs] (" + ordner_[i] + ")";
        ::close(volumes_[i].second);
    }
    volumes_.clear();
    ordner_.clear();
    letzterOrdner_.clear();
    return fehler;
}
