// Roots given as network locations ("smb://server/share/folder"): the run mounts the location
// (with the folder entry's login where it has one), works on the local folder of the mount and
// names the location in its log. The copy preview and its carrying-out reach the location the same
// way. First with a share layer that maps a location onto a local folder, then against a real SMB
// server mounted through GVfs.
#include "AbarbeitenTestSupport.h"
#include "LaufTestSupport.h"
#include "Testvolumes.h"

#include "platform/modMainAll.h"
#include "runsupport/Erreichbarkeit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <chrono>
#include <thread>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;

namespace {

namespace fs = std::filesystem;

// Mounts a location by name: a location below a mounted one is reached under its local folder.
class Ortsfreigabe : public Netzfreigabe {
  public:
    std::map<std::string, std::string> orte; // location without "/" → local folder
    std::set<std::string> eingehaengt;
    std::vector<std::string> aufrufe;
    std::string verweigert; // a location whose mount fails
    std::string Verbinden(const std::string& f, const std::string& b, const std::string& pw) override {
        aufrufe.push_back("+" + f + " " + b + " " + pw);
        if (f == verweigert) return "#1326 - The user name or password is incorrect.";
        for (const auto& [ort, lokal] : orte)
            if (f.rfind(ort, 0) == 0) eingehaengt.insert(ort);
        return "";
    }
    std::string Trennen(const std::string& f) override {
        aufrufe.push_back("-" + f);
        for (const auto& [ort, lokal] : orte)
            if (f.rfind(ort, 0) == 0) eingehaengt.erase(ort);
        return "";
    }
    std::string LokalerOrdner(const std::string& f) override {
        for (const auto& [ort, lokal] : orte)
            if (f.rfind(ort, 0) == 0 && eingehaengt.count(ort)) return lokal + f.substr(ort.size());
        return "";
    }
};

int32_t Kopiert() {
    const auto& i = modVorgang::ReportLauf().Statistik.Info;
    return i.DateienErstellt[0] + i.DateienErstellt[1] + i.DateienUeberschrieben[0] + i.DateienUeberschrieben[1];
}

class Netzadressen : public AbarbeitungsTest {
  protected:
    void ZweiwegUnterAnderemOrdner(bool vorschau);
    void ZweiwegAufWiederEingehaengterFreigabe(bool vorschau);
    void TearDown() override {
        modVorgang::SetNetzfreigabe(nullptr);
        AbarbeitungsTest::TearDown();
    }
    // The preview of one profile; its log stays to be read.
    void Vorschauen(const std::string& profil) {
        fenster_.angehakt = {profil};
        modVorschaulauf::Start_Kopiervorschau(0, false, false, fenster_);
        modAbarbeiten::Zustand().ReportAbarbeitbar = 1;
    }
    // The text of the first pair's root row of a side.
    static std::string Wurzelzeile(int seite) {
        auto& s = modVorgang::ReportLauf().Baeume.Seite(seite);
        const int32_t profil = s.ErsteOben();
        if (profil < 0) return "no profile row";
        for (int32_t k : s.Kinder(profil))
            if (s.Zeile(k).fo == FoOrdner) return s.Zeile(k).text;
        return "no root row";
    }
    // A profile whose target entry carries a login.
    std::string MitLogin(const std::string& name, const std::string& quelle, const std::string& ziel,
                         const std::string& benutzer, const std::string& passwort, const std::string& optionen = "") {
        const std::string pfad = Profil(name, quelle, ziel, "DatumUbertragenDatei=1\n" + optionen);
        std::string text = ReadFile(pfad);
        const std::string nach = "Z0Check=1\n";
        text.insert(text.find(nach) + nach.size(),
                    "L0=" + benutzer + "\nP0=" + modMainAll::Crypt(passwort, true) + "\n");
        testsupport::WriteFile(pfad, text);
        return pfad;
    }
    // The options of a two-way profile whose deletions go to the backup folder `backup`.
    static std::string Zweiwegoptionen(const std::string& backup) {
        return kMitListe +
               "DatumUbertragenDatei=1\nDatenLöschen=2\nBackupordnerWasSichern=15\nBackupordner=" + backup +
               "\n";
    }
    // One synchronisation of the profile `p`: a run, or with vorschau_ a preview carried out.
    // Returns the errors.
    int32_t Durchgang(const std::string& p) {
        if (!vorschau_) return Lauf({p});
        Vorschauen(p);
        modAbarbeiten::Start_Abarbeiten(fenster_);
        return modAbarbeiten::Zustand().LetzteFehleranzahl;
    }
    // The two-way profile `p` (Zweiwegoptionen(backup)) on a target location `ziel`, whose files
    // the test changes and reads under `seite` (which nachRunde_ may change), and whose mount's
    // folder `lokal` its list file never names: a synchronisation, then an edit and a deletion
    // on each side carried across, what is deleted kept in the backup folder, nothing copied back.
    // The edits under `seite` are written by aufDerSeite_ where it is set.
    void Zweiweg(const std::string& p, const std::string& ziel, const std::string& seite,
                 const std::string& lokal, const std::string& backup) {
        const std::string name = fs::path(p).stem().string();
        const auto schreiben = [&](const std::string& ordner, const std::string& rel, const std::string& inhalt,
                                   time_t zeit) {
            if (ordner == seite && aufDerSeite_)
                aufDerSeite_(rel, inhalt, zeit);
            else
                Datei(ordner + rel, inhalt, zeit);
        };
        Datei(q_ + "/a.txt", "a");
        Datei(q_ + "/b.txt", "b");
        Datei(q_ + "/sub/c.txt", "c");
        Datei(q_ + "/d.txt", "d");
        ASSERT_EQ(Durchgang(p), 0) << Protokoll();
        const auto gleich = Baum(q_);
        const std::string liste = ReadFile(Ctx().ProfilOrdner + name + ".ar2");
        EXPECT_NE(liste.find(ziel + "/"), std::string::npos) << liste;
        EXPECT_NE(liste.find("c.txt"), std::string::npos) << "the list holds the pair's files: " << liste;
        EXPECT_EQ(liste.find(lokal), std::string::npos) << liste;
        // The second run may find the share under another folder: the test changes it by `seite`.
        ASSERT_EQ(Baum(seite), gleich) << Protokoll();
        for (int runde = 0; runde < 2; ++runde) {
            SCOPED_TRACE(runde == 0 ? "deletions and edits" : "the same again, one side each");
            const std::string q = runde == 0 ? q_ : seite, z = runde == 0 ? seite : q_;
            schreiben(q, "/a.txt", "a" + std::to_string(runde) + " neu", T0 + 100 + 10 * runde);
            ASSERT_EQ(::unlink((q + "/b.txt").c_str()), 0);
            schreiben(z, "/d.txt", "d" + std::to_string(runde) + " neu", T0 + 200 + 10 * runde);
            ASSERT_EQ(::unlink((z + "/sub/c.txt").c_str()), 0);
            ASSERT_EQ(Durchgang(p), 0) << Protokoll();
            const std::map<std::string, std::string> erwartet{{"a.txt", "a" + std::to_string(runde) + " neu"},
                                                              {"d.txt", "d" + std::to_string(runde) + " neu"},
                                                              {"sub/", ""}};
            EXPECT_EQ(Baum(q_), erwartet) << Protokoll();
            EXPECT_EQ(Baum(seite), erwartet) << Protokoll();
            EXPECT_EQ(Kopiert(), 2) << "only the two edits are copied";
            // What was deleted on one side is kept in the backup folder when deleted on the other.
            std::multiset<std::string> gesichert;
            for (const auto& [pfad, inhalt] : Baum(backup))
                if (pfad.back() != '/') gesichert.insert(inhalt);
            EXPECT_EQ(gesichert.count("b"), 1u) << Protokoll();
            EXPECT_EQ(gesichert.count("c"), 1u) << Protokoll();
            fs::remove_all(backup);
            ASSERT_EQ(Durchgang(p), 0) << Protokoll();
            EXPECT_EQ(Kopiert(), 0) << "nothing left to do";
            EXPECT_EQ(Baum(q_), erwartet);
            // Both back for the next round.
            Datei(q_ + "/b.txt", "b");
            Datei(q_ + "/sub/c.txt", "c");
            ASSERT_EQ(Durchgang(p), 0) << Protokoll();
            ASSERT_EQ(Baum(seite), Baum(q_));
            if (nachRunde_) nachRunde_();
        }
    }
    // Writes a fixture through the share's mount, as another program of the session would, and
    // waits until the server's disk and the mount both keep its date. GVfs closes the written
    // file on the server after close() has returned (a file it replaces only then takes the new
    // content): a date set in between is lost, the server dates the file now, and the mount goes
    // on showing the date that was set. A busy machine does that by chance; here it is done
    // every time (the date is set while the file is still open), the server's close is waited
    // for, and only then is the date set again, so that what the fixture leaves does not depend
    // on how busy the machine is.
    static void DateiDurchDieFreigabe(const testvolumes::GvfsSmbVolume& v, const std::string& rel,
                                      const std::string& inhalt, time_t zeit) {
        const std::string pfad = v.punkt + rel, server = v.freigabe + rel;
        testsupport::MakeDirs(pfad.substr(0, pfad.rfind('/')));
        const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << pfad << ": " << std::strerror(errno);
        const bool geschrieben = ::write(fd, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size());
        const timespec t[2] = {{zeit, 0}, {zeit, 0}};
        ::utimensat(AT_FDCWD, pfad.c_str(), t, 0);
        ASSERT_EQ(::close(fd), 0) << pfad;
        ASSERT_TRUE(geschrieben) << pfad;
        const auto datum = [](const std::string& p) {
            struct stat st {};
            return ::stat(p.c_str(), &st) == 0 ? st.st_mtim.tv_sec : time_t{-1};
        };
        // The server's close: the content in place under a date of now (a server that keeps
        // the date set is given two seconds).
        for (int i = 0; i < 40 && !(datum(server) != zeit && ReadFile(server) == inhalt); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < 50; ++i) {
            ::utimensat(AT_FDCWD, pfad.c_str(), t, 0);
            if (datum(server) == zeit && datum(pfad) == zeit && ReadFile(server) == inhalt) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "the share does not keep the date of " << rel;
    }

    // Called after each round of Zweiweg.
    std::function<void()> nachRunde_;
    // Writes a file below Zweiweg's `seite` (its path there, the content, the date).
    std::function<void(const std::string&, const std::string&, time_t)> aufDerSeite_;
    bool vorschau_ = false;
};

} // namespace

TEST_F(Netzadressen, ALocationIsMountedWorkedOnThroughItsLocalFolderAndNamedInTheLog) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas);
    freigabe->orte = {{"smb://nas/daten", nas}, {"sftp://server", tmp_ / "gvfs/sftp:host=server"}};
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(q_ + "/a.txt", "eins");
    Datei(q_ + "/sub/b.txt", "zwei");

    // With a login: connected, used, disconnected at the profile's end; the folder below the share
    // that does not exist yet is made.
    const std::string p = MitLogin("Nas", q_, "smb://nas/daten/ziel", "anna", "geheim");
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(Baum(nas + "/ziel"), (std::map<std::string, std::string>{{"a.txt", "eins"}, {"sub/", ""}, {"sub/b.txt", "zwei"}}));
    EXPECT_EQ(freigabe->aufrufe, (std::vector<std::string>{"+smb://nas/daten/ziel anna geheim", "-smb://nas/daten/ziel"}));
    const std::string log = Protokoll();
    EXPECT_NE(log.find("Info: Die Verbindung zu dem Zielordner 'smb://nas/daten/ziel' wurde erfolgreich hergestellt."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(kv::TL(1885, "ZIEL: ") + "smb://nas/daten/ziel/"), std::string::npos) << log;
    EXPECT_EQ(log.find(kv::TL(1885, "ZIEL: ") + nas), std::string::npos) << log;
    EXPECT_EQ(log.find("geheim"), std::string::npos);
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(Kopiert(), 0);

    // Without a login: the location is mounted as it is and stays mounted (it may be the user's).
    freigabe->aufrufe.clear();
    testsupport::MakeDirs(tmp_ / "gvfs/sftp:host=server/home");
    ASSERT_EQ(Lauf({Profil("Sftp", q_, "sftp://server/home/k", "")}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(tmp_ / "gvfs/sftp:host=server/home/k/sub/b.txt"), "zwei");
    EXPECT_EQ(freigabe->aufrufe, std::vector<std::string>{"+sftp://server/home/k  "});

    // A source location works the same way.
    freigabe->aufrufe.clear();
    const std::string zurueck = tmp_ / "zurueck";
    ASSERT_EQ(Lauf({Profil("Zurueck", "smb://nas/daten/ziel", zurueck, "")}), 0) << Protokoll();
    EXPECT_EQ(Baum(zurueck), Baum(nas + "/ziel"));
    EXPECT_NE(Protokoll().find(kv::TL(1884, "QUELLE: ") + "smb://nas/daten/ziel/"), std::string::npos);
}

// A two-way profile on a location, run directly or as previews carried out: after the first
// round GVfs mounts the share under another folder; the list names the location, so it holds on.
// The preview's list lists a location root under the local folder while it compares, and its
// carrying-out under the folder of the mount it makes again.
void Netzadressen::ZweiwegUnterAnderemOrdner(bool vorschau) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas);
    freigabe->orte = {{"smb://nas/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string anders = tmp_ / "gvfs2/smb-share:server=nas.local,share=daten";
    std::string seite = nas + "/ziel";
    nachRunde_ = [&] {
        if (freigabe->orte.begin()->second != nas) return;
        testsupport::MakeDirs(tmp_ / "gvfs2");
        fs::rename(nas, anders);
        freigabe->orte = {{"smb://nas/daten", anders}};
        freigabe->eingehaengt.clear();
        seite = anders + "/ziel";
    };
    vorschau_ = vorschau;
    const std::string backup = tmp_ / "backup";
    Zweiweg(Profil(vorschau ? "Vorschau" : "Sync", q_, "smb://nas/daten/ziel", Zweiwegoptionen(backup), 3),
            "smb://nas/daten/ziel", seite, tmp_ / "gvfs", backup);
    EXPECT_EQ(seite, anders + "/ziel");
}

TEST_F(Netzadressen, ATwoWayRunOnALocationCarriesDeletionsAcrossAlsoWhenTheShareIsMountedUnderAnotherFolder) {
    ZweiwegUnterAnderemOrdner(false);
}

TEST_F(Netzadressen, ATwoWayPreviewOnALocationCarriedOutCarriesDeletionsAcrossAlsoUnderAnotherFolder) {
    ZweiwegUnterAnderemOrdner(true);
}

// A backup folder given as a location is mounted and filled through its local folder, by the run
// and by carrying out a preview; a location that cannot be mounted stops the profile.
TEST_F(Netzadressen, ABackupFolderGivenAsALocationIsFilledThroughItsMount) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas);
    freigabe->orte = {{"smb://nas/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string ziel = tmp_ / "ziel";
    const std::string optionen =
        "DatenImZielLöschen=1\nDatenLöschen=2\nBackupordnerWasSichern=15\nBackupordner=smb://nas/daten/%P%\n";
    for (const bool vorschau : {false, true}) {
        SCOPED_TRACE(vorschau ? "carrying out a preview" : "the run");
        vorschau_ = vorschau;
        const std::string name = vorschau ? "Vorschau" : "Lauf";
        Datei(ziel + "/" + name + ".txt", name);
        host_.logLines.clear();
        ASSERT_EQ(Durchgang(Profil(name, q_, ziel, optionen)), 0) << Protokoll();
        EXPECT_FALSE(Exists(ziel + "/" + name + ".txt"));
        // Kept in the mirror of its folder below the backup folder.
        std::vector<std::string> gesichert;
        for (const auto& [pfad, inhalt] : Baum(nas + "/" + name))
            if (pfad.back() != '/') gesichert.push_back(fs::path(pfad).filename().string() + " " + inhalt);
        EXPECT_EQ(gesichert, std::vector<std::string>{name + ".txt " + name}) << Protokoll();
        EXPECT_EQ(Protokoll().find(nas), std::string::npos) << Protokoll();
    }
    freigabe->verweigert = "smb://nas/daten/Fehlt";
    freigabe->eingehaengt.clear();
    Datei(ziel + "/weg.txt", "weg");
    host_.logLines.clear();
    EXPECT_EQ(Lauf({Profil("Fehlt", q_, ziel, optionen)}), 1);
    EXPECT_TRUE(Exists(ziel + "/weg.txt")) << "nothing is deleted without its backup folder";
    EXPECT_NE(Protokoll().find("Backupordners 'smb://nas/daten/Fehlt' ist ein Fehler aufgetreten: #1326"),
              std::string::npos)
        << Protokoll();
}

// What a run puts into the backup folder from a root given as a location lies under the
// location's server and share, then the path, never under the name of its mount's folder; the
// backup folder may lie on the share itself.
TEST_F(Netzadressen, DataOfALocationIsKeptUnderItsServerAndShareInTheBackupFolder) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:port=4450,server=nas,share=daten";
    const std::string sftp = tmp_ / "gvfs/sftp:host=server,port=2222,user=anna";
    testsupport::MakeDirs(nas), testsupport::MakeDirs(sftp + "/home");
    freigabe->orte = {{"smb://nas:4450/daten", nas}, {"sftp://anna@server:2222", sftp}};
    modVorgang::SetNetzfreigabe(freigabe);
    const std::string lokal = tmp_ / "backup";
    const struct {
        const char* ziel;
        std::string backup;        // as the profile gives it
        std::string abgelegt;      // where it lands on disk: the backup folder, then the layout
    } faelle[] = {
        {"smb://nas:4450/daten/ziel", lokal, lokal + "/nas/daten/ziel/sub"},
        {"smb://nas:4450/daten/ziel", "smb://nas:4450/daten/Sicherung", nas + "/Sicherung/nas/daten/ziel/sub"},
        {"sftp://anna@server:2222/home/k", lokal, lokal + "/server/home/k/sub"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.ziel) + " into " + f.backup);
        const std::string name = "Schicht" + std::to_string(++n);
        const std::string ziel = std::string(f.ziel).rfind("smb", 0) == 0 ? nas + "/ziel" : sftp + "/home/k";
        Datei(q_ + "/sub/bleibt.txt", "q", T0 + 100);
        Datei(ziel + "/sub/bleibt.txt", "alt");
        Datei(ziel + "/sub/weg.txt", "weg");
        host_.logLines.clear();
        ASSERT_EQ(Lauf({Profil(name, q_, f.ziel,
                               "DatenImZielLöschen=1\nDatenLöschen=2\nBackupordnerWasSichern=15\n"
                               "BackupordnerUnterordner=0\nBackupordner=" + f.backup + "\n")}),
                  0)
            << Protokoll();
        EXPECT_EQ(Baum(f.abgelegt), (std::map<std::string, std::string>{{"bleibt.txt", "alt"}, {"weg.txt", "weg"}}))
            << Protokoll();
        EXPECT_FALSE(Exists(ziel + "/sub/weg.txt"));
        EXPECT_EQ(ReadFile(ziel + "/sub/bleibt.txt"), "q");
        // Nothing of the mount's folder name in the backup tree.
        for (const auto& [pfad, inhalt] : Baum(f.backup.rfind("smb", 0) == 0 ? nas + "/Sicherung" : lokal))
            EXPECT_EQ(pfad.find(':'), std::string::npos) << pfad;
        fs::remove_all(lokal);
        fs::remove_all(nas + "/Sicherung");
    }
}

TEST_F(Netzadressen, ALocationThatCannotBeMountedIsAnErrorNamedByTheLocationAndNothingIsWritten) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(q_ + "/a.txt", "eins");
    // Unknown to the layer: mounted, but no local folder.
    EXPECT_EQ(Lauf({Profil("Unbekannt", q_, "dav://web/ordner", "")}), 1);
    EXPECT_NE(Protokoll().find("Der Zielordner 'dav://web/ordner/' konnte nicht gefunden werden. (#53"),
              std::string::npos)
        << Protokoll();
    // Refused without a login.
    freigabe->verweigert = "smb://nas/daten";
    host_.logLines.clear();
    EXPECT_EQ(Lauf({Profil("Verweigert", q_, "smb://nas/daten", "")}), 1);
    EXPECT_NE(Protokoll().find("Der Zielordner 'smb://nas/daten/' konnte nicht gefunden werden. (#1326"),
              std::string::npos)
        << Protokoll();
    EXPECT_FALSE(Exists(tmp_ / "gvfs"));
}

TEST_F(Netzadressen, APreviewNamesTheLocationAndIsCarriedOutOntoItsMountMadeAgain) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas + "/ziel");
    freigabe->orte = {{"smb://nas/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(q_ + "/a.txt", "eins");
    Datei(q_ + "/sub/b.txt", "zwei");
    Datei(nas + "/ziel/alt.txt", "alt");
    const std::string p =
        MitLogin("Nas", q_, "smb://nas/daten/ziel", "anna", "geheim", "DatenImZielLöschen=1\n");

    Vorschauen(p);
    std::string log = Protokoll();
    EXPECT_EQ(log.find("konnte nicht gefunden werden"), std::string::npos) << log;
    EXPECT_NE(log.find(kv::TL(1885, "ZIEL: ") + "smb://nas/daten/ziel/"), std::string::npos) << log;
    EXPECT_EQ(log.find(nas), std::string::npos) << log;
    EXPECT_EQ(Wurzelzeile(0), q_);
    EXPECT_EQ(Wurzelzeile(1), "smb://nas/daten/ziel");
    // The preview's login ends with its profile: the share is gone when the preview is carried out.
    EXPECT_EQ(freigabe->aufrufe,
              (std::vector<std::string>{"+smb://nas/daten/ziel anna geheim", "-smb://nas/daten/ziel"}));
    EXPECT_TRUE(freigabe->eingehaengt.empty());

    host_.logLines.clear();
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(Baum(nas + "/ziel"),
              (std::map<std::string, std::string>{{"a.txt", "eins"}, {"sub/", ""}, {"sub/b.txt", "zwei"}}));
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0) << Protokoll();
    EXPECT_EQ(freigabe->aufrufe,
              (std::vector<std::string>{"+smb://nas/daten/ziel anna geheim", "-smb://nas/daten/ziel",
                                        "+smb://nas/daten/ziel anna geheim", "-smb://nas/daten/ziel"}));
    log = Protokoll();
    EXPECT_NE(log.find(kv::TL(1885, "ZIEL: ") + "smb://nas/daten/ziel"), std::string::npos) << log;
    EXPECT_EQ(log.find(nas), std::string::npos) << log;

    // Without a login: a mount that went away after the preview is made again.
    freigabe->aufrufe.clear();
    Datei(q_ + "/c.txt", "drei");
    Vorschauen(Profil("Gast", q_, "smb://nas/daten/ziel", ""));
    freigabe->eingehaengt.clear();
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(ReadFile(nas + "/ziel/c.txt"), "drei");
    EXPECT_EQ(freigabe->aufrufe,
              (std::vector<std::string>{"+smb://nas/daten/ziel  ", "+smb://nas/daten/ziel  "}));

    // A location that cannot be mounted any more: the pair is an error named by the location.
    freigabe->verweigert = "smb://nas/daten/ziel";
    Datei(q_ + "/d.txt", "vier");
    Vorschauen(Profil("Gast", q_, "smb://nas/daten/ziel", ""));
    freigabe->eingehaengt.clear();
    host_.logLines.clear();
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_FALSE(Exists(nas + "/ziel/d.txt"));
    EXPECT_NE(Protokoll().find("Der Zielordner 'smb://nas/daten/ziel/' konnte nicht gefunden werden. (#1326"),
              std::string::npos)
        << Protokoll();
}

TEST_F(Netzadressen, TheStartTestFollowsTheLoginAndAShareMountedBeforeStaysMounted) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas + "/ziel");
    freigabe->orte = {{"smb://nas/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(q_ + "/a.txt", "eins");
    const std::string pruefen = "QuelleZielÜberprüfen=1\nQuelleZielQÜberprüfen=1\nQuelleZielZÜberprüfen=1\n"
                                "QuelleZielÜberpruefenBeimProfilstart=1\nQZVersuche=1\nQZZeitabstand=0\n";
    // The target is tested once the login has mounted it.
    ASSERT_EQ(Lauf({MitLogin("Pruefen", q_, "smb://nas/daten/ziel", "anna", "geheim", pruefen)}), 0)
        << Protokoll();
    EXPECT_EQ(ReadFile(nas + "/ziel/a.txt"), "eins");
    // A source location too, through its own mount.
    const std::string zurueck = tmp_ / "zurueck";
    testsupport::MakeDirs(zurueck);
    ASSERT_EQ(Lauf({Profil("Zurueck", "smb://nas/daten/ziel", zurueck, pruefen)}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(zurueck + "/a.txt"), "eins");

    // Mounted by the user before the run: used as it is and left mounted.
    freigabe->eingehaengt = {"smb://nas/daten"};
    freigabe->aufrufe.clear();
    Datei(q_ + "/b.txt", "zwei");
    ASSERT_EQ(Lauf({MitLogin("Vorher", q_, "smb://nas/daten/ziel", "anna", "geheim")}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(nas + "/ziel/b.txt"), "zwei");
    EXPECT_TRUE(freigabe->aufrufe.empty()) << freigabe->aufrufe.front();
    EXPECT_EQ(freigabe->eingehaengt, std::set<std::string>{"smb://nas/daten"});
    // The preview and its carrying-out leave it mounted as well.
    Datei(q_ + "/c.txt", "drei");
    Vorschauen(MitLogin("Vorher", q_, "smb://nas/daten/ziel", "anna", "geheim"));
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(ReadFile(nas + "/ziel/c.txt"), "drei");
    EXPECT_TRUE(freigabe->aufrufe.empty()) << freigabe->aufrufe.front();
    EXPECT_EQ(freigabe->eingehaengt, std::set<std::string>{"smb://nas/daten"});
}

TEST_F(Netzadressen, ErrorLinesOfTheWalkNameTheLocation) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    testsupport::MakeDirs(nas + "/ziel");
    freigabe->orte = {{"smb://nas/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(q_ + "/a.txt", "eins");
    const std::string p = Profil("Fehler", q_, "smb://nas/daten/ziel", "");
    size_t schon = Fehlerlog().size();
    auto pruefen = [&](const std::string& wer) {
        const std::string log = Protokoll() + Fehlerlog().substr(schon);
        EXPECT_NE(log.find("smb://nas/daten/ziel/a.txt"), std::string::npos) << wer << ": " << log;
        EXPECT_EQ(log.find(nas), std::string::npos) << wer << ": " << log;
    };
    // The run: the copy fails for good.
    {
        auto kv = Fenster();
        auto zugriff = std::make_shared<Fehlerzugriff>();
        zugriff->fehlerFolge = {EACCES};
        kv->SetDateizugriff(zugriff);
        Laufauftrag auftrag;
        auftrag.Profile.Add(p);
        EXPECT_EQ(kv->Start_Kopiervorgang(auftrag), 1);
        pruefen("run");
    }
    // The carrying-out of a preview.
    schon = Fehlerlog().size();
    Vorschauen(p);
    host_.logLines.clear();
    auto zugriff = std::make_shared<Fehlerzugriff>();
    zugriff->fehlerFolge = {EACCES};
    modAbarbeiten::Zustand().Zugriff = zugriff;
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 1) << Protokoll();
    pruefen("carrying-out");
    EXPECT_FALSE(Exists(nas + "/ziel/a.txt"));
}

// The folder a source makes in its target is named by the source's location, never by the local
// folder of its mount: its last name, or the location without its scheme, login and port (which
// no folder name on a share may hold) as the complete path.
TEST_F(Netzadressen, ASourceLocationNamesItsFolderInTheTargetByTheLocation) {
    auto freigabe = std::make_shared<Ortsfreigabe>();
    const std::string nas = tmp_ / "gvfs/smb-share:server=nas,share=daten";
    freigabe->orte = {{"smb://nas/daten", nas}, {"smb://anna@nas:4455/daten", nas}};
    modVorgang::SetNetzfreigabe(freigabe);
    Datei(nas + "/a.txt", "eins");
    const struct {
        const char* ort;
        const char* optionen;
        const char* ordner;
    } faelle[] = {{"smb://nas/daten", "", "daten"},
                  {"smb://nas/daten", "QuelleImZielErstellenWie=1\n", "nas/daten"},
                  {"smb://anna@nas:4455/daten", "QuelleImZielErstellenWie=1\n", "nas/daten"}};
    int n = 0;
    for (const auto& f : faelle) {
        const std::string ziel = tmp_ / ("ziel" + std::to_string(++n));
        const std::string p = Profil("Name" + std::to_string(n), f.ort, ziel,
                                     std::string("QuelleImZielErstellen=1\n") + f.optionen);
        host_.logLines.clear();
        Vorschauen(p);
        EXPECT_NE(Protokoll().find(kv::TL(1885, "ZIEL: ") + ziel + "/" + f.ordner + "/"), std::string::npos)
            << f.ordner << ": " << Protokoll();
        ASSERT_EQ(Lauf({p}), 0) << Protokoll();
        EXPECT_EQ(Baum(ziel + "/" + f.ordner), (std::map<std::string, std::string>{{"a.txt", "eins"}}))
            << f.ordner;
        EXPECT_EQ(Baum(ziel).size(),
                  static_cast<size_t>(std::count(f.ordner, f.ordner + std::strlen(f.ordner), '/') + 2))
            << f.ordner << ": nothing but the named folder";
    }
}

// The names a line gives a path below an opened location, and the way back.
TEST(Netzadressnamen, ALocalFolderIsNamedByItsLocationOnlyAsAWholeName) {
    auto& wurzeln = modVorgang::PaarWerte().Netzwurzeln;
    const auto vorher = wurzeln;
    wurzeln = {{"/g/smb-share:server=nas,share=d/", "smb://nas/d/"},
               {"/g/smb-share:server=nas,share=d/unter/", "smb://nas/d/unter/"}};
    const struct {
        const char* zeile;
        const char* gezeigt;
    } faelle[] = {
        {"Fehler: '/g/smb-share:server=nas,share=d/a.txt' (x)", "Fehler: 'smb://nas/d/a.txt' (x)"},
        {"'/g/smb-share:server=nas,share=d'", "'smb://nas/d'"},
        {"/g/smb-share:server=nas,share=d", "smb://nas/d"},
        {"/g/smb-share:server=nas,share=d/unter/b -->> /g/smb-share:server=nas,share=d/c",
         "smb://nas/d/unter/b -->> smb://nas/d/c"},
        {"/g/smb-share:server=nas,share=d2/a", "/g/smb-share:server=nas,share=d2/a"},
        {"/h/a.txt", "/h/a.txt"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(modVorgang::AngezeigterText(f.zeile), f.gezeigt) << f.zeile;
    EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/d/unter/x/"), "/g/smb-share:server=nas,share=d/unter/x/");
    EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/d"), "/g/smb-share:server=nas,share=d");
    EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/dx/a"), "smb://nas/dx/a");
    EXPECT_EQ(modVorgang::LokalerPfad("/h/a"), "/h/a");
    wurzeln = vorher;
}

// A location below another opened one is reached through its own mount: a path is named by the
// deepest location that holds it, whatever the order the locations were opened in.
TEST(Netzadressnamen, APathIsMappedByTheDeepestLocationThatHoldsIt) {
    auto& wurzeln = modVorgang::PaarWerte().Netzwurzeln;
    const auto vorher = wurzeln;
    const struct {
        const char* lokal;
        const char* ort;
    } faelle[] = {
        {"/g/smb-share:server=nas,share=d/a.txt", "smb://nas/d/a.txt"},
        {"/g/smb-share:server=nas,share=d/unter", "smb://nas/d/unter"},
        {"/m/unter/x/b.txt", "smb://nas/d/unter/x/b.txt"},
        {"/m/unter", "smb://nas/d/unter"},
        {"/m/unter/", "smb://nas/d/unter/"},
        {"/m/unterx/b", "/m/unterx/b"},
        {"/g/smb-share:server=nas,share=d/unterx/b", "smb://nas/d/unterx/b"},
        {"/h/a", "/h/a"},
    };
    // The parent first (opened earlier), and the other way round.
    const std::pair<std::string, std::string> eltern{"/g/smb-share:server=nas,share=d/", "smb://nas/d/"},
        tiefer{"/m/unter/", "smb://nas/d/unter/"};
    for (const bool elternZuerst : {true, false}) {
        SCOPED_TRACE(elternZuerst ? "parent opened first" : "deeper opened first");
        using Liste = std::vector<std::pair<std::string, std::string>>;
        wurzeln = elternZuerst ? Liste{eltern, tiefer} : Liste{tiefer, eltern};
        for (const auto& f : faelle) {
            EXPECT_EQ(modVorgang::AngezeigterPfad(f.lokal), f.ort) << f.lokal;
            if (std::string(f.ort).rfind("smb:", 0) == 0) {
                EXPECT_EQ(modVorgang::AngezeigterPfad(modVorgang::LokalerPfad(f.ort)), f.ort) << f.ort;
            }
        }
        EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/d/unter/x/b.txt"), "/m/unter/x/b.txt");
        EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/d/unterx/b"), "/g/smb-share:server=nas,share=d/unterx/b");
        EXPECT_EQ(modVorgang::LokalerPfad("smb://nas/d/a.txt"), "/g/smb-share:server=nas,share=d/a.txt");
    }
    wurzeln = vorher;
}

// ---- A real SMB share through GVfs -------------------------------------------------------------

TEST_F(Netzadressen, AnSmbTargetWithALoginRunsThroughGvfsKeepsDatesAndLogsTheLocation) {
    testvolumes::GvfsSmbVolume v(tmp_.path());
    if (!v.aktiv) GTEST_SKIP() << "no GVfs SMB share here: " << v.grund;
    v.Aushaengen(); // the run mounts it with the profile's login
    const time_t t0 = 1700000001;
    const struct {
        const char* name;
        time_t s;
        long ns;
    } dateien[] = {{"a.txt", t0, 999600000}, {"b.txt", t0 + 2, 500000000}, {"sub/c.txt", t0 + 5, 0}};
    for (const auto& d : dateien) {
        Datei(q_ + "/" + d.name, d.name);
        const timespec t[2] = {{d.s, d.ns}, {d.s, d.ns}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (q_ + "/" + d.name).c_str(), t, 0), 0);
    }
    const std::string ziel = v.adresse + "/ziel";
    const std::string p = MitLogin("Smb", q_, ziel, v.benutzer, v.passwort);
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(Kopiert(), 3);
    // On the server's disk: the content, and each date as far as the share keeps it.
    for (const auto& d : dateien) {
        const std::string datei = v.freigabe + "/ziel/" + d.name;
        EXPECT_EQ(ReadFile(datei), d.name);
        struct stat st {};
        ASSERT_EQ(::stat(datei.c_str(), &st), 0) << datei;
        EXPECT_EQ(st.st_mtim.tv_sec, d.s) << d.name;
        EXPECT_LE(st.st_mtim.tv_nsec, d.ns) << d.name;
    }
    std::string log = Protokoll();
    EXPECT_NE(log.find("Info: Die Verbindung zu dem Zielordner '" + ziel + "' wurde erfolgreich hergestellt."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(kv::TL(1885, "ZIEL: ") + ziel + "/"), std::string::npos) << log;
    EXPECT_EQ(log.find(kv::TL(1885, "ZIEL: ") + v.laufzeit), std::string::npos) << log;
    EXPECT_EQ(log.find(v.passwort), std::string::npos);
    EXPECT_EQ(Fehlerlog().find(v.passwort), std::string::npos);
    // The login ends with the profile: the share is no longer mounted.
    EXPECT_EQ(z_Network::LocalPath(v.adresse), "");

    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(Kopiert(), 0) << "a second run copies nothing";

    // A wrong password: the server refuses, the run says so and writes nothing.
    Datei(q_ + "/neu.txt", "neu");
    host_.logLines.clear();
    EXPECT_EQ(Lauf({MitLogin("Falsch", q_, ziel, v.benutzer, "falsch")}), 1);
    log = Protokoll();
    EXPECT_NE(log.find("Die Verbindung zu dem Zielordner '" + ziel + "' konnte nicht hergestellt werden: #1326"),
              std::string::npos)
        << log;
    EXPECT_FALSE(Exists(v.freigabe + "/ziel/neu.txt"));
}

TEST_F(Netzadressen, APreviewOfAnSmbShareIsCarriedOutThroughGvfsAndOnlyTheRunsOwnMountIsUndone) {
    testvolumes::GvfsSmbVolume v(tmp_.path());
    if (!v.aktiv) GTEST_SKIP() << "no GVfs SMB share here: " << v.grund;
    const std::string ziel = v.adresse + "/ziel";
    const std::string p = MitLogin("Smb", q_, ziel, v.benutzer, v.passwort);
    Datei(q_ + "/a.txt", "eins");

    // Mounted by the user before: the preview and its carrying-out use it and leave it mounted.
    Vorschauen(p);
    EXPECT_EQ(Protokoll().find("konnte nicht gefunden werden"), std::string::npos) << Protokoll();
    EXPECT_EQ(Wurzelzeile(1), ziel);
    host_.logLines.clear();
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0) << Protokoll();
    EXPECT_EQ(ReadFile(v.freigabe + "/ziel/a.txt"), "eins");
    EXPECT_EQ(Protokoll().find(v.laufzeit), std::string::npos) << Protokoll();
    EXPECT_NE(z_Network::LocalPath(v.adresse), "") << "the user's mount stays";
    Datei(q_ + "/b.txt", "zwei");
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(v.freigabe + "/ziel/b.txt"), "zwei");
    EXPECT_NE(z_Network::LocalPath(v.adresse), "") << "the user's mount stays after a run";

    // Not mounted: the preview's login ends with its profile, the carrying-out mounts the share
    // again with the login and unmounts it at its end.
    v.Aushaengen();
    Datei(q_ + "/c.txt", "drei");
    Vorschauen(p);
    EXPECT_EQ(Protokoll().find("konnte nicht gefunden werden"), std::string::npos) << Protokoll();
    EXPECT_EQ(z_Network::LocalPath(v.adresse), "");
    host_.logLines.clear();
    modAbarbeiten::Start_Abarbeiten(fenster_);
    EXPECT_EQ(modAbarbeiten::Zustand().LetzteFehleranzahl, 0) << Protokoll();
    EXPECT_EQ(ReadFile(v.freigabe + "/ziel/c.txt"), "drei");
    EXPECT_EQ(z_Network::LocalPath(v.adresse), "");
    EXPECT_EQ(Protokoll().find(v.passwort), std::string::npos);
}

// A two-way profile on the real share, run directly or as previews carried out. The user's mount:
// the runs use it and leave it. After the first round it is unmounted and mounted again.
void Netzadressen::ZweiwegAufWiederEingehaengterFreigabe(bool vorschau) {
    testvolumes::GvfsSmbVolume v(tmp_.path());
    if (!v.aktiv) GTEST_SKIP() << "no GVfs SMB share here: " << v.grund;
    std::string seite = v.punkt + "/ziel";
    bool wieder = false;
    nachRunde_ = [&] {
        if (wieder) return;
        wieder = true;
        v.Aushaengen();
        v.Einhaengen();
        ASSERT_TRUE(v.aktiv) << v.grund;
        seite = v.punkt + "/ziel";
    };
    aufDerSeite_ = [&](const std::string& rel, const std::string& inhalt, time_t zeit) {
        DateiDurchDieFreigabe(v, "/ziel" + rel, inhalt, zeit);
    };
    vorschau_ = vorschau;
    const std::string backup = tmp_ / "backup";
    const std::string ziel = v.adresse + "/ziel";
    Zweiweg(Profil(vorschau ? "SmbVorschau" : "SmbSync", q_, ziel, Zweiwegoptionen(backup), 3), ziel, seite,
            v.laufzeit, backup);
    EXPECT_TRUE(wieder);
    // On the server's disk as seen through the share.
    EXPECT_EQ(Baum(v.freigabe + "/ziel"), Baum(q_));
}

TEST_F(Netzadressen, ATwoWayRunOnAnSmbShareCarriesDeletionsAcrossAlsoAfterTheShareWasMountedAgain) {
    ZweiwegAufWiederEingehaengterFreigabe(false);
}

TEST_F(Netzadressen,
       ATwoWayPreviewOnAnSmbShareCarriedOutCarriesDeletionsAcrossAlsoAfterTheShareWasMountedAgain) {
    ZweiwegAufWiederEingehaengterFreigabe(true);
}

// Replaced and deleted files of a target on the share go into a backup folder on the same share,
// by a copy where GVfs cannot rename them there, and into a local one, each under the share's
// server and share.
TEST_F(Netzadressen, AnSmbTargetKeepsReplacedAndDeletedFilesInABackupFolderOnTheShareAndOnTheDisk) {
    testvolumes::GvfsSmbVolume v(tmp_.path());
    if (!v.aktiv) GTEST_SKIP() << "no GVfs SMB share here: " << v.grund;
    const std::string ziel = v.adresse + "/ziel";
    const std::string lokal = tmp_ / "backup";
    const struct {
        std::string backup, abgelegt;
    } faelle[] = {
        {v.adresse + "/Sicherung", v.freigabe + "/Sicherung/127.0.0.1/" + v.name + "/ziel"},
        {lokal, lokal + "/127.0.0.1/" + v.name + "/ziel"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.backup);
        Datei(q_ + "/a.txt", "neu" + std::to_string(n), T0 + 100 + n);
        // Written through the share, as another program of the session would.
        DateiDurchDieFreigabe(v, "/ziel/a.txt", "alt" + std::to_string(n), T0);
        DateiDurchDieFreigabe(v, "/ziel/sub/weg.txt", "weg" + std::to_string(n), T0 + 7);
        host_.logLines.clear();
        const std::string p = MitLogin("SmbBackup" + std::to_string(++n), q_, ziel, v.benutzer, v.passwort,
                                       "DatenImZielLöschen=1\nDatenLöschen=2\nBackupordnerWasSichern=15\n"
                                       "BackupordnerUnterordner=0\nBackupordner=" + f.backup + "\n");
        ASSERT_EQ(Lauf({p}), 0) << Protokoll();
        EXPECT_EQ(Protokoll().find("#50"), std::string::npos) << Protokoll();
        EXPECT_EQ(Baum(f.abgelegt), (std::map<std::string, std::string>{{"a.txt", "alt" + std::to_string(n - 1)},
                                                                       {"sub/", ""},
                                                                       {"sub/weg.txt", "weg" + std::to_string(n - 1)}}))
            << Protokoll();
        struct stat st {};
        ASSERT_EQ(::stat((f.abgelegt + "/sub/weg.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, T0 + 7) << "the backup keeps the file's date";
        EXPECT_EQ(Baum(v.freigabe + "/ziel"), (std::map<std::string, std::string>{{"a.txt", "neu" + std::to_string(n - 1)}}));
        // Nothing left over of the copies.
        for (const auto& [pfad, inhalt] : Baum(v.freigabe))
            EXPECT_EQ(pfad.find(".tvpart"), std::string::npos) << pfad;
        fs::remove_all(q_), testsupport::MakeDirs(q_);
    }
}
