#include "LaufFixture.h"
#include "SmtpServer.h"
#include "reporting/Berichtsstand.h"

using namespace testsupport;

namespace {

class TaskMailTest : public SchedulerTest {
  protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        ASSERT_TRUE(server_.laeuft());
        ProgramOptions& o = Ctx().Options;
        o.Mail.SMTPserver = "127.0.0.1";
        o.Mail.SMTPserverPort = server_.port();
        o.Mail.Sender = "tolvane@example.org";
        Ctx().AktuellesVorgangsfenster = &host_;
        laufprotokoll_ = Ctx().TaskOrdner + "1.log";
        laufzeilen_ = "16.12.2026 09:00:00 - Zeile eins\n16.12.2026 09:00:01 - Zeile zwei\n";
    }
    // Task 1 with its own addresses and rule, loaded.
    void Laden(const std::map<std::string, std::string>& keys) {
        std::map<std::string, std::string> k{{"Name", "Nacht"}, {"Aktiv", "1"}};
        for (const auto& [a, b] : keys) k[a] = b;
        testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "");
        Task(1, k, {{"Profil0", "a"}});
        s_.Ablage().Init_Taskliste(false);
    }
    // Runs task 1: its copy run writes the run log, leaves changes or not, and ends with `fehler`
    // errors; the task's end mails by the task's rule. Not `amTaskende`: the run's one profile
    // ends with them instead, and `waehrend` runs before.
    void Senden(int32_t fehler, bool aenderungen, bool amTaskende = true, const std::function<void()>& waehrend = {}) {
        Tasklauf(
            s_, 0,
            [&] {
                WriteFile(laufprotokoll_, laufzeilen_);
                if (waehrend) waehrend();
                modReporting::AenderungenErfolgt() = aenderungen;
                if (!amTaskende) modReporting::Task().ProfilEnde(fehler);
            },
            amTaskende ? fehler : 0);
    }
    std::vector<std::string> Mails() const { return server_.Mails(); }
    bool Geloggt(const std::string& teil) const {
        for (const auto& z : fenster_.log)
            if (z.text.find(teil) != std::string::npos) return true;
        return false;
    }
    TempDir dir_;
    SmtpServer server_{dir_ / "maildir"};
    RecordingHost host_;
    std::string laufprotokoll_, laufzeilen_;
    frmScheduler s_{fenster_, uhr_};
};

} // namespace

TEST_F(TaskMailTest, TaskAddressesFollowTheMailRule) {
    struct Fall {
        int regel, fehler;
        bool aenderungen, mail;
    };
    const std::vector<Fall> faelle{
        {0, 0, false, true}, {1, 0, true, false},  {1, 2, false, true}, {2, 0, true, true},  {2, 3, false, false},
        {3, 0, true, false}, {3, 1, true, true},   {4, 0, true, true},  {4, 0, false, false}, {4, 1, false, true},
    };
    size_t erwartet = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "rule " << f.regel << " errors " << f.fehler << " changes " << f.aenderungen);
        Laden({{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "task@example.org"},
                 {"EmailVersendenRule", std::to_string(f.regel)}});
        Senden(f.fehler, f.aenderungen);
        if (f.mail) ++erwartet;
        EXPECT_EQ(Mails().size(), erwartet);
        EXPECT_FALSE(modReporting::AenderungenErfolgt());
    }
    const std::vector<std::string> mails = Mails();
    ASSERT_FALSE(mails.empty());
    EXPECT_NE(mails[0].find("Zeile eins"), std::string::npos);
    EXPECT_NE(mails[0].find("Nacht"), std::string::npos);
}

TEST_F(TaskMailTest, RecipientsAreTaskOptionAndErrorAddressesInThisOrder) {
    ProgramOptions& o = Ctx().Options;
    o.Mail.EmailVersenden = 1;
    o.Mail.Empfaenger = "optionen@example.org";
    o.SchedulerMail.SendLogIfError = 1;
    o.SchedulerMail.SendLogIfErrorEmails = "fehler@example.org";
    Laden({{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "task@example.org"}});
    Senden(1, false);
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_TRUE(Geloggt("Protokoll wird per Email an folgende Adressen versendet: "
                        "task@example.org,optionen@example.org,fehler@example.org"));
    EXPECT_NE(Mails()[0].find("To: task@example.org,optionen@example.org,fehler@example.org"), std::string::npos);

    // A task that does not use the option addresses drops both option lists.
    fenster_.log.clear();
    Laden({{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "task@example.org"}, {"EmailSenden", "1"}});
    Senden(1, false);
    EXPECT_TRUE(Geloggt("versendet: task@example.org"));
    EXPECT_FALSE(Geloggt("optionen@example.org"));
}

TEST_F(TaskMailTest, SettingsCheckAndNothingToSend) {
    ProgramOptions& o = Ctx().Options;
    o.SchedulerMail.SendLogIfError = 1;
    o.SchedulerMail.SendLogIfErrorEmails = "fehler@example.org";
    // Without errors the error addresses get nothing, and nothing is said about recipients.
    Laden({});
    Senden(0, false);
    EXPECT_TRUE(Mails().empty());
    EXPECT_FALSE(Geloggt("versendet"));
    // Incomplete settings: the check text and no mail.
    o.Mail.SMTPserver.clear();
    Senden(2, false);
    EXPECT_TRUE(Geloggt("Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"));
    EXPECT_TRUE(Mails().empty());
}

TEST_F(TaskMailTest, PerProfileMailsReplaceTheTaskMail) {
    Laden({{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "task@example.org"}, {"ProProfilEmailVersenden", "1"}});
    Senden(0, true);
    EXPECT_TRUE(Mails().empty());
    EXPECT_TRUE(modReporting::AenderungenErfolgt());

    // A profile's lines reach the temporary log, which its mail carries.
    Senden(0, false, false, [this] {
        Ctx().AktuellerProfilname = "Daten";
        modReporting::Task().LaufenderTaskLaufprotokoll.clear();
        s_.LogScheduler("Zeile des Profils Daten");
    });
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_NE(Mails()[0].find("Zeile des Profils Daten"), std::string::npos);
    EXPECT_NE(Mails()[0].find("(Daten)"), std::string::npos);
}

TEST_F(TaskMailTest, LargeRunLogIsAttachedWithTheExtraFiles) {
    const std::string extra = Ctx().Datapath + "/extra.txt";
    WriteFile(extra, "Zusatz\n");
    laufzeilen_ = std::string(150001, 'x');
    Laden({{"EmailEmpfängerBenutzen", "1"}, {"EmailEmpfänger", "task@example.org"}, {"EmailAttachment", "1"},
             {"EmailAttachmentFiles", extra}});
    Senden(0, false);
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_NE(Mails()[0].find("filename=\"1.log\""), std::string::npos);
    EXPECT_NE(Mails()[0].find("filename=\"extra.txt\""), std::string::npos);
}

TEST_F(TaskMailTest, MissedStartMail) {
    Laden({});
    Ctx().Options.SchedulerMail.TaskNotStartedEmails = "verpasst@example.org";
    s_.EmailVersendenWennTaskNichtGestartet(0, "Der Task 'Nacht' konnte nicht gestartet werden.");
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_NE(Mails()[0].find("Der Task 'Nacht' konnte nicht gestartet werden."), std::string::npos);
    EXPECT_NE(Mails()[0].find("verpasst@example.org"), std::string::npos);

    Ctx().Options.Mail.SMTPserver.clear();
    s_.EmailVersendenWennTaskNichtGestartet(0, "noch einmal");
    EXPECT_EQ(Mails().size(), 1u);
    EXPECT_TRUE(Geloggt("Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"));
}
