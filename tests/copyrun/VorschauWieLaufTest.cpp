// The copy preview shows what the run then does: for each history the action
// the preview plans for an entry is the one the run carries out on the same trees.
#include "AbarbeitenTestSupport.h"
#include "Testvolumes.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "preview/Report.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Zielnamen.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
namespace fs = std::filesystem;

namespace {

class VorschauWieLauf : public AbarbeitungsTest {
  protected:
    static Report& B() { return modVorgang::ReportLauf().Baeume; }

    // The row of a path below the first pair's root ("d/c.txt"); -1 when there is none.
    static int32_t Zeile(const std::string& rel) {
        auto& s = B().Seite(0);
        const int32_t profil = s.ErsteOben();
        if (profil < 0) return -1;
        int32_t i = -1;
        for (int32_t k : s.Kinder(profil))
            if (s.Zeile(k).fo == FoOrdner && i < 0) i = k;
        for (size_t start = 0; i >= 0 && start < rel.size();) {
            const size_t ende = std::min(rel.find('/', start), rel.size());
            const std::string teil = rel.substr(start, ende - start);
            int32_t gefunden = -1;
            for (int32_t k : s.Kinder(i))
                if (s.Zeile(k).text == teil || B().Seite(1).Zeile(k).text == teil) gefunden = k;
            i = gefunden;
            start = ende + 1;
        }
        return i;
    }

    // What the preview plans for `rel`, in the words of the run's outcome.
    static std::string Geplant(const std::string& rel) {
        using namespace ReportAktion;
        const int32_t i = Zeile(rel);
        if (i < 0) return "no row";
        const int q = B().Seite(0).Zeile(i).aktion, z = B().Seite(1).Zeile(i).aktion;
        if (q == Dateikonflikt || z == Dateikonflikt) return "open conflict";
        if (q == DateikopieImZiel || z == DateikopieInQuelle) return "conflict copies";
        if (q == DateiLoeschen || q == OrdnerLoeschen) return "deleted in the source";
        if (z == DateiLoeschen || z == OrdnerLoeschen) return "deleted in the target";
        if (q == DateiNachRechts || q == OrdnerImZielErstellen) return "source to target";
        if (z == DateiNachLinks || z == OrdnerInQuelleErstellen) return "target to source";
        return "nothing";
    }

    // What the run did to `rel`, read from the trees before and after it and from its log.
    std::string Getan(const std::string& rel, const std::map<std::string, std::string>& q0,
                      const std::map<std::string, std::string>& z0) const {
        const auto q1 = Baum(q_), z1 = Baum(z_);
        const bool ordner = q0.count(rel + "/") || z0.count(rel + "/");
        const std::string k = ordner ? rel + "/" : rel;
        auto wert = [&](const std::map<std::string, std::string>& m) -> std::optional<std::string> {
            const auto it = m.find(k);
            if (it == m.end()) return std::nullopt;
            return it->second;
        };
        const auto vq = wert(q0), vz = wert(z0), nq = wert(q1), nz = wert(z1);
        // Names beside the entry that neither side held before: conflict copies or renamed
        // conflicting files (a renamed file is gone under its name, yet not deleted).
        const std::string ort = rel.substr(0, rel.rfind('/') + 1);
        auto neben = [&](const std::map<std::string, std::string>& a,
                         const std::map<std::string, std::string>& b) {
            std::set<std::string> s;
            for (const auto* m : {&a, &b})
                for (const auto& [pfad, inhalt] : *m)
                    if (pfad.compare(0, ort.size(), ort) == 0 &&
                        pfad.find('/', ort.size()) == std::string::npos)
                        s.insert(pfad);
            return s;
        };
        const auto vorher = neben(q0, z0);
        for (const auto& n : neben(q1, z1))
            if (!ordner && !vorher.count(n)) return "conflict copies";
        if (vq && !nq && nz && nz != vz && nz == vq) return "moved";
        if (vq && !nq) return "deleted in the source";
        if (vz && !nz) return "deleted in the target";
        if (vq && nz && nz != vz && nz == vq) return "source to target";
        if (vz && nq && nq != vq && nq == vz) return "target to source";
        for (const auto& [art, text] : dienste_->profilLog)
            if (art == 7 && text.find(q_ + "/" + rel + " <--> ") == 0) return "open conflict";
        return "nothing";
    }

    // Fresh, empty roots and no reference list.
    void Neu(const std::string& profil) {
        fs::remove_all(q_);
        fs::remove_all(z_);
        fs::create_directories(q_);
        fs::create_directories(z_);
        fs::remove(Ctx().ProfilOrdner + profil + ".ar2");
        dienste_->profilLog.clear();
    }
    std::string Zweiweg(const std::string& optionen) { return Profil("W", q_, z_, kMitListe + optionen, 3); }
};

// Each history ends with the trees the preview and the run both see.
TEST_F(VorschauWieLauf, ZweiwegVorschauPlantWasDerLaufTut) {
    // A "rename both" conflict leaves each side its own version of d/c.tar.{KONFLIKT}.gz, and the
    // list knows both dates.
    auto zweiVersionen = [&] {
        Datei(q_ + "/bleibt.txt", "k", T0);
        ASSERT_EQ(Lauf({Zweiweg("QuelleZielBehandeln=5\n")}), 0);
        Datei(q_ + "/d/c.tar.gz", "Q", T0 + 100);
        Datei(z_ + "/d/c.tar.gz", "Z!", T0 + 200);
        ASSERT_EQ(Lauf({Zweiweg("QuelleZielBehandeln=5\n")}), 0) << Protokoll();
        ASSERT_EQ(ReadFile(z_ + "/d/c.tar.{KONFLIKT}.gz"), "Z!");
    };
    const std::string zwei = "d/c.tar.{KONFLIKT}.gz";
    const std::string kMaster0 = "MasterDatenLöschen=1\nMaster=0\nMasterDateiOrdner=0\n";
    const std::string kMaster1 = "MasterDatenLöschen=1\nMaster=1\nMasterDateiOrdner=0\n";
    // A first synchronisation of a few files and a folder.
    auto grundstand = [&](const std::string& optionen) {
        Datei(q_ + "/a.txt", "a", T0);
        Datei(q_ + "/d/a.txt", "da", T0);
        Datei(q_ + "/d/b.txt", "db", T0);
        ASSERT_EQ(Lauf({Zweiweg(optionen)}), 0);
    };
    struct Fall {
        const char* name;
        std::string optionen; // of the profile's last run
        std::function<void()> geschichte;
        std::vector<std::pair<std::string, std::string>> erwartet; // entry, outcome
    };
    const std::vector<Fall> faelle = {
        // Rule D: the sides last held different versions, and one side changed since.
        {"two versions, source edited, ask none",
         "QuelleZielBehandeln=0\n",
         [&] { zweiVersionen(), Datei(q_ + "/" + zwei, "neu", T0 + 300); },
         {{zwei, "open conflict"}}},
        {"two versions, target edited, source wins",
         "QuelleZielBehandeln=1\n",
         [&] { zweiVersionen(), Datei(z_ + "/" + zwei, "neu", T0 + 300); },
         {{zwei, "source to target"}}},
        {"two versions, nobody changed anything",
         "QuelleZielBehandeln=5\n",
         [&] { zweiVersionen(); },
         {{zwei, "nothing"}}},
        // Rule B: a deletion does not travel to the other side's own version.
        {"two versions, deleted in the target",
         "QuelleZielBehandeln=0\n",
         [&] { zweiVersionen(), fs::remove(z_ + "/" + zwei); },
         {{zwei, "source to target"}}},
        // Rule C: a folder goes whole only when everything below is unchanged; otherwise it is
        // made again and what changed or is new comes back.
        {"folder deleted in the target, a file changed in the source",
         "",
         [&] { grundstand(""), fs::remove_all(z_ + "/d"), Datei(q_ + "/d/a.txt", "neu", T0 + 100); },
         {{"d", "source to target"}, {"d/a.txt", "source to target"}, {"d/b.txt", "deleted in the source"}}},
        {"folder deleted in the target, a new empty folder in the source",
         "",
         [&] { grundstand(""), fs::remove_all(z_ + "/d"), fs::create_directories(q_ + "/d/leer"); },
         {{"d", "source to target"}, {"d/leer", "source to target"}, {"d/a.txt", "deleted in the source"}}},
        // With the master option on, the master side alone decides what goes: a folder the
        // master side holds is never deleted there because the other side deleted it.
        {"source is master, its folder deleted in the target",
         kMaster0,
         [&] { grundstand(""), fs::remove_all(z_ + "/d"); },
         {{"d", "source to target"}, {"d/a.txt", "source to target"}}},
        {"target is master, a folder deleted in the target",
         kMaster1,
         [&] { grundstand(""), fs::remove_all(z_ + "/d"); },
         {{"d", "deleted in the source"}}},
        {"source is master, a folder deleted in the source",
         kMaster0,
         [&] { grundstand(""), fs::remove_all(q_ + "/d"); },
         {{"d", "deleted in the target"}}},
        // An empty root whose entries the list knows is a first synchronisation.
        {"target emptied",
         "",
         [&] { grundstand(""), fs::remove_all(z_), fs::create_directories(z_); },
         {{"a.txt", "source to target"}, {"d", "source to target"}}},
        {"source emptied",
         "",
         [&] { grundstand(""), fs::remove_all(q_), fs::create_directories(q_); },
         {{"a.txt", "target to source"}, {"d", "target to source"}}},
        // A conflict file never replaces another file of the new name.
        {"rename both over an existing file",
         "QuelleZielBehandeln=5\n",
         [&] {
             Datei(q_ + "/x.txt", "alt", T0);
             Datei(q_ + "/x.{KONFLIKT}.txt", "frueher", T0);
             ASSERT_EQ(Lauf({Zweiweg("QuelleZielBehandeln=5\n")}), 0);
             Datei(q_ + "/x.txt", "Q", T0 + 100);
             Datei(z_ + "/x.txt", "Z!", T0 + 200);
         },
         {{"x.txt", "open conflict"}}},
        {"copy in the target over an existing file",
         "QuelleZielBehandeln=3\n",
         [&] {
             Datei(q_ + "/x.txt", "alt", T0);
             ASSERT_EQ(Lauf({Zweiweg("QuelleZielBehandeln=3\n")}), 0);
             Datei(q_ + "/x.txt", "Q", T0 + 100);
             Datei(z_ + "/x.txt", "Z!", T0 + 200);
             Datei(z_ + "/x.{KOPIE}.txt", "eigen", T0);
         },
         {{"x.txt", "open conflict"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("W");
        f.geschichte();
        if (::testing::Test::HasFatalFailure()) return;
        const std::string p = Zweiweg(f.optionen);
        Vorschau({p});
        std::vector<std::string> geplant;
        for (const auto& [rel, _] : f.erwartet)
            geplant.push_back(Geplant(rel));
        const auto q0 = Baum(q_), z0 = Baum(z_);
        dienste_->profilLog.clear();
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        for (size_t i = 0; i < f.erwartet.size(); ++i) {
            const auto& [rel, ergebnis] = f.erwartet[i];
            EXPECT_EQ(Getan(rel, q0, z0), ergebnis) << rel << " (the run)";
            EXPECT_EQ(geplant[i], ergebnis) << rel << " (the preview)";
        }
    }
}

// A folder that is the mount point of another file system, on either side, is left out of the
// preview on both sides (the other side's same-named entry is not unpaired either), and carrying
// the preview out does nothing there.
TEST_F(VorschauWieLauf, EingehaengterOrdnerBleibtAufBeidenSeitenDraussen) {
    struct Fall {
        const char* name;
        bool inQuelle; // the side whose folder "m" is the mount point
        int modus;
        std::string optionen;
        bool gegenDatei; // the other side holds a file "m", not a folder with a same-named file
    };
    const std::string kLoeschen = "DatenImZielLöschen=1\n";
    const std::vector<Fall> faelle = {
        {"source mount, mirrored", true, 0, kLoeschen, false},
        {"source mount, two-way", true, 3, kMitListe, false},
        {"source mount facing a file, two-way", true, 3, kMitListe, true},
        {"target mount, mirrored", false, 0, kLoeschen, false},
        {"target mount, two-way", false, 3, kMitListe, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("M");
        Datei(q_ + "/a.txt", "a", T0);
        const std::string mount = (f.inQuelle ? q_ : z_) + "/m", gegen = (f.inQuelle ? z_ : q_) + "/m";
        const Tmpfs eingehaengt(mount);
        if (!eingehaengt.Aktiv()) GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
        Datei(mount + "/fremd.txt", "fremd", T0);
        Datei(mount + "/nur.txt", "nur", T0);
        if (f.gegenDatei)
            Datei(gegen, "datei", T0);
        else
            Datei(gegen + "/fremd.txt", "alt", T0 + 100);
        const std::string p = Profil("M", q_, z_, f.optionen, f.modus);
        const auto mount0 = Baum(mount);

        fenster_.angehakt = {p};
        host_.logLines.clear();
        modVorschaulauf::Start_Kopiervorschau(0, false, false, fenster_);
        modAbarbeiten::Zustand().ReportAbarbeitbar = 1;
        EXPECT_EQ(Meldungen(host_.logLines,
                            "Der Ordner '" + mount + "' ist der Einhängepunkt eines anderen Dateisystems"), 1);
        EXPECT_EQ(Geplant("m"), "no row");
        EXPECT_EQ(Geplant("a.txt"), "source to target");

        modAbarbeiten::Start_Abarbeiten(fenster_);
        EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0) << Protokoll() << Fehlerlog();
        EXPECT_EQ(ReadFile(z_ + "/a.txt"), "a");
        EXPECT_EQ(Baum(mount), mount0);
        if (f.gegenDatei) {
            EXPECT_EQ(ReadFile(gegen), "datei");
        } else {
            EXPECT_EQ(Baum(gegen), (std::map<std::string, std::string>{{"fremd.txt", "alt"}}));
        }
    }
}

// Entries on one side only, conflicts and the archive attribute: for each row the preview's action
// is what the run then does on the same trees.
TEST_F(VorschauWieLauf, EinseitigKonfliktArchivbitWieImLauf) {
    // A first synchronisation of a.txt; the list then knows it (a root left empty would be a
    // first synchronisation again).
    auto grundstand = [&](const std::string& optionen) {
        Datei(q_ + "/a.txt", "a", T0);
        Datei(q_ + "/bleibt.txt", "b", T0);
        ASSERT_EQ(Lauf({Zweiweg(optionen)}), 0);
    };
    const std::string kArchivFilter = "DateiArchivKopieren=1\nDateiArchivKopierenFiltern=1\nDatenLöschen=0\n"
                                      "KeineAktionenReportfenster=1\n[FilterDateien]\nF0=*.tmp\nF0Check=1\n";
    struct Fall {
        const char* name;
        int modus;
        std::string optionen;
        std::function<void()> geschichte;
        std::string erwartet; // for a.txt
    };
    const std::vector<Fall> faelle = {
        // One side only.
        {"new in the source", 3, "", [&] { Datei(q_ + "/a.txt", "a", T0); }, "source to target"},
        {"new in the target", 3, "", [&] { Datei(z_ + "/a.txt", "a", T0); }, "target to source"},
        {"missing entries not copied", 3, "NichtvorhandeneDatenKopieren=0\n",
         [&] { Datei(q_ + "/a.txt", "a", T0); }, "nothing"},
        {"deleted in the target, unchanged in the source", 3, "",
         [&] { grundstand(""), fs::remove(z_ + "/a.txt"); }, "deleted in the source"},
        {"deleted in the target, changed in the source", 3, "",
         [&] { grundstand(""), fs::remove(z_ + "/a.txt"), Datei(q_ + "/a.txt", "neu", T0 + 100); },
         "source to target"},
        {"deleted in the target, deletions in the target only", 3, "GegenüberLöschenWO=2\n",
         [&] { grundstand("GegenüberLöschenWO=2\n"), fs::remove(z_ + "/a.txt"); }, "source to target"},
        {"deleted in the source, deletions in the target only", 3, "GegenüberLöschenWO=2\n",
         [&] { grundstand("GegenüberLöschenWO=2\n"), fs::remove(q_ + "/a.txt"); }, "deleted in the target"},
        {"target is master", 3, "MasterDatenLöschen=1\nMaster=1\nMasterDateiOrdner=0\n",
         [&] { Datei(q_ + "/a.txt", "a", T0); }, "deleted in the source"},
        {"source is master", 3, "MasterDatenLöschen=1\nMaster=0\nMasterDateiOrdner=1\n",
         [&] { Datei(z_ + "/a.txt", "a", T0); }, "deleted in the target"},
        {"source is master, a source file", 3, "MasterDatenLöschen=1\nMaster=0\nMasterDateiOrdner=0\n",
         [&] { Datei(q_ + "/a.txt", "a", T0); }, "source to target"},
        {"master for folders only", 3, "MasterDatenLöschen=1\nMaster=1\nMasterDateiOrdner=2\n",
         [&] { Datei(q_ + "/a.txt", "a", T0); }, "source to target"},
        // Conflicts: both sides changed since the last synchronisation ("77"), none known ("99"),
        // equal dates with other sizes ("88").
        {"both changed, ask none", 3, "QuelleZielBehandeln=0\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "open conflict"},
        {"both changed, source wins", 3, "QuelleZielBehandeln=1\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "source to target"},
        {"both changed, target wins", 3, "QuelleZielBehandeln=2\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "target to source"},
        {"both changed, copies", 3, "QuelleZielBehandeln=3\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "conflict copies"},
        {"both changed, both renamed and copies", 3, "QuelleZielBehandeln=4\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "conflict copies"},
        {"both changed, both renamed", 3, "QuelleZielBehandeln=5\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z!", T0 + 200); },
         "conflict copies"},
        {"no list, other dates", 3, "QuelleZielBehandeln=0\n",
         [&] { Datei(q_ + "/a.txt", "Q", T0 + 100), Datei(z_ + "/a.txt", "Z", T0 + 200); }, "open conflict"},
        {"equal dates, other sizes", 3, "QuelleZielBehandeln=0\nSyncGroesseCheck=1\n",
         [&] { Datei(q_ + "/a.txt", "Q", T0), Datei(z_ + "/a.txt", "Z!", T0); }, "open conflict"},
        {"only the source changed", 3, "QuelleZielBehandeln=0\n",
         [&] { grundstand(""), Datei(q_ + "/a.txt", "Q", T0 + 100); }, "source to target"},
        // The archive attribute of a file missing in the target.
        {"archive bit set", 1, "DateiArchivKopieren=1\n",
         [&] {
             Datei(q_ + "/a.txt", "a", T0);
             ASSERT_EQ(z_Filesystem::xSetFileAttributesW(q_ + "/a.txt", z_Filesystem::FILE_ATTRIBUTE_ARCHIVE), "");
         },
         "source to target"},
        {"archive bit clear", 1, "DateiArchivKopieren=1\n",
         [&] {
             Datei(q_ + "/a.txt", "a", T0);
             ASSERT_EQ(z_Filesystem::xSetFileAttributesW(q_ + "/a.txt", 0), "");
         },
         "nothing"},
        // Files without the archive attribute filtered out, beside a name filter.
        {"archive bit set, filtered by it", 1, kArchivFilter,
         [&] {
             Datei(q_ + "/a.txt", "a", T0);
             ASSERT_EQ(z_Filesystem::xSetFileAttributesW(q_ + "/a.txt", z_Filesystem::FILE_ATTRIBUTE_ARCHIVE), "");
         },
         "source to target"},
        {"archive bit clear, filtered by it", 1, kArchivFilter,
         [&] {
             Datei(q_ + "/a.txt", "a", T0);
             ASSERT_EQ(z_Filesystem::xSetFileAttributesW(q_ + "/a.txt", 0), "");
         },
         "nothing"},
        {"archive bit clear, every file", 1, "DateiArchivKopieren=0\n",
         [&] {
             Datei(q_ + "/a.txt", "a", T0);
             ASSERT_EQ(z_Filesystem::xSetFileAttributesW(q_ + "/a.txt", 0), "");
         },
         "source to target"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("W");
        f.geschichte();
        if (::testing::Test::HasFatalFailure()) return;
        const std::string p = f.modus == 3 ? Zweiweg(f.optionen) : Profil("W", q_, z_, f.optionen, f.modus);
        Vorschau({p});
        const std::string geplant = Geplant("a.txt");
        const auto q0 = Baum(q_), z0 = Baum(z_);
        dienste_->profilLog.clear();
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        EXPECT_EQ(geplant, f.erwartet) << "the preview";
        EXPECT_EQ(Getan("a.txt", q0, z0), f.erwartet) << "the run";
    }
}

// The one-way modes, the two-way fill and every option that changes what becomes of a file or
// folder: for each row the preview's plan for an entry is what the run then does on the same trees.
TEST_F(VorschauWieLauf, KopiermodiUndOptionenWieImLauf) {
    const std::string kFilter = "[FilterDateien]\nF0=*.tmp\nF0Check=1\n";
    // A source file a.txt and a target file a.txt `zielAlter` seconds older, with other contents.
    auto beide = [&](time_t quelle, time_t ziel, const std::string& zielInhalt = "ZZ") {
        return [=, this] { Datei(q_ + "/a.txt", "QQ", quelle), Datei(z_ + "/a.txt", zielInhalt, ziel); };
    };
    // Entries the target holds alone: a file and a folder with a file.
    auto nurImZiel = [&] {
        Datei(q_ + "/bleibt.txt", "b", T0);
        Datei(z_ + "/nur.txt", "n", T0);
        Datei(z_ + "/alt/x.txt", "x", T0);
    };
    struct Fall {
        const char* name;
        int modus;
        std::string optionen;
        std::function<void()> geschichte;
        std::vector<std::pair<std::string, std::string>> erwartet; // entry, outcome
        std::string extra = "";                                    // sections after the options
    };
    const std::vector<Fall> faelle = {
        // What becomes of a target file (ZieldateiBehandeln).
        {"never replaced", 2, "ZieldateiBehandeln=0\n", beide(T0 + 100, T0), {{"a.txt", "nothing"}}},
        {"always replaced",
         2,
         "ZieldateiBehandeln=1\n",
         beide(T0, T0 + 100),
         {{"a.txt", "source to target"}}},
        {"1:1, the date differs", 0, "", beide(T0, T0 + 100), {{"a.txt", "source to target"}}},
        {"1:1, the size differs", 0, "", beide(T0, T0, "ZZZ"), {{"a.txt", "source to target"}}},
        {"1:1, the same date and size", 0, "", beide(T0, T0), {{"a.txt", "nothing"}}},
        {"replaced when newer, source newer",
         1,
         "ZieldateiBehandeln=2\n",
         beide(T0 + 100, T0),
         {{"a.txt", "source to target"}}},
        {"replaced when newer, source older",
         1,
         "ZieldateiBehandeln=2\n",
         beide(T0, T0 + 100),
         {{"a.txt", "nothing"}}},
        {"replaced when the date differs, source older",
         2,
         "ZieldateiBehandeln=3\n",
         beide(T0, T0 + 100),
         {{"a.txt", "source to target"}}},
        {"replaced when the date differs, within the tolerance",
         2,
         "ZieldateiBehandeln=3\nZeitdifferenz=1\nZeitdifferenzSekunden=200\n",
         beide(T0, T0 + 100),
         {{"a.txt", "nothing"}}},
        {"replaced when the size differs, same date",
         2,
         "ZieldateiBehandeln=4\n",
         beide(T0, T0, "ZZZ"),
         {{"a.txt", "source to target"}}},
        {"replaced when the size differs, same size",
         2,
         "ZieldateiBehandeln=4\n",
         beide(T0 + 100, T0),
         {{"a.txt", "nothing"}}},
        {"replaced when the content differs",
         2,
         "ZieldateiBehandeln=5\n",
         beide(T0, T0),
         {{"a.txt", "source to target"}}},
        {"replaced when newer, content checked",
         2,
         "ZieldateiBehandeln=2\nZieldateiBehandelnZusatzoptionAktiv=1\nZieldateiBehandelnZusatzoptionArt=1\n",
         beide(T0 + 100, T0, "QQ"),
         {{"a.txt", "nothing"}}},
        // What the target holds alone (DatenImZielLöschen and which entries).
        {"1:1, the target's own entries deleted",
         0,
         "DatenImZielLöschen=1\n",
         nurImZiel,
         {{"nur.txt", "deleted in the target"}, {"alt", "deleted in the target"}}},
        {"the target's own files only",
         2,
         "DatenImZielLöschen=1\nDatenImZielLöschenWelche=1\n",
         nurImZiel,
         {{"nur.txt", "deleted in the target"}, {"alt", "nothing"}}},
        {"the target's own folders only",
         2,
         "DatenImZielLöschen=1\nDatenImZielLöschenWelche=2\n",
         nurImZiel,
         {{"nur.txt", "nothing"}, {"alt", "deleted in the target"}}},
        {"the target's own entries kept",
         1,
         "DatenImZielLöschen=0\n",
         nurImZiel,
         {{"nur.txt", "nothing"}, {"alt", "nothing"}}},
        // Filtered entries.
        {"a filtered file stays in the target",
         2,
         "",
         [&] { Datei(q_ + "/x.tmp", "neu", T0 + 100), Datei(z_ + "/x.tmp", "alt", T0); },
         {{"x.tmp", "nothing"}},
         kFilter},
        {"a filtered file deleted in the target",
         2,
         "GefilterteDatenImZielLöschen=1\n",
         [&] { Datei(q_ + "/x.tmp", "neu", T0 + 100), Datei(z_ + "/x.tmp", "alt", T0); },
         {{"x.tmp", "deleted in the target"}},
         kFilter},
        // New entries.
        {"new files not copied",
         1,
         "NichtvorhandeneDatenKopieren=0\n",
         [&] { Datei(q_ + "/a.txt", "a", T0), fs::create_directories(q_ + "/leer"); },
         {{"a.txt", "nothing"}, {"leer", "nothing"}}},
        {"an empty folder made",
         1,
         "",
         [&] { Datei(q_ + "/a.txt", "a", T0), fs::create_directories(q_ + "/leer"); },
         {{"a.txt", "source to target"}, {"leer", "source to target"}}},
        {"no empty folders made",
         1,
         "KeineLeerenOrdnerErstellen=1\n",
         [&] { Datei(q_ + "/a.txt", "a", T0), fs::create_directories(q_ + "/leer"); },
         {{"a.txt", "source to target"}, {"leer", "nothing"}}},
        {"moved",
         2,
         "DatenInQuelleLöschen=1\n",
         [&] { Datei(q_ + "/a.txt", "a", T0); },
         {{"a.txt", "moved"}}},
        {"moved over an older file",
         2,
         "DatenInQuelleLöschen=1\n",
         beide(T0 + 100, T0),
         {{"a.txt", "moved"}}},
        // The two-way fill carries new entries both ways and deletes nothing.
        {"fill, new on both sides",
         4,
         "",
         [&] {
             Datei(q_ + "/q.txt", "q", T0), Datei(z_ + "/z.txt", "z", T0), fs::create_directories(z_ + "/zo");
         },
         {{"q.txt", "source to target"}, {"z.txt", "target to source"}, {"zo", "target to source"}}},
        {"fill, a newer file replaces none", 4, "", beide(T0, T0 + 100), {{"a.txt", "nothing"}}},
        {"fill, conflict detection is not the fill's",
         4,
         kMitListe + "QuelleZielBehandeln=1\n",
         beide(T0 + 100, T0 + 200),
         {{"a.txt", "nothing"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("K");
        f.geschichte();
        if (::testing::Test::HasFatalFailure()) return;
        const std::string p = Profil("K", q_, z_, f.optionen, f.modus, f.extra);
        Vorschau({p});
        const bool verschieben = f.optionen.find("DatenInQuelleLöschen=1") != std::string::npos;
        std::vector<std::string> geplant;
        for (const auto& [rel, _] : f.erwartet) {
            const std::string g = Geplant(rel);
            geplant.push_back(verschieben && g == "source to target" ? "moved" : g);
        }
        const auto q0 = Baum(q_), z0 = Baum(z_);
        dienste_->profilLog.clear();
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        for (size_t i = 0; i < f.erwartet.size(); ++i) {
            const auto& [rel, ergebnis] = f.erwartet[i];
            EXPECT_EQ(Getan(rel, q0, z0), ergebnis) << rel << " (the run)";
            EXPECT_EQ(geplant[i], ergebnis) << rel << " (the preview)";
        }
    }
}

// A file deleted on the other side whose own deletion fails (its side is read-only now) is not
// copied back there: neither by the run nor by carrying out the preview. Both count the error on
// the side of the file.
TEST_F(VorschauWieLauf, ScheiterndeLoeschungKopiertNichtZurueck) {
    for (const bool ausVorschau : {false, true}) {
        SCOPED_TRACE(ausVorschau ? "carrying out the preview" : "the run");
        Neu("R");
        const Tmpfs quelle(q_);
        if (!quelle.Aktiv()) GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
        Datei(q_ + "/a.txt", "a", T0);
        Datei(q_ + "/bleibt.txt", "b", T0);
        const std::string p = Zweiweg("");
        ASSERT_EQ(Lauf({p}), 0) << Protokoll();
        ASSERT_TRUE(Exists(z_ + "/a.txt"));
        fs::remove(z_ + "/a.txt");
        ASSERT_EQ(::mount(nullptr, q_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
        if (ausVorschau) {
            Vorschau({p});
            EXPECT_EQ(Geplant("a.txt"), "deleted in the source");
            modAbarbeiten::Start_Abarbeiten(fenster_);
        } else {
            Lauf({p});
        }
        EXPECT_TRUE(Exists(q_ + "/a.txt"));
        EXPECT_FALSE(Exists(z_ + "/a.txt")) << Protokoll();
        const auto& info = modVorgang::ReportLauf().Statistik.Info;
        EXPECT_EQ(info.Fehler[0], 1);
        EXPECT_EQ(info.Fehler[1], 0);
        EXPECT_EQ(info.DateienGeloescht[0], 0);
    }
}

// A copy that fails (the other side is read-only) counts its error on the side it writes, in
// the run and in carrying out the preview alike; the actions after the profile see the error.
TEST_F(VorschauWieLauf, ScheiterndeKopieZaehltAufDerGeschriebenenSeite) {
    for (const bool ausVorschau : {false, true}) {
        SCOPED_TRACE(ausVorschau ? "carrying out the preview" : "the run");
        Neu("C");
        const Tmpfs ziel(z_);
        if (!ziel.Aktiv()) GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
        Datei(q_ + "/neu.txt", "n", T0);
        const std::string p = Zweiweg("");
        ASSERT_EQ(::mount(nullptr, z_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
        dienste_->fehlerAmProfilende.clear();
        if (ausVorschau) {
            Vorschau({p});
            EXPECT_EQ(Geplant("neu.txt"), "source to target");
            modAbarbeiten::Start_Abarbeiten(fenster_);
        } else {
            Lauf({p});
        }
        EXPECT_FALSE(Exists(z_ + "/neu.txt"));
        const auto& info = modVorgang::ReportLauf().Statistik.Info;
        EXPECT_EQ(info.Fehler[0], 0) << Protokoll();
        EXPECT_GE(info.Fehler[1], 1) << Protokoll();
        EXPECT_EQ(info.DateienErstellt[1], 0);
        ASSERT_EQ(dienste_->fehlerAmProfilende.size(), 1u);
        EXPECT_GE(dienste_->fehlerAmProfilende[0], 1);
    }
}

// Backups: for each row the preview plans for an entry what the run then writes into the backup
// (a differential backup leaves out what its full backup holds unchanged; generations of sets).
TEST_F(VorschauWieLauf, SicherungenWieImLauf) {
    const std::string voll = tmp_ / "voll";
    const std::string name = fs::path(q_).filename();
    auto differenziell = [&](const std::string& optionen) {
        return "SicherungDifferenziell=1\nSicherungDifferenziellPfad=" + voll + "\n" + optionen;
    };
    // The source beside a full backup that holds gleich.txt unchanged, alt.txt in an older version,
    // and a folder where the source has the file ordner.txt; neu.txt is missing from it.
    auto quelle = [&](const std::string& vollWurzel) {
        Datei(q_ + "/gleich.txt", "gleich");
        Datei(q_ + "/alt.txt", "neu!", T0 + 100);
        Datei(q_ + "/neu.txt", "neu");
        Datei(q_ + "/ordner.txt", "datei");
        Datei(vollWurzel + "/gleich.txt", "gleich");
        Datei(vollWurzel + "/alt.txt", "alt", T0);
        testsupport::MakeDirs(vollWurzel + "/ordner.txt");
    };
    const std::vector<std::pair<std::string, std::string>> kDifferenziell = {
        {"gleich.txt", "nothing"},
        {"alt.txt", "source to target"},
        {"neu.txt", "source to target"},
        {"ordner.txt", "source to target"},
    };
    // An older set of the generations, holding an older a.txt.
    auto generation = [&] {
        Datei(q_ + "/gleich.txt", "gleich");
        Datei(q_ + "/alt.txt", "neu!", T0 + 100);
        Datei(z_ + "/Satz (25_01_01 10_00_00)/gleich.txt", "gleich");
        Datei(z_ + "/Satz (25_01_01 10_00_00)/alt.txt", "alt", T0);
    };
    const std::string kSaetze = "SicherungOrdner=1\nSicherungName=Satz (yy_mm_dd hh_mm_ss)\n"
                                "SicherungGenerationen=1\nSicherungGenerationenAnzahl=2\n";
    struct Fall {
        const char* name;
        std::string optionen;
        std::function<void()> geschichte;
        std::vector<std::pair<std::string, std::string>> erwartet; // entry, outcome
    };
    const std::vector<Fall> faelle = {
        {"differential, the source's folder not made in the target", differenziell(""),
         [&] { quelle(voll); }, kDifferenziell},
        {"differential, the source's folder made in the target", differenziell("QuelleImZielErstellen=1\n"),
         [&] { quelle(voll + "/" + name); }, kDifferenziell},
        {"full backup (no differential)", "", [&] { quelle(voll); },
         {{"gleich.txt", "source to target"}, {"neu.txt", "source to target"}}},
        {"generations of sets", kSaetze, generation,
         {{"gleich.txt", "source to target"}, {"alt.txt", "source to target"}}},
        {"generations of sets, differential", kSaetze + differenziell(""),
         [&] { generation(), quelle(voll); },
         {{"gleich.txt", "nothing"}, {"alt.txt", "source to target"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("S");
        fs::remove_all(voll);
        f.geschichte();
        if (::testing::Test::HasFatalFailure()) return;
        const std::string p = Profil("S", q_, z_, f.optionen, 5);
        Vorschau({p});
        std::vector<std::string> geplant;
        for (const auto& [rel, _] : f.erwartet)
            geplant.push_back(Geplant(rel));
        const auto z0 = Baum(z_);
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        const auto z1 = Baum(z_);
        for (size_t i = 0; i < f.erwartet.size(); ++i) {
            const auto& [rel, ergebnis] = f.erwartet[i];
            // The run backed the file up when a file of its name and content is new in the target.
            std::string getan = "nothing";
            for (const auto& [pfad, inhalt] : z1)
                if ((pfad == rel || pfad.ends_with("/" + rel)) && !z0.count(pfad) &&
                    inhalt == ReadFile(q_ + "/" + rel))
                    getan = "source to target";
            EXPECT_EQ(getan, ergebnis) << rel << " (the run)";
            EXPECT_EQ(geplant[i], ergebnis) << rel << " (the preview)";
        }
    }
}

// Carrying out the preview of a differential backup with hard links links what the full backup
// holds unchanged, as the run does (by the same step), whether or not the source's folder is made
// in the target. The preview's row says why, and carrying it out acts on the row: a row that does
// not say so is not linked, whatever the full backup holds.
TEST_F(VorschauWieLauf, AusgefuehrteDifferenzsicherungVerlinktWieDerLauf) {
    const std::string voll = tmp_ / "voll";
    const std::string name = fs::path(q_).filename();
    for (const bool ohneGrund : {false, true}) {
        SCOPED_TRACE(ohneGrund ? "the row's reason taken away" : "the row as the preview left it");
        Neu("L");
        fs::remove_all(voll);
        Datei(q_ + "/gleich.txt", "gleich");
        Datei(voll + "/gleich.txt", "gleich");
        const std::string p = Profil(
            "L", q_, z_,
            "SicherungDifferenziell=1\nSicherungDifferenziellHardlink=1\nSicherungDifferenziellPfad=" + voll +
                "\n",
            5);
        Vorschau({p});
        auto& zeile = B().Seite(0).Zeile(Zeile("gleich.txt"));
        ASSERT_EQ(zeile.info, DateiInfoCode::Einzel(DateiInfoCode::kVollsicherung));
        EXPECT_FALSE(modGlobalFunctions::GetDateiInfo(zeile.info.Zahl()).empty());
        EXPECT_EQ(zeile.aktion, ReportAktion::DateiOhneAktion);
        if (ohneGrund) zeile.info = {};
        modAbarbeiten::Start_Abarbeiten(fenster_);
        EXPECT_EQ(Exists(z_ + "/gleich.txt"), !ohneGrund) << Protokoll() << Fehlerlog();
    }
    for (const bool imZiel : {false, true}) {
        SCOPED_TRACE(imZiel ? "source's folder in the target" : "straight into the target");
        Neu("L");
        fs::remove_all(voll);
        const std::string vollWurzel = imZiel ? voll + "/" + name : voll;
        const std::string satz = imZiel ? z_ + "/" + name : z_;
        Datei(q_ + "/gleich.txt", "gleich");
        Datei(q_ + "/alt.txt", "neu!", T0 + 100);
        Datei(vollWurzel + "/gleich.txt", "gleich");
        Datei(vollWurzel + "/alt.txt", "alt");
        const std::string p =
            Profil("L", q_, z_,
                   "SicherungDifferenziell=1\nSicherungDifferenziellHardlink=1\nSicherungDifferenziellPfad=" +
                       voll + "\nQuelleImZielErstellen=" + (imZiel ? "1" : "0") + "\n",
                   5);
        Vorschau({p});
        modAbarbeiten::Start_Abarbeiten(fenster_);
        struct stat a {}, b{};
        ASSERT_EQ(::stat((vollWurzel + "/gleich.txt").c_str(), &a), 0);
        ASSERT_EQ(::stat((satz + "/gleich.txt").c_str(), &b), 0) << Protokoll() << Fehlerlog();
        EXPECT_EQ(a.st_ino, b.st_ino);
        EXPECT_EQ(ReadFile(satz + "/alt.txt"), "neu!");
        EXPECT_EQ(ReadFile(vollWurzel + "/alt.txt"), "alt");
        // The target folder it is still to make is no volume without hard links.
        EXPECT_EQ(Fehlerlog().find("Hardlinks"), std::string::npos) << Fehlerlog();
    }
}

} // namespace

namespace {

// A conflict (a file changed on both sides since the last synchronisation) carried out from the
// preview and met by a run straight away: each treatment the profile offers leaves the same files
// under the same names on both sides, and a run after it finds nothing more to do.
TEST_F(VorschauWieLauf, AusgefuehrterKonfliktWieImLauf) {
    using Baeume = std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>;
    struct Fall {
        const char* name;
        std::string optionen;
        std::string datei;                 // the conflicting file, below both roots
        std::function<void()> vorher = {}; // what else lies there before the conflict
        int antwort = 0;                   // the user's answer where the profile asks
    };
    const std::string kFragen = "QuelleZielBehandeln=0\nQuelleZielKopierenNachfragen=1\n";
    const std::string kUeber = "KopieImmerÜberschreiben=1\n";
    const std::vector<Fall> faelle = {
        {"left open", "QuelleZielBehandeln=0\n", "a.txt"},
        {"the source's file wins", "QuelleZielBehandeln=1\n", "a.txt"},
        {"the target's file wins", "QuelleZielBehandeln=2\n", "a.txt"},
        {"copies in the other folders", "QuelleZielBehandeln=3\n", "d/a.tar.gz"},
        {"both renamed, each with a copy", "QuelleZielBehandeln=4\n", "d/a.txt"},
        {"both renamed", "QuelleZielBehandeln=5\n", "d/a.txt"},
        {"a name without extension, copies", "QuelleZielBehandeln=3\n", "Liesmich"},
        {"a name without extension, renamed", "QuelleZielBehandeln=5\n", "Liesmich"},
        // A name that carries the pattern already gets no second one.
        {"a copy's own conflict", "QuelleZielBehandeln=3\n" + kUeber, "a.{KOPIE}.txt"},
        {"a renamed file's own conflict", "QuelleZielBehandeln=5\n" + kUeber, "a.{KONFLIKT}.txt"},
        // "Both get a copy" whose second copy cannot be made: each side gets both versions.
        {"both renamed, the name carries the target's marker", "QuelleZielBehandeln=4\n", "a.{ZIEL}.txt"},
        // The new name is taken: kept unless the profile lets conflict files replace others.
        {"copy name taken", "QuelleZielBehandeln=3\n", "a.txt",
         [&] { Datei(z_ + "/a.{KOPIE}.txt", "eigen", T0); }},
        {"copy name taken, replaced", "QuelleZielBehandeln=3\n" + kUeber, "a.txt",
         [&] { Datei(z_ + "/a.{KOPIE}.txt", "eigen", T0); }},
        {"copy name taken in the source", "QuelleZielBehandeln=3\n", "a.txt",
         [&] { Datei(q_ + "/a.{KOPIE}.txt", "eigen", T0); }},
        {"rename name taken", "QuelleZielBehandeln=5\n", "a.txt",
         [&] { Datei(q_ + "/a.{KONFLIKT}.txt", "eigen", T0); }},
        {"rename name taken, replaced", "QuelleZielBehandeln=5\n" + kUeber, "a.txt",
         [&] { Datei(q_ + "/a.{KONFLIKT}.txt", "eigen", T0); }},
        {"copy and rename names taken", "QuelleZielBehandeln=4\n", "a.txt",
         [&] { Datei(q_ + "/a.{ZIEL}.txt", "eigen", T0); }},
        // The user's answer to the question.
        {"asked: copies", kFragen, "a.txt", {}, 3},
        {"asked: both renamed, each with a copy", kFragen, "a.txt", {}, 4},
        {"asked: both renamed", kFragen, "a.txt", {}, 5},
        {"asked: copies of a copy", kFragen, "a.{KOPIE}.txt", {}, 3},
        {"asked: both renamed over a taken name", kFragen, "a.txt",
         [&] { Datei(z_ + "/a.{KONFLIKT}.txt", "eigen", T0); }, 5},
        // A pattern that names another folder makes no copy there.
        {"a pattern with a folder in it", "QuelleZielBehandeln=3\nKopieDateiendung=../%1.%2\n", "d/a.txt"},
    };
    // Whether the last run met a conflict.
    auto Konfliktgemeldet = [&] {
        for (const auto& [art, text] : dienste_->profilLog)
            if (art == 7) return true;
        return false;
    };
    // The history up to the conflict, on fresh roots.
    auto geschichte = [&](const Fall& f, const std::string& p) {
        Neu("K");
        if (f.vorher) f.vorher();
        Datei(q_ + "/" + f.datei, "alt", T0);
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        Datei(q_ + "/" + f.datei, "Q", T0 + 100);
        Datei(z_ + "/" + f.datei, "Z!", T0 + 200);
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        host_.konfliktAntwort = f.antwort;
        host_.konflikte.clear();
        const std::string p = Profil("K", q_, z_, kMitListe + f.optionen, 3);
        geschichte(f, p);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        const Baeume lauf{Baum(q_), Baum(z_)};
        // A conflict settled is met no more; one left open is met again.
        const bool offen = Konfliktgemeldet();
        dienste_->profilLog.clear();
        ASSERT_EQ(Lauf({p}), 0);
        EXPECT_EQ(Baeume(Baum(q_), Baum(z_)), lauf) << "a second run changed the trees";
        const bool danach = Konfliktgemeldet();

        geschichte(f, p);
        if (::testing::Test::HasFatalFailure()) return;
        host_.konflikte.clear();
        Vorschau({p});
        modAbarbeiten::Start_Abarbeiten(fenster_);
        const Baeume ausgefuehrt{Baum(q_), Baum(z_)};
        EXPECT_EQ(host_.konflikte.size(), f.antwort ? 1u : 0u) << "asked while carrying out";
        EXPECT_EQ(ausgefuehrt.first, lauf.first) << "source side";
        EXPECT_EQ(ausgefuehrt.second, lauf.second) << "target side";
        dienste_->profilLog.clear();
        ASSERT_EQ(Lauf({p}), 0);
        EXPECT_EQ(Baeume(Baum(q_), Baum(z_)), ausgefuehrt) << "a run after carrying out changed the trees";
        EXPECT_EQ(Konfliktgemeldet(), danach) << "met again after carrying out: " << offen;
    }
}

} // namespace

namespace {

// Every copy mode with backups of what is replaced or deleted, backup sets with generations, ZIP
// backups and two-way conflicts settled on both sides: the run and carrying out its preview,
// each started from the same trees, reference list and profile folder, leave the same files on
// both sides and in the backup folder, write the same reference list, log the same steps and
// count the same errors.
TEST_F(VorschauWieLauf, BeideWegeGebenDasGleiche) {
    const std::string bak = tmp_ / "bak", stash = tmp_ / "vorher";
    // A copy of a tree that keeps the modification times (the decisions read them).
    const std::function<void(const fs::path&, const fs::path&)> kopieren = [&](const fs::path& von,
                                                                              const fs::path& nach) {
        fs::create_directories(nach);
        for (const auto& e : fs::directory_iterator(von)) {
            const fs::path ziel = nach / e.path().filename();
            if (e.is_directory())
                kopieren(e.path(), ziel);
            else
                fs::copy_file(e.path(), ziel, fs::copy_options::overwrite_existing);
            struct stat st {};
            ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
            const timespec t[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, ziel.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
        }
    };
    const std::vector<std::string> orte = {q_, z_, bak, Ctx().ProfilOrdner};
    auto sichern = [&] {
        fs::remove_all(stash);
        for (size_t i = 0; i < orte.size(); ++i)
            if (fs::exists(orte[i])) kopieren(orte[i], stash + "/" + std::to_string(i));
    };
    auto zuruecksetzen = [&] {
        for (size_t i = 0; i < orte.size(); ++i) {
            fs::remove_all(orte[i]);
            if (fs::exists(stash + "/" + std::to_string(i))) kopieren(stash + "/" + std::to_string(i), orte[i]);
        }
    };
    // Names with the time of the run in them (backup sets, ZIP files, backup sub-folders) differ
    // by the second the run started in: digits are left out of names and log lines.
    auto ohneZiffern = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }), s.end());
        return s;
    };
    struct Ergebnis {
        std::map<std::string, std::string> quelle, ziel, sicherung;
        std::multiset<std::string> liste, log;
        bool offen = false;
        int32_t fehler = 0;
        std::vector<int32_t> fehlerAmProfilende;
        bool operator==(const Ergebnis&) const = default;
    };
    auto ergebnis = [&](const std::string& profil, int32_t fehler) {
        Ergebnis e;
        e.fehler = fehler;
        e.quelle = Baum(q_);
        e.ziel.clear();
        for (const auto& [pfad, inhalt] : Baum(z_))
            e.ziel[ohneZiffern(pfad)] = pfad.ends_with(".zip") ? std::to_string(inhalt.size() > 0) : inhalt;
        if (fs::exists(bak))
            for (const auto& [pfad, inhalt] : Baum(bak))
                e.sicherung[ohneZiffern(pfad)] = inhalt;
        // The list as the next run reads it: its entries with their dates, and whether it is open.
        const std::string ar2 = Ctx().ProfilOrdner + profil + ".ar2";
        Referenzliste liste;
        EXPECT_EQ(liste.Laden(ar2, {{q_, z_}}, Referenzliste::Form::Vorschau), "");
        liste.ForEach([&](long i) { e.liste.insert(liste.Key(i) + " " + std::to_string(liste.Date(i))); });
        e.offen = Referenzliste::Offen(ar2);
        for (const auto& [art, text] : dienste_->profilLog)
            e.log.insert(std::to_string(art) + " " + ohneZiffern(text));
        e.fehlerAmProfilende = dienste_->fehlerAmProfilende;
        return e;
    };
    const std::string kSicherung = "DatenLöschen=2\nBackupordner=" + bak + "\nBackupordnerUnterordner=1\n";
    const std::string kGenerationen = "SicherungOrdner=1\nSicherungName=Satz (yy_mm_dd hh_mm_ss)\n"
                                      "SicherungGenerationen=1\nSicherungGenerationenAnzahl=2\n";
    // One-way trees: equal, newer in the source, newer in the target, each side alone, a folder.
    auto einweg = [&] {
        Datei(q_ + "/gleich.txt", "g", T0), Datei(z_ + "/gleich.txt", "g", T0);
        Datei(q_ + "/neuer.txt", "Q neu", T0 + 100), Datei(z_ + "/neuer.txt", "Z alt", T0);
        Datei(q_ + "/aelter.txt", "Q alt", T0), Datei(z_ + "/aelter.txt", "Z neu", T0 + 100);
        Datei(q_ + "/nurQ.txt", "q", T0), Datei(z_ + "/nurZ.txt", "z", T0);
        Datei(q_ + "/d/e.txt", "e", T0), Datei(z_ + "/alt/x.txt", "x", T0);
    };
    // A two-way history: a first synchronisation, then on each side a change, a deletion, a new
    // file, a folder deleted in the target, and the conflicting file changed on both.
    auto zweiweg = [&](const std::string& profil) {
        return [&, profil] {
            for (const char* n : {"a.txt", "b.txt", "k.txt", "wegQ.txt", "wegZ.txt", "d/c.txt", "dz/c.txt", "bleibt.txt"})
                Datei(q_ + "/" + n, std::string("alt ") + n, T0);
            ASSERT_EQ(Lauf({profil}), 0) << Protokoll() << Fehlerlog();
            Datei(q_ + "/a.txt", "Q a", T0 + 100);
            Datei(z_ + "/b.txt", "Z b", T0 + 100);
            Datei(q_ + "/k.txt", "Q k", T0 + 100), Datei(z_ + "/k.txt", "Z k!", T0 + 200);
            fs::remove(q_ + "/wegQ.txt"), fs::remove(z_ + "/wegZ.txt"), fs::remove_all(z_ + "/dz");
            Datei(q_ + "/neuQ.txt", "nq", T0 + 100), Datei(z_ + "/neu/z.txt", "nz", T0 + 100);
        };
    };
    struct Fall {
        const char* name;
        int modus;
        std::string optionen;
        std::function<void(const std::string& profil)> geschichte;
        int antwort = 0; // the user's answer where the profile asks
    };
    auto einfach = [&](const std::string&) { einweg(); };
    auto mitListe = [&](const std::string& p) { zweiweg(p)(); };
    // The two-way history with a file both sides hold from the first synchronisation on.
    auto mitListeUnd = [&](const std::string& name) {
        return [&, name](const std::string& p) {
            Datei(q_ + "/" + name, "eigen", T0);
            zweiweg(p)();
        };
    };
    const std::string kFragen = "QuelleZielBehandeln=0\nQuelleZielKopierenNachfragen=1\n";
    const std::vector<Fall> faelle = {
        {"1:1", 0, "DatenImZielLöschen=1\n", einfach},
        {"1:1 with backups", 0, "DatenImZielLöschen=1\n" + kSicherung, einfach},
        {"update, newer replaces", 1, "ZieldateiBehandeln=2\n" + kSicherung, einfach},
        {"update, target's own deleted", 2, "ZieldateiBehandeln=3\nDatenImZielLöschen=1\n" + kSicherung, einfach},
        {"moved", 2, "DatenInQuelleLöschen=1\n", einfach},
        {"fill", 4, "", einfach},
        {"moved with backups", 2, "DatenInQuelleLöschen=1\n" + kSicherung, einfach},
        {"backup sets with generations", 5, kGenerationen,
         [&](const std::string&) {
             einweg();
             Datei(z_ + "/Satz (25_01_01 10_00_00)/gleich.txt", "g", T0);
             Datei(z_ + "/Satz (25_01_02 10_00_00)/gleich.txt", "g", T0);
         }},
        {"ZIP backup", 5, "ZipSichern=1\nZipdateiName=%p%\n", einfach},
        {"two-way, the source wins", 3, kMitListe + "QuelleZielBehandeln=1\n", mitListe},
        {"two-way, the target wins", 3, kMitListe + "QuelleZielBehandeln=2\n", mitListe},
        {"two-way, copies", 3, kMitListe + "QuelleZielBehandeln=3\n", mitListe},
        {"two-way, both renamed, each with a copy", 3, kMitListe + "QuelleZielBehandeln=4\n", mitListe},
        {"two-way, both renamed", 3, kMitListe + "QuelleZielBehandeln=5\n", mitListe},
        {"two-way, left open", 3, kMitListe + "QuelleZielBehandeln=0\n", mitListe},
        {"two-way with backups", 3, kMitListe + "QuelleZielBehandeln=3\n" + kSicherung, mitListe},
        {"two-way, the target wins, with backups", 3, kMitListe + "QuelleZielBehandeln=2\n" + kSicherung,
         mitListe},
        {"two-way, the source wins, with backups", 3, kMitListe + "QuelleZielBehandeln=1\n" + kSicherung,
         mitListe},
        // The conflict's second copy cannot be had: the target's version goes over the source's file.
        {"two-way, both renamed, each with a copy, the second copy's name taken", 3,
         kMitListe + "QuelleZielBehandeln=4\n", mitListeUnd("k.{ZIEL}.txt")},
        {"two-way, asked: both renamed, each with a copy", 3, kMitListe + kFragen, mitListe, 4},
        {"two-way, asked: both renamed", 3, kMitListe + kFragen, mitListe, 5},
        {"two-way, asked: the target wins", 3, kMitListe + kFragen, mitListe, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Neu("B");
        fs::remove_all(bak);
        host_.konfliktAntwort = f.antwort;
        const std::string p = Profil("B", q_, z_, f.optionen, f.modus);
        f.geschichte(p);
        if (::testing::Test::HasFatalFailure()) return;
        sichern();

        dienste_->profilLog.clear();
        dienste_->fehlerAmProfilende.clear();
        const int32_t lauffehler = Lauf({p});
        const Ergebnis lauf = ergebnis("B", lauffehler);
        EXPECT_NE(lauf.ziel, Ergebnis{}.ziel);
        // A profile with backups backed something up: what both ways put there is compared.
        if (f.optionen.find(kSicherung) != std::string::npos) {
            EXPECT_NE(lauf.sicherung, Ergebnis{}.sicherung);
        }

        zuruecksetzen();
        Vorschau({p});
        // Each row shows its action by the code of its side and kind.
        const Report& baeume = modVorgang::ReportLauf().Baeume;
        for (int s = 0; s < 2; ++s)
            for (int32_t i = 0; i < baeume.Seite(s).Indexgrenze(); ++i) {
                const Reporteintrag& z = baeume.Seite(s).Zeile(i);
                if (!baeume.Seite(s).Gueltig(i) || (z.fo != FoOrdner && z.fo != FoDatei)) continue;
                EXPECT_EQ(ReportAktion::Von(z.Aktion(), s, z.fo == FoOrdner), z.aktion) << s << " " << z.text;
            }
        dienste_->profilLog.clear();
        dienste_->fehlerAmProfilende.clear();
        modAbarbeiten::Start_Abarbeiten(fenster_);
        const Ergebnis ausgefuehrt = ergebnis("B", modAbarbeiten::Zustand().LetzteFehleranzahl);

        // What one way holds and the other does not.
        auto unterschied = [](const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
            std::vector<std::string> d;
            std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
            std::string t;
            for (const auto& z : d)
                t += "\n  " + z;
            return t;
        };
        EXPECT_EQ(ausgefuehrt.quelle, lauf.quelle) << "source side";
        EXPECT_EQ(ausgefuehrt.ziel, lauf.ziel) << "target side";
        EXPECT_EQ(ausgefuehrt.sicherung, lauf.sicherung) << "backup folder";
        EXPECT_TRUE(ausgefuehrt.liste == lauf.liste)
            << "reference list, only the run's:" << unterschied(lauf.liste, ausgefuehrt.liste)
            << "\nonly carrying out's:" << unterschied(ausgefuehrt.liste, lauf.liste);
        EXPECT_EQ(ausgefuehrt.offen, lauf.offen) << "reference list open";
        EXPECT_TRUE(ausgefuehrt.log == lauf.log)
            << "profile log, only the run's:" << unterschied(lauf.log, ausgefuehrt.log)
            << "\nonly carrying out's:" << unterschied(ausgefuehrt.log, lauf.log);
        EXPECT_EQ(ausgefuehrt.fehler, lauf.fehler) << "errors";
        EXPECT_EQ(ausgefuehrt.fehlerAmProfilende, lauf.fehlerAmProfilende) << "errors the end actions see";
    }
}

} // namespace

namespace {

// Letter case across a side that folds it (an exFAT volume): a two-way or one-way pair whose
// target (or, two-way, whose source) spells a folder tree otherwise. The run and carrying out its
// preview, each started from the same trees and reference list, leave the same names on both
// sides and the same reference list, in one run, and a second run changes nothing.
TEST_F(VorschauWieLauf, BeideWegeGebenDasGleicheInGrossKleinschreibung) {
    testvolumes::ExfatVolume exfat(tmp_.path());
    if (!exfat.aktiv)
        GTEST_SKIP() << "no exFAT volume can be mounted here (needs root, a loop device, exfat-fuse)";
    const std::string stash = tmp_ / "vorher";
    const std::string kSchreibweise = "DateiSchreibweiseKopieren=1\nOrdnerSchreibweiseKopieren=1\n";
    struct Fall {
        const char* name;
        int modus;
        std::string optionen;
        bool quelleFaltet; // the source on exFAT, the target not; else the target on exFAT
        std::map<std::string, std::string> quelle, ziel; // both sides after one run
    };
    const std::map<std::string, std::string> gross = {{"Ordner/", ""},
                                                      {"Ordner/Unter/", ""},
                                                      {"Ordner/Unter/Innen.txt", "innen"},
                                                      {"Ordner/Mitte.txt", "mitte"},
                                                      {"Report.txt", "bericht"}};
    const std::map<std::string, std::string> klein = {{"ordner/", ""},
                                                      {"ordner/unter/", ""},
                                                      {"ordner/unter/innen.txt", "innen"},
                                                      {"ordner/mitte.txt", "mitte"},
                                                      {"report.txt", "bericht"}};
    const std::vector<Fall> faelle = {
        {"two-way onto exFAT, letter case carried", 3, kMitListe + kSchreibweise, false, gross, gross},
        {"two-way from exFAT, letter case carried", 3, kMitListe + kSchreibweise, true, gross, gross},
        {"1:1 onto exFAT, letter case carried", 0, "DatenImZielLöschen=1\n" + kSchreibweise, false, gross,
         gross},
    };
    auto kleinMachen = [](const std::string& w) {
        for (const auto& [von, nach] : std::vector<std::pair<std::string, std::string>>{
                 {"Ordner/Unter/Innen.txt", "Ordner/Unter/innen.txt"},
                 {"Ordner/Unter", "Ordner/unter"},
                 {"Ordner/Mitte.txt", "Ordner/mitte.txt"},
                 {"Ordner", "ordner"},
                 {"Report.txt", "report.txt"}})
            ASSERT_EQ(::rename((w + "/" + von).c_str(), (w + "/" + nach).c_str()), 0) << von;
    };
    struct Ergebnis {
        std::map<std::string, std::string> quelle, ziel;
        std::multiset<std::string> liste;
        int32_t fehler = 0;
        bool operator==(const Ergebnis&) const = default;
    };
    auto gleich = [](const Ergebnis& a, const Ergebnis& b, const char* was) {
        EXPECT_EQ(a.quelle, b.quelle) << was << ": source side";
        EXPECT_EQ(a.ziel, b.ziel) << was << ": target side";
        EXPECT_EQ(a.liste, b.liste) << was << ": reference list";
        EXPECT_EQ(a.fehler, b.fehler) << was << ": errors";
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string fall = std::to_string(n++);
        const std::string auf = exfat.punkt + "/" + fall, daneben = tmp_ / ("daneben" + fall);
        const std::string q = f.quelleFaltet ? auf + "/q" : daneben + "/q";
        const std::string z = f.quelleFaltet ? daneben + "/z" : auf + "/z";
        fs::create_directories(q), fs::create_directories(z);
        fs::remove(Ctx().ProfilOrdner + "G.ar2");
        for (const auto& [pfad, inhalt] : gross)
            if (pfad.back() != '/') Datei(q + "/" + pfad, inhalt, T0);
        const std::string p = Profil("G", q, z, f.optionen, f.modus);
        ASSERT_EQ(Lauf({p}), 0) << Protokoll() << Fehlerlog();
        ASSERT_EQ(Baum(z), gross);
        // The target spelt otherwise since (renamed there): in lower case.
        kleinMachen(z);
        if (::testing::Test::HasFatalFailure()) return;
        // Both ways from the same state.
        // (copies that keep the modification times: the decisions read them)
        auto kopie = [](const std::string& von, const std::string& nach) {
            fs::remove_all(nach);
            ASSERT_EQ(std::system(("cp -r --preserve=timestamps '" + von + "' '" + nach + "'").c_str()), 0);
        };
        fs::remove_all(stash);
        fs::create_directories(stash);
        kopie(q, stash + "/q"), kopie(z, stash + "/z");
        const bool liste = fs::exists(Ctx().ProfilOrdner + "G.ar2");
        if (liste) fs::copy_file(Ctx().ProfilOrdner + "G.ar2", stash + "/G.ar2");
        auto zurueck = [&] {
            kopie(stash + "/q", q), kopie(stash + "/z", z);
            if (liste)
                fs::copy_file(stash + "/G.ar2", Ctx().ProfilOrdner + "G.ar2",
                              fs::copy_options::overwrite_existing);
        };
        auto ergebnis = [&](int32_t fehler) {
            Ergebnis e;
            e.fehler = fehler;
            e.quelle = Baum(q), e.ziel = Baum(z);
            Referenzliste l;
            if (liste) {
                EXPECT_EQ(l.Laden(Ctx().ProfilOrdner + "G.ar2", {{q, z}}, Referenzliste::Form::Vorschau), "");
            }
            l.ForEach([&](long i) { e.liste.insert(l.Key(i) + " " + std::to_string(l.Date(i))); });
            return e;
        };
        zurueck();
        const Ergebnis lauf = ergebnis(Lauf({p}));
        EXPECT_EQ(lauf.quelle, f.quelle) << "the run, source side\n" << Fehlerlog();
        EXPECT_EQ(lauf.ziel, f.ziel) << "the run, target side";
        EXPECT_EQ(Lauf({p}), 0);
        gleich(ergebnis(0), lauf, "a second run changed something");

        zurueck();
        Vorschau({p});
        modAbarbeiten::Start_Abarbeiten(fenster_);
        const Ergebnis ausgefuehrt = ergebnis(modAbarbeiten::Zustand().LetzteFehleranzahl);
        EXPECT_EQ(ausgefuehrt.quelle, f.quelle) << "carried out, source side";
        EXPECT_EQ(ausgefuehrt.ziel, f.ziel) << "carried out, target side";
        gleich(ausgefuehrt, lauf, "the two ways differ (first: carried out, second: the run)");
        EXPECT_EQ(Lauf({p}), 0);
        gleich(ergebnis(0), ausgefuehrt, "a run after carrying out changed something");
    }
}

} // namespace

namespace {

// A letter-case rename that goes through a folder in between, killed between its two steps,
// leaves the entry in that folder: the next run, and the next preview, put it back under its own
// name before anything is decided (otherwise a two-way pair takes it for deleted on that side).
TEST_F(VorschauWieLauf, UmbenennungAbgebrochenZwischenDenSchrittenWirdZurueckgelegt) {
    const std::map<std::string, std::string> stand = {
        {"Ordner/", ""}, {"Ordner/Innen.txt", "innen"}, {"Report.txt", "bericht"}, {"anders.txt", "a"}};
    // The rename of `echt` to the spelling `pfad` ends in a child process killed between the steps.
    auto abbrechen = [](const std::string& pfad, const std::string& echt, bool ordner) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            modVorgang::SetSchreibweiseZwischenschritt([] { ::kill(::getpid(), SIGKILL); });
            (void)modVorgang::SchreibweiseUebertragen(pfad, echt, ordner);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    };
    auto liegengeblieben = [](const std::string& ordner) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(ordner))
            n += e.path().filename().string().ends_with(".tvcasedir") ||
                 e.path().filename().string().ends_with(".tvcase");
        return n;
    };
    for (const bool vorschau : {false, true}) {
        SCOPED_TRACE(vorschau ? "carrying out a preview" : "the run");
        Neu("W");
        for (const auto& [pfad, inhalt] : stand)
            if (pfad.back() != '/') Datei(q_ + "/" + pfad, inhalt, T0);
        const std::string p = Zweiweg("");
        ASSERT_EQ(Lauf({p}), 0) << Protokoll();
        ASSERT_EQ(Baum(z_), stand);
        abbrechen(z_ + "/REPORT.txt", "Report.txt", false);
        abbrechen(z_ + "/ORDNER", "Ordner", true);
        if (::testing::Test::HasFatalFailure()) return;
        // The older form of an earlier version: the entry itself under the name in between.
        std::string alt = z_Filesystem::xCaseTempNameOf("anders.txt", 999999999, 7);
        alt.replace(alt.size() - 10, 10, ".tvcase");
        ASSERT_EQ(::rename((z_ + "/anders.txt").c_str(), (z_ + "/" + alt).c_str()), 0);
        ASSERT_EQ(liegengeblieben(z_), 3);
        ASSERT_FALSE(Exists(z_ + "/Report.txt"));
        host_.logLines.clear();
        if (vorschau) {
            Vorschau({p});
            modAbarbeiten::Start_Abarbeiten(fenster_);
            EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0);
        } else {
            EXPECT_EQ(Lauf({p}), 0) << Protokoll();
        }
        EXPECT_EQ(Baum(q_), stand);
        EXPECT_EQ(Baum(z_), stand);
        EXPECT_EQ(liegengeblieben(z_), 0);
        EXPECT_EQ(modVorgang::ReportLauf().Statistik.Info.DateienGeloescht[0], 0)
            << Protokoll() << Fehlerlog();
    }
    // Another process's folder of that kind, still at work, is left alone; so is one holding
    // more than the one entry the program puts there.
    Neu("W");
    const std::string fremd =
        z_ + "/" + z_Filesystem::xCaseTempNameOf("x.txt", static_cast<int>(::getppid()), 1);
    Datei(fremd + "/x.txt", "x", T0);
    std::string fehler;
    EXPECT_FALSE(modVorgang::SchreibweiseLiegengeblieben(fs::path(fremd).filename().string()));
    const std::string zwei = z_Filesystem::xCaseTempNameOf("y.txt", 999999999, 1);
    EXPECT_TRUE(modVorgang::SchreibweiseLiegengeblieben(zwei));
    Datei(z_ + "/" + zwei + "/y.txt", "y", T0), Datei(z_ + "/" + zwei + "/z.txt", "z", T0);
    EXPECT_EQ(modVorgang::SchreibweiseZuruecklegen(z_ + "/", zwei, fehler), "");
    EXPECT_TRUE(Exists(z_ + "/" + zwei + "/y.txt"));
    // A user's folder that merely ends so is no such folder.
    EXPECT_FALSE(modVorgang::SchreibweiseLiegengeblieben(".x.txt.1.1.h000000000000.0000000000000000.tvcase"));
}

} // namespace
