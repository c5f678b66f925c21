// HTTP downloads against python3 -m http.server on 127.0.0.1, and the host/IP helpers.
#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Internet.h"

#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// A static file server for one folder on 127.0.0.1 and a free port.
class HttpServer {
  public:
    explicit HttpServer(const std::string& folder) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                   folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buf[256];
        // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        while (text.find(" port ") == std::string::npos ||
               text.find(" (", text.find(" port ")) == std::string::npos) {
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        fd_ = out[0];
        const auto p = text.find(" port ");
        if (p != std::string::npos) port_ = std::stoi(text.substr(p + 6));
    }
    ~HttpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    int port() const { return port_; }
    std::string address(const std::string& path) const { return "127.0.0.1:" + std::to_string(port_) + path; }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 where nobody listens.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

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

} // namespace
