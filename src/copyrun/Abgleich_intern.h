#pragma once
// What the parts of the copy run's walk share: Abgleich.cpp (one folder's walk and each file's
// decision and action), Abgleich_Liste.cpp (the run collection), Abgleich_Konflikte.cpp (the
// two-way conflicts), Abgleich_Loeschen.cpp (the deletion walk), Abgleich_Pool.cpp (the copies
// the pool makes ahead of the walk).
#include "copyrun/Abgleich.h"
#include "copyrun/Dateiausfuehrung.h"
#include "copyrun/Laufdienste.h"
#include "copyrun/Laufhilfen.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Dateiaktion.h"
#include "runsupport/modVorgang.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace abgleichteile {

inline constexpr double kOrdnerdatum = 37722;
// A file of the other side that the deletion walk takes.
inline constexpr modVorgang::Dateiaktion kDateiLoeschen{modVorgang::Dateiaktionsart::Loeschen,
                                                        modVorgang::Aktionsrichtung::EigeneSeite};
inline constexpr modVorgang::Dateiaktion kOrdnerLoeschen = kDateiLoeschen;
// An entry both sides hold that nothing replaces.
inline constexpr modVorgang::Dateiaktion kUnveraendert{};
// A file both sides hold copied over the other side's (or beside it, as a conflict copy).
inline constexpr modVorgang::Dateiaktion kDateiUeberschreiben{modVorgang::Dateiaktionsart::Kopieren};

using Eintrag = Listeneintrag;

// Lists a folder completely before anything in it changes. False when it cannot be listed.
inline bool Auflisten(const std::string& ordner, std::vector<Eintrag>& aus) {
    return FolderAuflisten(ordner, aus);
}

// Entries that are never part of a pair: the partial file of an unfinished copy and the
// snapshot folder of a volume.
inline bool Ausgenommen(const std::string& name, bool ordner) {
    if (ordner) return name == ".tolvane-snapshots";
    return z_Filesystem::xCopyTempPid(name) != 0;
}

// FIFOs, sockets and device nodes: no data of a file to copy, and opening one can wait for ever.
inline bool Sonderdatei(const struct stat& st) {
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
}

inline void SonderdateiUebergehen(const std::string& pfad) {
    kv::LogBeide(kv::TL(20005, "'%1' ist keine gewöhnliche Datei und wird übergangen.", pfad));
}

using kv::IstOrdner;

inline double Datum(const timespec& ts) {
    return DateSerial::FromTimespec(ts);
}

inline std::string Zahl(double d) {
    return Referenzliste::NumberText(d);
}

// Tags the first pass of a two-way run leaves on list entries for the second: the outcome of a
// conflict added to them (an entry made by the first pass, or one the list held), and the entry of
// the conflict copy it made the same way.
inline constexpr int32_t kVermerkNeu = 9, kVermerkVorhanden = 11;
inline constexpr int32_t kVermerkKopieNeu = 13, kVermerkKopieVorhanden = 15;
// Both files are to be renamed in the second pass.
inline constexpr int32_t kVermerkUmbenennenNeu = 20, kVermerkUmbenennenVorhanden = 21;
// The pair was left to the user in the first pass.
inline constexpr int32_t kVermerkGefragt = 2;

} // namespace abgleichteile

using namespace abgleichteile;

// The working values of one file of the walk: its paths and listings, and what the run made of it.
struct Abgleich::Laufdatei {
    Laufdatei(const std::string& o, const std::string& n, const std::string& q, std::string& z, Pfade& p,
              SyncErgebnis& e, bool& erstellt, int32_t qz, int32_t zz, const struct stat& gelistet)
        : ordner(o), name(n), quellpfad(q), zielpfad(z), pfade(p), erg(e), zielpfadErstellt(erstellt),
          quellzeile(qz), zielzeile(zz), zielname(n), st(gelistet) {}
    const std::string& ordner;
    const std::string& name;
    const std::string& quellpfad;
    std::string& zielpfad; // the counterpart, or the conflict copy that takes its place
    Pfade& pfade;
    SyncErgebnis& erg;
    bool& zielpfadErstellt;
    int32_t quellzeile, zielzeile;
    std::string zielname;
    struct stat st;
    struct stat zst {};
    bool zielDa = false;
    int64_t groesse = 0;
    double quelldatum = 0; // the date of `st` once the counterpart was looked at
    Eintragsaktion aktion = Unentschieden;
    int x = 9; // the walked file's state in a conflict
    bool kopieErfolgreich = true;
    // The conflict's files that take new names after the copy, and whether this pass settles it.
    std::vector<dateiausfuehrung::Konfliktumbenennung> umbenennungen;
    bool beilegen = false;
    // The counterpart's date: where both files carry the same time (a pair in step) the walked
    // file's, converted once.
    double Zieldatum() const {
        return zst.st_mtim.tv_sec == st.st_mtim.tv_sec && zst.st_mtim.tv_nsec == st.st_mtim.tv_nsec
                   ? quelldatum
                   : Datum(zst.st_mtim);
    }
};

// What only the run's listings and its reference list tell of a file.
struct Abgleich::Laufdateifakten final : modVorgang::Dateifakten {
    Abgleich& a;
    const Laufdatei& d;
    // The reference dates of both files, once looked up (<= 0: not yet, or not listed).
    mutable double srcRef = 0, tgtRef = 0;
    Laufdateifakten(Abgleich& abgleich, const Laufdatei& datei) : a(abgleich), d(datei) {}
    bool ListeNutzbar() const override { return !a.OhneReferenzliste(); }
    bool UnveraendertLaut() const override {
        auto& l = a.Laufliste();
        const long pos = l.Find(d.quellpfad);
        return pos && l.Tag(pos) != 2 &&
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(d.quelldatum), Zahl(l.Date(pos))) == 0 &&
               a.WieGegenueber(d.quellpfad, pos);
    }
    bool Referenz(modVorgang::Referenzklassen& ref) const override {
        if (a.OhneListendaten() || !a.Laufliste().Find(d.quellpfad)) return false;
        srcRef = a.Laufliste().Date(d.quellpfad);
        if (srcRef <= 0) return false;
        tgtRef = a.Laufliste().Date(d.zielpfad);
        if (tgtRef <= 0) return false;
        const double zieldatum = d.Zieldatum();
        ref = {modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(d.quelldatum), Zahl(srcRef)),
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(zieldatum), Zahl(tgtRef)),
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(srcRef), Zahl(tgtRef))};
        return true;
    }
    bool IdentischLaut() const override { return false; } // carried out as Nichts
    bool InhaltGleich() const override {
        return modVorgang::Compare2Files(a.k_.Lauf, d.quellpfad, d.zielpfad, true);
    }
    uint32_t Attribute() const override { return z_Filesystem::xGetFileAttributesWide(d.quellpfad); }
};
