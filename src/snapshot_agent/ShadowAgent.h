#pragma once
// The snapshot agent: serves one client at a time on the VSSPipe socket, makes a snapshot of a
// volume on "start drive …" and releases it and ends on "freevss". Progress goes to the console,
// the steps of each snapshot to Message.log.
#include "snapshot_agent/SnapshotProvider.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <sys/types.h>

class ShadowAgent {
  public:
    // `log` may be null when Message.log could not be created.
    ShadowAgent(std::unique_ptr<SnapshotProvider> provider, std::ostream& konsole, std::ostream* log);
    ~ShadowAgent();

    // The server loop on the socket: 0 after "freevss", 1 when the socket cannot be made or the
    // first client cannot be waited for (or a stop signal ended the wait).
    int Run(const std::string& socketPfad);

    // One request (its text up to the NUL): the reply bytes, "" when it asks for nothing.
    // `beenden` becomes true after "freevss".
    std::string Anfrage(const std::string& text, bool& beenden);

    // SIGTERM and SIGINT end the waits; the snapshot is released before the agent ends.
    static void StopsignaleEinrichten();

  private:
    int32_t SnapshotErstellen(const std::string& volume, std::string& pfad, std::string& fehler);
    void Freigeben();
    void Log(const std::string& line);
    void LogErgebnis(int32_t result, const std::string& step);
    void LogGuids();
    void Konsole(const std::string& text);
    int Annehmen(int server);
    long Lesen(int conn, std::string& message);

    std::unique_ptr<SnapshotProvider> provider_;
    std::ostream& konsole_;
    std::ostream* log_;
    bool objekt_ = false; // a snapshot-components object exists (a snapshot may be held)
    uint8_t setId_[16] = {};
    uint8_t snapId_[16] = {};
};
