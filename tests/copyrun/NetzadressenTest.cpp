// Roots given as network locations ("smb://server/share/folder"): the run mounts the location
// (with the folder entry's login where it has one), works on the local folder of the mount and
// names the location in its log. First with a share layer that maps a location onto a local
// folder, then against a real SMB server mounted through GVfs.
#include "LaufTestSupport.h"
#include "Testvolumes.h"

#include "platform/modMainAll.h"
#include "runsupport/Erreichbarkeit.h"

#include <sys/stat.h>

#include <set>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;

namespace {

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

class Netzadressen : public LaufTest {
  protected:
    void TearDown() override {
        modVorgang::SetNetzfreigabe(nullptr);
        LaufTest::TearDown();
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
