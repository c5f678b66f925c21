#pragma once
// The one road from the service gateway to systemd. The real layer drives `systemctl` (with
// --user unless the program runs as root), on another computer over SSH; tests replace the
// local one with a fake that keeps states.
#include <memory>
#include <string>
#include <vector>

// What systemd reports of one unit; LoadState "loaded" when the unit exists.
struct Unitzustand {
    std::string LoadState, ActiveState, FreezerState, UnitFileState, Description, ExecStart;
};

// One service unit of the list.
struct Unitzeile {
    std::string Name, Description, ActiveState;
};

class Systemdschicht {
  public:
    virtual ~Systemdschicht() = default;
    // False (with systemd's message in `fehler`) when systemd cannot be asked.
    virtual bool Zustand(const std::string& unit, Unitzustand& zustand, std::string& fehler) = 0;
    // A command on one unit ("start", "stop", "freeze", "thaw", "enable", "disable", "mask",
    // "unmask") or, with an empty unit, on the manager ("daemon-reload"). 0 on success, else
    // the exit code with systemctl's message in `meldung`.
    virtual int Befehl(const std::string& verb, const std::string& unit, std::string& meldung) = 0;
    // The service units the manager knows (every state).
    virtual bool Units(std::vector<Unitzeile>& units, std::string& fehler) = 0;
    // The user's manager runs from boot without a login ("loginctl enable-linger"): 0 on
    // success, else the exit code with loginctl's message in `meldung`.
    virtual int LingerEinschalten(const std::string& user, std::string& meldung) = 0;
    virtual bool Linger(const std::string& user) = 0;
};

namespace z_Service {
// The layer in use; nullptr restores the real one (so does a run-context reset).
void SetSystemdschicht(std::shared_ptr<Systemdschicht> schicht);
Systemdschicht& Systemd();
// The real layer.
std::shared_ptr<Systemdschicht> EchteSystemdschicht();

// Another computer reached over SSH: its name or address, the user there ("" the SSH default)
// and a password ("" for the user's SSH key).
struct Fernzugang {
    std::string Rechner, Benutzer, Passwort;
};
// The layer for the system manager of another computer: systemctl run there over SSH, the host
// key checked against the user's known hosts. A password goes to ssh's own prompt through
// SSH_ASKPASS, never onto a command line. nullptr, with the reason in `fehler`, for a computer
// or user name that ssh could take for something else.
std::shared_ptr<Systemdschicht> Fernschicht(const Fernzugang& zugang, std::string& fehler);
// Options ssh gets before the computer's name (tests give the port, key and known hosts of
// their own server).
void SetSshOptionen(std::vector<std::string> optionen);
// The folder of the user's own units ($XDG_DATA_HOME/systemd/user).
std::string UnitOrdner();
// The folder where the user's manager keeps enablement links and masks
// ($XDG_CONFIG_HOME/systemd/user).
std::string LinkOrdner();
} // namespace z_Service
