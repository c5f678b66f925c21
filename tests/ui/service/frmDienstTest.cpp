// The service action dialog against a fake systemd, driven through its widgets.
#include "FakeSystemd.h"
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

// The service layer manages this computer's services only: the network choice is shown, off,
// and says why; a preset computer opens on this computer's list, and no login data is asked for.
TEST_F(frmDienstTest, NetworkComputerIsOffAndSaysWhy) {
    for (const std::string computer : {"", "server7", "localhost"}) {
        SCOPED_TRACE(computer);
        auto d = Oeffnen("cron.service", computer);
        EXPECT_TRUE(d->optComputer[0]->isChecked());
        EXPECT_FALSE(d->optComputer[1]->isEnabled());
        EXPECT_EQ(d->optComputer[1]->toolTip(), "Dienste werden nur auf diesem Computer verwaltet.");
        QTest::mouseClick(d->optComputer[1], Qt::LeftButton);
        EXPECT_TRUE(d->optComputer[0]->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{d->txtComputer, d->cmdComputer, d->cmdIP, d->txtBenutzer,
                                                          d->txtPW, d->chkPasswortKlartext})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(d->cboDienst->currentText(), "Regular background program processing daemon");
        EXPECT_TRUE(d->cmdOK->isEnabled());
        EXPECT_TRUE(boxen_.empty());
        if (computer.empty()) Screenshot(d.get(), "frmDienst-computer");
    }
}
