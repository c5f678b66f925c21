// Progress refresh, size formats and folder statistics of a run.
#include "copyrun/frmKV_intern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

using kv::TL;

void frmKV::Aktualisierungspruefung() {
    if (kv::Jetzt() > NaechsteAktualisierung) CheckAndRefresh();
}

void frmKV::CheckAndRefresh() {
    try {
        auto& c = Ctx();
        auto& h = kv::Host();
        const double jetzt = kv::Jetzt();
        h.SetVorgangInfo(17, kv::Dauer((jetzt - VorgangStartzeit) * 86400.0));
        h.SetVorgangInfo(18, kv::Dauer((jetzt - ProfilStartzeit) * 86400.0));
        h.SetVorgangInfo(6, kv::Dauer((jetzt - OrdnerpaarStartzeit) * 86400.0));
        if (c.StartMode == 2 && c.Options.AusschlusszeitBeenden == 1 && dienste_->InAusschlusszeit()) {
            kv::LogFehlerzeile(TL(496,
                                  "Das Profil '%1' wird abgebrochen, da es sich außerhalb des festgelegten "
                                  "Ausführungszeitraums befindet.",
                                  c.AktuellerProfilname));
            c.Vorgangsstatus = 3;
            c.Abbruchgrund = 4;
        }
        if (kv::Profil().Fortschrittsanzeige == 1) {
            const double gesamt =
                ReportXFilesize.Gesamt > 0 ? static_cast<double>(ReportXFilesize.Gesamt) : 1.0;
            if (FortschrittImFenstertitel) {
                const long prozent =
                    static_cast<long>(std::floor(static_cast<double>(BytesErledigt) / gesamt * 100.0));
                const std::string text = std::to_string(ProfilNummer) + "/" + std::to_string(ProfilAnzahl) +
                                         "  " + std::to_string(Paare.OrdnerpaarAktuell + 1) + "/" +
                                         std::to_string(Paare.Ordnerpaare.size()) + "  " +
                                         std::to_string(prozent) + "%";
                h.SetCaption(text);
                h.SetTaskbarIconToolTipText(text);
            } else {
                const long prozent =
                    static_cast<long>(std::floor(static_cast<double>(BytesErledigt) / gesamt * 100.0));
                h.SetFortschrittWert(0, static_cast<int>(prozent > 100 ? 100 : prozent));
                h.SetVorgangInfo(16,
                                 std::to_string(EintraegeErledigt) + " / " + std::to_string(EintraegeGesamt));
                h.SetFortschrittText(0, kv::Gruppiert2(static_cast<double>(BytesErledigt) /
                                                       static_cast<double>(ReportXFilesize.Teiler)) +
                                            " / " + ReportXFilesize.Text);
            }
        }
        NaechsteAktualisierung = kv::Jetzt() + c.AktualisierungsIntervall;
    } catch (const std::exception& e) {
        modMain::FehlerReport("CheckAndRefresh", "frmKV", e);
    }
}

void frmKV::FilesizeFormatSetzen(FilesizeFormat& f) {
    if (f.Gesamt >= 1048576) {
        f.Teiler = 1048576;
        f.Text = kv::Gruppiert2(static_cast<double>(f.Gesamt) / 1048576.0) + " MB";
    } else {
        f.Teiler = 1024;
        f.Text = kv::Gruppiert2(static_cast<double>(f.Gesamt) / 1024.0) + " KB";
    }
}

void frmKV::InitReportXFilesizeFormat() {
    FilesizeFormatSetzen(ReportXFilesize);
}
void frmKV::InitZIPFilesizeFormat() {
    FilesizeFormatSetzen(ZIPFilesize);
}

namespace {

struct Zaehler {
    frmKV& kv;
    OrdnerStatistik Stats(const std::string& pfad, int dirfd) {
        OrdnerStatistik s;
        if (Ctx().Vorgangsstatus.load() > 1) return s;
        kv::Host().SetVorgangInfo(10, pfad + "/*.*");
        const int fd = ::openat(dirfd, pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return s;
        DIR* d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            return s;
        }
        const auto& paar = kv.FilterUmgebung.Paar;
        while (dirent* e = ::readdir(d)) {
            if (kv::Jetzt() > kv.NaechsteAktualisierung) {
                if (kv.FortschrittImFenstertitel)
                    kv::Host().SetCaption(std::to_string(kv.ProfilNummer) + "/" +
                                          std::to_string(kv.ProfilAnzahl) + "  " +
                                          std::to_string(kv.Paare.OrdnerpaarAktuell + 1) + "/" +
                                          std::to_string(kv.Paare.Ordnerpaare.size()) + "  " +
                                          std::to_string(s.Dateien) + "...");
                kv.NaechsteAktualisierung = kv::Jetzt() + Ctx().AktualisierungsIntervall;
            }
            if (Ctx().Vorgangsstatus.load() > 1) break;
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                ++s.Ordner;
                if (paar && paar->OhneUnterordner) continue;
                if (kv.FilterAktiv) {
                    double geaendert = 0;
                    uint32_t attr = 0x10;
                    if (modFilter::Check_Filter_Ordner(kv.Lauf, name, pfad + "/" + name, 0, geaendert, {}, 0,
                                                       "", attr))
                        continue;
                }
                const OrdnerStatistik u = Stats(pfad + "/" + name, AT_FDCWD);
                s.Dateien += u.Dateien;
                s.Ordner += u.Ordner;
                s.Bytes += u.Bytes;
            } else {
                // Files and links (a link is copied as a link, never followed).
                ++s.Dateien;
                s.Bytes += st.st_size;
            }
        }
        ::closedir(d);
        return s;
    }
};

} // namespace

OrdnerStatistik frmKV::GetOrdnerStats(const std::string& pfad) {
    try {
        Zaehler z{*this};
        return z.Stats(kv::OhneSlash(pfad), AT_FDCWD);
    } catch (const std::exception& e) {
        modMain::FehlerReport("GetOrdnerStats", "frmKV", e, {pfad});
        return {};
    }
}
