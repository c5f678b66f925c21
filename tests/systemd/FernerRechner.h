#pragma once
// Another computer with systemd, reached over SSH: an sshd on 127.0.0.1 (named "fernrechner"
// for the program) whose sessions find a stand-in systemctl first on their PATH. The stand-in
// keeps each unit's state in a file beside it (`Einheit` adds one) and notes its calls, each
// argument followed by "|". Inactive, with the reason, where the machine refuses an sshd.
#include "SshServer.h"
#include "TestSupport.h"
#include "systemd/Systemd.h"

#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct FernerRechner {
    static constexpr const char* kName = "fernrechner";
    std::string bin, benutzer;
    std::unique_ptr<testsupport::SshServer> sshd;

    explicit FernerRechner(const std::string& ordner) : bin(ordner + "/fern") {
        testsupport::MakeDirs(bin);
        testsupport::WriteFile(
            bin + "/systemctl",
            "#!/bin/sh\nd=$(dirname \"$0\")\nfor a; do printf '%s|' \"$a\"; done >> \"$d/aufrufe\"\n"
            "echo >> \"$d/aufrufe\"\nshift\nverb=$1; shift\nfor u; do unit=$u; done\n"
            "case \"$verb\" in\n"
            "show) [ -f \"$d/$unit\" ] || { echo LoadState=not-found; exit 0; }\n"
            "  printf 'LoadState=loaded\\nActiveState=%s\\nFreezerState=running\\nUnitFileState=enabled\\n"
            "Description=%s\\n' $(cat \"$d/$unit\");;\n"
            "start) set -- $(cat \"$d/$unit\"); echo active $2 > \"$d/$unit\";;\n"
            "stop) set -- $(cat \"$d/$unit\"); echo inactive $2 > \"$d/$unit\";;\n"
            "list-units) for f in \"$d\"/*.service; do set -- $(cat \"$f\"); echo \"$(basename \"$f\") loaded $1 x "
            "$2\"; done;;\n"
            "esac\n");
        ::chmod((bin + "/systemctl").c_str(), 0755);
        sshd = std::make_unique<testsupport::SshServer>(
            ordner + "/sshd", "environment=\"PATH=" + bin + ":/usr/bin:/bin\"", "PermitUserEnvironment yes\n");
        const passwd* pw = ::getpwuid(::geteuid());
        benutzer = pw ? pw->pw_name : "root";
        if (sshd->aktiv) z_Service::SetSshOptionen(Optionen());
    }
    ~FernerRechner() { z_Service::SetSshOptionen({}); }

    bool Aktiv() const { return sshd->aktiv; }
    const std::string& Grund() const { return sshd->grund; }
    // A unit with its state ("active", "inactive") and a one-word description.
    void Einheit(const std::string& unit, const std::string& zustand, const std::string& beschreibung) const {
        testsupport::WriteFile(bin + "/" + unit, zustand + " " + beschreibung + "\n");
    }
    std::string Zustand(const std::string& unit) const {
        const std::string z = testsupport::ReadFile(bin + "/" + unit);
        return z.substr(0, z.find(' '));
    }
    std::string Aufrufe() const {
        return testsupport::Exists(bin + "/aufrufe") ? testsupport::ReadFile(bin + "/aufrufe") : "";
    }
    // The ssh options that make "fernrechner" the sshd on 127.0.0.1.
    std::vector<std::string> Optionen() const {
        auto o = sshd->ClientOptionen();
        o.insert(o.end(), {"-o", "HostName=127.0.0.1"});
        return o;
    }
};
