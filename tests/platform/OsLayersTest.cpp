// The launcher writer, sounds, network folders and dial-up through fake layers.
#include "TestSupport.h"
#include "platform/cShellLink.h"
#include "platform/z_Network.h"
#include "platform/z_RAS.h"
#include "platform/z_Sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <map>

using namespace testsupport;
using Args = std::vector<std::string>;

namespace {

// --- cShellLink -------------------------------------------------------------------------------

TEST(cShellLink, WritesALauncherWithEveryArgumentQuotedSafely) {
    TempDir dir;
    const std::string target = dir / "tolvane dir";
    MakeDirs(target);
    WriteFile(target + "/tolvane", "");
    cShellLink link;
    link.SetArguments(R"(-h -s "a b" "g/c%d$x" "back\slash" "q`u")");
    link.SetDescription("Sicherung Fotos");
    link.SetDisplayMode(5);
    ASSERT_TRUE(link.SetTargetFile(target + "/tolvane"));
    link.SetWorkingDirectory(target);
    link.SetIconFile("/usr/share/icons/tolvane.png");
    link.SetIconIndex(2);
    EXPECT_EQ(link.DisplayMode(), 1);
    EXPECT_EQ(link.IconFile(), "/usr/share/icons/tolvane.png"); // the index keeps the file

    const std::string path = dir / "Fotos.desktop";
    WriteFile(path, "old");
    EXPECT_EQ(link.SAVE(path), "");
    const auto lines = ReadLines(path);
    const std::vector<std::string> expected = {
        "[Desktop Entry]",
        "Type=Application",
        "Version=1.0",
        "Name=Fotos",
        "Comment=Sicherung Fotos",
        "Exec=\"" + target + "/tolvane\" -h -s \"a b\" \"g/c%%d\\\\$x\" \"back\\\\\\\\slash\" \"q\\\\`u\"",
        "Path=" + target,
        "Icon=/usr/share/icons/tolvane.png",
        "Terminal=false",
    };
    EXPECT_EQ(lines, expected);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(cShellLink, RefusesWhatCannotBeWritten) {
    TempDir dir;
    WriteFile(dir / "prog", "");
    cShellLink link;
    EXPECT_FALSE(link.SetTargetFile(dir / "missing"));
    EXPECT_EQ(link.TargetFile(), "");
    EXPECT_EQ(link.SAVE(dir / "a.desktop").rfind("87 - ", 0), 0u); // no target

    ASSERT_TRUE(link.SetTargetFile(dir / "prog"));
    link.SetArguments("\"unclosed");
    EXPECT_EQ(link.SAVE(dir / "a.desktop").rfind("87 - ", 0), 0u);
    link.SetArguments("-k");
    link.SetDescription("zwei\nZeilen"); // would add a key
    EXPECT_EQ(link.SAVE(dir / "a.desktop").rfind("87 - ", 0), 0u);
    EXPECT_FALSE(Exists(dir / "a.desktop"));

    link.SetDescription("");
    const std::string error = link.SAVE(dir / "no/such/folder/a.desktop");
    // "number - text"
    const auto dash = error.find(" - ");
    ASSERT_NE(dash, std::string::npos) << error;
    EXPECT_EQ(error.find_first_not_of("0123456789"), dash) << error;
    EXPECT_GT(dash, 0u) << error;
}

// --- z_Sound ----------------------------------------------------------------------------------

class FakePlayer : public z_Sound::SoundPlayer {
  public:
    bool available = true;
    std::vector<std::string> played;
    int stops = 0;
    bool Available() override { return available; }
    void Play(const std::string& file, bool wait) override {
        played.push_back(file + (wait ? " (wait)" : ""));
    }
    void Stop() override { ++stops; }
};

TEST(z_Sound, PlaysStopsAndFallsBack) {
    TempDir dir;
    WriteFile(dir / "ende.wav", "RIFF");
    auto fake = std::make_shared<FakePlayer>();
    z_Sound::SetSoundPlayer(fake);
    z_Sound::PlayWaveSound(dir / "ende.wav");
    z_Sound::PlayWaveSound(dir / "ende.wav", true);
    z_Sound::PlayWaveSound(dir / "missing.wav");
    z_Sound::SoundStoppen();
    std::vector<std::string> expected{dir / "ende.wav", dir / "ende.wav (wait)"};
    if (!z_Sound::DefaultSound().empty()) expected.push_back(z_Sound::DefaultSound());
    EXPECT_EQ(fake->played, expected);
    EXPECT_EQ(fake->stops, 1);

    fake->available = false; // no audio server: nothing is played
    fake->played.clear();
    z_Sound::PlayWaveSound(dir / "ende.wav");
    EXPECT_TRUE(fake->played.empty());
    z_Sound::SetSoundPlayer(nullptr);
}

// --- z_Network --------------------------------------------------------------------------------

class FakeGio : public z_Network::NetworkLayer {
  public:
    struct Call {
        Args args;
        std::string input;
    };
    std::vector<Call> calls;
    int code = 0;
    std::string output;
    std::map<std::string, std::string> info; // location → what gio info prints ("" when absent)
    int Run(const Args& args, const std::string& input, std::string& out) override {
        calls.push_back({args, input});
        if (args.size() > 1 && args[1] == "info") {
            const auto it = info.find(args.back());
            out = it == info.end() ? "gio: " + args.back() + ": No such file or directory\n" : it->second;
            return it == info.end() ? 2 : 0;
        }
        out = output;
        return code;
    }
};

class NetworkTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        z_Network::SetNetworkLayer(gio);
    }
    void TearDown() override {
        z_Network::SetNetworkLayer(nullptr);
        DataFolderTest::TearDown();
    }
    std::shared_ptr<FakeGio> gio = std::make_shared<FakeGio>();
};

TEST_F(NetworkTest, CredentialsGoOnStandardInputOnly) {
    EXPECT_EQ(z_Network::ConnectNetworkDrive(R"(\\nas\backup\fotos)", "X:", R"(HOME\anna)", "Geheim1", false),
              "");
    ASSERT_EQ(gio->calls.size(), 1u);
    // An SMB share is mounted as a whole.
    EXPECT_EQ(gio->calls[0].args, (Args{"gio", "mount", "smb://nas/backup"}));
    EXPECT_EQ(gio->calls[0].input, "anna\nHOME\nGeheim1\n");
    for (const auto& a : gio->calls[0].args)
        EXPECT_EQ(a.find("Geheim1"), std::string::npos);
    EXPECT_EQ(z_Network::GetUNCFromMappedDrive("x:"), R"(\\nas\backup\fotos)");

    // Without credentials nothing is answered; other schemes get no domain line.
    EXPECT_EQ(z_Network::ConnectNetworkDrive("//nas/pub", "", "", "", false), "");
    EXPECT_EQ(gio->calls[1].input, "");
    EXPECT_EQ(z_Network::ConnectNetworkDrive("sftp://host/dir", "", "bob", "pw", false), "");
    EXPECT_EQ(gio->calls[2].args.back(), "sftp://host/dir");
    EXPECT_EQ(gio->calls[2].input, "bob\npw\n");
}

TEST_F(NetworkTest, FailuresAndDisconnect) {
    gio->code = 2;
    gio->output = "User [anna]: Password: gio: smb://nas/x: Zugriff verweigert\n";
    EXPECT_EQ(z_Network::ConnectNetworkDrive("//nas/x", "Y:", "anna", "pw", false),
              "User [anna]: Password: gio: smb://nas/x: Zugriff verweigert");
    EXPECT_EQ(z_Network::GetUNCFromMappedDrive("Y:"), "");
    gio->output = "gio: smb://nas/x: Location is already mounted\n";
    EXPECT_EQ(z_Network::ConnectNetworkDrive("//nas/x", "Y:", "", "", false), "");

    gio->code = 0;
    gio->calls.clear();
    EXPECT_EQ(z_Network::DisconnectNetworkDrive("y:"), "");
    ASSERT_EQ(gio->calls.size(), 1u);
    EXPECT_EQ(gio->calls[0].args, (Args{"gio", "mount", "-u", "-f", "smb://nas/x"}));
    EXPECT_EQ(z_Network::GetUNCFromMappedDrive("Y:"), "");
    EXPECT_FALSE(z_Network::DisconnectNetworkDrive("Q:").empty()); // no such alias
    EXPECT_EQ(gio->calls.size(), 1u);

    // A refused login: gio asks again and finds no more answers; its last words are a prompt.
    gio->code = 2;
    for (const char* out : {"Authentication Required\nUser [guest]: Domain [WORKGROUP]: Password: \n"
                            "Authentication Required\nEnter user and password:\nUser [guest]: \n",
                            "User [bob]: Password: \nUser [bob]: Password: \n"}) {
        gio->output = out;
        EXPECT_EQ(z_Network::ConnectNetworkDrive("smb://nas/x", "", "bob", "falsch", false),
                  "#1326 - The user name or password is incorrect.")
            << out;
    }
}

TEST_F(NetworkTest, LocalPathOfAFolderThatDoesNotExistYetLiesBelowItsNearestParent) {
    const std::string gvfs = "/run/user/1000/gvfs/smb-share:server=nas,share=backup";
    gio->info["smb://nas/backup"] = "name: /\nlocal path: " + gvfs + "\nattributes:\n";
    gio->info["smb://nas/backup/fotos"] = "name: fotos\nlocal path: " + gvfs + "/fotos\n";
    EXPECT_EQ(z_Network::LocalPath("smb://nas/backup/fotos/"), gvfs + "/fotos");
    EXPECT_EQ(z_Network::LocalPath("smb://nas/backup/neu/Mein%20Ordner"), gvfs + "/neu/Mein Ordner");
    EXPECT_EQ(z_Network::LocalPath("//nas/backup"), gvfs);
    // Not mounted: no parent answers, and the walk ends at the server.
    gio->calls.clear();
    EXPECT_EQ(z_Network::LocalPath("smb://other/share/a"), "");
    ASSERT_EQ(gio->calls.size(), 2u);
    EXPECT_EQ(gio->calls[1].args.back(), "smb://other/share");
    EXPECT_EQ(z_Network::LocalPath("/home/anna"), "");
}

// --- z_RAS ------------------------------------------------------------------------------------

class FakeNmcli : public z_RAS::RasLayer {
  public:
    bool available = true;
    std::vector<Args> calls;
    int upCode = 0;
    bool Available() override { return available; }
    int Run(const Args& args, std::string& output) override {
        calls.push_back(args);
        if (args.back() == "--active")
            output = "Büro\\: VPN:vpn\nWLAN:802-11-wireless\n";
        else if (args.back() == "show")
            output = "Büro\\: VPN:vpn\nWLAN:802-11-wireless\nMobil:gsm\n";
        else if (args[0] == "--wait")
            output = upCode ? "Error: Connection activation failed.\n" : "";
        return args[0] == "--wait" ? upCode : 0;
    }
};

TEST(z_RAS, EntriesConnectionsAndDialling) {
    auto nm = std::make_shared<FakeNmcli>();
    z_RAS::SetRasLayer(nm);
    std::vector<std::string> names;
    EXPECT_EQ(z_RAS::GetRASEntries(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Büro: VPN", "Mobil"}));
    long count = -1;
    EXPECT_TRUE(z_RAS::IsRASConnected("Büro: VPN", count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(z_RAS::IsRASConnected("Mobil", count));
    EXPECT_FALSE(z_RAS::RASauflegen("Mobil")); // not connected: nothing hung up
    EXPECT_TRUE(z_RAS::RASauflegen("Büro: VPN"));
    EXPECT_EQ(nm->calls.back(), (Args{"connection", "down", "id", "Büro: VPN"}));

    std::string err;
    EXPECT_NE(RAS::RAS_Start_Connection("Mobil", err), 0);
    EXPECT_EQ(err, "");
    nm->upCode = 4;
    EXPECT_EQ(RAS::RAS_Start_Connection("Mobil", err), 0);
    EXPECT_EQ(err, "Error: Connection activation failed. (4)");

    // Without NetworkManager: no entries, the list left alone, and "not available".
    nm->available = false;
    names = {"kept"};
    EXPECT_EQ(z_RAS::GetRASEntries(names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(z_RAS::IsRASConnected("Mobil", count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(RAS::RAS_Start_Connection("Mobil", err), 0);
    EXPECT_EQ(err, z_RAS::NichtVerfuegbarText() + " (50)");
    z_RAS::SetRasLayer(nullptr);
}

} // namespace

// --- SortCollection ---------------------------------------------------------------------------

#include "platform/CStringCollection.h"
#include "platform/SortCollection.h"

namespace {

TEST(SortCollection, CaseInsensitiveAndStable) {
    std::vector<std::string> list{"beta", "Äpfel", "alpha", "Beta", "äpfel", "Zeta", "B", "b"};
    modGlobalFunctions::SortCollection(list);
    EXPECT_EQ(list, (std::vector<std::string>{"alpha", "B", "b", "beta", "Beta", "Zeta", "Äpfel", "äpfel"}));
    std::vector<std::string> empty;
    modGlobalFunctions::SortCollection(empty);
    EXPECT_TRUE(empty.empty());

    CStringCollection c;
    c.Add("b");
    c.Add("A");
    c.Add("a");
    modGlobalFunctions::SortCollection(&c);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1L), "A");
    EXPECT_EQ(c.Item(2L), "a");
    EXPECT_EQ(c.Item(3L), "b");
    modGlobalFunctions::SortCollection(nullptr);
}

} // namespace
