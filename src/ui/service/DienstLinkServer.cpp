/*
 * Runs the listening end of the service link on Qt signals. Init_Winsock publishes a fresh token
 * and then listens; every accepted socket gets its own checker in peers_, and Lesen feeds it the
 * incoming bytes. The first peer to prove itself becomes client_, the sole receiver of status
 * texts. Peers are dropped through Schliessen, the disconnected handler or ServerClose, which all
 * keep peers_ and client_ in step.
 */
#include "ui/service/DienstLinkServer.h"

#include "platform/AtomicFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "startup/Mutexe.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

void LinkFehler(const std::string& grund) {
    modMainAll::LogService(
        TL(2705, "Es ist ein Fehler beim Datenaustausch mit dem Service Tool aufgetreten. Server: %1", grund), false);
}

} // namespace

DienstLinkServer::DienstLinkServer() {
    connect(&server_, &QTcpServer::newConnection, this, [this] { Verbindung(); });
}

DienstLinkServer::~DienstLinkServer() {
    ServerClose();
    // token_ is empty when opening the link failed, and then the token file is left alone.
    if (!token_.empty()) std::remove(TokenDatei().c_str());
    std::remove(FehlerDatei().c_str());
}

std::string DienstLinkServer::TokenDatei() { return z_MainInit::MutexFolder() + "/ServiceLink.token"; }
std::string DienstLinkServer::FehlerDatei() { return z_MainInit::MutexFolder() + "/ServiceLink.error"; }

std::string DienstLinkServer::FehlerText(uint16_t port, const std::string& grund) {
    return TL(2704,
              "Es ist ein Fehler beim Öffnen des TCP/IP-Port %1 aufgetreten. Der Datenaustausch mit dem Service "
              "Tool ist nicht möglich. (%2)",
              std::to_string(port), grund);
}

std::string DienstLinkServer::FehlerLesen() {
    std::string text;
    if (!AtomicFile::Read(FehlerDatei(), text)) return "";
    const size_t zeile = text.find('\n');
    // For "5000\nbusy\n" the break is at 4, so the reason starts at 5 and loses its trailing
    // newline. It is cut to 200 bytes; without a break it stays empty.
    std::string grund = zeile == std::string::npos ? "" : text.substr(zeile + 1, 200);
    while (!grund.empty() && (grund.back() == '\n' || grund.back() == '\r')) grund.pop_back();
    return FehlerText(DienstLink::Port(text.substr(0, zeile)), grund);
}

void DienstLinkServer::Init_Winsock() {
    bool keineZahl = false;
    const std::string text = modMainAll::GetSettingsGlobal(DienstLink::kPortSchluessel,
                                                           std::to_string(DienstLink::kStandardPort), "Optionen");
    const uint16_t port = DienstLink::Port(text, &keineZahl);
    const auto fehler = [&](const std::string& grund) { modMainAll::LogService(FehlerText(port, grund), false); };
    // Without the link the service tool learns the port and the reason from a file only this
    // user can read (another user's service may hold the port).
    const auto nichtOffen = [&](const std::string& grund) {
        fehler(grund);
        (void)AtomicFile::Write(FehlerDatei(), std::to_string(port) + "\n" + grund + "\n", 0600);
    };
    // A setting that is no number is only logged; the start goes on with the port that
    // DienstLink::Port returned.
    if (keineZahl) fehler("13 - " + std::string(DienstLink::kPortSchluessel) + " '" + text + "'");
    std::remove(FehlerDatei().c_str());
    token_ = DienstLink::NeuesToken();
    // f stays empty on success. The token is on disk before listening starts, so a peer that can
    // connect can already read it.
    const std::string f = token_.empty() ? std::string("no random bytes") : DienstLink::TokenSchreiben(TokenDatei(), token_);
    if (!f.empty()) {
        token_.clear();
        nichtOffen(f);
        return;
    }
    if (!server_.listen(QHostAddress::LocalHost, port)) {
        // Nobody listens for this token, so its file goes and token_ is cleared, which also tells
        // the destructor.
        std::remove(TokenDatei().c_str());
        token_.clear();
        nichtOffen(std::to_string(static_cast<int>(server_.serverError())) + " - " + server_.errorString().toStdString());
    }
}

void DienstLinkServer::Verbindung() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        peers_[s] = std::make_unique<DienstLinkPruefer>(token_);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Lesen(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            peers_.erase(s);
            if (client_ == s) client_ = nullptr;
            s->deleteLater();
        });
        // A peer that does not prove itself in time is sent away.
        QTimer::singleShot(kBeweisMs, s, [this, s] {
            // The socket is the timer's context, so its deletion cancels the call; one closed but
            // not yet deleted is no longer in peers_.
            auto it = peers_.find(s);
            if (it != peers_.end() && !it->second->Bewiesen()) Schliessen(s, "no token within 5 seconds");
        });
    }
}

void DienstLinkServer::Lesen(QTcpSocket* s) {
    auto it = peers_.find(s);
    if (it == peers_.end()) return;
    const QByteArray daten = s->readAll();
    // Remembered so that the peer is adopted only in the read that completes its proof.
    const bool vorher = it->second->Bewiesen();
    int taskBeenden = 0;
    std::string grund;
    const bool gut = it->second->Empfangen(std::string_view(daten.constData(), static_cast<size_t>(daten.size())),
                                           taskBeenden, grund);
    if (!vorher && it->second->Bewiesen()) {
        if (client_ && client_ != s) {
            // Returning here also discards any cancel request that came in the same read.
            Schliessen(s, "another service tool is connected");
            return;
        }
        client_ = s;
    }
    // The current profile of the running copy run is cancelled.
    if (taskBeenden > 0) Ctx().Vorgangsstatus = 2;
    // Comes last because Schliessen destroys the checker.
    if (!gut) Schliessen(s, grund);
}

void DienstLinkServer::Schliessen(QTcpSocket* s, const std::string& grund) {
    // Logged before the abort, which clears the peer's address and port.
    LinkFehler(grund + " (" + s->peerAddress().toString().toStdString() + ":" + std::to_string(s->peerPort()) + ")");
    if (client_ == s) client_ = nullptr;
    peers_.erase(s);
    // Cut off first, since abort can emit disconnected and run the handler for a peer already
    // removed.
    s->disconnect(this);
    s->abort();
    // Deletion is deferred because this can run inside the socket's own readyRead signal.
    s->deleteLater();
}

void DienstLinkServer::SendDienstStatus(const std::string& text) {
    // The text is copied into the queued call, so Senden touches the socket only on this object's
    // thread.
    QMetaObject::invokeMethod(this, [this, text] { Senden(text); }, Qt::QueuedConnection);
}

void DienstLinkServer::Senden(const std::string& text) {
    if (!client_ || client_->state() != QAbstractSocket::ConnectedState) return;
    std::string n;
    // A zero byte ends each message, so those inside the text are removed: "a\0b" goes out as
    // "ab\0".
    for (char c : text)
        if (c != '\0') n += c;
    n += '\0';
    if (client_->write(n.data(), static_cast<qint64>(n.size())) < 0) LinkFehler(client_->errorString().toStdString());
}

void DienstLinkServer::ServerClose() {
    for (auto& [s, p] : peers_) {
        // Without this, the disconnected handler could erase from peers_ while the loop walks it.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    peers_.clear();
    client_ = nullptr;
    server_.close();
}
