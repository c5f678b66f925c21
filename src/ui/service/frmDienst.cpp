#include "ui/service/frmDienst.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "platform/SortCollection.h"
#include "platform/Programmlog.h"
#include "platform/z_Internet.h"
#include "platform/z_Translate.h"
#include "systemd/z_Service.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_Controls.h"
#include "ui/common/z_HtmlHelp.h"

#include <algorithm>
#include <thread>

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class W> W* Setzen(W* w, const QString& name, int x, int y, int breite = 0, int hoehe = 0,
                              const std::string& tag = "") {
    w->setObjectName(name);
    if (!tag.empty()) w->setProperty("tlTag", Q(tag));
    const QSize s = w->sizeHint();
    w->setGeometry(Twips::ZuPixelX(x, w), Twips::ZuPixelY(y, w), breite ? Twips::ZuPixelX(breite, w) : s.width(),
                   hoehe ? Twips::ZuPixelY(hoehe, w) : s.height());
    return w;
}

qxFrame* Rahmen(QWidget* parent, int index, int nummer, const char* text, double punkte) {
    auto* f = z_Controls::Indexiert(new qxFrame(parent), "Frame", index);
    f->SetCaption(Q(TL(nummer, text)));
    f->setProperty("tlTag", QString("%1T-").arg(nummer));
    Dialogstil::Rahmen(f, Dialogstil::Ueberschrift(true, punkte / 8.25));
    f->SetDisableAllControls(true);
    return f;
}

QLabel* Beschriftung(QWidget* parent, int index, int nummer, const char* text, int x, int y) {
    auto* l = z_Controls::Indexiert(new QLabel(Q(TL(nummer, text)), parent), "lblLabels", index);
    l->setProperty("tlTag", QString("%1T-").arg(nummer));
    l->adjustSize();
    l->move(Twips::ZuPixelX(x, l), Twips::ZuPixelY(y, l));
    return l;
}

// The width a frame's caption needs in its font.
int Beschriftungsbreite(const qxFrame* f) {
    const auto& p = f->Painting();
    return std::max<int>(p.LeftMargin, int(p.CaptionRect.Left)) + p.CheckBoxSize +
           QFontMetrics(f->Font()).horizontalAdvance(f->Caption()) + p.Spacing;
}

} // namespace

template <class F> void frmDienst::Ereignis(const char* name, F f) {
    modMain::Gemeldet(name, "frmDienst", f);
}

frmDienst::frmDienst(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDienst");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The opener gives the title.
    Dialogstil::Anwenden(this);
    Aufbauen();
    Ereignis("Form_Load", [this] { Form_Load(); });
}

void frmDienst::Aufbauen() {
    setFixedSize(Twips::ZuPixelX(7065, this), Twips::ZuPixelY(8340, this));

    Frame[2] = Setzen(Rahmen(this, 2, 3279, "Dienst", 9.75), "Frame(2)", 150, 165, 6765, 4020);
    Beschriftung(Frame[2], 0, 2744, "Dienstname", 165, 330);
    cboDienst = Setzen(new QComboBox(Frame[2]), "cboDienst", 165, 600, 6435);
    cmdServiceRefresh = Setzen(new QPushButton(Q(TL(3280, "Aktualisieren")), Frame[2]), "cmdServiceRefresh", 5310,
                               960, 1305, 360, "3280T3281");
    cmdServiceRefresh->setToolTip(Q(TL(3281, "Liste aktualisieren")));
    Beschriftung(Frame[2], 1, 2743, "Aktion", 165, 1050);
    cboDienstAktion = Setzen(new QComboBox(Frame[2]), "cboDienstAktion", 165, 1320, 1995);

    Frame[0] = Setzen(Rahmen(Frame[2], 0, 2858, "Bei welchem Vorgang soll die Aktion durchgeführt werden?", 9),
                      "Frame(0)", 165, 1755, 6375, 2100);
    static const struct {
        int nummer;
        const char* text;
        int top;
    } kVorgang[] = {{2738, "Kopiervorgang", 315},
                    {2741, "Kopiervorschau", 660},
                    {2742, "Kopiervorschau abarbeiten", 1005},
                    {2739, "Tolvane Scheduler", 1365},
                    {2740, "Kommandozeile", 1725}};
    for (int i = 0; i < 5; ++i) {
        chkVorgang[i] = new QCheckBox(Q(TL(kVorgang[i].nummer, kVorgang[i].text)), Frame[0]);
        Setzen(chkVorgang[i], QString("chkVorgang(%1)").arg(i), 135, kVorgang[i].top, 0, 0,
               std::to_string(kVorgang[i].nummer) + "T-");
        chkVorgang[i]->setProperty("Index", i);
        chkVorgang[i]->setChecked(true);
    }

    Frame[1] = Setzen(Rahmen(this, 1, 3270, "Computer", 9.75), "Frame(1)", 150, 4290, 6765, 3480);
    optComputer[0] = Setzen(new QRadioButton(Q(TL(3272, "Lokaler Computer")), Frame[1]), "optComputer(0)", 165, 360,
                            0, 0, "3272T-");
    optComputer[1] = Setzen(new QRadioButton(Q(TL(3271, "Netzwerk-Computer:")), Frame[1]), "optComputer(1)", 165,
                            720, 0, 0, "3271T-");
    for (int i = 0; i < 2; ++i) {
        optComputer[i]->setProperty("Index", i);
        connect(optComputer[i], &QRadioButton::clicked, this,
                [this] { Ereignis("optComputer_Click", [this] { optComputer_Click(); }); });
    }
    txtComputer = Setzen(new QLineEdit(Frame[1]), "txtComputer", 405, 990, 4530);
    cmdComputer = Setzen(new QPushButton("...", Frame[1]), "cmdComputer", 4965, 975, 330, 315, "-T3274");
    cmdComputer->setToolTip(Q(TL(3274, "Computer auswählen")));
    cmdIP = Setzen(new QPushButton("IP", Frame[1]), "cmdIP", 5310, 975, 330, 315, "-T3273");
    cmdIP->setToolTip(Q(TL(3273, "Computername <-> IP-Adresse")));

    Frame[3] = Setzen(Rahmen(Frame[1], 3, 3275, "Logindaten", 9), "Frame(3)", 405, 1335, 4545, 2025);
    Beschriftung(Frame[3], 4, 3278, "Benutzer", 150, 315);
    txtBenutzer = Setzen(new QLineEdit(Frame[3]), "txtBenutzer", 150, 585, 4170);
    Beschriftung(Frame[3], 3, 3277, "Passwort", 150, 990);
    txtPW = Setzen(new QLineEdit(Frame[3]), "txtPW", 150, 1260, 4170);
    txtPW->setEchoMode(QLineEdit::Password);
    chkPasswortKlartext = Setzen(new QCheckBox(Q(TL(3276, "Passwort im Klartext anzeigen")), Frame[3]),
                                 "chkPasswortKlartext", 180, 1620, 0, 0, "3276T-");

    cmdOK = Setzen(new QPushButton(Q(TL(2817, "OK")), this), "cmdOK", 4155, 7860, 1290, 360, "2817T-");
    cmdCancel = Setzen(new QPushButton(Q(TL(2818, "Abbrechen")), this), "cmdCancel", 5550, 7860, 1290, 360, "2818T-");
    for (QPushButton* b : {cmdServiceRefresh, cmdComputer, cmdIP, cmdOK, cmdCancel}) b->setAutoDefault(false);

    // Where the desktop's font makes a caption wider than its frame, the dialog grows by the
    // difference: the frames and the service list wider, the buttons on the right moved along.
    int mehr = 0;
    for (const qxFrame* f : {Frame[0], Frame[1], Frame[2]}) mehr = std::max(mehr, Beschriftungsbreite(f) - f->width());
    if (mehr > 0) {
        setFixedSize(width() + mehr, height());
        for (QWidget* w : {static_cast<QWidget*>(Frame[0]), static_cast<QWidget*>(Frame[1]),
                           static_cast<QWidget*>(Frame[2]), static_cast<QWidget*>(cboDienst)})
            w->resize(w->width() + mehr, w->height());
        for (QWidget* w : {cmdServiceRefresh, cmdOK, cmdCancel}) w->move(w->x() + mehr, w->y());
    }
    Frame[3]->resize(std::max(Frame[3]->width(), Beschriftungsbreite(Frame[3])), Frame[3]->height());

    connect(cmdServiceRefresh, &QPushButton::clicked, this, [this] { Ereignis("GetAllServices", [this] { GetAllServices(); }); });
    connect(cmdIP, &QPushButton::clicked, this, [this] { Ereignis("cmdIP_Click", [this] { cmdIP_Click(); }); });
    connect(cmdComputer, &QPushButton::clicked, this,
            [this] { Ereignis("cmdComputer_Click", [this] { cmdComputer_Click(); }); });
    connect(chkPasswortKlartext, &QCheckBox::toggled, this,
            [this] { Ereignis("chkPasswortKlartext_Click", [this] { chkPasswortKlartext_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Ereignis("cmdOK_Click", [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Ereignis("cmdCancel_Click", [this] { cmdCancel_Click(); }); });
}

void frmDienst::Form_Load() {
    m_Aktiviert = false;
    sService.clear();
    sServiceText.clear();
    Aktion = -1;
    z_Translate::TranslateFormControls(this);
    if (Ctx().Options.Passwortschutz.SPWD == 1) {
        chkPasswortKlartext->setChecked(false);
        chkPasswortKlartext->setEnabled(false);
    }
    cmdComputer->setEnabled(false);
    txtComputer->setEnabled(false);
    cmdIP->setEnabled(false);
    Frame[3]->SetEnabled(false);
    SPEICHERN = false;
}

void frmDienst::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Ereignis("Form_Activate", [this] { Form_Activate(); });
}

void frmDienst::Form_Activate() {
    if (!m_Aktiviert) {
        m_Aktiviert = true;
        QApplication::processEvents();
        // A computer the opener preset: the services of that computer.
        optComputer[txtComputer->text().isEmpty() ? 0 : 1]->setChecked(true);
        optComputer_Click();
    }
    unsetCursor();
}

void frmDienst::optComputer_Click() {
    const bool netz = optComputer[1]->isChecked();
    txtComputer->setEnabled(netz);
    cmdComputer->setEnabled(netz);
    cmdIP->setEnabled(netz);
    Frame[3]->SetEnabled(netz);
    if (Ctx().Options.Passwortschutz.SPWD == 1) chkPasswortKlartext->setEnabled(false);
    GetAllServices();
}

void frmDienst::GetAllServices() {
    setCursor(Qt::WaitCursor);
    QApplication::processEvents();
    m_Dienste.clear();
    cboDienst->clear();
    cboDienst->addItem(Q(TL(3282, "Die Dienstliste wird aktualisiert...")));
    cboDienst->setCurrentIndex(0);
    QApplication::processEvents();

    std::string fehler;
    const bool netz = !optComputer[0]->isChecked();
    if (!netz || !txtComputer->text().isEmpty()) {
        const std::string computer = netz ? txtComputer->text().toStdString() : "";
        const std::string benutzer = netz ? txtBenutzer->text().toStdString() : "";
        const std::string passwort = netz ? txtPW->text().toStdString() : "";
        // Another computer answers over the network: the list is read beside the window, which
        // keeps painting and takes no input meanwhile.
        QEventLoop warten;
        std::thread leser([&] {
            fehler = z_Service::GetServiceList(m_Dienste, 2, false, 0, computer, benutzer, passwort);
            QMetaObject::invokeMethod(&warten, "quit", Qt::QueuedConnection);
        });
        warten.exec(QEventLoop::ExcludeUserInputEvents);
        leser.join();
    }
    if (!fehler.empty())
        Unicode::MsgBoxW(TL(3283, "Beim Aktualisieren der Dienstliste ist ein Fehler aufgetreten:%!%!%1", fehler),
                         Unicode::vbOKOnly, "", this);
    cboDienst->clear();
    if (m_Dienste.empty()) {
        cmdOK->setEnabled(false);
    } else {
        modGlobalFunctions::SortCollection(m_Dienste);
        int auswahl = -1;
        for (size_t i = 0; i < m_Dienste.size(); ++i) {
            const std::string& e = m_Dienste[i];
            const size_t nul = e.find('\0');
            cboDienst->addItem(Q(e.substr(0, nul)));
            if (nul != std::string::npos && e.substr(nul + 1) == sService) auswahl = static_cast<int>(i);
        }
        cboDienst->setCurrentIndex(auswahl < 0 ? 0 : auswahl);
        cmdOK->setEnabled(true);
    }
    unsetCursor();
}

void frmDienst::cmdOK_Click() {
    const int i = cboDienst->currentIndex();
    if (i >= 0 && i < static_cast<int>(m_Dienste.size())) {
        SPEICHERN = true;
        sServiceText = cboDienst->currentText().toStdString();
        const std::string& e = m_Dienste[static_cast<size_t>(i)];
        const size_t nul = e.find('\0');
        sService = nul == std::string::npos ? e : e.substr(nul + 1);
        Aktion = cboDienstAktion->currentIndex();
    }
    done(QDialog::Accepted);
}

void frmDienst::cmdCancel_Click() {
    SPEICHERN = false;
    sService.clear();
    sServiceText.clear();
    Aktion = -1;
    done(QDialog::Rejected);
}

void frmDienst::reject() { Ereignis("cmdCancel_Click", [this] { cmdCancel_Click(); }); }

void frmDienst::cmdComputer_Click() {
    frmFileFolderDialog wahl(this);
    wahl.m_Checkboxes = false;
    wahl.m_ShowFiles = false;
    wahl.m_CreateFoldersAllowed = false;
    wahl.m_TextBox = false;
    wahl.m_ShowUseLocalizedNames = false;
    wahl.m_SpecialFolder = 18; // the network: the mounted shares
    wahl.Init_Fensterposition(Ctx().IniDatei);
    wahl.exec();
    if (wahl.m_Items.Count() > 0) {
        const std::string rechner = Rechnername(wahl.SelectedPath());
        if (!rechner.empty()) txtComputer->setText(Q(rechner));
    }
    if (!txtBenutzer->text().isEmpty() && !txtPW->text().isEmpty()) GetAllServices();
}

std::string frmDienst::Rechnername(std::string pfad) {
    // "smb://server/share", "//server/share", "\\\\server\\share", "user@server:/folder".
    if (const size_t schema = pfad.find("://"); schema != std::string::npos) pfad.erase(0, schema + 3);
    while (pfad.size() >= 2 && (pfad.compare(0, 2, "//") == 0 || pfad.compare(0, 2, "\\\\") == 0)) pfad.erase(0, 2);
    pfad = pfad.substr(0, pfad.find_first_of("/\\:"));
    if (const size_t at = pfad.rfind('@'); at != std::string::npos) pfad.erase(0, at + 1);
    return pfad;
}

void frmDienst::cmdIP_Click() {
    setCursor(Qt::WaitCursor);
    const std::string feld = txtComputer->text().toStdString();
    const std::string neu = z_Internet::IsIPAdress(feld) ? z_Internet::GetHostNameFromIP(feld)
                                                          : z_Internet::GetIPfromHostname(feld);
    if (!neu.empty()) txtComputer->setText(Q(neu));
    unsetCursor();
}

void frmDienst::chkPasswortKlartext_Click() {
    if (Ctx().Options.Passwortschutz.SPWD == 1) return;
    txtPW->setEchoMode(chkPasswortKlartext->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void frmDienst::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Ereignis("Form_KeyDown", [] { z_HtmlHelp::ZeigeHelpTopic("i_dienst_beenden.htm"); });
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
