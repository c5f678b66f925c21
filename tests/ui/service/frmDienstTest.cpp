// The service action dialog against a fake systemd, driven through its widgets.
#include "FakeSystemd.h"
#include "FernerRechner.h"
#include "TestSupport.h"
#include "WindowTest.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "ui/service/frmDienst.h"
#include "ui/common/Unicode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testsupport;

namespace {

class frmDienstTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        fake_->Laeuft("cron.service", "Regular background program processing daemon");
        fake_->Laeuft("atd.service", "Deferred execution scheduler", "inactive");
        fake_->Laeuft("b-twin.service", "Same Name");
        fake_->Laeuft("a-twin.service", "Same Name");
        z_Service::SetSystemdschicht(fake_);
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            boxen_.push_back(a.Text);
            return Unicode::vbOK;
        });
    }
    void TearDown() override {
        Unicode::SetMsgBoxHandler(nullptr);
        z_Service::SetSystemdschicht(nullptr);
        DataFolderTest::TearDown();
    }
    // Loads the dialog as the opener does, presets it and shows it.
    std::unique_ptr<frmDienst> Oeffnen(const std::string& service, const std::string& computer = "") {
        auto d = std::make_unique<frmDienst>();
        d->setWindowTitle("Dienst hinzufügen");
        d->sService = service;
        d->txtComputer->setText(QString::fromStdString(computer));
        d->cboDienstAktion->addItems({"Starten", "Anhalten", "Beenden"});
        d->cboDienstAktion->setCurrentIndex(0);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static QStringList Zeilen(const frmDienst& d) {
        QStringList l;
        for (int i = 0; i < d.cboDienst->count(); ++i) l << d.cboDienst->itemText(i);
        return l;
    }
    std::shared_ptr<FakeSystemd> fake_ = std::make_shared<FakeSystemd>();
    std::vector<std::string> boxen_;
};

} // namespace

TEST_F(frmDienstTest, ListIsSortedWithThePresetSelectedAndOkReturnsTheChoice) {
    auto d = Oeffnen("cron.service");
    EXPECT_TRUE(d->optComputer[0]->isChecked());
    EXPECT_EQ(Zeilen(*d), (QStringList{"Deferred execution scheduler", "Regular background program processing daemon",
                                       "Same Name", "Same Name"}));
    EXPECT_EQ(d->cboDienst->currentText(), "Regular background program processing daemon");
    EXPECT_FALSE(d->txtComputer->isEnabled());
    EXPECT_FALSE(d->txtBenutzer->isEnabled());
    EXPECT_FALSE(d->cmdComputer->isEnabled());
    EXPECT_EQ(d->Aktion, -1);
    Screenshot(d.get(), "frmDienst");

    // Of two equal display names, OK returns the unit of the line chosen.
    d->cboDienst->setCurrentIndex(3);
    d->cboDienstAktion->setCurrentIndex(2);
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->SPEICHERN);
    EXPECT_EQ(d->sService, "b-twin.service");
    EXPECT_EQ(d->sServiceText, "Same Name");
    EXPECT_EQ(d->Aktion, 2);
    EXPECT_TRUE(boxen_.empty());
}

TEST_F(frmDienstTest, CancelAndEscapeClearTheChoice) {
    auto d = Oeffnen("gone.service");
    // A preset service that no longer exists: the first line.
    EXPECT_EQ(d->cboDienst->currentIndex(), 0);
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->SPEICHERN);
    EXPECT_EQ(d->Aktion, -1);
    EXPECT_EQ(d->sService, "");
    d->show();
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d->SPEICHERN);
    d->show();
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->SPEICHERN);
    EXPECT_EQ(d->sServiceText, "");
    EXPECT_EQ(d->Aktion, -1);
}

// A network computer: its services over SSH (the sshd on 127.0.0.1 with a stand-in systemctl
// on its side), its fields and login data on, back to this computer's list and again; a
// computer name ssh cannot use is a message and leaves nothing to choose.
TEST_F(frmDienstTest, ANetworkComputersServicesComeOverSsh) {
    TempDir tmp;
    FernerRechner fern(tmp.path());
    if (!fern.Aktiv()) GTEST_SKIP() << fern.Grund();
    fern.Einheit("web.service", "active", "Webserver");
    fern.Einheit("mail.service", "inactive", "Mailserver");
    auto d = Oeffnen("web.service", FernerRechner::kName);
    EXPECT_TRUE(d->optComputer[1]->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{d->txtComputer, d->cmdComputer, d->cmdIP, d->txtBenutzer,
                                                      d->txtPW, d->chkPasswortKlartext})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(Zeilen(*d), (QStringList{"Mailserver", "Webserver"}));
    EXPECT_EQ(d->cboDienst->currentText(), "Webserver");
    EXPECT_TRUE(boxen_.empty()) << boxen_.front();
    Screenshot(d.get(), "frmDienst-computer");

    QTest::mouseClick(d->optComputer[0], Qt::LeftButton);
    EXPECT_EQ(Zeilen(*d).size(), 4);
    EXPECT_FALSE(d->txtBenutzer->isEnabled());
    QTest::mouseClick(d->optComputer[1], Qt::LeftButton);
    d->txtBenutzer->setText(QString::fromStdString(fern.benutzer));
    QTest::mouseClick(d->cmdServiceRefresh, Qt::LeftButton);
    EXPECT_EQ(Zeilen(*d), (QStringList{"Mailserver", "Webserver"}));
    d->cboDienst->setCurrentIndex(0);
    d->cboDienstAktion->setCurrentIndex(0);
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d->SPEICHERN);
    EXPECT_EQ(d->sService, "mail.service");
    EXPECT_EQ(d->txtComputer->text().toStdString(), FernerRechner::kName);

    d->show();
    d->txtComputer->setText("-oProxyCommand=x");
    QTest::mouseClick(d->cmdServiceRefresh, Qt::LeftButton);
    ASSERT_EQ(boxen_.size(), 1u);
    EXPECT_EQ(boxen_[0].rfind("Beim Aktualisieren der Dienstliste ist ein Fehler aufgetreten:", 0), 0u) << boxen_[0];
    EXPECT_FALSE(d->cmdOK->isEnabled());
}

// "..." offers the mounted network shares; the computer of the chosen one goes into the field.
TEST_F(frmDienstTest, TheComputerChooserGivesTheComputerOfAShare) {
    auto d = Oeffnen("cron.service");
    // A network computer without a name yet lists nothing and says nothing.
    QTest::mouseClick(d->optComputer[1], Qt::LeftButton);
    EXPECT_TRUE(Zeilen(*d).isEmpty());
    EXPECT_FALSE(d->cmdOK->isEnabled());
    EXPECT_TRUE(boxen_.empty());
    d->txtComputer->setText("server7");
    QString geoeffnet;
    BeimOeffnen(d.get(), [&](QWidget* w) {
        geoeffnet = w->objectName();
        w->close();
        return true;
    });
    QTest::mouseClick(d->cmdComputer, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, "frmFileFolderDialog");
    EXPECT_EQ(d->txtComputer->text(), "server7") << "cancelled: the field stays";
    for (const auto& [pfad, rechner] : std::vector<std::pair<std::string, std::string>>{
             {"//server/share", "server"},
             {"\\\\nas\\daten", "nas"},
             {"smb://box.local/musik/alt", "box.local"},
             {"admin@web1:/srv", "web1"},
             {"", ""}})
        EXPECT_EQ(frmDienst::Rechnername(pfad), rechner) << pfad;
}
