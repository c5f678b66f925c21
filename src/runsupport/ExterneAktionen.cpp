// Drive links, services, dial-up, safe removal and the order of the external actions.
#include "runsupport/ExterneAktionen.h"

#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Fehlerlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "profiles/AktuellesProfil.h"
#include "runsupport/Erreichbarkeit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

using profiles::ProfilEinstellungen;
using z_API_Helper_Functions::GetAPIErrorText;

namespace {

using z_Filesystem::xNoTrailingSlash;

void Info(const std::string& text) {
    modMain::LogProtokoll(text, false, 0, false, true, Protokollkategorie::Info);
}
void Fehler(const std::string& text) {
    z_MainInit::LogFehler(text, true, true);
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
}

std::string Gross(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Belegt(const std::string& buchstabe) {
    const auto namen = modExtern::Laufwerke().Belegt();
    return std::find(namen.begin(), namen.end(), Gross(buchstabe)) != namen.end();
}

// Waits `sekunden`, showing the rest with `text`, while the run goes on unpaused.
void Wartezeit(int32_t sekunden, const std::function<std::string(long)>& text) {
    const double ende = DateSerial::Now() + sekunden / 86400.0;
    for (;;) {
        const double jetzt = DateSerial::Now();
        if (jetzt >= ende) break;
        modExtern::Warten(250);
        modExtern::AktionAnzeigen(text(std::lround((ende - DateSerial::Now()) * 86400.0)));
        if (Ctx().Vorgangsstatus.load() != 0) break;
    }
}

std::mutex g_mdlMutex;
const profiles::ProfilEinstellungen* g_mdlProfil = nullptr;

// "%MDL:n%": the path that stands for the n-th drive link of the loaded profile. Registered on
// first use (the placeholder layer's table may not exist yet while statics are built).
void MdlRegistrieren() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        z_System::AddPlaceholderResolver("MDL", [](const std::string& token) -> std::optional<std::string> {
            if (token.size() < 5 || token.compare(0, 4, "MDL:") != 0) return std::nullopt;
            const std::string zahl = token.substr(4);
            if (zahl.empty() || zahl.size() > 4 || zahl.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            std::lock_guard lock(g_mdlMutex);
            const auto& p = g_mdlProfil ? *g_mdlProfil : profiles::AktuellesProfil();
            const size_t n = static_cast<size_t>(std::stoi(zahl));
            if (n < 1 || n >= p.Netzlaufwerk.LW.size() || static_cast<int>(n) > p.Netzlaufwerk.LWAnzahl ||
                p.Netzlaufwerk.LW[n].size() != 2)
                return std::nullopt;
            return modExtern::Laufwerke().Pfad(Gross(p.Netzlaufwerk.LW[n]));
        });
    });
}

// A link's folder on a network share ("//server/share/…", "\\\\server\\share\\…", "smb://…").
bool IstNetzordner(const std::string& ordner) {
    return (ordner.size() > 2 && ((ordner[0] == '/' && ordner[1] == '/') || (ordner[0] == '\\' && ordner[1] == '\\'))) ||
           ordner.find("://") != std::string::npos;
}

// The links this process made, by profile and name, with the folder each points at: the end of a
// profile removes only these.
std::mutex g_angelegtMutex;
std::map<std::string, std::string> g_angelegt;
std::string AngelegtSchluessel(const ProfilEinstellungen& p, const std::string& b) {
    return p.AktuellerProfilordner + p.AktuellerProfilname + "|" + b;
}
const bool g_angelegtReset = [] {
    RunContext::OnReset([] {
        std::lock_guard lock(g_angelegtMutex);
        g_angelegt.clear();
    });
    return true;
}();

// A link to a folder on a network share: the share is connected with the link's login, and the
// name points at the local folder it is reached under. `ziel` receives that folder.
std::string NetzlaufwerkAnlegen(const ProfilEinstellungen& p, size_t n, const std::string& b,
                                const std::string& ordner, std::string& ziel) {
    auto& freigabe = modVorgang::AktuelleNetzfreigabe();
    const std::string benutzer =
        n < p.Netzlaufwerk.LWBenutzer.size() ? p.Netzlaufwerk.LWBenutzer[n] : std::string();
    const std::string passwort = n < p.Netzlaufwerk.LWPW.size() ? p.Netzlaufwerk.LWPW[n] : std::string();
    std::string fehler = freigabe.Verbinden(ordner, z_System::ReplaceSystemvariablen(benutzer, true), passwort);
    if (!fehler.empty()) return fehler;
    ziel = freigabe.LokalerOrdner(ordner);
    if (ziel.empty() || !z_Filesystem::xExistFolder_W(ziel))
        fehler = GetAPIErrorText(true, z_API_Helper_Functions::ERROR_PATH_NOT_FOUND);
    else
        fehler = modExtern::Laufwerke().Anlegen(b, ziel);
    if (!fehler.empty()) freigabe.Trennen(ordner);
    return fehler;
}

} // namespace

namespace modExtern {
Laufwerksprofil::Laufwerksprofil(const profiles::ProfilEinstellungen& profil) {
    std::lock_guard lock(g_mdlMutex);
    vorher_ = g_mdlProfil;
    g_mdlProfil = &profil;
}
Laufwerksprofil::~Laufwerksprofil() {
    std::lock_guard lock(g_mdlMutex);
    g_mdlProfil = vorher_;
}
void PlatzhalterRegistrieren() {
    MdlRegistrieren();
}
} // namespace modExtern

namespace modGlobalFunctions {

// ---- Drive links --------------------------------------------------------------------------------

std::string LaufwerkGetFreeLetter() {
    try {
        const auto namen = modExtern::Laufwerke().Belegt();
        for (char c = 'A'; c <= 'Z'; ++c) {
            const std::string b = std::string(1, c) + ":";
            if (std::find(namen.begin(), namen.end(), b) == namen.end()) return b;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("LaufwerkGetFreeLetter", "modGlobalFunctions", e);
    }
    return "";
}

bool LaufwerkSchonVorhanden(const std::string& Buchstabe, const std::string& Ordnerpfad,
                            std::string& fehler) {
    fehler.clear();
    try {
        const std::string b = Gross(Buchstabe);
        if (!Belegt(b)) return false;
        auto& lw = modExtern::Laufwerke();
        if (IstNetzordner(Ordnerpfad)) {
            // A name that already leads to the connected share is kept as it is.
            const std::string lokal = modVorgang::AktuelleNetzfreigabe().LokalerOrdner(Ordnerpfad);
            if (!lokal.empty() && xNoTrailingSlash(lw.Ziel(b)) == xNoTrailingSlash(lokal)) return true;
        }
        // Only a link that points at this very folder is taken away; any other stays.
        if (xNoTrailingSlash(lw.Ziel(b)) != xNoTrailingSlash(Ordnerpfad))
            fehler =
                GetAPIErrorText(true, z_API_Helper_Functions::ERROR_ALREADY_EXISTS) + " (" + lw.Ziel(b) + ")";
        else
            fehler = lw.Entfernen(b);
        if (!fehler.empty()) {
            const std::string text =
                TL(2436, "Das vorhandene Laufwerk '%1' konnte nicht getrennt werden: %2", b, fehler);
            z_MainInit::LogFehler(text, true, true);
            modMain::LogProtokoll(text, false, 0, false, true, Protokollkategorie::Fehler);
            return true;
        }
        Info(TL(580, "Laufwerk '%1' wurde getrennt.", b));
        return false;
    } catch (const std::exception& e) {
        modMain::FehlerReport("LaufwerkSchonVorhanden", "modGlobalFunctions", e, {Buchstabe, Ordnerpfad});
        return true;
    }
}

bool LaufwerkVerbinden(ProfilEinstellungen& p, bool& Weiter, bool Interaktiv, int32_t& Fehlerzahl,
                       Ordnerpaarliste* paare) {
    bool ergebnis = true, verbunden = false;
    MdlRegistrieren();
    try {
        const size_t anzahl =
            std::min<size_t>(static_cast<size_t>(std::max<int16_t>(p.Netzlaufwerk.LWAnzahl, 0)),
                             p.Netzlaufwerk.LW.empty() ? 0 : p.Netzlaufwerk.LW.size() - 1);
        if (p.Netzlaufwerk.LWVerbunden.size() < p.Netzlaufwerk.LW.size())
            p.Netzlaufwerk.LWVerbunden.resize(p.Netzlaufwerk.LW.size(), false);
        for (size_t n = 1; n <= anzahl; ++n) {
            if (p.Netzlaufwerk.LW[n].size() > 2) p.Netzlaufwerk.LW[n] = LaufwerkGetFreeLetter();
            if (n >= p.Netzlaufwerk.LWCheck.size() || !p.Netzlaufwerk.LWCheck[n]) continue;
            const std::string b = Gross(p.Netzlaufwerk.LW[n]);
            const std::string ordner =
                n < p.Netzlaufwerk.LWOrdner.size() ? p.Netzlaufwerk.LWOrdner[n] : std::string();
            std::string freiFehler;
            p.Netzlaufwerk.LWVerbunden[n] = !b.empty() && LaufwerkSchonVorhanden(b, ordner, freiFehler);
            std::string fehler, ziel;
            if (!freiFehler.empty()) {
                // A name that still points elsewhere must not lead the profile to the wrong folder.
                fehler = freiFehler;
            } else if (p.Netzlaufwerk.LWVerbunden[n]) {
                continue;
            } else {
                if (!Interaktiv) {
                    const std::string t = TL(
                        2545, "Extern › Laufwerke: Verbinde Laufwerk '%1' mit dem Ordner '%2'...", b, ordner);
                    Info(t);
                    modExtern::AktionAnzeigen(t);
                }
                if (b.empty() || Belegt(b))
                    fehler = GetAPIErrorText(true, z_API_Helper_Functions::ERROR_ALREADY_EXISTS);
                else if (IstNetzordner(ordner))
                    fehler = NetzlaufwerkAnlegen(p, n, b, ordner, ziel);
                else if (ordner.empty() || !z_Filesystem::xExistFolder_W(ordner))
                    fehler = GetAPIErrorText(true, z_API_Helper_Functions::ERROR_PATH_NOT_FOUND);
                else
                    fehler = modExtern::Laufwerke().Anlegen(b, ziel = ordner);
            }
            if (fehler.empty()) {
                {
                    std::lock_guard lock(g_angelegtMutex);
                    g_angelegt[AngelegtSchluessel(p, b)] = ziel;
                }
                if (!Interaktiv)
                    Info(TL(582, "Extern › Laufwerke: Das Laufwerk '%2' wurde mit dem Ordner '%1' verbunden.",
                            ordner, b));
                verbunden = true;
                continue;
            }
            ++Fehlerzahl;
            ergebnis = false;
            const std::string text = TL(
                581,
                "Extern › Laufwerke: Das Laufwerk '%2' konnte nicht mit dem Ordner '%1' verbunden werden: %3",
                ordner, b, fehler);
            if (Interaktiv) {
                Weiter = false;
                if (auto* host = Ctx().AktuellesVorgangsfenster) host->Ask(Ctx().Apptitle, text, {"OK"}, 0);
                continue;
            }
            Fehler(text);
            if (p.Netzlaufwerk.LWPabbrechen == 1 || !freiFehler.empty()) {
                Weiter = false;
                Info(TL(2911, "Extern › Laufwerke: Das Profil wird abgebrochen."));
                break;
            }
        }
        if (verbunden && p.Netzlaufwerk.LWseconds > 0)
            Wartezeit(p.Netzlaufwerk.LWseconds,
                      [](long rest) { return TL(3793, "Wartezeit: %1 Sekunden", rest); });
        if (paare)
            for (auto& paar : paare->Ordnerpaare) {
                paar.Quelle = z_System::ReplaceSystemvariablen(paar.QuelleGespeichert);
                paar.Ziel = z_System::ReplaceSystemvariablen(paar.ZielGespeichert);
            }
    } catch (const std::exception& e) {
        modMain::FehlerReport("LaufwerkVerbinden", "modGlobalFunctions", e);
    }
    return ergebnis;
}

void LaufwerkEntfernen(ProfilEinstellungen& p, int32_t& Fehlerzahl, bool Interaktiv) {
    try {
        const size_t anzahl =
            std::min<size_t>(static_cast<size_t>(std::max<int16_t>(p.Netzlaufwerk.LWAnzahl, 0)),
                             p.Netzlaufwerk.LW.empty() ? 0 : p.Netzlaufwerk.LW.size() - 1);
        for (size_t n = 1; n <= anzahl; ++n) {
            if (n >= p.Netzlaufwerk.LWCheck.size() || !p.Netzlaufwerk.LWCheck[n]) continue;
            if (n < p.Netzlaufwerk.LWVerbunden.size() && p.Netzlaufwerk.LWVerbunden[n]) continue;
            const std::string b = Gross(p.Netzlaufwerk.LW[n]);
            std::string ziel;
            {
                std::lock_guard lock(g_angelegtMutex);
                const auto it = g_angelegt.find(AngelegtSchluessel(p, b));
                if (it == g_angelegt.end()) continue; // not made by this profile's run
                ziel = it->second;
            }
            if (b.size() != 2 || !Belegt(b)) continue;
            // Only the link this profile made: it must still point where it was made to point.
            const std::string ordner =
                n < p.Netzlaufwerk.LWOrdner.size() ? p.Netzlaufwerk.LWOrdner[n] : std::string();
            std::string fehler;
            if (xNoTrailingSlash(modExtern::Laufwerke().Ziel(b)) != xNoTrailingSlash(ziel))
                fehler = GetAPIErrorText(true, z_API_Helper_Functions::ERROR_ACCESS_DENIED);
            else
                fehler = modExtern::Laufwerke().Entfernen(b);
            // A share connected for the link is disconnected with it.
            if (fehler.empty() && IstNetzordner(ordner)) fehler = modVorgang::AktuelleNetzfreigabe().Trennen(ordner);
            if (fehler.empty()) {
                std::lock_guard lock(g_angelegtMutex);
                g_angelegt.erase(AngelegtSchluessel(p, b));
            }
            if (fehler.empty()) {
                if (!Interaktiv) Info(TL(584, "Extern › Laufwerke: Das Laufwerk '%1' wurde getrennt.", b));
                continue;
            }
            const std::string text =
                TL(583, "Extern › Laufwerke: Das Laufwerk '%1' konnte nicht getrennt werden: %2", b, fehler);
            if (Interaktiv) {
                if (auto* host = Ctx().AktuellesVorgangsfenster) host->Ask(Ctx().Apptitle, text, {"OK"}, 0);
            } else {
                ++Fehlerzahl;
                Fehler(text);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("LaufwerkEntfernen", "modGlobalFunctions", e);
    }
}

// ---- Services -----------------------------------------------------------------------------------

namespace {
bool DienstGilt(const std::string& vorgang, int32_t vorgangTyp) {
    auto plus = [&](size_t i) { return i < vorgang.size() && vorgang[i] == '+'; };
    const int mode = Ctx().StartMode;
    return (plus(0) && vorgangTyp == 0) || (plus(1) && vorgangTyp == 1) || (plus(2) && vorgangTyp == 2) ||
           (plus(3) && mode == SM_Scheduler) || (plus(4) && mode == SM_Kommandozeile);
}
template <typename T> const T& Feld(const std::vector<T>& v, size_t n, const T& vorgabe) {
    return n < v.size() ? v[n] : vorgabe;
}
} // namespace

bool DiensteStartenBeenden(ProfilEinstellungen& p, bool& Weiter, int32_t phase, int32_t vorgangTyp,
                           int32_t& Fehlerzahl) {
    bool ergebnis = true;
    if (phase < 0 || phase > 1) return ergebnis;
    try {
        const std::string praefix =
            TL(3134, "Extern › Dienste › ") + (phase == 0 ? TL(3135, "Profilstart:") : TL(3136, "Profilende:"));
        const size_t ph = static_cast<size_t>(phase);
        const std::string leer;
        const int32_t anzahl = std::max<int32_t>(p.Dienste.DAnzahl[ph], 0);
        for (size_t n = 1; n <= static_cast<size_t>(anzahl); ++n) {
            if (n >= p.Dienste.DCheck[ph].size() || !p.Dienste.DCheck[ph][n]) continue;
            if (!DienstGilt(Feld(p.Dienste.DVorgang[ph], n, leer), vorgangTyp)) continue;
            const uint8_t aktion = Feld<uint8_t>(p.Dienste.DAktion[ph], n, 0);
            if (aktion > 2) continue; // no operation for other values
            const std::string& name = Feld(p.Dienste.D[ph], n, leer);
            std::string anzeigename = Feld(p.Dienste.DAname[ph], n, leer);
            if (anzeigename.empty()) anzeigename = name;
            const std::string& comp = Feld(p.Dienste.DComp[ph], n, leer);
            const std::string computer = comp.empty() ? z_System::xGetComputerName() : comp;
            static const int kAnsage[] = {3771, 3772, 3773};
            static const char* const kAnsageText[] = {
                "%2 Der Dienst '%1' wird auf dem Computer '%3' gestartet...",
                "%2 Der Dienst '%1' wird auf dem Computer '%3' angehalten...",
                "%2 Der Dienst '%1' wird auf dem Computer '%3' gestoppt..."};
            const std::string ansage =
                TL(kAnsage[aktion], kAnsageText[aktion], anzeigename, praefix, computer);
            Info(ansage);
            modExtern::AktionAnzeigen(ansage);
            auto& d = modExtern::Dienste();
            const std::string& user = Feld(p.Dienste.DCuser[ph], n, leer);
            const std::string& pw = Feld(p.Dienste.DCPW[ph], n, leer);
            const std::string r = aktion == 0   ? d.Starten(comp, name, user, pw)
                                  : aktion == 1 ? d.Anhalten(comp, name, user, pw)
                                                : d.Stoppen(comp, name, user, pw);
            if (r.empty()) {
                if (aktion == 0)
                    Info(TL(2539, "%2 Der Dienst '%1' wurde auf dem Computer '%3' gestartet.", anzeigename,
                            praefix, computer));
                else if (aktion == 1)
                    Info(TL(2541, "%2 Der Dienst '%1' wurde auf dem Computer '%3' angehalten.", anzeigename,
                            praefix, computer));
                else
                    Info(TL(2544, "%2 Der Dienst '%1' wurde auf dem Computer '%3' beendet.", anzeigename,
                            praefix, computer));
                continue;
            }
            if (aktion == 0 && r.find("#1056") != std::string::npos) {
                Info(TL(2537, "%2 Der Dienst '%1' auf dem Computer '%3' ist schon gestartet.", anzeigename,
                        praefix, computer));
                continue;
            }
            if (aktion == 2 && r.find("#1062") != std::string::npos) {
                Info(TL(2542, "%2 Der Dienst '%1' auf dem Computer '%3' ist schon gestoppt.", anzeigename,
                        praefix, computer));
                continue;
            }
            ergebnis = false;
            ++Fehlerzahl;
            std::string text;
            if (aktion == 0)
                text = TL(
                    2538,
                    "%3 Beim Starten des Dienstes '%1' auf dem Computer '%4' ist ein Fehler aufgetreten: %2",
                    name, r, praefix, computer);
            else if (aktion == 1)
                text = TL(
                    2540,
                    "%3 Beim Anhalten des Dienstes '%1' auf dem Computer '%4' ist ein Fehler aufgetreten: %2",
                    anzeigename, r, praefix, computer);
            else
                text = TL(
                    2543,
                    "%3 Beim Beenden des Dienstes '%1' auf dem Computer '%4' ist ein Fehler aufgetreten: %2",
                    name, r, praefix, computer);
            Fehler(text);
            // At the start ProfilAbbrechen ends the list; at the end the rest still runs, so that
            // services stopped for the profile are started again.
            if (phase == 0 && p.Dienste.ProfilAbbrechen == 1) {
                Weiter = false;
                break;
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("DiensteStartenBeenden", "modGlobalFunctions", e);
    }
    return ergebnis;
}

// ---- Dial-up --------------------------------------------------------------------------------------

bool DFUE_Verbinden(const ProfilEinstellungen& p, bool& Weiter) {
    try {
        if (p.RAS.Waehlen != 1) return true;
        const std::string t = TL(590, "Extern › DFÜ: Die Verbindung '%1' wird hergestellt...", p.RAS.Eintrag);
        Info(t);
        modExtern::AktionAnzeigen(t);
        std::string fehler;
        if (!modExtern::Dfue().Waehlen(p.RAS.Eintrag, fehler)) {
            modMain::LogProtokoll(
                TL(591,
                   "Extern › DFÜ: Die Verbindung '%1' konnte nicht hergestellt werden. Das Profil "
                   "wird abgebrochen. (Error: %2)",
                   p.RAS.Eintrag, fehler),
                true, 0, false, true, Protokollkategorie::Fehler);
            Weiter = false;
            return false;
        }
        const std::string ok = TL(592, "Extern › DFÜ: Die Verbindung wurde hergestellt.");
        Info(ok);
        modExtern::AktionAnzeigen(ok);
        if (p.RAS.Sekunden > 0)
            Wartezeit(p.RAS.Sekunden,
                      [](long rest) { return TL(535, "DFÜ-Wartezeit: ") + TL(2006, "%1 Sekunden", rest); });
    } catch (const std::exception& e) {
        modMain::FehlerReport("DFÜ_Verbinden", "modGlobalFunctions", e);
    }
    return true;
}

void DFUE_Beenden(const ProfilEinstellungen& p, int32_t& Fehlerzahl) {
    try {
        if (p.RAS.Waehlen != 1) return;
        Info(TL(587, "Extern › DFÜ: Die Verbindung '%1' wird beendet...", p.RAS.Eintrag));
        auto& d = modExtern::Dfue();
        if (d.Auflegen(p.RAS.Eintrag)) {
            Info(TL(589, "Extern › DFÜ: Die Verbindung wurde beendet."));
        } else if (d.Verbunden(p.RAS.Eintrag)) {
            modMain::LogProtokoll(
                TL(588, "Extern › DFÜ: Die Verbindung '%1' konnte nicht getrennt werden!", p.RAS.Eintrag),
                true, 0, false, true, Protokollkategorie::Fehler);
            ++Fehlerzahl;
        } else {
            Info(TL(2548, "Extern › DFÜ: Die Verbindung '%1' ist schon beendet.", p.RAS.Eintrag));
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("DFÜ_Beenden", "modGlobalFunctions", e);
    }
}

} // namespace modGlobalFunctions

namespace modVorgang {

// ---- Safe removal -----------------------------------------------------------------------------------

void AddLaufwerksbuchstabe(std::vector<std::string>& laufwerke, const std::string& pfad) {
    try {
        const std::string lw = modExtern::Auswurf().Laufwerk(pfad);
        if (!lw.empty() && std::find(laufwerke.begin(), laufwerke.end(), lw) == laufwerke.end())
            laufwerke.push_back(lw);
    } catch (const std::exception& e) {
        modMain::FehlerReport("AddLaufwerksbuchstabe", "modVorgang", e, {pfad});
    }
}

void HardwareSicherEntfernen(std::vector<std::string>& laufwerke, const Ordnerpaarliste& paare) {
    try {
        auto& a = modExtern::Auswurf();
        if (laufwerke.empty())
            for (const auto& paar : paare.Ordnerpaare) {
                AddLaufwerksbuchstabe(laufwerke, paar.Quelle);
                AddLaufwerksbuchstabe(laufwerke, paar.Ziel);
            }
        std::vector<std::string> menge;
        for (const auto& lw : laufwerke)
            if (!lw.empty() && std::find(menge.begin(), menge.end(), lw) == menge.end() &&
                a.Laufwerkstyp(lw) == 2)
                menge.push_back(lw);
        for (const auto& lw : menge) {
            std::string fehler;
            if (a.Auswerfen(lw, fehler)) {
                Info(TL(2888, "Laufwerk '%1' wurde sicher entfernt.", lw));
            } else {
                const std::string text =
                    TL(2887, "Das Laufwerk '%1' konnte nicht entfernt werden: %2", lw, fehler);
                z_MainInit::LogFehler(text, true, true);
                modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("HardwareSicherEntfernen", "modVorgang", e);
    }
}

void DisableWOW64Redirection(const ProfilEinstellungen&, bool) {}

// ---- The order of [External] --------------------------------------------------------------------

void ExterneAktionenAusfuehren(ProfilEinstellungen& p, int32_t phase, int32_t vorgangTyp, bool& Weiter,
                               int32_t& Fehlerzahl, Ordnerpaarliste* paare, const Skriptwerte& werte) {
    if (phase < 0 || phase > 1) return;
    const std::string& aktiv = p.Extern.Aktiv[static_cast<size_t>(phase)];
    const std::string& nr = p.Extern.Nr[static_cast<size_t>(phase)];
    const bool start = phase == 0;
    for (size_t k = 0; k < 5; ++k) {
        if (k >= aktiv.size() || aktiv[k] != '1' || k >= nr.size()) continue;
        if (start && !Weiter) break;
        switch (nr[k]) {
        case '1':
            if (start) {
                if (!modGlobalFunctions::DFUE_Verbinden(p, Weiter)) {
                    ++Fehlerzahl;
                    return;
                }
            } else {
                modGlobalFunctions::DFUE_Beenden(p, Fehlerzahl);
            }
            break;
        case '2':
            if (start)
                modGlobalFunctions::LaufwerkVerbinden(p, Weiter, false, Fehlerzahl, paare);
            else
                modGlobalFunctions::LaufwerkEntfernen(p, Fehlerzahl, false);
            break;
        case '3': {
            bool weiter = Weiter;
            if (!ExternePrgStarten(p, start ? p.Prg.AusfuehrenStartText : p.Prg.AusfuehrenEndeText, start,
                                   vorgangTyp, start ? Weiter : weiter, Fehlerzahl))
                ++Fehlerzahl;
            break;
        }
        case '4': {
            bool weiter = Weiter;
            if (!VBskriptStarten(p, start ? p.Script.AusfuehrenStartText : p.Script.AusfuehrenEndeText, start,
                                 vorgangTyp, start ? Weiter : weiter, Fehlerzahl, werte))
                ++Fehlerzahl;
            break;
        }
        case '5': {
            bool weiter = Weiter;
            modGlobalFunctions::DiensteStartenBeenden(p, start ? Weiter : weiter, phase, vorgangTyp,
                                                      Fehlerzahl);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace modVorgang
