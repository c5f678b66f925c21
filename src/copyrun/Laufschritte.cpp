// Steps of the profile and folder-pair frames around the walk.
#include "copyrun/Laufschritte.h"

#include "copyrun/Laufhilfen.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/Wurzelvolumes.h"
#include "filesystem/z_Filesystem.h"
#include "platform/Befehlszeile.h"
#include "platform/z_System.h"
#include "platform/z_API_Helper_Functions.h"
#include "preview/Report.h"
#include "profiles/Kopiermodus.h"
#include "reporting/LogWartung.h"
#include "reporting/Berichtsstand.h"
#include "runsupport/Einseitentscheidung.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/ExterneAktionen.h"
#include "runsupport/Zielnamen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

using kv::TL;

namespace laufschritte {

using kv::IstOrdner;

namespace {

// Takes the error number as an argument instead of reading errno, so a caller can save it before a
// close or another call changes it, as ProfillogKopieren does.
std::string Systemfehler(int e) {
    return z_API_Helper_Functions::ErrnoText(e);
}

// Closes a descriptor; the errno of a failed close, else 0.
int Schliessen(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

} // namespace

// ---- Folder statistics ----------------------------------------------------------------------------

Wurzelstatistik Ordnerstatistik(const Laufkontext& kontext, const std::string& wurzel, bool ohneUnterordner) {
    const auto& p = kontext.Lauf.Profil();
    Wurzelstatistik s;
    // The profile decides whether the filters apply to the count and whether junctions are
    // followed; the folder entry decides, negated here, whether subfolders count.
    s.Zahlen = modVorgang::xGetOrdnerStatistik_W(kontext.Lauf, wurzel,
                                                 p.Fortschritt.Opt_OrdnergroesseErmittelnFilterVerwenden == 1,
                                                 !ohneUnterordner, p.Kopierregeln.NTFSabzweigungspunkte == 1);
    // Receives the error texts of the two lookups below but is not passed on: a name that cannot
    // be found out does not spoil the figures.
    std::string fehler;
    int32_t typ = 0;
    s.Dateisystem = z_Filesystem::xGetFileSystemName_W(wurzel, fehler);
    s.Bezeichnung = z_Filesystem::xGetDriveLabel(wurzel, fehler);
    s.Laufwerkstyp = z_Filesystem::xGetDriveTypeString(wurzel, typ);
    return s;
}

// ---- Logins --------------------------------------------------------------------------------------

std::string AnmeldungOeffnen(Laufkontext& kontext, const std::string& ordner, bool quelle) {
    // The last argument gives the direction: true opens the login here, false closes it in
    // AnmeldungenSchliessen. After a failure the folder is not remembered, so the profile's end
    // does not try to close it.
    const std::string f = modVorgang::HasFolderPassword(kontext.Lauf, ordner, quelle, true);
    if (!f.empty()) {
        kv::LogFehlerzeile(f);
        kv::FehlerZaehlen();
        return f;
    }
    AnmeldungMerken(kontext, ordner, quelle);
    return "";
}

// Keeps each pair of folder and side once, however many folder pairs use it. The same folder as
// source and as target makes two entries, since each side has its own login.
void AnmeldungMerken(Laufkontext& kontext, const std::string& ordner, bool quelle) {
    const std::pair<std::string, bool> eintrag{ordner, quelle};
    if (std::find(kontext.Profillauf.Anmeldungen.begin(), kontext.Profillauf.Anmeldungen.end(), eintrag) ==
        kontext.Profillauf.Anmeldungen.end())
        kontext.Profillauf.Anmeldungen.push_back(eintrag);
}

// Says true only if the profile asks for the check at its start and the check finds the root
// missing; with either option off, an unreachable root is not noticed here.
bool AmPaarstartUnerreichbar(const Laufprofil& profil, const std::string& wurzel, bool quelle) {
    const auto& p = profil.Profil();
    if (p.QuelleZielUeberpruefen.Aktiv != 1 || p.QuelleZielUeberpruefen.BeimProfilstart != 1) return false;
    // Only the side asked about gets a path and its flag; the other stays empty and is left out of
    // the check.
    std::string q = quelle ? wurzel : "", z = quelle ? "" : wurzel;
    return modVorgang::CheckIfQuelleZielExist(profil, "", q, z, quelle, !quelle) == 1;
}

// Returns the number of logins that could not be closed. A failure does not stop the loop, so the
// remaining folders still get their turn.
int32_t AnmeldungenSchliessen(Laufkontext& kontext) {
    int32_t fehler = 0;
    // Only entries whose login is open are disconnected; the others give "".
    for (const bool quelle : {true, false})
        for (const auto& [ordner, seite] : kontext.Profillauf.Anmeldungen) {
            // The list is walked twice, so all sources are closed before the first target,
            // whatever order they were opened in.
            if (seite != quelle) continue;
            const std::string f = modVorgang::HasFolderPassword(kontext.Lauf, ordner, quelle, false);
            if (!f.empty()) kv::LogFehlerzeile(f), ++fehler;
        }
    // Failed entries go too: a second call finds an empty list and returns 0.
    kontext.Profillauf.Anmeldungen.clear();
    return fehler;
}

// ---- Target folders ------------------------------------------------------------------------------

bool ZielordnerErstellen(Laufkontext& kontext, const std::string& ziel, int32_t& angelegt,
                         std::string& fehler) {
    angelegt = 0;
    const int32_t r = modVorgang::xCreatePathTolvane(kontext.Lauf, ziel, fehler, 1, true, angelegt);
    // The result alone is not enough, the path must also be a folder afterwards. If the call left
    // no text, result 1 without a folder becomes ENOTDIR and any other result ENOENT, so a failure
    // never returns an empty text.
    if (r == 1 && IstOrdner(ziel)) return true;
    // A file that stands where a folder of the path belongs.
    if (fehler.empty()) fehler = Systemfehler(r == 1 ? ENOTDIR : ENOENT);
    return false;
}

// The log gets one line for the whole path, the statistics one entry per folder: with angelegt 3,
// where two parents were missing, that is one line and three counts. With 0 nothing happens.
void ZielordnerAngelegt(Laufdienste& dienste, const std::string& ziel, int32_t angelegt) {
    // Each folder made counts; one made meanwhile by someone else is not this run's.
    if (angelegt > 0)
        dienste.LogProfilTask(2, TL(1412, "Der Zielordner '%1' wurde erstellt.", modVorgang::AngezeigterPfad(ziel)));
    for (int32_t i = 0; i < angelegt; ++i)
        modVorgang::Report_AddInfoStatistik(1, 4, 0, 1);
}

std::string Anwendungszeile() {
    const auto& c = Ctx();
    std::string anwendung = TL(3041, "ANWENDUNG: %1", c.Apptitle);
    if (c.StartMode == SM_Kommandozeile) anwendung += TL(3042, " (KZ) (%1)", modMain::Befehlszeile());
    if (c.Dienstmodus) anwendung += TL(3043, " (Dienst)");
    return anwendung;
}

// ---- The volumes of the roots ---------------------------------------------------------------------

void WurzelvolumesLaden(Laufkontext& kontext) {
    const auto& p = kontext.Lauf.Profil();
    kontext.Wurzelvolumes = wurzelvolumes::Lesen(wurzelvolumes::DateiPfad(p.AktuellerProfilordner, p.AktuellerProfilname));
    // The table now equals the file, so WurzelvolumesSichern writes nothing until VolumeMerken
    // changes an entry.
    kontext.WurzelvolumesGeaendert = false;
}

void WurzelvolumesSichern(Laufkontext& kontext) {
    // An unchanged table is not written, so a run that met the same volumes leaves the file alone.
    if (!kontext.WurzelvolumesGeaendert) return;
    const auto& p = kontext.Lauf.Profil();
    const std::string datei = wurzelvolumes::DateiPfad(p.AktuellerProfilordner, p.AktuellerProfilname);
    if (const std::string f = wurzelvolumes::Schreiben(datei, kontext.Wurzelvolumes); !f.empty())
        kv::LogFehlerzeile(TL(20305, "Die Datei '%1' konnte nicht geschrieben werden: %2", datei, f));
    // Cleared after a failed write as well: the error is logged once, and the next attempt comes
    // only after another change.
    kontext.WurzelvolumesGeaendert = false;
}

// A root not yet in the table gives false, so the first run with a new folder is not held up. The
// key must be formed as in VolumeMerken, with the closing slash, or no entry would ever be found.
bool VolumeGewechselt(const Laufkontext& kontext, const std::string& ort, const std::string& lokal) {
    const auto it = kontext.Wurzelvolumes.find(z_Filesystem::xWithTrailingSlash(ort));
    return it != kontext.Wurzelvolumes.end() && wurzelvolumes::NichtBereit(lokal, it->second);
}

void VolumeMerken(Laufkontext& kontext, const std::string& ort, const std::string& lokal) {
    const auto jetzt = wurzelvolumes::Jetzt(lokal);
    // If the volume cannot be determined now, the remembered entry stays as it is instead of being
    // replaced by nothing.
    if (!jetzt) return;
    // For a new root the index operator creates an entry with default values, which the comparison
    // below then sees as different from the present volume.
    auto& v = kontext.Wurzelvolumes[z_Filesystem::xWithTrailingSlash(ort)];
    if (v == *jetzt) return;
    v = *jetzt;
    kontext.WurzelvolumesGeaendert = true;
}

// ---- Safe removal --------------------------------------------------------------------------------

void LaufwerkMerken(Laufkontext& kontext, const std::string& wurzel) {
    modVorgang::AddLaufwerksbuchstabe(kontext.Laufwerke, wurzel);
}

void LaufwerkeAmLaufende(Laufkontext& kontext) {
    auto& k = Ctx().Kommando;
    // The command line's request is met once per run: it is reset below even if no volume was
    // remembered, so a second call does nothing.
    if (k.KommandozeilenHardwareEntfernen != 1) return;
    const Ordnerpaarliste keine;
    if (!kontext.Laufwerke.empty()) modVorgang::HardwareSicherEntfernen(kontext.Laufwerke, keine);
    k.KommandozeilenHardwareEntfernen = 0;
}

void LaufwerkeAmProfilende(const profiles::ProfilEinstellungen& p, const Ordnerpaarliste& paare) {
    // With the command line's request set, removal waits for LaufwerkeAmLaufende, since later
    // profiles may still need the volumes.
    if (Ctx().Kommando.KommandozeilenHardwareEntfernen == 1 || p.Ordneroptionen.OrdnerHardware != 1) return;
    // Handed over empty: here the folder pairs name the volumes, while LaufwerkeAmLaufende does it
    // the other way round, with volumes and no pairs.
    std::vector<std::string> laufwerke;
    modVorgang::HardwareSicherEntfernen(laufwerke, paare);
}

// ---- Archive attribute ---------------------------------------------------------------------------

bool ArchivdateienVorhanden(Laufkontext& kontext) {
    // The first pair with a hit settles it and the rest are not searched. Without any pair the
    // message below is logged and the result is false.
    for (const auto& paar : kontext.Paare.Ordnerpaare)
        if (modVorgang::CheckForArchivAttribut(kontext.Lauf, paar.Quelle,
                                               kontext.Lauf.Profil().Kopierregeln.NTFSabzweigungspunkte != 0))
            return true;
    modMain::LogProtokoll(
        "INFO: " + TL(2003, "Es wurden keine Quelldateien mit vorhandenem Archivattribut gefunden. "
                            "Die Sicherung wird nicht durchgeführt."),
        false, modMain::kColourGreen, true, true, Protokollkategorie::Info);
    return false;
}

// ---- Differential backup -------------------------------------------------------------------------

std::string HardlinkErstellen(const profiles::ProfilEinstellungen& lauf, const std::string& vollsatzdatei,
                              const std::string& link, int32_t& angelegt) {
    // Set to 0 first because the folder step is skipped when the parent exists, and the caller
    // counts whatever stands here.
    angelegt = 0;
    const std::string eltern = kv::Elternordner(link);
    if (!eltern.empty() && !IstOrdner(eltern)) {
        std::string f;
        // The outcome is not looked at: if the parent is still missing, the link call below fails
        // and its errno gives the error text.
        modVorgang::xCreatePathTolvane(lauf, eltern, f, 255, false, angelegt);
    }
    // Both names are taken from their folders as opened below the roots: a link put in the place of
    // a folder of the full backup or of the new set never leads the link out of them.
    if (z_Baum::Link(vollsatzdatei, link) == 0) return "";
    return Systemfehler(errno);
}

void VollsatzVerlinken(Laufkontext& kontext, const std::string& vollsatzdatei, const std::string& zielpfad,
                       uint8_t& aktionZiel) {
    // Hard links are off when the volumes cannot make them (checked per pair).
    if (kontext.Lauf.Profil().Sicherung.Differenziell.Hardlink != 1 || kontext.Profillauf.HardlinksAus ||
        kontext.Lauf.Profil().Zip.Sichern != 0)
        return;
    // Parent folders are counted before the link's result is looked at, since they were made even
    // if the link then fails.
    int32_t angelegt = 0;
    const std::string f = HardlinkErstellen(kontext.Lauf, vollsatzdatei, zielpfad, angelegt);
    for (int32_t i = 0; i < angelegt; ++i)
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::OrdnerErstellen, 0, 1);
    if (f.empty()) {
        // Set only on success; after a failure the caller's value stays as it was.
        aktionZiel = 1;
        ++kontext.Profillauf.HardlinksErstellt;
    } else {
        kv::LogFehlerzeile(TL(2721,
                              "Beim Erstellen des Hardlinks '%1' der Datei '%2' ist ein Fehler "
                              "aufgetreten: %3",
                              zielpfad, vollsatzdatei, f));
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFehler, 0, 1);
    }
}

// ---- Permissions ---------------------------------------------------------------------------------

void UnveraendertAngleichen(const Laufkontext& kontext, const std::string& quelle, const std::string& ziel,
                            bool ordner) {
    // An unchanged entry is not new, so only mode 1 carries permissions over here; mode 2 leaves
    // them alone.
    RechteUebertragen(kontext, quelle, ziel, false);
    const auto& p = kontext.Lauf.Profil();
    if ((ordner ? p.Ordneroptionen.OrdnerAttributeKopieren : p.Dateioptionen.DateiAttributeKopieren) == 1) {
        const std::string f = z_Filesystem::xCopyFileAttributeW(quelle, ziel);
        if (!f.empty()) kv::LogFehlerzeile(f);
    }
}

void RechteUebertragen(const Laufkontext& kontext, const std::string& quelle, const std::string& ziel,
                       bool neu) {
    // Mode 1 copies permissions each time, mode 2 only for an entry just made (neu), and any other
    // value, 0 included, copies nothing.
    const uint8_t modus = kontext.NTFSRechteModus;
    if (modus == 1 || (neu && modus == 2)) modVorgang::CopyNTFS_ACL(kontext.Lauf, quelle, ziel, true);
}

void FehlerzaehlungEinrichten() {
    auto& werte = modVorgang::PaarWerte();
    // A counter that is already set stays, so the call may be repeated and does not displace one
    // installed by somebody else.
    if (!werte.Zaehlen)
        werte.Zaehlen = [](int seite, int aktion, double menge, int anzahl) {
            modVorgang::Report_AddInfoStatistik(seite, aktion, menge, anzahl);
        };
}

void VorigesMaillogLoeschen(const profiles::ProfilEinstellungen& voriges) {
    const std::string& maillog = voriges.Email.TempLogdatei;
    if (!maillog.empty()) z_Baum::Unlink(maillog);
}

// The order matters: the file is deleted and the reporting side compared while the path is still
// known; only then is the path cleared.
void MaillogBeenden(profiles::ProfilEinstellungen& letztes) {
    VorigesMaillogLoeschen(letztes);
    auto& r = modReporting::Profil();
    // Reporting may already point to another profile's mail log, which must stay, so its path is
    // cleared only if it is the very same.
    if (r.ProfilMailLogDatei == letztes.Email.TempLogdatei) r.ProfilMailLogDatei.clear();
    letztes.Email.TempLogdatei.clear();
}

// ---- Profile log into the backup target ----------------------------------------------------------

std::string ProfillogKopieren(const std::string& temp, const std::string& ordner, const std::string& name,
                              std::string& ziel) {
    // The name is filled only on success; each failing way out leaves it empty, so a caller cannot
    // take an unfinished copy for the log.
    ziel.clear();
    const int von = z_Baum::Open(temp, O_RDONLY | O_CLOEXEC);
    if (von < 0) return Systemfehler(errno);
    int nach = -1;
    const std::string basis = z_Filesystem::xWithTrailingSlash(ordner) + name;
    // Tries "name.log", then "name (2).log", "name (3).log" and so on up to 10000. If all are
    // taken, the last EEXIST becomes the error text.
    for (int n = 1; n <= 10000 && nach < 0; ++n) {
        ziel = basis + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".log";
        // O_EXCL: an existing file (or link) of that name is never written through.
        nach = z_Baum::Open(ziel, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name leads to the next number; with a full disk or a denied folder further
        // names would fail in the same way.
        if (nach < 0 && errno != EEXIST) break;
    }
    if (nach < 0) {
        // Saved before the close, which may overwrite errno.
        const int e = errno;
        ::close(von);
        ziel.clear();
        return Systemfehler(e);
    }
    int e = z_Filesystem::xCopyContent(von, nach);
    ::close(von);
    // The result of this close counts, because some file systems report a failed write only now.
    // An error of the copying itself takes precedence, as it came first.
    const int z = Schliessen(nach);
    if (!e) e = z;
    if (e) {
        // Half a log is no backup of it.
        z_Baum::Unlink(ziel);
        ziel.clear();
        return Systemfehler(e);
    }
    return "";
}

// ---- The two renames of a conflict's files -----------------------------------------------------
//
// The note holds, for each rename, the old path, the new path and the file's device, inode, size
// and last-write time, every field ended by a NUL, and at its end the word "ENDE" and a NUL: a
// note cut short by a kill while it was written is no note (nothing was renamed yet).

namespace {

// Writer and reader share this number: a changed number of fields needs a change in Feld, in the
// loops over the five facts and here.
constexpr size_t kFelder = 7; // the two paths and the five facts of the file
constexpr const char* kEnde = "ENDE";

// Flushes the file and then its folder, because a new file's name is on disk for certain only once
// the folder is written too. Only the file's result is returned; a folder that cannot be flushed
// does not fail the note.
bool Syncen(const std::string& pfad, int fd) {
    const bool gut = ::fsync(fd) == 0;
    const auto slash = pfad.rfind('/');
    // The slash stays on the folder, so a file directly below the root gives "/" and not an empty
    // path.
    const int ordner = z_Baum::OpenFolder(slash == std::string::npos ? "." : pfad.substr(0, slash + 1));
    if (ordner >= 0) ::fsync(ordner), ::close(ordner);
    return gut;
}

// Writing and comparing use this same text form. If the order or form changes, notes already on
// disk no longer match and their renames are not caught up.
std::string Feld(const struct stat& st, int nr) {
    switch (nr) {
    case 0: return std::to_string(st.st_dev);
    case 1: return std::to_string(st.st_ino);
    case 2: return std::to_string(st.st_size);
    case 3: return std::to_string(st.st_mtim.tv_sec);
    default: return std::to_string(st.st_mtim.tv_nsec);
    }
}

// Both paths name entries of one folder, and neither leaves it.
bool ImSelbenOrdner(const std::string& von, const std::string& nach) {
    // Compares everything before the last slash: "/a/b/x" and "/a/b/y" both have it at position 4
    // and share "/a/b", so they pass; "/a/b/x" and "/a/c/x" do not. A path without a slash is
    // refused.
    const auto a = von.rfind('/'), b = nach.rfind('/');
    if (a == std::string::npos || b == std::string::npos || a != b || von.compare(0, a, nach, 0, b) != 0)
        return false;
    const std::string n1 = von.substr(a + 1), n2 = nach.substr(b + 1);
    // An empty name, "." or ".." would name a folder and not an entry in it.
    return !n1.empty() && !n2.empty() && n1 != "." && n1 != ".." && n2 != "." && n2 != "..";
}

} // namespace

std::string UmbenennungsnotizPfad(const std::string& ar2) {
    return ar2 + ".umbenennen";
}

// Must return "" before the first rename starts, because only a note that is complete on disk lets
// UmbenennungenNachholen finish what a killed run began.
std::string UmbenennungenVormerken(const std::string& notiz, const std::vector<Umbenennung>& umbenennungen) {
    std::string text;
    for (const auto& u : umbenennungen) {
        struct stat st {};
        if (z_Baum::Lstat(u.Von, st) != 0) continue; // nothing to rename: the rename fails anyway
        text += u.Von + '\0' + u.Nach + '\0';
        for (int i = 0; i < 5; ++i)
            text += Feld(st, i) + '\0';
    }
    // Written even if every entry was skipped; the reader then finds the end word alone and
    // renames nothing.
    text += std::string(kEnde) + '\0';
    // An older note at this path is replaced, not extended. A symbolic link in its place makes the
    // open fail instead of being followed, and the file is readable by its owner only.
    const int fd = z_Baum::Open(notiz, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Systemfehler(errno);
    size_t geschrieben = 0;
    while (geschrieben < text.size()) {
        // A write may take only part of the text or be interrupted by a signal, so it goes on from
        // the bytes already written.
        const ssize_t n = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        geschrieben += static_cast<size_t>(n);
    }
    // A write that stops short without leaving an errno is reported as a full disk, so that the
    // failure does not pass for success.
    const int fehler = geschrieben < text.size() ? (errno ? errno : ENOSPC) : 0;
    const bool gesynct = fehler == 0 && Syncen(notiz, fd);
    const int syncfehler = gesynct || fehler ? 0 : errno;
    ::close(fd);
    if (fehler || syncfehler) {
        // A note that may not have reached the disk must not stay behind: the caller is told of
        // the failure, and a later start should find nothing to act on.
        z_Baum::Unlink(notiz);
        return Systemfehler(fehler ? fehler : syncfehler);
    }
    return "";
}

// Belongs after the last rename: once the note is gone, an interrupted rename can no longer be
// caught up.
void UmbenennungenErledigt(const std::string& notiz) {
    z_Baum::Unlink(notiz);
}

// Returns how many files were renamed. ProfilBelegen calls it while holding the profile's lock, so
// no other run is working on the same note.
int UmbenennungenNachholen(const std::string& notiz) {
    std::string text;
    {
        const int fd = z_Baum::Open(notiz, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // The usual case: no note, because no run was cut short between its renames.
        if (fd < 0) return 0;
        char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(puffer, static_cast<size_t>(n));
        }
        ::close(fd);
    }
    std::vector<std::string> felder;
    for (size_t anfang = 0; anfang < text.size();) {
        const auto ende = text.find('\0', anfang);
        // Bytes after the last NUL are a field that was cut off and are dropped; the end word is
        // then missing too, and the whole note is ignored.
        if (ende == std::string::npos) break;
        felder.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    int umbenannt = 0;
    // Two renames make 2 * 7 + 1 = 15 fields, and (15 - 1) % 7 is 0. If the end word is missing or
    // the number does not fit, nothing is renamed at all, since the fields could be shifted.
    if (!felder.empty() && felder.back() == kEnde && (felder.size() - 1) % kFelder == 0) {
        for (size_t i = 0; i + kFelder <= felder.size() - 1; i += kFelder) {
            const std::string& von = felder[i];
            const std::string& nach = felder[i + 1];
            // The paths come from a file, so they are checked before use: a rename must stay
            // within one folder.
            if (!ImSelbenOrdner(von, nach)) continue;
            struct stat st {}, frei {};
            if (z_Baum::Lstat(von, st) != 0 || !S_ISREG(st.st_mode)) continue; // renamed already
            // All five facts must agree with the note, so a file that was replaced or edited under
            // the old name since then is left where it is.
            bool gleich = true;
            for (int f = 0; f < 5; ++f)
                gleich = gleich && Feld(st, f) == felder[i + 2 + static_cast<size_t>(f)];
            // Changed since, or the new name taken meanwhile: the next walk decides afresh.
            if (!gleich || z_Baum::Lstat(nach, frei) == 0 || errno != ENOENT) continue;
            // A failed rename is logged and the loop goes on with the next one. It is not tried
            // again at the next start, as the note is removed below in any case.
            if (z_Baum::Rename(von, nach) == 0)
                ++umbenannt;
            else
                kv::LogFehlerzeile(TL(20300,
                                      "Die Datei '%1' konnte nicht in '%2' umbenannt werden, wie es ein "
                                      "abgebrochener Vorgang begonnen hatte: %3",
                                      von, nach, Systemfehler(errno)));
        }
    }
    // Incomplete and finished notes go alike, so that the next start does not judge them once
    // more.
    z_Baum::Unlink(notiz);
    return umbenannt;
}

// ---- The profile's and the pair's steps -----------------------------------------------------------

void PaarvolumesEinrichten(Laufkontext& kontext, const std::string& quelle, const std::string& ziel) {
    const bool zweiweg = profiles::Zweiweg(kontext.Lauf.Profil());
    // Names that differ only in letter case are one name on a side that folds case.
    kontext.NamenFalten = modVorgang::NamenFalten(quelle, ziel, zweiweg);
    // A side is asked only if folding matters for the pair at all; otherwise both flags are false,
    // even on a volume that folds case.
    kontext.QuelleFaltet = kontext.NamenFalten && z_Filesystem::xFoldsCase(quelle);
    kontext.ZielFaltet = kontext.NamenFalten && z_Filesystem::xFoldsCase(ziel);
    kontext.NamenBeschraenkt = modVorgang::NamenBeschraenkt(quelle, ziel, zweiweg);
    modVorgang::DatumsschrittFuer(quelle, ziel);
    // Reset for each pair, so the message about lost dates can appear once for every pair.
    kontext.DatumVerlorenGemeldet = false;
}

std::unique_ptr<z_Baum::Wurzel> SnapshotStarten(Snapshotquelle* snapshot, const std::string& quelle, bool vss) {
    if (!snapshot) return nullptr;
    // The snapshot has to be started first, because the path asked for next depends on it.
    snapshot->Init_VSS_Start(quelle, vss);
    const std::string schnapp = snapshot->SnapshotPfad(quelle);
    // An empty path means that no snapshot stands for this source, and the caller gets nullptr.
    // Otherwise the root is open as long as the caller keeps the returned object.
    return schnapp.empty() ? nullptr : std::make_unique<z_Baum::Wurzel>(schnapp);
}

void ProfilAnzeigen(Laufkontext& kontext, const profiles::ProfilEinstellungen& p, const std::string& stand) {
    auto& h = kv::Host();
    const std::string nummer = std::to_string(kontext.ProfilNummer), anzahl = std::to_string(kontext.ProfilAnzahl);
    h.SetFortschrittText(2, TL(532, "PROFIL") + ": " + nummer + " / " + anzahl);
    h.SetFortschrittMax(2, kontext.ProfilAnzahl);
    h.SetFortschrittWert(2, kontext.ProfilNummer);
    h.SetVorgangInfo(0, nummer + "/" + anzahl + " - " + p.AktuellerProfilname);
    h.SetVorgangInfo(2, stand);
    // Filled once here, so all conflict copies of the profile carry the same time. This has to
    // come after ProfilBeginnt, which makes Profillauf afresh and would drop the patterns.
    kontext.Profillauf.KopieDateiendung.emplace();
    for (size_t i = 0; i < p.Dateikonflikt.KopieDateiendung.size(); ++i)
        (*kontext.Profillauf.KopieDateiendung)[i] =
            z_System::ReplaceSystemvariablen(p.Dateikonflikt.KopieDateiendung[i], true);
}

int32_t ProfillogKuerzen(const profiles::ProfilEinstellungen& p, const std::string& log, bool loeschfehler) {
    // Deleting the logs takes precedence, and nothing is shortened then. A failed deletion counts
    // as an error only if the caller asks for it with loeschfehler.
    if (Ctx().Options.LogdateiLoeschen == 1)
        return !modGlobalFunctions::ProfillogdateiLoeschen() && loeschfehler ? 1 : 0;
    if (p.Logdatei.ProtokolleintragEntfernen != 1 || log.empty()) return 0;
    const std::string f = modGlobalFunctions::Cut_Logfile(log, p.Logdatei.ProtokolleintragEntfernenTage);
    if (f.empty()) return 0;
    kv::LogFehlerzeile(TL(2002, "Beim Kürzen der Protokolldatei '%1' ist ein Fehler aufgetreten: %2", log, f));
    return 1;
}

bool ListeOeffnen(Referenzliste& liste, const std::string& ar2, Referenzliste::Form form) {
    std::string f = Referenzliste::Oeffnen(ar2, true);
    // The journal is started only if opening the list gave no error; the first error text is the
    // one logged, and the profile must not run after false.
    if (f.empty()) f = liste.JournalFuehren(ar2, form);
    if (f.empty()) return true;
    kv::LogFehlerzeile(TL(20302,
                          "Das Journal der Referenzliste '%1' kann nicht geschrieben werden; das Profil wird "
                          "nicht ausgeführt: %2",
                          ar2, f));
    return false;
}

int32_t JournalAbschliessen(Referenzliste& liste, const std::string& ar2) {
    int32_t fehler = 0;
    // The error is asked for before JournalBeenden, which runs in both cases, so the journal is
    // closed after a failure as well.
    if (const std::string& f = liste.JournalFehler(); !f.empty()) {
        kv::LogFehlerzeile(TL(20303,
                              "Das Journal der Referenzliste '%1' kann nicht weitergeschrieben werden; das "
                              "Profil wird abgebrochen: %2",
                              ar2, f));
        ++fehler;
    }
    liste.JournalBeenden();
    return fehler;
}

void LeerenBackupordnerEntfernen(const Laufkontext& kontext) {
    const auto& p = kontext.Lauf.Profil();
    const std::string& ordner = kontext.Profillauf.Backup.AktuellerBackupordner;
    // Only a folder that could be listed and holds nothing is removed, and never recursively.
    if (p.Backup.DatenLoeschen == 2 && !ordner.empty() && p.Backup.OrdnerUnterordner == 1 &&
        z_Filesystem::xDirEmpty_W(ordner) && IstOrdner(ordner))
        z_Filesystem::RemoveDirectoryForce_W(ordner);
}

int32_t ProfillogSichern(const Laufkontext& kontext, const std::string& ordner) {
    const auto& p = kontext.Lauf.Profil();
    const std::string& temp = kontext.Profillauf.TempProfilLogdatei;
    // Copies only for a backup profile that asks for it, with a log open and the backup folder
    // present. If one of these is missing, that is no error and gives 0.
    if (profiles::KopiermodusVon(p) != profiles::KM_Sicherung || p.Sicherung.LogdateiKopieren != 1 ||
        temp.empty() || ordner.empty() || !IstOrdner(ordner))
        return 0;
    // Never over a backed-up file of the same name: the first free name is taken.
    std::string ziel;
    const std::string f = ProfillogKopieren(temp, ordner, p.AktuellerProfilname, ziel);
    if (f.empty()) return 0;
    kv::LogFehlerzeile(TL(2720,
                          "Beim Kopieren des Profilprotokolls '%1' in den Sicherungsordner '%2' ist ein Fehler "
                          "aufgetreten: %3",
                          temp, ordner, f));
    return 1;
}

int32_t BackupordnerTrennen(Laufkontext& kontext) {
    // An empty text counts as no error. Any other text makes this one error and sets the state to
    // 2.
    if (modVorgang::HasBackupFolderPassword(kontext.Lauf.Profil(), kontext.Profillauf.BackupordnerVerbunden, false)
            .empty())
        return 0;
    kontext.Profillauf.BackupordnerVerbunden = 2; // tried once: a second call at the profile's end tries no more
    return 1;
}

void ProfilAbschliessen(Laufkontext& kontext, Laufdienste& dienste, profiles::ProfilEinstellungen& p,
                        Ordnerpaarliste& paare, int32_t& fehler) {
    // The external actions require this variable, but its value is not looked at afterwards: the
    // closing steps below run in any case.
    bool weiter = true;
    // Comes first, so that external actions at the profile's end still find the logins open and
    // the volumes in place.
    dienste.ExterneAktionen(p, 1, weiter, fehler, &paare);
    // A profile that ended before its folder pairs still closes the backup folder's login.
    fehler += BackupordnerTrennen(kontext);
    fehler += AnmeldungenSchliessen(kontext);
    // Volumes are released only after the logins are closed.
    LaufwerkeAmProfilende(p, paare);
    // Last, so that error lines of the steps above are logged before the profile log is closed.
    dienste.ProfilLogSchliessen();
}

void ProfilstatistikLoggen(const Laufkontext& kontext, const Ordnerpaarliste& paare) {
    kv::LogBeide(TL(1889, "PROFIL-STATISTIK:"));
    kv::LogBeide(TL(1424, "Zeitaufwand: %1", z_System::GetDateFromDiff(kontext.ProfilStartzeit, kv::Jetzt())));
    if (kontext.Lauf.Profil().Fortschritt.FreienSpeicherplatzErmitteln == 1) modVorgang::Show_FreeDiskspaceInfo(paare);
}

} // namespace laufschritte
