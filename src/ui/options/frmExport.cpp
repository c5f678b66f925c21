#include "ui/options/frmExport.h"

#include "backup/DatensicherungZip.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmlog.h"
#include "platform/z_INI.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_FilesystemBrowse.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/options/Hintergrundarbeit.h"
#include "ui/options/Werkzeugfenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace werkzeugfenster;
using z_Translate::TL;

namespace {

constexpr const char* kSektion = "Datensicherung";

std::string Lesen(const char* key, const std::string& def = "0") {
    return z_INI::ProfileGetItemW(kSektion, key, def, Ctx().IniDatei);
}
void Schreiben(const char* key, const std::string& wert) {
    z_INI::ProfileSaveItemW(kSektion, key, wert, Ctx().IniDatei);
}
const char* Wert(const QCheckBox* c) {
    return c->isChecked() ? "1" : "0";
}

std::string Ersetzt(std::string s, char von, char nach) {
    std::replace(s.begin(), s.end(), von, nach);
    return s;
}

} // namespace

frmExport::frmExport(QWidget* parent) : QDialog(parent) {
    setObjectName("frmExport");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Q(TL(1499, "Datensicherung - Export")));
    m_Adapter = std::make_unique<Vorgangsadapter>(this, static_cast<Vorgangsadapter::Ziel&>(*this));
    m_Arbeit = std::make_unique<Hintergrundarbeit>(*m_Adapter);

    auto* haupt = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    haupt->addWidget(Rahmen(this, "qxFrame1", 0, 608, "Welche Daten möchten Sie exportieren?", g));
    QWidget* f = g->parentWidget();
    chkEinstellungen = Haken(f, "chkEinstellungen", 2808, "Optionen");
    chkLog = Haken(f, "chkLog", 2809, "Protokolle");
    chkProfile = Haken(f, "chkProfile", 2810, "Profile");
    chkLogProfil = Haken(f, "chkLogProfil", 2809, "Protokolle");
    chkTasks = Haken(f, "chkTasks", 2811, "Scheduler Tasks");
    chkLogTask = Haken(f, "chkLogTask", 2809, "Protokolle");
    chkSkripte = Haken(f, "chkSkripte", 2812, "VB-Skripte");
    chkSymbole = Haken(f, "chkSymbole", 2813, "Symbole");
    g->addWidget(chkEinstellungen, 0, 0, 1, 2);
    g->addWidget(chkLog, 1, 0, 1, 2);
    g->addWidget(chkProfile, 2, 0, 1, 2);
    g->addWidget(chkLogProfil, 3, 1);
    g->addWidget(chkTasks, 4, 0, 1, 2);
    g->addWidget(chkLogTask, 5, 1);
    g->addWidget(chkSkripte, 6, 0, 1, 2);
    g->addWidget(chkSymbole, 7, 0, 1, 2);
    g->setColumnMinimumWidth(0, 16);
    g->setColumnStretch(1, 1);

    haupt->addWidget(Rahmen(this, "qxFrame1", 1, 2868, "Sicherungsordner", g));
    f = g->parentWidget();
    txtSicherungsordner = Benannt(new QLineEdit(f), "txtSicherungsordner");
    txtSicherungsordner->setReadOnly(true);
    txtSicherungsordner->setMaxLength(255);
    txtSicherungsordner->setMinimumWidth(320);
    cmdOrdnerNeu = Knopf(f, "cmdOrdnerNeu", 2807, "&Auswählen");
    cmdOrdnerOeffnen = Knopf(f, "cmdOrdnerÖffnen", 2806, "&Öffnen");
    g->addWidget(txtSicherungsordner, 0, 0, 1, 3);
    g->addWidget(cmdOrdnerNeu, 1, 1);
    g->addWidget(cmdOrdnerOeffnen, 1, 2);
    g->setColumnStretch(0, 1);

    haupt->addWidget(Rahmen(this, "qxFrame1", 2, 3206, "Sicherungsdatei", g));
    f = g->parentWidget();
    cboDateiname = Benannt(new QComboBox(f), "cboDateiname");
    cboDateiname->setEditable(true);
    lblDateiname = Benannt(new QLabel(f), "lblDateiname");
    g->addWidget(cboDateiname, 0, 0);
    g->addWidget(lblDateiname, 1, 0);

    auto* knoepfe = new QHBoxLayout;
    cmdOK = Knopf(this, "cmdOK", 2815, "&Exportieren");
    cmdOK->setDefault(true);
    cmdAbbrechen = Knopf(this, "cmdAbbrechen", 2814, "Beenden");
    cmdHilfe = Knopf(this, "cmdHilfe", 2816, "&Hilfe");
    knoepfe->addWidget(cmdHilfe);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbrechen);
    haupt->addLayout(knoepfe);

    Mindestgroessen(this);
    Dialogstil::Anwenden(this, true);
    z_Translate::TranslateFormControls(this);

    auto unterbox = [](QCheckBox* teil, QCheckBox* log) {
        QObject::connect(teil, &QCheckBox::toggled, log, [log](bool an) {
            log->setEnabled(an);
            if (!an) log->setChecked(false);
        });
    };
    unterbox(chkProfile, chkLogProfil);
    unterbox(chkTasks, chkLogTask);
    connect(cmdOK, &QPushButton::clicked, this, &frmExport::cmdOK_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] {
        if (Laeuft())
            m_Abbrechen = true;
        else
            reject();
    });
    connect(cmdHilfe, &QPushButton::clicked, this,
            [] { z_HtmlHelp::ZeigeHelpTopic("k_datenexportieren.htm"); });
    connect(cmdOrdnerNeu, &QPushButton::clicked, this, [this] {
        const std::string gewaehlt =
            z_Filesystem::xBrowseForFolder(S(txtSicherungsordner->text()), "", true, this);
        if (!gewaehlt.empty()) txtSicherungsordner->setText(Q(z_Filesystem::xWithoutBackslash(gewaehlt)));
    });
    connect(cmdOrdnerOeffnen, &QPushButton::clicked, this,
            [this] { z_Filesystem::xExploreFolderW(S(txtSicherungsordner->text())); });
    connect(txtSicherungsordner, &QLineEdit::textChanged, txtSicherungsordner,
            [this](const QString& t) { txtSicherungsordner->setToolTip(t); });
    connect(cboDateiname, &QComboBox::editTextChanged, this, &frmExport::Vorschau);

    try {
        txtSicherungsordner->setText(Q(Lesen("Ordner", "")));
        chkEinstellungen->setChecked(Lesen("Einstellungen") == "1");
        chkLog->setChecked(Lesen("Log") == "1");
        chkProfile->setChecked(Lesen("Profile") == "1");
        chkTasks->setChecked(Lesen("Tasks") == "1");
        chkSkripte->setChecked(Lesen("Skripte") == "1");
        chkSymbole->setChecked(Lesen("Symbole") == "1");
        chkLogProfil->setEnabled(chkProfile->isChecked());
        chkLogTask->setEnabled(chkTasks->isChecked());
        cboDateiname->addItem(Q(DatensicherungZip::kStandardmuster));
        cboDateiname->setEditText(
            Q(Ersetzt(Lesen("Zipname", Ersetzt(DatensicherungZip::kStandardmuster, '"', '|')), '|', '"')));
        Vorschau();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_Load", "frmExport", e);
    }
}

frmExport::~frmExport() {
    m_Abbrechen = true;
    m_Arbeit.reset();
}

bool frmExport::Laeuft() const {
    return m_Arbeit->Laeuft();
}

void frmExport::Vorschau() {
    lblDateiname->setText(Q(VbFormat::FormatDate(DateSerial::Now(), S(cboDateiname->currentText()))));
}

void frmExport::cmdOK_Click() {
    if (Laeuft()) return;
    try {
        auto meldung = [this](const std::string& t) {
            Unicode::MsgBoxW(t, Unicode::vbInformation, {}, this);
        };
        if (!chkEinstellungen->isChecked() && !chkLog->isChecked() && !chkProfile->isChecked() &&
            !chkTasks->isChecked() && !chkSkripte->isChecked() && !chkSymbole->isChecked())
            return meldung(TL(613, "Keine Daten ausgewählt."));
        const std::string ordner = S(txtSicherungsordner->text());
        if (ordner.empty()) return meldung(TL(614, "Kein Sicherungsordner festgelegt."));
        if (!z_Filesystem::xExistFolder_W(ordner))
            return meldung(TL(615, "Der Sicherungsordner konnte nicht gefunden werden."));
        const std::string muster = S(cboDateiname->currentText().trimmed());
        if (muster.empty()) return meldung(TL(3218, "Keine Name für die Sicherungsdatei festgelegt."));

        DatensicherungZip::Auswahl a;
        a.Einstellungen = chkEinstellungen->isChecked();
        a.Log = chkLog->isChecked();
        a.Profile = chkProfile->isChecked();
        a.LogProfil = chkLogProfil->isChecked();
        a.Tasks = chkTasks->isChecked();
        a.LogTask = chkLogTask->isChecked();
        a.Skripte = chkSkripte->isChecked();
        a.Symbole = chkSymbole->isChecked();
        const std::string zip =
            DatensicherungZip::Archivname(ordner, S(cboDateiname->currentText()), DateSerial::Now());
        const DatensicherungZip::Ordner wo = DatensicherungZip::AusKontext();

        m_Tag = windowTitle();
        m_Abbrechen = false;
        setCursor(Qt::WaitCursor);
        for (auto* f : findChildren<qxFrame*>())
            f->SetEnabled(false);
        cmdOK->setEnabled(false);
        cmdAbbrechen->setText(Q(TL(1139, "Abbrechen")));
        auto ergebnis = std::make_shared<std::string>();
        m_Arbeit->Starten(
            [this, a, zip, wo, ergebnis] {
                *ergebnis = DatensicherungZip::Exportieren(
                    a, zip,
                    [this](int prozent) {
                        m_Adapter->SetCaption(S(m_Tag) + " ..." + std::to_string(prozent) + "%");
                        return !m_Abbrechen.load();
                    },
                    wo);
            },
            [this, zip, ergebnis] {
                unsetCursor();
                for (auto* f : findChildren<qxFrame*>())
                    f->SetEnabled(true);
                cmdOK->setEnabled(true);
                cmdAbbrechen->setText(Q(TL(2814, "Beenden")));
                setWindowTitle(m_Tag);
                if (ergebnis->empty())
                    Unicode::MsgBoxW(
                        TL(618, "Die Daten wurden erfolgreich in die Zipdatei '%1' gesichert.", zip),
                        Unicode::vbInformation, {}, this);
                else
                    Unicode::MsgBoxW(*ergebnis, Unicode::vbExclamation, {}, this);
            });
    } catch (const std::exception& e) {
        unsetCursor();
        modMain::FehlerReport("cmdOK_Click", "frmExport", e);
    }
}

void frmExport::ZeigeCaption(const std::string& text) {
    if (Laeuft()) setWindowTitle(Q(text));
}

void frmExport::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        z_HtmlHelp::ZeigeHelpTopic("k_datenexportieren.htm");
        return e->accept();
    }
    QDialog::keyPressEvent(e);
}

void frmExport::Form_QueryUnload() {
    try {
        Schreiben("Ordner", S(txtSicherungsordner->text()));
        Schreiben("Einstellungen", Wert(chkEinstellungen));
        Schreiben("Log", Wert(chkLog));
        Schreiben("Profile", Wert(chkProfile));
        Schreiben("Tasks", Wert(chkTasks));
        Schreiben("Skripte", Wert(chkSkripte));
        Schreiben("Symbole", Wert(chkSymbole));
        Schreiben("Zipname", Ersetzt(S(cboDateiname->currentText()), '"', '|'));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_QueryUnload", "frmExport", e);
    }
}

void frmExport::reject() {
    // While the archive is written, a close asks it to stop; the window closes afterwards.
    if (Laeuft()) {
        m_Abbrechen = true;
        return;
    }
    Form_QueryUnload();
    QDialog::reject();
}

void frmExport::closeEvent(QCloseEvent* e) {
    if (Laeuft()) {
        m_Abbrechen = true;
        return e->ignore();
    }
    QDialog::closeEvent(e);
}
