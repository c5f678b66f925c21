// The service link against the real service role's host: only a peer with the token is served,
// messages are whole however they arrive, and the peer's "#01#" ends the current profile.
#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "service/DienstLink.h"
#include "ui/service/DienstLinkServer.h"
#include "ui/service/DienstRolle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// Lets the host's event loop run until `fertig` or `ms` have passed.
template <class F> bool Bis(F fertig, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fertig();
}

class DienstLinkTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        RunContext& c = Ctx();
        c.Dienstmodus = 1;
        c.StartMode = SM_Scheduler;
        c.Apptitle = "Tolvane Scheduler Service 1.0";
        MakeDirs(c.TaskOrdner);
        QTcpServer frei;
        frei.listen(QHostAddress::LocalHost, 0);
        port_ = frei.serverPort();
        frei.close();
        modMainAll::StoreSettingsGlobal("ServicePort", std::to_string(port_), "Optionen");
    }
    // A raw peer that sends `daten`; true when the service closed the connection.
    bool Abgewiesen(const QByteArray& daten, int ms = 3000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        if (!Bis([&] { return s.state() == QAbstractSocket::ConnectedState; })) return false;
        s.write(daten);
        return Bis([&] { return s.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    std::string Log() const { return ReadFile(Ctx().LogOrdner + "/Service.log"); }

    int argc_ = 1;
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
    SystemUhr uhr_;
    uint16_t port_ = 0;
};

} // namespace

TEST_F(DienstLinkTest, OnlyAPeerWithTheTokenIsServed) {
    DienstHost host(uhr_);
    host.Form_Load();
    ASSERT_EQ(host.LinkPort(), port_);
    const std::string datei = DienstLinkServer::TokenDatei();
    const std::string token = ReadFile(datei);
    ASSERT_EQ(token.size(), 64u);
    struct stat st {};
    ASSERT_EQ(stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Ctx().Vorgangsstatus = 0;
    EXPECT_TRUE(Abgewiesen(QByteArray("#01#", 5)));
    EXPECT_TRUE(Abgewiesen(QByteArray(200, 'x')));
    EXPECT_TRUE(Abgewiesen(QByteArray("#00#") + QByteArray(64, '0') + QByteArray(1, '\0')));
    // Silence is no proof either.
    EXPECT_TRUE(Abgewiesen(QByteArray(), DienstLinkServer::kBeweisMs + 3000));
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    EXPECT_NE(Log().find("Es ist ein Fehler beim Datenaustausch mit dem Service Tool aufgetreten. Server: peer without "
                         "the token"),
              std::string::npos)
        << Log();

    // The tool: its proof, then "#01#" split over two reads.
    QTcpSocket tool;
    tool.connectToHost(QHostAddress::LocalHost, port_);
    ASSERT_TRUE(Bis([&] { return tool.state() == QAbstractSocket::ConnectedState; }));
    tool.write(QByteArray("#00#") + QByteArray::fromStdString(token) + QByteArray(1, '\0') + "#0");
    tool.flush();
    Bis([] { return false; }, 300);
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    tool.write(QByteArray("1#", 2) + QByteArray(1, '\0'));
    EXPECT_TRUE(Bis([] { return Ctx().Vorgangsstatus.load() == 2; }));
    EXPECT_EQ(tool.state(), QAbstractSocket::ConnectedState);

    // Log lines reach the tool, each with its NUL.
    modMainAll::LogService("Hallo Tool", true);
    QByteArray empfangen;
    EXPECT_TRUE(Bis([&] {
        empfangen += tool.readAll();
        return empfangen.contains("Hallo Tool");
    }));
    EXPECT_TRUE(empfangen.endsWith(QByteArray("Hallo Tool") + QByteArray(1, '\0'))) << empfangen.toStdString();

    // A second tool with the token is refused while the first is connected.
    QTcpSocket zweiter;
    zweiter.connectToHost(QHostAddress::LocalHost, port_);
    ASSERT_TRUE(Bis([&] { return zweiter.state() == QAbstractSocket::ConnectedState; }));
    zweiter.write(QByteArray("#00#") + QByteArray::fromStdString(token) + QByteArray(1, '\0'));
    EXPECT_TRUE(Bis([&] { return zweiter.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(tool.state(), QAbstractSocket::ConnectedState);
}

TEST(DienstLinkPort, StoredTextsBecomePorts) {
    struct Fall {
        const char* text;
        uint16_t port;
        bool keineZahl;
    } faelle[] = {{"62324", 62324, false}, {" 4000 ", 4000, false}, {"0", 62324, false},
                  {"70000", 62324, false}, {"-5", 62324, false},    {"abc", 62324, true},
                  {"", 62324, true},       {"12a", 62324, true}};
    for (const Fall& f : faelle) {
        bool keineZahl = false;
        EXPECT_EQ(DienstLink::Port(f.text, &keineZahl), f.port) << f.text;
        EXPECT_EQ(keineZahl, f.keineZahl) << f.text;
    }
}

TEST(DienstLinkPruefer, MessagesAreWholeAndOnlyTheProofAndTaskEndAreValid) {
    const std::string token(64, 'f');
    DienstLinkPruefer p(token);
    int ende = 0;
    std::string grund;
    const std::string beweis = "#00#" + token + std::string(1, '\0');
    for (char c : beweis + "#01#" + std::string(1, '\0'))
        ASSERT_TRUE(p.Empfangen(std::string_view(&c, 1), ende, grund)) << grund;
    EXPECT_TRUE(p.Bewiesen());
    EXPECT_EQ(ende, 1);
    EXPECT_FALSE(p.Empfangen(std::string("#02#\0", 5), ende, grund));
    EXPECT_EQ(grund, "unknown message");
    // The token a second time is no task end either.
    DienstLinkPruefer q(token);
    EXPECT_FALSE(q.Empfangen(beweis + beweis, ende, grund));
    EXPECT_EQ(ende, 1);
}
