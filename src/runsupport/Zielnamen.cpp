// Names a pair's volumes cannot hold as they are.
#include "runsupport/Zielnamen.h"

#include "filesystem/Baumzugriff.h"
#include "filesystem/FsDetail.h"
#include "filesystem/z_Filesystem.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>

namespace modVorgang {

bool NamenFalten(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg) {
    return z_Filesystem::xFoldsCase(zielwurzel) || (zweiweg && z_Filesystem::xFoldsCase(quellwurzel));
}

bool NamenBeschraenkt(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg) {
    return z_Filesystem::xRestrictsNames(zielwurzel) || (zweiweg && z_Filesystem::xRestrictsNames(quellwurzel));
}

void Faltungsgruppen::Hinzufuegen(std::string_view name, uint8_t seite) {
    if (name.empty()) return;
    auto& v = namen_[z_Filesystem::xCaseKey(name)];
    for (auto& n : v)
        if (n.name == name) {
            n.seiten |= seite;
            return;
        }
    v.push_back({std::string(name), seite});
    kollisionen_ = kollisionen_ || v.size() > 1;
}

const std::vector<Faltungsgruppen::Name>* Faltungsgruppen::Gruppe(std::string_view name) const {
    if (!kollisionen_ || name.empty()) return nullptr;
    const auto it = namen_.find(z_Filesystem::xCaseKey(name));
    return it == namen_.end() || it->second.size() < 2 ? nullptr : &it->second;
}

bool Faltungsgruppen::Paar(const std::vector<Name>& g) {
    return g.size() == 2 && ((g[0].seiten == Walked && g[1].seiten == Opposite) ||
                             (g[0].seiten == Opposite && g[1].seiten == Walked));
}

bool Faltungsgruppen::Kollidiert(std::string_view name) const {
    const auto* g = Gruppe(name);
    return g && !Paar(*g);
}

std::string Faltungsgruppen::Partner(std::string_view name) const {
    const auto* g = Gruppe(name);
    if (!g || !Paar(*g)) return {};
    return (*g)[0].name == name ? (*g)[1].name : (*g)[0].name;
}

std::string Faltungsgruppen::Meldung(const std::string& pfad, std::string_view name) const {
    std::string alle;
    if (const auto it = namen_.find(z_Filesystem::xCaseKey(name)); it != namen_.end())
        for (const auto& n : it->second)
            alle += (alle.empty() ? "'" : ", '") + n.name + "'";
    return TL(9120,
              "'%1' wird nicht abgeglichen: Die Namen %2 unterscheiden sich nur in Groß- und "
              "Kleinschreibung, die das Dateisystem nicht unterscheidet.",
              pfad, alle);
}

bool Zielnamenregel::Ausgelassen(std::string_view name) const {
    return (beschraenkt_ && z_Filesystem::xNameRefused(name)) || (falten_ && gruppen_.Kollidiert(name));
}

std::string Zielnamenregel::Meldung(const std::string& pfad, std::string_view name) const {
    if (beschraenkt_ && z_Filesystem::xNameRefused(name))
        return TL(9122,
                  "'%1' wird nicht abgeglichen: Das Dateisystem kann keinen Namen mit einem Punkt oder "
                  "Leerzeichen am Ende oder mit einem der Zeichen : * ? \" < > | \\ aufnehmen.",
                  pfad);
    return gruppen_.Meldung(pfad, name);
}

namespace {
// The names the folder `fd` lists with the letter-case key of `name`.
std::vector<std::string> Schreibweisen(int fd, const std::string& name) {
    std::vector<std::string> namen;
    const std::string schluessel = z_Filesystem::xCaseKey(name);
    z_Filesystem::detail::ForEach(fd, [&](const char* n, unsigned char) {
        if (z_Filesystem::xCaseKey(n) == schluessel) namen.emplace_back(n);
        return true;
    });
    return namen;
}

// Renames `von` (in the folder `vonFd`) to `nach` (in `nachFd`) where nothing goes by `nach`, and
// only then (also where the volume has no flag for it). 0 or the error number.
int OhneErsetzen(int vonFd, const std::string& von, int nachFd, const std::string& nach) {
    if (::renameat2(vonFd, von.c_str(), nachFd, nach.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat st {};
    if (::fstatat(nachFd, nach.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(vonFd, von.c_str(), nachFd, nach.c_str()) == 0 ? 0 : errno;
}

int OhneErsetzen(int fd, const std::string& von, const std::string& nach) {
    return OhneErsetzen(fd, von, fd, nach);
}

std::function<void()> g_zwischenschritt;

// The entries of the folder `fd` ("." and ".." left out); false when it cannot be listed.
bool Eintraege(int fd, std::vector<std::string>& namen) {
    return z_Filesystem::detail::ForEach(fd, [&](const char* n, unsigned char) {
               namen.emplace_back(n);
               return true;
           }) == 0;
}

std::string SchreibweiseUeberOrdner(int fd, const std::string& echt, const std::string& name,
                                    const std::function<std::string(int)>& fehler) {
    // The volume kept the old spelling: the entry goes into a folder of the program's own beside
    // it, keeping its name there, and comes out under the new one. A run that ends between the
    // two steps leaves it in that folder, and the next run puts it back (SchreibweiseZuruecklegen).
    const std::string zwischen = z_Filesystem::xCaseTempNameFor(name);
    if (::mkdirat(fd, zwischen.c_str(), 0700) != 0) return fehler(errno);
    const z_Filesystem::detail::Fd zfd(
        ::openat(fd, zwischen.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    int e = zfd.ok() ? OhneErsetzen(fd, echt, zfd.get(), echt) : errno;
    if (e != 0) {
        ::unlinkat(fd, zwischen.c_str(), AT_REMOVEDIR);
        return fehler(e);
    }
    if (g_zwischenschritt) g_zwischenschritt();
    e = OhneErsetzen(zfd.get(), echt, fd, name);
    // Where even that fails, back under its own name; failing that it stays in the folder, and
    // the next run puts it back.
    if (e != 0) (void)OhneErsetzen(zfd.get(), echt, fd, echt);
    ::unlinkat(fd, zwischen.c_str(), AT_REMOVEDIR);
    return e == 0 ? std::string() : fehler(e);
}
} // namespace

std::string SchreibweiseUebertragen(const std::string& zielpfad, const std::string& echt, bool ordner,
                                    bool vorschau) {
    const size_t schnitt = zielpfad.find_last_of('/');
    const std::string name = zielpfad.substr(schnitt + 1);
    const std::string eltern = zielpfad.substr(0, schnitt + 1);
    auto fehler = [&](int e) {
        const std::string t = z_Filesystem::detail::ErrText(e);
        // The run and the carrying-out of a preview say it in texts of their own.
        if (ordner && vorschau)
            return TL(2885,
                      "Beim Übertragen der Groß- und Kleinschreibung auf den Zielordner '%1' ist ein Fehler "
                      "aufgetreten: %2",
                      zielpfad, t);
        if (ordner)
            return TL(2948,
                      "Beim Übertragen der Groß- und Kleinschreibung auf den Zielordner '%1' ist ein Fehler "
                      "aufgetreten: %2",
                      zielpfad, t);
        if (vorschau)
            return TL(2886,
                      "Beim Übertragen der Groß- und Kleinschreibung auf die Zieldatei '%1' ist ein Fehler "
                      "aufgetreten: %2",
                      zielpfad, t);
        return TL(2903,
                  "Beim Übertragen der Groß- und Kleinschreibung auf die Zieldatei '%1' ist ein Fehler "
                  "aufgetreten: %2",
                  zielpfad, t);
    };
    if (echt == name || echt.empty() || z_Filesystem::xCaseKey(echt) != z_Filesystem::xCaseKey(name)) return {};
    const z_Filesystem::detail::Fd fd(z_Baum::OpenFolder(eltern, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok()) return fehler(errno);
    if (g_zwischenschritt) return SchreibweiseUeberOrdner(fd.get(), echt, name, fehler);
    int e = OhneErsetzen(fd.get(), echt, name);
    if (e == 0) return {};
    if (e != EEXIST) return fehler(e);
    // The new name is taken: by the entry itself only where the folder lists it alone under this
    // key (the volume folds case); any other entry of the name stays untouched.
    const auto vorher = Schreibweisen(fd.get(), name);
    if (vorher.size() != 1 || vorher.front() != echt) return fehler(vorher.empty() ? ENOENT : EEXIST);
    // One step where the volume takes it: the entry is never without its name.
    if (::renameat(fd.get(), echt.c_str(), fd.get(), name.c_str()) != 0) return fehler(errno);
    const auto danach = Schreibweisen(fd.get(), name);
    if (danach.size() == 1 && danach.front() == name) return {};
    if (danach.size() != 1 || danach.front() != echt) return fehler(EIO);
    return SchreibweiseUeberOrdner(fd.get(), echt, name, fehler);
}


void SetSchreibweiseZwischenschritt(std::function<void()> schritt) {
    g_zwischenschritt = std::move(schritt);
}

bool SchreibweiseLiegengeblieben(std::string_view name) {
    const int pid = z_Filesystem::xCaseTempPid(name);
    // This machine's, of a process that is gone (the process's own are still at work).
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string SchreibweiseZuruecklegen(const std::string& ordner, const std::string& zwischen,
                                     std::string& fehler) {
    bool alt = false;
    std::string eingebettet;
    if (z_Filesystem::xCaseTempPid(zwischen, &alt, &eingebettet) == 0) return {};
    const z_Filesystem::detail::Fd fd(z_Baum::OpenFolder(ordner, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok()) return {};
    auto melden = [&](const std::string& pfad, const std::string& name, int e) {
        fehler = TL(20306,
                    "'%1' konnte nicht wieder unter seinem Namen '%2' abgelegt werden, wie es eine "
                    "abgebrochene Umbenennung hinterlassen hat: %3",
                    pfad, name, z_Filesystem::detail::ErrText(e));
    };
    const std::string hier = z_Filesystem::xWithTrailingSlash(ordner) + zwischen;
    if (alt) {
        // The older form: the entry itself under the name in between, which holds its new name
        // (unless that was cut).
        if (eingebettet.empty() || eingebettet.size() >= z_Filesystem::kTempNameLength) {
            melden(hier, eingebettet, ENAMETOOLONG);
            return {};
        }
        if (const int e = OhneErsetzen(fd.get(), zwischen, eingebettet); e != 0) {
            melden(hier, eingebettet, e);
            return {};
        }
        return eingebettet;
    }
    const z_Filesystem::detail::Fd zfd(
        ::openat(fd.get(), zwischen.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::vector<std::string> drin;
    if (!zfd.ok() || !Eintraege(zfd.get(), drin)) return {};
    std::string zurueck;
    if (drin.size() == 1) {
        // Under its own name, where nothing took that meanwhile.
        if (const int e = OhneErsetzen(zfd.get(), drin.front(), fd.get(), drin.front()); e != 0) {
            melden(hier + "/" + drin.front(), drin.front(), e);
            return {};
        }
        zurueck = drin.front();
    } else if (!drin.empty()) {
        return {}; // not as the program leaves it: left alone
    }
    ::unlinkat(fd.get(), zwischen.c_str(), AT_REMOVEDIR);
    return zurueck;
}

} // namespace modVorgang
