#include "reporting/Berichtsstand.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "reporting/ProfilLog.h"
#include "reporting/frmEmailSenden.h"

#include <mutex>

void modReporting::Vorgangsstatistik::ProfilZuruecksetzen() {
    DateienKopiert = DateienErstellt = DateienGeloescht = DateienGesichert = {};
    OrdnerErstellt = OrdnerGeloescht = {};
    Dateikonflikte = DateiStrukturkonflikte = OrdnerStrukturkonflikte = Hardlinks = 0;
    BytesKopiert = {};
    Fehleranzahl = 0;
}

void modReporting::Vorgangsstatistik::SummenZuruecksetzen() {
    SummeKopiert = SummeErstellt = SummeGeloescht = SummeGesichert = 0;
    SummeOrdnerErstellt = SummeOrdnerGeloescht = 0;
    SummeDateikonflikte = SummeDateiStrukturkonflikte = SummeOrdnerStrukturkonflikte = 0;
    SummeHardlinks = SummeFehler = 0;
    SummeBytesQuelle = SummeBytesZiel = 0;
}

namespace modReporting {
namespace {
struct State {
    ReportProfil profil;
    LaufenderTask task;
    Vorgangsstatistik statistik;
    Fortschrittsstand fortschritt;
    bool aenderungen = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

ReportProfil& Profil() {
    return S().profil;
}
LaufenderTask& Task() {
    return S().task;
}
Vorgangsstatistik& Statistik() {
    return S().statistik;
}
Fortschrittsstand& Fortschritt() {
    return S().fortschritt;
}
bool& AenderungenErfolgt() {
    return S().aenderungen;
}

void Install() {
    static std::once_flag once;
    std::call_once(once, [] { RunContext::OnReset([] { S() = State{}; }); });
    modMain::SetProfilLogHook([](Protokollkategorie kind, const std::string& text) {
        modGlobalFunctions::LogProfilTask(static_cast<int32_t>(kind), text);
    });
    // Error reports of the scheduler role go out as mail type 2.
    modMain::SetBugreportMailer([](const std::string& report) {
        frmEmailSenden fenster;
        fenster.m_Mailtyp = 2;
        std::string name = "Bugreport", body = report, to, anhaenge;
        int32_t fehler = 0;
        uint8_t flag = 0;
        fenster.MailSenden(name, fehler, body, to, flag, anhaenge);
    });
}

} // namespace modReporting
