// Random two-way histories against a model of what the user kept: files made, edited, deleted and
// renamed, files replaced by folders and folders by files, folders deleted, edits on both sides
// between runs, conflicts under every treatment, roots emptied or replaced. After every run each
// version the user kept is still on a side (or in the backup folder where the profile keeps
// one), and a run without changes changes nothing.
//
// TOLVANE_ZWEIWEG_RUNDEN sets the number of rounds (a few hundred by default),
// TOLVANE_ZWEIWEG_SEED the seed; bench/zweiweg_modell/run.sh runs many rounds.
#include "LaufTestSupport.h"
#include "platform/RunContext.h"

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
namespace fs = std::filesystem;

namespace {

long Umgebung(const char* name, long vorgabe) {
    const char* w = std::getenv(name);
    return w && *w ? std::strtol(w, nullptr, 10) : vorgabe;
}

class ZweiwegModell : public LaufTest {
  protected:
    // The roots, the backup folder and the profile folder lie on a file system in memory where
    // one can be mounted: thousands of runs then wait for no disk.
    void SetUp() override {
        LaufTest::SetUp();
        for (const std::string& ordner : {tmp_ / "speicher", Ctx().ProfilOrdner}) {
            fs::create_directories(ordner);
            if (::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=64m") == 0) eingehaengt_.push_back(ordner);
        }
        if (!eingehaengt_.empty() && eingehaengt_.front() == tmp_ / "speicher") {
            q_ = tmp_ / "speicher/quelle";
            z_ = tmp_ / "speicher/ziel";
        }
        backup_ = fs::path(q_).parent_path() / "backup";
    }
    void TearDown() override {
        for (const auto& o : eingehaengt_)
            ::umount2(o.c_str(), MNT_DETACH);
        LaufTest::TearDown();
    }
    std::vector<std::string> eingehaengt_;
    std::mt19937 zufall_;
    std::set<std::string> behalten_; // every version the user kept
    int version_ = 0;
    time_t zeit_ = T0;
    std::ostringstream verlauf_; // what the user did in this history
    std::string backup_;

    size_t Zahl(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(zufall_) : 0; }
    bool Wurf(int prozent) { return static_cast<int>(Zahl(100)) < prozent; }

    // The files and folders (relative, folders ending in "/") of a side.
    static std::vector<std::string> Eintraege(const std::string& wurzel, bool ordner) {
        std::vector<std::string> v;
        if (!Exists(wurzel)) return v;
        for (const auto& [pfad, inhalt] : Baum(wurzel))
            if ((pfad.back() == '/') == ordner) v.push_back(pfad);
        return v;
    }
    // Forgets the versions below `pfad` (a file or a folder): the user removed them.
    void Vergessen(const std::string& pfad) {
        if (fs::is_directory(fs::symlink_status(pfad))) {
            for (const auto& e : fs::recursive_directory_iterator(pfad))
                if (e.is_regular_file()) behalten_.erase(ReadFile(e.path().string()));
        } else if (fs::is_regular_file(fs::symlink_status(pfad))) {
            behalten_.erase(ReadFile(pfad));
        }
    }
    std::string Neu() {
        std::string v = "v" + std::to_string(++version_) + std::string(Zahl(4), '.');
        behalten_.insert(v);
        return v;
    }
    void Schreiben(const std::string& pfad, const std::string& inhalt) { Datei(pfad, inhalt, zeit_ += 10); }
    // One change of the user on one side; false when the side takes no more changes in this
    // round (its root was emptied: a root that is not empty again is no first synchronisation).
    bool Aendern(const std::string& w) {
        static const std::vector<std::string> dateinamen{"a", "b.txt", "c.tar.gz", "README", "x", "d"};
        static const std::vector<std::string> ordnernamen{"d", "e", "x"};
        const auto dateien = Eintraege(w, false);
        auto ordner = Eintraege(w, true);
        ordner.insert(ordner.begin(), "");
        auto eineDatei = [&]() -> std::string {
            return dateien.empty() ? "" : dateien[Zahl(dateien.size())];
        };
        const size_t art = Zahl(100);
        const std::string seite = w == q_ ? "Q" : "Z";
        if (art < 30) { // a new file
            const std::string rel = ordner[Zahl(ordner.size())] + dateinamen[Zahl(dateinamen.size())];
            if (Exists(w + "/" + rel)) return true;
            if (rel.find('/') != std::string::npos &&
                !fs::is_directory(w + "/" + rel.substr(0, rel.rfind('/'))))
                return true;
            Schreiben(w + "/" + rel, Neu());
            verlauf_ << seite << " new " << rel << "\n";
        } else if (art < 37) { // a new file in a new folder
            const std::string rel = ordner[Zahl(ordner.size())] + ordnernamen[Zahl(ordnernamen.size())];
            if (Exists(w + "/" + rel)) return true;
            Schreiben(w + "/" + rel + "/" + dateinamen[Zahl(dateinamen.size())], Neu());
            verlauf_ << seite << " new folder " << rel << "\n";
        } else if (art < 60) { // an edit
            const std::string rel = eineDatei();
            if (rel.empty()) return true;
            Vergessen(w + "/" + rel);
            Schreiben(w + "/" + rel, Neu());
            verlauf_ << seite << " edit " << rel << "\n";
        } else if (art < 70) { // a deletion
            const std::string rel = eineDatei();
            if (rel.empty()) return true;
            Vergessen(w + "/" + rel);
            fs::remove(w + "/" + rel);
            verlauf_ << seite << " delete " << rel << "\n";
        } else if (art < 78) { // a rename in the same folder
            const std::string rel = eineDatei();
            if (rel.empty()) return true;
            const std::string neu = rel.substr(0, rel.rfind('/') + 1) + dateinamen[Zahl(dateinamen.size())];
            if (Exists(w + "/" + neu)) return true;
            fs::rename(w + "/" + rel, w + "/" + neu);
            verlauf_ << seite << " rename " << rel << " -> " << neu << "\n";
        } else if (art < 84) { // a file replaced by a folder
            const std::string rel = eineDatei();
            if (rel.empty()) return true;
            Vergessen(w + "/" + rel);
            fs::remove(w + "/" + rel);
            Schreiben(w + "/" + rel + "/" + dateinamen[Zahl(dateinamen.size())], Neu());
            verlauf_ << seite << " file to folder " << rel << "\n";
        } else if (art < 90) { // a folder replaced by a file
            if (ordner.size() < 2) return true;
            const std::string rel = ordner[1 + Zahl(ordner.size() - 1)];
            Vergessen(w + "/" + rel);
            fs::remove_all(w + "/" + rel);
            Schreiben(w + "/" + rel.substr(0, rel.size() - 1), Neu());
            verlauf_ << seite << " folder to file " << rel << "\n";
        } else if (art < 97) { // a folder deleted
            if (ordner.size() < 2) return true;
            const std::string rel = ordner[1 + Zahl(ordner.size() - 1)];
            Vergessen(w + "/" + rel);
            fs::remove_all(w + "/" + rel);
            verlauf_ << seite << " delete folder " << rel << "\n";
        } else { // the root emptied or replaced by an empty one (another disk, an unmounted one)
            // What was only here is gone with it; the rest must come back from the other side.
            const auto anderswo = Inhalte(w);
            for (const auto& [pfad, inhalt] : Baum(w))
                if (pfad.back() != '/' && !anderswo.count(inhalt)) behalten_.erase(inhalt);
            if (Wurf(50)) {
                fs::remove_all(w);
            } else {
                fs::remove_all(w + ".alt");
                fs::rename(w, w + ".alt");
            }
            fs::create_directories(w);
            verlauf_ << seite << " root emptied\n";
            return false;
        }
        return true;
    }
    // Every file content of the sides and the backup folder (leaving out `ohne`).
    std::multiset<std::string> Inhalte(const std::string& ohne = "") const {
        std::multiset<std::string> m;
        for (const auto& w : {q_, z_, backup_})
            if (w != ohne && Exists(w))
                for (const auto& [pfad, inhalt] : Baum(w))
                    if (pfad.back() != '/') m.insert(inhalt);
        return m;
    }
    ::testing::AssertionResult NichtsVerloren() const {
        const auto m = Inhalte();
        for (const auto& v : behalten_)
            if (!m.count(v)) return ::testing::AssertionFailure() << "version '" << v << "' is lost";
        return ::testing::AssertionSuccess();
    }
    std::string Zustand() const {
        std::ostringstream o;
        for (const auto& w : {q_, z_}) {
            o << (w == q_ ? "source:" : "target:");
            for (const auto& [pfad, inhalt] : Baum(w))
                o << " " << pfad << (pfad.back() == '/' ? "" : "=" + inhalt);
            o << "\n";
        }
        return o.str();
    }
};

TEST_F(ZweiwegModell, ZweiwegModellVerliertNichtsUndRuhtOhneAenderung) {
    const long runden = Umgebung("TOLVANE_ZWEIWEG_RUNDEN", 200);
    const long seed = Umgebung("TOLVANE_ZWEIWEG_SEED", 4711);
    zufall_.seed(static_cast<unsigned>(seed));
    constexpr int kRundenJeVerlauf = 10;
    std::string profil;
    long fehlerlaeufe = 0;
    for (long runde = 0; runde < runden; ++runde) {
        if (runde % kRundenJeVerlauf == 0) {
            // A new history: fresh roots, no list, a treatment of conflicts and a data-safety
            // option. A treatment that lets one side win keeps the other's version in the backup.
            fs::remove_all(q_);
            fs::remove_all(z_);
            fs::remove_all(backup_);
            fs::create_directories(q_);
            fs::create_directories(z_);
            fs::remove(Ctx().ProfilOrdner + "M.ar2");
            behalten_.clear();
            verlauf_.str("");
            const int behandeln = static_cast<int>(Zahl(6));
            const bool sichern = behandeln == 1 || behandeln == 2 || Wurf(50);
            verlauf_ << "QuelleZielBehandeln=" << behandeln << (sichern ? " with backup" : "") << "\n";
            profil = Profil(
                "M", q_, z_,
                "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n"
                "DateiDatumskonflikt=1\nQuelleZielBehandeln=" +
                    std::to_string(behandeln) + "\n" +
                    (sichern ? "DatenLöschen=2\nBackupordnerWasSichern=15\nBackupordner=" + backup_ + "\n"
                             : "DatenLöschen=0\n"),
                3);
        }
        const std::string wo = "seed " + std::to_string(seed) + ", round " + std::to_string(runde) + "\n";
        for (const std::string& w : {q_, z_})
            for (size_t i = Zahl(4); i > 0 && Aendern(w); --i) {
            }
        verlauf_ << "-- run\n";
        int32_t ergebnis = Lauf({profil});
        verlauf_ << "exit code " << ergebnis << "\n" << Zustand();
        ASSERT_TRUE(NichtsVerloren()) << wo << verlauf_.str() << Zustand() << Protokoll();
        // A run without changes changes nothing; after a run that ended with an error the next
        // may still finish its work, and one of the three after it changes nothing.
        bool ruhig = false;
        for (int n = 0; n < 4 && !ruhig; ++n) {
            if (ergebnis != 0) ++fehlerlaeufe;
            const auto q = Baum(q_), z = Baum(z_);
            const int32_t danach = Lauf({profil});
            ASSERT_TRUE(NichtsVerloren()) << wo << verlauf_.str() << Zustand();
            ruhig = Baum(q_) == q && Baum(z_) == z;
            ASSERT_TRUE(ruhig || (ergebnis != 0 && n < 3))
                << wo << "a run without changes changed something\n"
                << verlauf_.str() << Zustand();
            ergebnis = danach;
        }
    }
    std::cout << "[ ZweiwegModell ] " << runden << " rounds, seed " << seed << ", nothing lost; "
              << fehlerlaeufe << " runs ended with an error\n";
}

} // namespace
