#pragma once
// The server side of the service link in the service role: listens on 127.0.0.1 only, at port
// ServicePort of Global3.ini; hands each log line to the one peer that proved itself with the
// token, and ends the running task's current profile on its "#01#".
#include "service/DienstLink.h"

#include <QObject>
#include <QTcpServer>

#include <map>
#include <memory>
#include <string>

class QTcpSocket;

class DienstLinkServer : public QObject {
  public:
    DienstLinkServer();
    ~DienstLinkServer() override;

    // Writes a new token file and listens. Failures are logged and left in FehlerDatei for the
    // service tool; the service goes on without the link.
    void Init_Winsock();
    // Sends a text as one message to the proven peer; from any thread, dropped when none.
    void SendDienstStatus(const std::string& text);
    void ServerClose();
    // The port listened on (0 when not listening) and the token file.
    uint16_t Port() const { return server_.isListening() ? server_.serverPort() : 0; }
    static std::string TokenDatei();
    // Present while the running service could not open the link: its port and the reason.
    static std::string FehlerDatei();
    // The service log's line for a link that could not be opened on `port`.
    static std::string FehlerText(uint16_t port, const std::string& grund);
    // That line for the running service's link, from FehlerDatei; "" when the file is absent.
    static std::string FehlerLesen();
    // How long a peer may take to prove itself.
    static constexpr int kBeweisMs = 5000;

  private:
    void Verbindung();
    void Lesen(QTcpSocket* s);
    void Schliessen(QTcpSocket* s, const std::string& grund);
    void Senden(const std::string& text);

    QTcpServer server_;
    std::string token_;
    std::map<QTcpSocket*, std::unique_ptr<DienstLinkPruefer>> peers_;
    QTcpSocket* client_ = nullptr;
};
