#pragma once
// The snapshot client: starts the snapshot agent, asks it for a snapshot of a volume over the
// VSSPipe socket and releases it again. One instance per snapshot.
#include <cstdint>
#include <string>
#include <sys/types.h>

struct VSSAgentOptionen {
    std::string Agentordner;                 // where the agent lies; "" = the program's lib/tolvane (or its folder)
    std::string Arbeitsordner;               // the agent's working folder (its Message.log); "" = Agentordner
    int Versuche = 5;                        // pipe attempts
    int VersuchPauseMs = 1000;               // pause before each attempt
    int VerbindenMs = 1000;                  // wait for the agent to take the connection
    int AntwortMs = 120000;                  // wait for the snapshot reply; a stop or cancel ends it earlier
    int FreigabeMs = 10000;                  // wait for the release reply and for the agent to end
    uid_t AgentUid = static_cast<uid_t>(-1); // the user the agent must run as; -1 = our own
};

class VSSClass {
  public:
    explicit VSSClass(VSSAgentOptionen optionen = {});
    ~VSSClass();
    VSSClass(const VSSClass&) = delete;
    VSSClass& operator=(const VSSClass&) = delete;

    // Asks for a snapshot of the volume `path` (its mount path). 0: `path` becomes the folder the
    // snapshot is read under (always inside the volume's snapshot area). Otherwise the status
    // with `errorText`: "ShellExecute error" (the agent did not start), "CallNamedPipe Error"
    // (no acceptable answer: no agent, a wrong peer, no reply in time, a stop or cancel) or the
    // agent's own error text.
    int32_t CopyVSS(std::string& path, std::string& errorText);
    // Sends the release request to the agent this instance started; the agent ends (one that does
    // not is ended). Never fails visibly.
    void ReleaseVSS();

    // The agent program of a system: the one build here is shadow64.
    static bool Is64BitSystem();
    static std::string Agentdatei(bool is64, int major, int minor);

    // The agent's exit code once it has ended and been reaped, else -1.
    int AgentExitCode() const { return exitCode_; }

  private:
    struct Ergebnis {
        long fehler = 0;         // 0 or the Windows error number
        bool endgueltig = false; // no further attempt makes sense
    };
    Ergebnis Transaktion(const std::string& request, std::string& reply, int verbindenMs, int antwortMs,
                         bool abbrechbar) const;
    long AgentStarten();
    void AgentBeenden(int wartenMs);
    bool PfadImSnapshotBereich(const std::string& volume, const std::string& pfad) const;
    void Warten(int ms) const;

    VSSAgentOptionen o_;
    pid_t pid_ = -1;
    int exitCode_ = -1;
};
