// The task mails: a task's log (or each profile's) by the task's mail rule, and the notice of a
// start missed while another task ran.
#include "scheduler/frmScheduler.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "reporting/Berichtsstand.h"
#include "reporting/frmEmailSenden.h"

namespace {

void Anhaengen(std::string& liste, const std::string& adressen) {
    if (adressen.empty()) return;
    if (!liste.empty()) liste += ",";
    liste += adressen;
}

} // namespace

void frmScheduler::ProtokollPerEmailVersenden(int32_t& Fehler, bool& ComeFromTaskStarten) {
    if (m_RunningTaskNode < 0 || m_RunningTaskNode >= tvwTask.Count()) return;
    const TaskZeile& z = tvwTask.Zeile(m_RunningTaskNode);
    const SchedulerTask& t = z.Task;
    if (t.EmailProProfilVersenden == 1 && ComeFromTaskStarten) return;
    if (t.EmailProProfilVersenden == 0 && !ComeFromTaskStarten) return;
    const ProgramOptions& o = Ctx().Options;
    bool& aenderungen = modReporting::AenderungenErfolgt();
    const bool optionen = t.EmailOptionenNichtBenutzen == 0;

    bool gewuenscht = optionen && (o.EmailVersenden == 1 || o.SendLogIfError == 1);
    std::string adressen;
    if (t.Emailzusatz_benutzen == 1) {
        adressen = t.EmailEmpfaenger;
        bool behalten = true;
        switch (t.EmailVersendenRule) {
        case 1: behalten = Fehler != 0; break;
        case 2: behalten = aenderungen; break;
        case 3: behalten = Fehler != 0 && aenderungen; break;
        case 4: behalten = Fehler != 0 || aenderungen; break;
        default: break;
        }
        if (!behalten) adressen.clear();
        if (!adressen.empty()) gewuenscht = true;
    }
    if (gewuenscht) {
        const bool vollstaendig =
            !o.SMTPserver.empty() && !o.MailSender.empty() &&
            ((t.Emailzusatz_benutzen == 1 && !t.EmailEmpfaenger.empty()) || !o.SendLogIfErrorEmails.empty() ||
             !o.MailEmpfaenger.empty());
        if (!vollstaendig) {
            LogScheduler(TL(1429, "Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"));
        } else {
            std::string name = ComeFromTaskStarten ? z.Text : Ctx().AktuellerProfilname;
            const std::string datei =
                ComeFromTaskStarten ? modReporting::Task().LaufenderTaskLaufprotokoll : SchedulerLogDatei();
            std::string body, anhaenge;
            if (!modMail::LogAlsMailinhalt(datei, body, anhaenge)) {
                modMain::FehlerReport("ProtokollPerEmailVersenden", "frmScheduler",
                                      modMain::ErrInfo{53, "log file not found"}, {datei});
                return;
            }
            if (t.EmailAttachment == 1 && !t.EmailAttachmentFiles.empty())
                anhaenge = anhaenge.empty() ? t.EmailAttachmentFiles : anhaenge + "|" + t.EmailAttachmentFiles;
            std::string an = adressen;
            if (o.EmailVersenden == 1 && optionen) Anhaengen(an, o.MailEmpfaenger);
            if (Fehler != 0 && o.SendLogIfError == 1 && optionen) Anhaengen(an, o.SendLogIfErrorEmails);
            if (!an.empty()) {
                LogScheduler(TL(2703, "Protokoll wird per Email an folgende Adressen versendet: %1", an));
                frmEmailSenden mail;
                mail.m_Mailtyp = 0;
                uint8_t nichtBenutzen = static_cast<uint8_t>(t.EmailOptionenNichtBenutzen);
                mail.MailSenden(name, Fehler, body, an, nichtBenutzen, anhaenge);
            }
        }
    }
    aenderungen = false;
}

void frmScheduler::EmailVersendenWennTaskNichtGestartet(int zeile, const std::string& EmailBody) {
    const ProgramOptions& o = Ctx().Options;
    if (o.SMTPserver.empty() || o.TaskNotStartedEmails.empty() || o.MailSender.empty()) {
        LogScheduler(TL(3220, "Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"));
        return;
    }
    std::string name = tvwTask.Zeile(zeile).Text, body = EmailBody, an = o.TaskNotStartedEmails, anhaenge;
    int32_t fehler = 0;
    uint8_t nichtBenutzen = 0;
    frmEmailSenden mail;
    mail.m_Mailtyp = 0;
    mail.MailSenden(name, fehler, body, an, nichtBenutzen, anhaenge);
}
