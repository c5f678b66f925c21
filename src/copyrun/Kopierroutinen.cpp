// The copy routines: the system copy (reflink, copy_file_range), the buffered routine with resume,
// rate limit, progress and cancel, and the external command. Every routine writes the file it is
// given (the temporary file of Datei_Kopieren), never the target's name.
#include "copyrun/frmKV_intern.h"
#include "filesystem/z_Filesystem.h"
#include "platform/z_API_Helper_Functions.h"
#include "snapshotclient/Snapshotquelle.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using kv::TL;

namespace {

constexpr long kAbgebrochen = 1235; // ERROR_REQUEST_ABORTED

std::string Fehlertext(int err, const char* schritt) {
    return z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::WinErrorFromErrno(err)) +
           " [" + schritt + "]";
}
int32_t Code(int err) {
    return static_cast<int32_t>(z_API_Helper_Functions::WinErrorFromErrno(err));
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

void ZeitenSetzen(int fd, const struct stat& st) {
    const timespec zeiten[2] = {st.st_atim, st.st_mtim};
    ::futimens(fd, zeiten);
}

} // namespace

void frmKV::DateiFortschritt(int64_t position, int64_t gesamt, double start, const std::string& groesseText) {
    auto& h = kv::Host();
    const double jetzt = kv::Jetzt();
    if (jetzt > KopieNaechsteHalbeSekunde) {
        h.SetVorgangInfo(13, kv::Gruppiert(position) + groesseText);
        h.SetFortschrittWert(1, gesamt > 0 ? static_cast<int>(position * 100 / gesamt) : 100);
        KopieNaechsteHalbeSekunde = jetzt + 5.787e-6;
    }
    if (jetzt > KopieNaechsteSekunde) {
        const double sekunden = (jetzt - start) * 86400.0;
        h.SetVorgangInfo(8, kv::Dauer(sekunden));
        if (sekunden > 0 && position > 0) {
            h.SetVorgangInfo(1, kv::Gruppiert2(static_cast<double>(position) / sekunden / 1048576.0));
            h.SetVorgangInfo(9, kv::Dauer(sekunden / static_cast<double>(position) *
                                          static_cast<double>(gesamt - position)));
        }
        if (Ctx().Vorgangsstatus.load() == 1) modVorgang::Pause();
        KopieNaechsteSekunde = kv::Jetzt() + 0.000011574;
    }
}

int32_t frmKV::CopyFileNeu(const std::string& quelle, const std::string& ziel, std::string& fehler,
                           int64_t groesse) {
    fehler.clear();
    struct stat st {};
    if (istLink_ && ::lstat(quelle.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A link is copied as a link; what it points to is never followed.
        std::vector<char> puffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(quelle.c_str(), puffer.data(), puffer.size());
        if (n < 0) {
            fehler = Fehlertext(errno, "readlink");
            return Code(errno);
        }
        ::unlink(ziel.c_str());
        if (::symlink(std::string(puffer.data(), static_cast<size_t>(n)).c_str(), ziel.c_str()) != 0) {
            fehler = Fehlertext(errno, "symlink");
            return Code(errno);
        }
        return 0;
    }
    const uint8_t routine = kv::Profil().Kopierroutine;
    auto kopieren = [&](const std::string& von) -> int32_t {
        if (routine == 2) return CopyFileWrite(von, ziel, fehler);
        return CopyFileSystem(von, ziel, fehler);
    };
    if (routine == 3) {
        kv::Host().SetVorgangInfo(13, "-");
        kv::Host().SetFortschrittText(1, TL(2053, "Nicht verfügbar"));
        return CopyFileExtern(quelle, ziel, ziel, fehler);
    }
    int32_t r = kopieren(quelle);
    // A source locked by another program is read from the snapshot of its volume, once.
    if (r != 0 && snapshot_ && (r == 32 || r == 33)) {
        const std::string s = snapshot_->SnapshotPfad(quelle);
        if (!s.empty()) {
            snapshot_->QuelleAusSnapshot(s);
            fehler.clear();
            r = kopieren(s);
        }
    }
    if (r == 0 && fehler.empty()) {
        kv::Host().SetVorgangInfo(13, kv::Gruppiert(groesse));
        kv::Host().SetFortschrittWert(1, 100);
    }
    return r;
}

int32_t frmKV::CopyFileSystem(const std::string& quelle, const std::string& ziel, std::string& fehler) {
    Fd q, z;
    struct stat st {};
    q.fd = z_Filesystem::xOpenRegularForReading(quelle, 0, &st);
    if (q.fd < 0) {
        fehler = Fehlertext(errno, "OpenFile");
        return Code(errno);
    }
    z.fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (z.fd < 0) {
        fehler = Fehlertext(errno, "CreateFile");
        return Code(errno);
    }
    tempVonDiesemAufruf_ = true;
    const int64_t gesamt = st.st_size;
    const double start = kv::Jetzt();
    KopieNaechsteSekunde = start + 0.000011574;
    KopieNaechsteHalbeSekunde = start + 5.787e-6;
    const std::string groesseText = " / " + kv::Gruppiert(gesamt);
    int64_t position = 0;
    bool geklont = false;
    // A reflink where the volume has them; after the first refusal the pair does not ask again.
    if (gesamt > 0 && klonen_) {
        if (zugriff_->Klonen(q.fd, z.fd) == 0)
            geklont = true, position = gesamt;
        else if (errno == EOPNOTSUPP || errno == EXDEV || errno == EINVAL || errno == ENOTTY)
            klonen_ = false;
    }
    bool bereich = true;
    std::vector<char> puffer;
    while (!geklont && position < gesamt) {
        if (Ctx().Vorgangsstatus.load() > 1) {
            fehler = TL(1751, "Kopiervorgang wurde abgebrochen");
            return kAbgebrochen;
        }
        const size_t stueck = static_cast<size_t>(std::min<int64_t>(gesamt - position, 8 << 20));
        ssize_t n = -1;
        if (bereich) {
            n = zugriff_->BereichKopieren(q.fd, z.fd, stueck);
            if (n < 0 && position == 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                 errno == EBADF)) {
                bereich = false;
                continue;
            }
            if (n < 0) {
                fehler = Fehlertext(errno, "CopyFileRange");
                return Code(errno);
            }
        } else {
            if (puffer.empty()) puffer.resize(1 << 20);
            n = zugriff_->Lesen(q.fd, puffer.data(), std::min(puffer.size(), stueck));
            if (n < 0) {
                fehler = Fehlertext(errno, "ReadFile1");
                return Code(errno);
            }
            if (n > 0 && zugriff_->Schreiben(z.fd, puffer.data(), static_cast<size_t>(n)) != n) {
                fehler = Fehlertext(errno, "WriteFile1");
                return Code(errno);
            }
        }
        if (n == 0) break; // the file became shorter while it was copied
        position += n;
        DateiFortschritt(position, gesamt, start, groesseText);
    }
    ::fchmod(z.fd, st.st_mode & 07777);
    ZeitenSetzen(z.fd, st);
    return 0;
}

int64_t frmKV::CompareFileContent(int quelle, int ziel, int64_t zielgroesse, int32_t block,
                                  std::string& fehler) {
    std::vector<char> a(static_cast<size_t>(block)), b(static_cast<size_t>(block));
    for (int64_t p = zielgroesse - block; p >= 0; p -= block) {
        if (::pread(ziel, b.data(), b.size(), p) != block) {
            fehler = Fehlertext(errno, "ReadFile2b");
            return -1;
        }
        if (::pread(quelle, a.data(), a.size(), p) != block) {
            fehler = Fehlertext(errno, "ReadFile2a");
            return -1;
        }
        if (std::memcmp(a.data(), b.data(), b.size()) == 0) return p;
    }
    return 0;
}

int32_t frmKV::CopyFileWrite(const std::string& quelle, const std::string& ziel, std::string& fehler) {
    const auto& p = kv::Profil();
    int32_t ergebnis = 0;
    Fd q;
    struct stat st {};
    q.fd = z_Filesystem::xOpenRegularForReading(quelle, 0, &st);
    if (q.fd < 0) {
        fehler = Fehlertext(errno, "OpenFile");
        return Code(errno);
    }
    ::posix_fadvise(q.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Continue only a partial file that an earlier attempt of this same call wrote.
    const bool fortsetzen =
        p.KopierversucheVorgangFortsetzen == 1 && Fehlversuche > 0 && tempVonDiesemAufruf_;
    int z = ::open(ziel.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (fortsetzen ? 0 : O_TRUNC), 0600);
    if (z < 0) {
        fehler = Fehlertext(errno, "CreateFile");
        return Code(errno);
    }
    tempVonDiesemAufruf_ = true;
    const int32_t block = p.KopierroutineCbytes > 0 ? p.KopierroutineCbytes : 300000;
    do {
        {
            const timespec zeiten[2] = {st.st_atim, ZeitWaehrendKopie(st.st_mtim)};
            if (::futimens(z, zeiten) != 0) {
                ergebnis = Code(errno), fehler = Fehlertext(errno, "SetFileTime2");
                break;
            }
        }
        const int64_t gesamt = st.st_size;
        int64_t position = 0;
        if (gesamt > 0) {
            struct stat zs {};
            if (fortsetzen && ::fstat(z, &zs) == 0 && zs.st_size > int64_t{block} * 2 + 1024 &&
                zs.st_size < gesamt) {
                position = CompareFileContent(q.fd, z, zs.st_size, block, fehler);
                if (position < 0) {
                    ergebnis = Code(errno);
                    break;
                }
            }
            if (::ftruncate(z, position) != 0) {
                ergebnis = Code(errno),
                fehler = Fehlertext(errno, position ? "SetEndOfFile1" : "SetEndOfFile2");
                break;
            }
            if (::lseek(z, position, SEEK_SET) < 0 || ::lseek(q.fd, position, SEEK_SET) < 0) {
                ergebnis = Code(errno),
                fehler = Fehlertext(errno, position ? "SetFilePointer1" : "SetFilePointer3");
                break;
            }
            std::vector<char> puffer(static_cast<size_t>(block));
            const std::string groesseText = " / " + kv::Gruppiert(gesamt);
            const double start = kv::Jetzt();
            KopieNaechsteSekunde = start + 0.000011574;
            KopieNaechsteHalbeSekunde = start + 5.787e-6;
            const int32_t limit = p.KopierroutineCLimitKBs;
            for (;;) {
                const auto t0 = std::chrono::steady_clock::now();
                const ssize_t n = zugriff_->Lesen(q.fd, puffer.data(), puffer.size());
                if (n < 0) {
                    ergebnis = Code(errno), fehler = Fehlertext(errno, "ReadFile1");
                    break;
                }
                if (n == 0) break;
                if (zugriff_->Schreiben(z, puffer.data(), static_cast<size_t>(n)) != n) {
                    ergebnis = Code(errno), fehler = Fehlertext(errno, "WriteFile1");
                    break;
                }
                if (n < block) break;
                if (limit > 0) {
                    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          std::chrono::steady_clock::now() - t0)
                                                          .count());
                    // The rest of the time that one block may take at the limit.
                    const double soll = static_cast<double>(block) * 1000.0 / limit;
                    if (soll > static_cast<double>(ms))
                        std::this_thread::sleep_for(
                            std::chrono::milliseconds(std::lround(soll - static_cast<double>(ms))));
                }
                position += n;
                DateiFortschritt(position, gesamt, start, groesseText);
                if (Ctx().Vorgangsstatus.load() > 1) {
                    fehler = TL(1751, "Kopiervorgang wurde abgebrochen");
                    break;
                }
                if (p.KopierroutineCpause >= 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(p.KopierroutineCpause));
            }
        }
        if (fehler.empty()) {
            ::fchmod(z, st.st_mode & 07777);
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            if (::futimens(z, zeiten) != 0)
                ergebnis = Code(errno), fehler = Fehlertext(errno, "SetFileTime3");
        }
    } while (false);
    ::close(z);
    if (!fehler.empty() && p.KopierversucheVorgangFortsetzen == 0) {
        ::unlink(ziel.c_str());
        tempVonDiesemAufruf_ = false;
    }
    return ergebnis;
}

int32_t frmKV::CopyFileExtern(const std::string& quelle, const std::string& ziel,
                              const std::string& zielAnzeige, std::string& fehler) {
    fehler.clear();
    std::string ordner = kv::Elternordner(zielAnzeige);
    const auto argumente = BefehlAufteilen(kv::Profil().KopierroutineD, quelle, ziel, ordner);
    const std::string text = dienste_->ShellAndWait(argumente);
    if (text == "0") return 0;
    fehler = "Exit code: " + text;
    char* ende = nullptr;
    const long zahl = std::strtol(text.c_str(), &ende, 10);
    return !text.empty() && ende && *ende == '\0' ? static_cast<int32_t>(zahl) : 1;
}

void frmKV::AutoKopiermethode() {
    auto& p = kv::Profil();
    if (p.KopierroutineAUTO == 0) return;
    p.Kopierroutine = 1;
    for (const std::string& wurzel : {AktuellerQuellordner, AktuellerZielordner}) {
        int32_t typ = 0;
        z_Filesystem::xGetDriveTypeString(wurzel, typ);
        if (wurzel.rfind("//", 0) == 0 || typ == 4) {
            p.Kopierroutine = 2;
            p.KopierroutineCbytes = 300000;
            p.KopierroutineCpause = 0;
            return;
        }
    }
}
