// HTTP downloads against python3 -m http.server on 127.0.0.1, and the host/IP helpers.
#include "HttpServer.h"
#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Internet.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace testsupport;

namespace {

class InternetTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::InitMainAll("/nonexistent");
        unsetenv("http_proxy");
        unsetenv("HTTP_PROXY");
    }
};

TEST_F(InternetTest, DownloadsTextAndFiles) {
    TempDir www;
    WriteFile(www / "version.txt", "2.1.0\nÄnderungen\n");
    std::string big;
    for (int i = 0; i < 25000; ++i)
        big += static_cast<char>('a' + i % 26);
    WriteFile(www / "big.bin", big);
    HttpServer server(www.path());
    ASSERT_GT(server.port(), 0);

    auto r = z_Internet::DownloadFileToDiskOrString("http://" + server.address("/version.txt"), false, "",
                                                    false, "", "", "", "");
    EXPECT_FALSE(r.failed) << r.text;
    EXPECT_EQ(r.text, "2.1.0\nÄnderungen\n");

    // Several blocks, to disk; without the scheme as well.
    const std::string target = data_ / "big.bin";
    r = z_Internet::DownloadFileToDiskOrString(server.address("/big.bin"), true, target, false, "", "", "",
                                               "");
    EXPECT_FALSE(r.failed) << r.text;
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(ReadFile(target), big);

    // A status other than 200 is a failure and leaves an existing file alone.
    WriteFile(target, "old");
    r = z_Internet::DownloadFileToDiskOrString(server.address("/missing.txt"), true, target, false, "", "",
                                               "", "");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.text, "HttpQueryStatusCode: 404");
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(InternetTest, ConnectionFailuresAreReported) {
    const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
    auto r = z_Internet::DownloadFileToDiskOrString(closed + "/x", false, "", false, "", "", "", "");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.text.rfind("HttpSendRequest: #12029 - ", 0), 0u) << r.text;

    // With the proxy, the request goes to the proxy (which is not there).
    TempDir www;
    WriteFile(www / "a.txt", "a");
    HttpServer server(www.path());
    r = z_Internet::DownloadFileToDiskOrString(server.address("/a.txt"), false, "", true, "127.0.0.1",
                                               std::to_string(ClosedPort()), "user", "secret");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.text.rfind("HttpSendRequest: ", 0), 0u) << r.text;
    EXPECT_EQ(r.text.find("secret"), std::string::npos);
}

TEST(SplitURL, StripsSchemeAndSplitsAtFirstSlash) {
    struct Case {
        std::string in, address, path;
    };
    const Case cases[] = {
        {"http://www.example.org/a/b.txt", "www.example.org", "/a/b.txt"},
        {"www.example.org/a", "www.example.org", "/a"},
        {"host:8080/x", "host:8080", "/x"},
        {"hostonly", "hostonly", "unchanged"},
        {"HTTP://Host/x", "HTTP:", "//Host/x"}, // only the lower-case scheme is stripped
    };
    for (const auto& c : cases) {
        std::string address = c.in, path = "unchanged";
        z_Internet::SplitURL(address, path);
        EXPECT_EQ(address, c.address) << c.in;
        EXPECT_EQ(path, c.path) << c.in;
    }
}

TEST_F(InternetTest, HostAndAddressHelpers) {
    for (const char* ip : {"127.0.0.1", "192.168.10.255", "0.0.0.0"})
        EXPECT_TRUE(z_Internet::IsIPAdress(ip)) << ip;
    for (const char* bad : {"", "256.1.1.1", "1.2.3", "a.b.c.d", "::1", "1.2.3.4 "})
        EXPECT_FALSE(z_Internet::IsIPAdress(bad)) << bad;
    EXPECT_EQ(z_Internet::GetIPfromHostname("  localhost "), "127.0.0.1");
    EXPECT_EQ(z_Internet::GetIPfromHostname("no-such-host.invalid"), "");
    EXPECT_EQ(z_Internet::GetHostNameFromIP("999.1.1.1"), "");
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/debug.log").find("GetHostNameFromIP"), std::string::npos);
}


// A server that answers every request for "/halb" with a Content-Length of 20000 and only half
// the bytes, and "/ohne" without a Content-Length.
const char* kKnappesServerSkript = R"(
import socket
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', 0))
s.listen(5)
print('Serving HTTP on 127.0.0.1 port %d (x)' % s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    anfrage = b''
    while b'\r\n\r\n' not in anfrage:
        d = c.recv(4096)
        if not d:
            break
        anfrage += d
    teile = anfrage.split(b' ')
    pfad = teile[1] if len(teile) > 1 else b''
    if pfad == b'/halb':
        c.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n' + b'x' * 10000)
    else:
        c.sendall(b'HTTP/1.0 200 OK\r\n\r\n' + b'x' * 300)
    c.close()
)";

// The files of a folder (temporary ones included).
std::vector<std::string> Inhalt(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) namen.push_back(e.path().filename());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST_F(InternetTest, SetupDownloadArrivesWholeOrNotAtAll) {
    TempDir www, ziel;
    const std::string setup(20000, 's');
    WriteFile(www / "setup.deb", setup);
    HttpServer server(www.path());
    ASSERT_GT(server.port(), 0);
    const std::string datei = ziel / "Tolvane_Update_3.5.121.deb";
    WriteFile(datei, "alt");

    int64_t zuletzt = 0, gesamt = 0;
    const z_Internet::Fortschritt merken = [&](int64_t e, int64_t g) {
        zuletzt = e;
        gesamt = g;
        return true;
    };
    EXPECT_EQ(z_Internet::DLandFilesize("http://" + server.address("/setup.deb"), datei, false, "", "", "", "", merken), "");
    EXPECT_EQ(ReadFile(datei), setup);
    EXPECT_EQ(zuletzt, 20000);
    EXPECT_EQ(gesamt, 20000);
    EXPECT_EQ(Inhalt(ziel.path()), std::vector<std::string>{"Tolvane_Update_3.5.121.deb"});

    // A 404 and a stop leave the file there as it was and nothing else.
    std::filesystem::remove(datei);
    EXPECT_EQ(z_Internet::DLandFilesize(server.address("/fehlt.deb"), datei, false, "", "", "", "", {}),
              "HttpQueryStatusCode 404");
    const z_Internet::Fortschritt halt = [](int64_t e, int64_t) { return e == 0; };
    EXPECT_EQ(z_Internet::DLandFilesize(server.address("/setup.deb"), datei, false, "", "", "", "", halt),
              "Cancel (P206)");
    EXPECT_TRUE(Inhalt(ziel.path()).empty());

    // A server that stops after half the bytes, and one that sends no length.
    HttpServer knapp({"python3", "-u", "-c", kKnappesServerSkript});
    ASSERT_GT(knapp.port(), 0);
    const std::string halb = z_Internet::DLandFilesize(knapp.address("/halb"), datei, false, "", "", "", "", {});
    EXPECT_EQ(halb.rfind("InternetReadFile #12030 - ", 0), 0u) << halb;
    EXPECT_EQ(z_Internet::DLandFilesize(knapp.address("/ohne"), datei, false, "", "", "", "", {}), "Filesize Zero");
    EXPECT_TRUE(Inhalt(ziel.path()).empty());

    // A folder that cannot take the file.
    const std::string fehlt = z_Internet::DLandFilesize(server.address("/setup.deb"), ziel / "fehlt/x.deb", false, "",
                                                        "", "", "", {});
    EXPECT_EQ(fehlt.rfind("CreateFile #2 - ", 0), 0u) << fehlt;
}

TEST_F(InternetTest, PlainHttpOnlyToThisComputerAndCertificatesAreChecked) {
    for (const char* url : {"http://example.org/version.txt", "example.org/version.txt", "ftp://127.0.0.1/x",
                            "http://localhost:1/x"}) {
        const auto r = z_Internet::DownloadFileToDiskOrString(url, false, "", false, "", "", "", "");
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.text.rfind("InternetOpen: #12006 - ", 0), 0u) << url << ": " << r.text;
    }
    TempDir ziel;
    EXPECT_EQ(z_Internet::DLandFilesize("http://example.org/setup.deb", ziel / "x.deb", false, "", "", "", "", {})
                  .rfind("InternetOpen #12006 - ", 0),
              0u);

    // A server whose certificate nobody vouches for.
    TempDir tls;
    const std::string erzeugen = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                 "-subj /CN=127.0.0.1 -keyout " + tls / "key.pem" + " -out " + tls / "cert.pem" +
                                 " >/dev/null 2>&1";
    if (std::system(erzeugen.c_str()) != 0) GTEST_SKIP() << "no openssl program to make a certificate";
    WriteFile(tls / "a.txt", "a");
    HttpServer server({"python3", "-u", "-c",
                       "import http.server, ssl, sys, os\n"
                       "os.chdir(sys.argv[1])\n"
                       "s = http.server.HTTPServer(('127.0.0.1', 0), http.server.SimpleHTTPRequestHandler)\n"
                       "k = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                       "k.load_cert_chain(sys.argv[1] + '/cert.pem', sys.argv[1] + '/key.pem')\n"
                       "s.socket = k.wrap_socket(s.socket, server_side=True)\n"
                       "print('Serving HTTP on 127.0.0.1 port %d (x)' % s.server_address[1], flush=True)\n"
                       "s.serve_forever()\n",
                       tls.path()});
    ASSERT_GT(server.port(), 0);
    const auto r = z_Internet::DownloadFileToDiskOrString("https://" + server.address("/a.txt"), false, "", false, "",
                                                          "", "", "");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.text.rfind("HttpSendRequest: #12045 - ", 0), 0u) << r.text;
}

} // namespace
