#include "filesystem/z_Drive.h"

#include "filesystem/MountTable.h"
#include "platform/AtomicFile.h"
#include "platform/Programmlog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace z_Drive {
namespace {

std::string Echt(const std::string& pfad) {
    char puffer[PATH_MAX];
    return ::realpath(pfad.c_str(), puffer) ? std::string(puffer) : std::string();
}

std::string ErsteZeile(const std::string& pfad) {
    std::string text;
    if (!AtomicFile::Read(pfad, text)) return "";
    const size_t ende = text.find('\n');
    return ende == std::string::npos ? text : text.substr(0, ende);
}

std::string Name(const std::string& pfad) { return pfad.substr(pfad.find_last_of('/') + 1); }

bool Existiert(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0;
}

std::vector<std::string> Eintraege(const std::string& ordner) {
    std::vector<std::string> namen;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') namen.push_back(e->d_name);
        ::closedir(d);
    }
    return namen;
}

// The sysfs folder of the disk below a block device's folder.
std::string Plattenordner(std::string ordner, const Systemquellen& q) {
    for (int tiefe = 0; tiefe < 8 && !ordner.empty(); ++tiefe) {
        if (Existiert(ordner + "/partition")) return ordner.substr(0, ordner.find_last_of('/'));
        const std::vector<std::string> unter = Eintraege(ordner + "/slaves");
        if (unter.empty()) return ordner;
        if (unter.size() > 1) return "";
        ordner = Echt(q.Sys + "/class/block/" + unter.front());
    }
    return "";
}

// IDENTIFY DEVICE through the SCSI-ATA translation (ATA PASS-THROUGH (16), PIO data-in).
bool Identify(const std::string& geraet, unsigned char (&daten)[512]) {
    const int fd = ::open(geraet.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char cdb[16] = {0x85, 4 << 1, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xEC, 0};
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = sizeof cdb;
    io.cmdp = cdb;
    io.mx_sb_len = sizeof sense;
    io.sbp = sense;
    io.dxfer_len = sizeof daten;
    io.dxferp = daten;
    io.timeout = 5000;
    const bool gut = ::ioctl(fd, SG_IO, &io) == 0 && io.status == 0 && io.host_status == 0 && io.driver_status == 0 &&
                     io.resid == 0;
    ::close(fd);
    return gut;
}

} // namespace

std::string SeriennummerAusIdentify(const unsigned char* daten, size_t laenge) {
    if (laenge < 40) return "";
    std::string s;
    for (size_t i = 20; i < 40; ++i) {
        const unsigned char c = daten[i ^ 1]; // the high byte of each word comes first
        if (c == 0) break;
        s += static_cast<char>(c);
    }
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string SeriennummerAusUdev(const std::string& eintrag) {
    std::istringstream zeilen(eintrag);
    std::string zeile;
    const std::string schluessel = "E:ID_SERIAL_SHORT=";
    while (std::getline(zeilen, zeile))
        if (zeile.rfind(schluessel, 0) == 0) return zeile.substr(schluessel.size());
    return "";
}

std::optional<Datentraeger> DatentraegerVon(const std::string& pfad, const Systemquellen& q) {
    std::string text;
    if (!AtomicFile::Read(q.MountInfo, text)) return std::nullopt;
    const auto volume = z_MountTable::VolumeOf(pfad, z_MountTable::ParseMountInfo(text));
    if (!volume) return std::nullopt;
    std::string ordner = Echt(q.Sys + "/dev/block/" + volume->MajorMinor);
    if (ordner.empty() && volume->Device.rfind("/dev/", 0) == 0) {
        // An anonymous device number: the mount source's block device.
        const std::string quelle = Echt(volume->Device);
        ordner = Echt(q.Sys + "/class/block/" + Name(quelle.empty() ? volume->Device : quelle));
    }
    if (ordner.empty()) return std::nullopt;
    ordner = Plattenordner(ordner, q);
    const std::string nummer = ErsteZeile(ordner + "/dev");
    if (ordner.empty() || nummer.empty()) return std::nullopt;
    return Datentraeger{q.Dev + "/" + Name(ordner), nummer};
}

int32_t GetHDnumberFromLetter(const std::string& pfad) {
    try {
        const auto platte = DatentraegerVon(pfad);
        if (!platte) return -1;
        const size_t doppelpunkt = platte->Nummer.find(':');
        if (doppelpunkt == std::string::npos) return -1;
        const long major = std::strtol(platte->Nummer.c_str(), nullptr, 10);
        const long minor = std::strtol(platte->Nummer.c_str() + doppelpunkt + 1, nullptr, 10);
        if (major < 0 || major >= 2048 || minor < 0 || minor >= (1 << 20)) return -1;
        return static_cast<int32_t>((major << 20) | minor);
    } catch (const std::exception& e) {
        modMain::FehlerReport("GetHDnumberFromLetter", "z_Drive", e, {pfad});
        return -1;
    }
}

std::string xGetHDserial(const std::string& pfad, const Systemquellen& q) {
    try {
        const auto platte = DatentraegerVon(pfad, q);
        if (!platte) return "";
        unsigned char daten[512] = {};
        if (Identify(platte->Geraet, daten)) {
            const std::string serie = SeriennummerAusIdentify(daten, sizeof daten);
            if (!serie.empty()) return serie;
        }
        std::string eintrag;
        if (!AtomicFile::Read(q.UdevDaten + "/b" + platte->Nummer, eintrag)) return "";
        return SeriennummerAusUdev(eintrag);
    } catch (const std::exception& e) {
        modMain::FehlerReport("xGetHDserial", "z_Drive", e, {pfad});
        return "";
    }
}

} // namespace z_Drive
