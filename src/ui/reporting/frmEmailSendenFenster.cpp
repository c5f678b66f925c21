#include "ui/reporting/frmEmailSendenFenster.h"

#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "reporting/frmEmailSenden.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/z_HtmlHelp.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using z_Translate::TL;

frmEmailSendenFenster::frmEmailSendenFenster(QWidget* parent)
    : QDialog(parent), m_Sender(std::make_unique<frmEmailSenden>()) {
    setObjectName(QStringLiteral("frmEmailSenden"));
    z_HtmlHelp::F1Hilfe(this, [] { return std::string("l_email.htm"); });
    Dialogstil::Anwenden(this);
    setWindowFlags((windowFlags() | Qt::Tool) & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    m_Sender->m_Mailtyp = 1;
    setWindowTitle(QString::fromStdString(m_Sender->Fenstertitel()));
    resize(Twips::ZuPixelX(9270, this), Twips::ZuPixelY(3615, this));

    rtfLog = new QPlainTextEdit(this);
    rtfLog->setObjectName(QStringLiteral("rtfLog"));
    rtfLog->setReadOnly(true);
    rtfLog->setFrameShape(QFrame::NoFrame);
    rtfLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtfLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rtfLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Dialogstil::Textflaeche(rtfLog);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(rtfLog);

    // The worker hands each change over; a change that arrives after the window let go of its
    // sender is dropped.
    m_Sender->m_Zustellen = [this](std::function<void()> f) {
        QMetaObject::invokeMethod(
            this,
            [this, f = std::move(f)] {
                if (!m_Sender) return;
                f();
                Anzeigen();
            },
            Qt::QueuedConnection);
    };
    z_Translate::TranslateFormControls(this);
}

frmEmailSendenFenster::~frmEmailSendenFenster() { Form_QueryUnload(); }

bool frmEmailSendenFenster::Sendet() const { return m_Worker && !m_Worker->isFinished(); }

void frmEmailSendenFenster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!m_Gestartet) QTimer::singleShot(0, this, &frmEmailSendenFenster::Form_Activate);
}

void frmEmailSendenFenster::Form_Activate() {
    if (m_Gestartet || !m_Sender) return;
    m_Gestartet = true;
    std::string anhaenge;
    if (Unicode::MsgBoxW(TL(3794, "Sollen Dateianhänge mit der Testemail versendet werden?"),
                         Unicode::vbQuestion | Unicode::vbYesNo, {}, this) == Unicode::vbYes)
        anhaenge = AnhaengeWaehlen();
    if (!isVisible() || !m_Sender) return; // closed while the question or the chooser was open

    setCursor(Qt::WaitCursor);
    frmEmailSenden* sender = m_Sender.get();
    m_Worker = QThread::create([sender, anhaenge]() mutable {
        std::string taskname = "Test", body, an;
        int32_t fehler = 0;
        uint8_t ohneOptionen = 0;
        sender->MailSenden(taskname, fehler, body, an, ohneOptionen, anhaenge);
    });
    connect(m_Worker, &QThread::finished, this, [this] { unsetCursor(); });
    m_Worker->start();
}

std::string frmEmailSendenFenster::AnhaengeWaehlen() {
    frmFileFolderDialog dlg(this);
    dlg.m_Checkboxes = true;
    dlg.m_ShowFiles = true;
    dlg.m_CreateFoldersAllowed = false;
    dlg.m_Ordnervorgabe = Ctx().SystemDrive.empty() ? std::string("/") : Ctx().SystemDrive;
    dlg.m_IniDatei = Ctx().IniDatei;
    dlg.Init_Fensterposition(Ctx().IniDatei);
    dlg.exec();
    std::string liste;
    for (long i = 1; i <= dlg.m_Items.Count(); ++i) liste += (i > 1 ? "|" : "") + dlg.m_Items.Item(i);
    return liste;
}

void frmEmailSendenFenster::Anzeigen() {
    const std::string& log = m_Sender->rtfLog();
    if (log.size() > m_Gezeigt) {
        QTextCursor c = rtfLog->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QString::fromStdString(log.substr(m_Gezeigt)).remove(QLatin1Char('\r')));
        rtfLog->setTextCursor(c);
        m_Gezeigt = log.size();
    }
    const QString titel = QString::fromStdString(m_Sender->Fenstertitel());
    if (windowTitle() != titel) setWindowTitle(titel);
}

void frmEmailSendenFenster::Form_QueryUnload() {
    if (m_Worker) {
        m_Sender->Stop();
        m_Worker->wait();
        delete m_Worker;
        m_Worker = nullptr;
    }
    m_Sender.reset(); // removes the protocol log of the send
}

void frmEmailSendenFenster::reject() {
    Form_QueryUnload();
    QDialog::reject();
}

void frmEmailSendenFenster::closeEvent(QCloseEvent* e) {
    Form_QueryUnload();
    QDialog::closeEvent(e);
}
