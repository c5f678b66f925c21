// Whether two files have the same content: bytes, CRC32, MD5 or SHA-1.
#include "runsupport/modVorgang.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "reporting/Zahlformat.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace modVorgang {

namespace {

constexpr int64_t kMindestblock = 1 << 20;

std::mutex g_anzeigeMutex;
DateifortschrittAnzeige g_anzeige;

DateifortschrittAnzeige Anzeige() {
    std::lock_guard lock(g_anzeigeMutex);
    return g_anzeige;
}

using zahlformat::Stundenzeit;
using zahlformat::Tausendergruppen;

// The progress of one file: bytes and percent every half second, times and rate every second.
class Fortschritt {
  public:
    Fortschritt(const std::string& aktion, const std::string& quelle, const std::string& ziel, int64_t gesamt)
        : anzeige_(Anzeige()), start_(Uhr::now()), halb_(start_ + std::chrono::milliseconds(500)),
          eins_(start_ + std::chrono::seconds(1)) {
        stand_.Gesamt = gesamt;
        if (!anzeige_) return;
        Dateifortschritt f;
        f.Start = true;
        f.Aktion = aktion;
        f.Name = quelle.substr(quelle.rfind('/') + 1);
        f.Quelle = quelle;
        f.Ziel = ziel;
        f.Gesamt = gesamt;
        anzeige_(f);
    }
    void Stand(int64_t erledigt) {
        stand_.Erledigt = erledigt;
        if (!anzeige_) return;
        const auto jetzt = Uhr::now();
        bool zeigen = false;
        stand_.Dauer.clear(), stand_.Rest.clear(), stand_.Rate.clear();
        if (jetzt > halb_) {
            Bytes();
            halb_ = jetzt + std::chrono::milliseconds(500);
            zeigen = true;
        }
        if (jetzt > eins_) {
            const int64_t s = std::chrono::duration_cast<std::chrono::seconds>(jetzt - start_).count();
            stand_.Dauer = Stundenzeit(s);
            char rate[32];
            std::snprintf(rate, sizeof rate, "%.2f", s > 0 ? double(erledigt) / double(s) / 1048576.0 : 0.0);
            stand_.Rate = rate;
            stand_.Rest = Stundenzeit(
                erledigt > 0 ? int64_t(double(s) / double(erledigt) * double(stand_.Gesamt - erledigt)) : 0);
            eins_ = jetzt + std::chrono::seconds(1);
            zeigen = true;
        }
        if (zeigen) anzeige_(stand_);
    }
    void Ende() {
        if (!anzeige_ || stand_.Erledigt != stand_.Gesamt) return;
        stand_.Dauer.clear(), stand_.Rest.clear(), stand_.Rate.clear();
        stand_.Prozent = 100;
        stand_.Bytes = Tausendergruppen(stand_.Gesamt);
        anzeige_(stand_);
    }

  private:
    using Uhr = std::chrono::steady_clock;
    void Bytes() {
        stand_.Bytes = Tausendergruppen(stand_.Erledigt) + " / " + Tausendergruppen(stand_.Gesamt);
        stand_.Prozent = stand_.Gesamt > 0 ? static_cast<int>(100 * stand_.Erledigt / stand_.Gesamt) : 100;
    }
    DateifortschrittAnzeige anzeige_;
    Uhr::time_point start_, halb_, eins_;
    Dateifortschritt stand_;
};

std::string Systemfehler() {
    return z_API_Helper_Functions::GetAPIErrorText(true, -1);
}

// A file opened for one sequential read, closed on every way out.
class Lesedatei {
  public:
    // Never waits for a writer (a FIFO reads as empty); the walk hands no special files here.
    explicit Lesedatei(const std::string& pfad) : fd_(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd_ >= 0) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~Lesedatei() {
        if (fd_ >= 0) ::close(fd_);
    }
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;
    bool offen() const { return fd_ >= 0; }
    bool groesse(int64_t& g) const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        g = st.st_size;
        return true;
    }
    // Reads exactly n bytes; a file that ended early is a read error.
    bool lesen(unsigned char* puffer, int64_t n) {
        int64_t gelesen = 0;
        while (gelesen < n) {
            const ssize_t r = ::read(fd_, puffer + gelesen, static_cast<size_t>(n - gelesen));
            if (r < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (r == 0) {
                errno = 0;
                eofFehler_ = true;
                return false;
            }
            gelesen += r;
        }
        return true;
    }
    bool eofFehler() const { return eofFehler_; }

  private:
    int fd_;
    bool eofFehler_ = false;
};

std::string Lesefehler(const Lesedatei& d) {
    return d.eofFehler()
               ? z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::ERROR_HANDLE_EOF)
               : Systemfehler();
}

// The chunk length: the profile's, but never below 1 MiB, and never above the file.
int64_t Blocklaenge(int32_t blockgroesse, int64_t groesse) {
    return std::max<int64_t>(1, std::min<int64_t>(std::max<int64_t>(blockgroesse, kMindestblock), groesse));
}

// After a chunk: waits while paused; false when the run asks to stop.
bool Weiter(int16_t pause) {
    auto& status = Ctx().Vorgangsstatus;
    if (status.load() == 1) Pause();
    if (status.load() > 1) return false;
    if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    return true;
}

// Feeds the whole file chunk by chunk to `verarbeiten`; false with an error text on open or
// read failures, false without one when the run was stopped.
template <typename F>
bool DateiLesen(const std::string& pfad, std::string& fehler, int32_t blockgroesse, int16_t pause,
                int oeffnenText, int leseText, const std::string& aktion, F verarbeiten) {
    Lesedatei d(pfad);
    if (!d.offen()) {
        fehler = TL(oeffnenText, "Die Datei '%1' konnte nicht geöffnet werden. (%2)", pfad, Systemfehler());
        return false;
    }
    int64_t groesse = 0;
    if (!d.groesse(groesse)) {
        fehler = TL(leseText, "Fehler '%1' beim Lesen von Datei '%2'.", Systemfehler(), pfad);
        return false;
    }
    const int64_t block = Blocklaenge(blockgroesse, groesse);
    std::vector<unsigned char> puffer(static_cast<size_t>(block));
    Fortschritt fortschritt(aktion, pfad, "-", groesse);
    for (int64_t erledigt = 0; erledigt < groesse;) {
        const int64_t n = std::min(block, groesse - erledigt);
        if (!d.lesen(puffer.data(), n)) {
            fehler = TL(leseText, "Fehler '%1' beim Lesen von Datei '%2'.", Lesefehler(d), pfad);
            return false;
        }
        verarbeiten(puffer.data(), n);
        erledigt += n;
        fortschritt.Stand(erledigt);
        if (!Weiter(pause)) return false;
    }
    fortschritt.Ende();
    return true;
}

std::string Hex(const unsigned char* p, unsigned n) {
    static const char* ziffern = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < n; ++i)
        s += ziffern[p[i] >> 4], s += ziffern[p[i] & 15];
    return s;
}

} // namespace

void SetDateifortschrittAnzeige(DateifortschrittAnzeige anzeige) {
    std::lock_guard lock(g_anzeigeMutex);
    g_anzeige = std::move(anzeige);
}

bool CompareFiles_API(const std::string& erste, const std::string& zweite, std::string& fehler,
                      int32_t blockgroesse, int16_t pause, bool) {
    fehler.clear();
    try {
        Lesedatei a(erste);
        if (!a.offen()) {
            fehler =
                TL(1452, "Die Quelldatei '%1' konnte nicht geöffnet werden. (%2)", erste, Systemfehler());
            return false;
        }
        Lesedatei b(zweite);
        if (!b.offen()) {
            fehler =
                TL(1453, "Die Zieldatei '%1' konnte nicht geöffnet werden. (%2)", zweite, Systemfehler());
            return false;
        }
        int64_t ga = 0, gb = 0;
        if (!a.groesse(ga)) {
            fehler = TL(2130, "Fehler '%1' beim Lesen von Datei '%2'.", Systemfehler(), erste);
            return false;
        }
        if (!b.groesse(gb)) {
            fehler = TL(2131, "Fehler '%1' beim Lesen von Datei '%2'.", Systemfehler(), zweite);
            return false;
        }
        if (ga != gb) return false;
        if (ga == 0) return true;
        const int64_t block = Blocklaenge(blockgroesse, ga);
        std::vector<unsigned char> pa(static_cast<size_t>(block)), pb(static_cast<size_t>(block));
        Fortschritt fortschritt(TL(1455, "VERGLEICHE DATEIEN"), erste, zweite, ga);
        for (int64_t erledigt = 0; erledigt < ga;) {
            const int64_t n = std::min(block, ga - erledigt);
            if (!a.lesen(pa.data(), n)) {
                fehler = TL(2130, "Fehler '%1' beim Lesen von Datei '%2'.", Lesefehler(a), erste);
                return false;
            }
            if (!b.lesen(pb.data(), n)) {
                fehler = TL(2131, "Fehler '%1' beim Lesen von Datei '%2'.", Lesefehler(b), zweite);
                return false;
            }
            if (std::memcmp(pa.data(), pb.data(), static_cast<size_t>(n)) != 0) return false;
            erledigt += n;
            fortschritt.Stand(erledigt);
            // A comparison that was stopped has not seen the rest: it is not "identical".
            if (!Weiter(pause)) return false;
        }
        fortschritt.Ende();
        return true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("CompareFiles_API", "modVorgang", e, {erste, zweite, fehler});
        return false;
    }
}

bool GetCRC32FromFile(const std::string& pfad, std::string& fehler, std::string& pruefsumme,
                      int32_t blockgroesse, int16_t pause, bool) {
    fehler.clear();
    pruefsumme.clear();
    try {
        uLong crc = ::crc32(0L, Z_NULL, 0);
        const bool ok =
            DateiLesen(pfad, fehler, blockgroesse, pause, 2749, 2750, TL(2531, "ERSTELLE CRC32 CHECKSUMME"),
                       [&](const unsigned char* p, int64_t n) {
                           // zlib takes at most 4 GiB per call; chunks are far smaller.
                           crc = ::crc32(crc, p, static_cast<uInt>(n));
                       });
        if (!ok) return false;
        pruefsumme = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(crc)));
        return true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("GetCRC32FromFile", "modVorgang", e, {pfad, fehler});
        return false;
    }
}

bool HashFromFile(const std::string& pfad, std::string& fehler, std::string& digest, int algorithmus,
                  int32_t blockgroesse, int16_t pause) {
    fehler.clear();
    digest.clear();
    try {
        const EVP_MD* md = algorithmus == 0x8003 ? EVP_md5() : algorithmus == 0x8004 ? EVP_sha1() : nullptr;
        if (!md) {
            fehler = "unknown hash algorithm " + std::to_string(algorithmus);
            return false;
        }
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
            fehler = "EVP_DigestInit_ex failed";
            return false;
        }
        bool evpOk = true;
        const bool ok = DateiLesen(
            pfad, fehler, blockgroesse, pause, 2749, 2750, "", [&](const unsigned char* p, int64_t n) {
                evpOk = evpOk && EVP_DigestUpdate(ctx.get(), p, static_cast<size_t>(n)) == 1;
            });
        if (!ok) return false;
        unsigned char wert[EVP_MAX_MD_SIZE];
        unsigned laenge = 0;
        if (!evpOk || EVP_DigestFinal_ex(ctx.get(), wert, &laenge) != 1) {
            fehler = "EVP_DigestUpdate/Final failed";
            return false;
        }
        digest = Hex(wert, laenge);
        return true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("HashFromFile", "modVorgang", e, {pfad, fehler});
        return false;
    }
}

bool Compare2Files(const profiles::ProfilEinstellungen& profil, const std::string& erste,
                   const std::string& zweite, bool leise, bool langerPfad) {
    try {
        const int32_t block = profil.Kopierroutine.Cbytes;
        const int16_t pause = profil.Kopierroutine.Cpause;
        const int methode = profil.ZieldateiBehandeln.Kopierregel_BinaervergleichMethode;
        std::string fehler;
        bool gleich = false;
        if (methode == 0) {
            gleich = CompareFiles_API(erste, zweite, fehler, block, pause, langerPfad);
        } else if (methode >= 1 && methode <= 3) {
            std::string s1, s2;
            auto summe = [&](const std::string& pfad, std::string& s) {
                return methode == 1
                           ? GetCRC32FromFile(pfad, fehler, s, block, pause, langerPfad)
                           : HashFromFile(pfad, fehler, s, methode == 2 ? 0x8003 : 0x8004, block, pause);
            };
            gleich = summe(erste, s1) && summe(zweite, s2) && s1 == s2;
        }
        if (gleich) return true;
        std::string text;
        if (!fehler.empty()) {
            switch (methode) {
            case 0:
                text = TL(2532, "Dateivergleich: %1", fehler);
                break;
            case 1:
                text = TL(2533, "Dateivergleich (CRC32): %1", fehler);
                break;
            case 2:
                text = TL(2534, "Dateivergleich (MD5): %1", fehler);
                break;
            default:
                text = TL(2535, "Dateivergleich (SHA): %1", fehler);
                break;
            }
        } else {
            if (leise) return false;
            text = TL(1456, "Die Dateien '%1' und '%2' sind inhaltlich nicht identisch!", erste, zweite);
        }
        z_MainInit::LogFehler(text, true, true);
        modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
        return false;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Compare2Files", "modVorgang", e, {erste, zweite});
        return false;
    }
}

} // namespace modVorgang
