#include "ui/options/frmImport.h"

#include "backup/DatensicherungZip.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_INI.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/options/Hintergrundarbeit.h"
#include "ui/options/Werkzeugfenster.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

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

} // namespace

frmImport::frmImport(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImport");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Q(TL(2553, "Datensicherung - Import")));
    m_Adapter = std::make_unique<Vorgangsadapter>(this, static_cast<Vorgangsadapter::Ziel&>(*this));
    m_Arbeit = std::make_unique<Hintergrundarbeit>(*m_Adapter);

    auto* haupt = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    haupt->addWidget(Rahmen(this, "qxFrame1", 0, 2830, "Welche Daten möchten Sie importieren?", g));
    QWidget* f = g->parentWidget();
    chkEinstellungen = Haken(f, "chkEinstellungen", 611, "Optionen");
    chkLog = Haken(f, "chkLog", 610, "Protokolle");
    chkProfile = Haken(f, "chkProfile", 609, "Profile");
    chkLogProfile = Haken(f, "chkLogProfile", 610, "Protokolle");
    chkTasks = Haken(f, "chkTasks", 2092, "Scheduler Tasks");
    chkLogTasks = Haken(f, "chkLogTasks", 610, "Protokolle");
    chkSkripte = Haken(f, "chkSkripte", 2407, "VB-Skripte");
    chkSymbole = Haken(f, "chkSymbole", 2406, "Symbole");
    g->addWidget(chkEinstellungen, 0, 0, 1, 2);
    g->addWidget(chkLog, 1, 0, 1, 2);
    g->addWidget(chkProfile, 2, 0, 1, 2);
    g->addWidget(chkLogProfile, 3, 1);
    g->addWidget(chkTasks, 4, 0, 1, 2);
    g->addWidget(chkLogTasks, 5, 1);
    g->addWidget(chkSkripte, 6, 0, 1, 2);
    g->addWidget(chkSymbole, 7, 0, 1, 2);
    g->setColumnMinimumWidth(0, 16);
    g->setColumnStretch(1, 1);

    haupt->addWidget(Rahmen(this, "qxFrame1", 1, 605, "Sicherungsdatei", g));
    f = g->parentWidget();
    txtSicherungsordner = Benannt(new QLineEdit(f), "txtSicherungsordner");
    txtSicherungsordner->setReadOnly(true);
    txtSicherungsordner->setMaxLength(255);
    txtSicherungsordner->setMinimumWidth(320);
    cmdOrdnerNeu = Knopf(f, "cmdOrdnerNeu", 2409, "&Auswählen");
    cmdOrdnerOeffnen = Knopf(f, "cmdOrdnerÖffnen", 2408, "&Öffnen");
    g->addWidget(txtSicherungsordner, 0, 0, 1, 3);
    g->addWidget(cmdOrdnerNeu, 1, 1);
    g->addWidget(cmdOrdnerOeffnen, 1, 2);
    g->setColumnStretch(0, 1);

    auto* knoepfe = new QHBoxLayout;
    cmdOK = Knopf(this, "cmdOK", 604, "&Importieren");
    cmdAbbrechen = Knopf(this, "cmdAbbrechen", 603, "Beenden");
    cmdHilfe = Knopf(this, "cmdHilfe", 1703, "&Hilfe");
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
    unterbox(chkProfile, chkLogProfile);
    unterbox(chkTasks, chkLogTasks);
    connect(cmdOK, &QPushButton::clicked, this, &frmImport::cmdOK_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] {
        if (Laeuft())
            m_Abbrechen = true;
        else
            reject();
    });
    connect(cmdHilfe, &QPushButton::clicked, this,
            [] { z_HtmlHelp::ZeigeHelpTopic("k_datenexportieren.htm"); });
    connect(cmdOrdnerNeu, &QPushButton::clicked, this, &frmImport::cmdOrdnerNeu_Click);
    connect(cmdOrdnerOeffnen, &QPushButton::clicked, this,
            [this] { z_Filesystem::xExploreFolder(z_Filesystem::xGetPath(S(txtSicherungsordner->text()))); });
    connect(txtSicherungsordner, &QLineEdit::textChanged, txtSicherungsordner,
            [this](const QString& t) { txtSicherungsordner->setToolTip(t); });

    try {
        txtSicherungsordner->setText(Q(Lesen("ImportOrdner", "")));
        chkEinstellungen->setChecked(Lesen("ImportEinstellungen") == "1");
        chkLog->setChecked(Lesen("ImportLog") == "1");
        chkProfile->setChecked(Lesen("ImportProfile") == "1");
        chkTasks->setChecked(Lesen("ImportTasks") == "1");
        chkSkripte->setChecked(Lesen("ImportSkripte") == "1");
        chkSymbole->setChecked(Lesen("ImportSymbole") == "1");
        chkLogProfile->setEnabled(chkProfile->isChecked());
        chkLogTasks->setEnabled(chkTasks->isChecked());
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_Load", "frmImport", e);
    }
}

frmImport::~frmImport() {
    m_Abbrechen = true;
    m_Arbeit.reset();
}

bool frmImport::Laeuft() const {
    return m_Arbeit->Laeuft();
}

void frmImport::cmdOrdnerNeu_Click() {
    try {
        const std::string pfad = S(txtSicherungsordner->text());
        frmFileFolderDialog dlg(this);
        dlg.m_Checkboxes = false;
        dlg.m_ShowFiles = true;
        dlg.m_CreateFoldersAllowed = false;
        dlg.m_Ordnervorgabe = pfad.empty()
                                  ? (Ctx().SystemDrive.empty() ? std::string("/") : Ctx().SystemDrive)
                                  : z_Filesystem::xGetPath(pfad);
        dlg.m_DateifilterText = "zip";
        dlg.m_DateifilterAktiv = true;
        dlg.m_IniDatei = Ctx().IniDatei;
        dlg.Init_Fensterposition(Ctx().IniDatei);
        dlg.exec();
        for (long i = 1; i <= dlg.m_Items.Count(); ++i)
            txtSicherungsordner->setText(Q(dlg.m_Items.Item(i)));
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdOrdnerNeu_Click", "frmImport", e);
    }
}

void frmImport::cmdOK_Click() {
    if (Laeuft()) return;
    try {
        DatensicherungZip::Auswahl a;
        a.Einstellungen = chkEinstellungen->isChecked();
        a.Log = chkLog->isChecked();
        a.Profile = chkProfile->isChecked();
        a.LogProfil = chkLogProfile->isChecked();
        a.Tasks = chkTasks->isChecked();
        a.LogTask = chkLogTasks->isChecked();
        a.Skripte = chkSkripte->isChecked();
        a.Symbole = chkSymbole->isChecked();
        const std::string zip = S(txtSicherungsordner->text());
        // Nothing chosen: said, rather than nothing happening.
        if (!a.Einstellungen && !a.Log && !a.Profile && !a.Tasks && !a.Skripte && !a.Symbole) {
            Unicode::MsgBoxW(TL(613, "Keine Daten ausgewählt."), Unicode::vbInformation, {}, this);
            return;
        }
        if (zip.empty()) return;
        if (!z_Filesystem::xExistFile_W(zip)) {
            Unicode::MsgBoxW(TL(2554, "Die Sicherungsdatei '%1' konnte nicht gefunden werden.", zip),
                             Unicode::vbInformation, {}, this);
            return;
        }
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
                *ergebnis = DatensicherungZip::Importieren(
                    a, zip,
                    [this](int prozent) {
                        m_Adapter->SetCaption(S(m_Tag) + " ..." + std::to_string(prozent) + "%");
                        return !m_Abbrechen.load();
                    },
                    wo);
            },
            [this, ergebnis] {
                unsetCursor();
                for (auto* f : findChildren<qxFrame*>())
                    f->SetEnabled(true);
                cmdOK->setEnabled(true);
                cmdAbbrechen->setText(Q(TL(603, "Beenden")));
                setWindowTitle(m_Tag);
                if (ergebnis->empty()) {
                    if (Unicode::MsgBoxW(TL(2555, "Tolvane jetzt neu starten?"),
                                         Unicode::vbInformation | Unicode::vbOKCancel, {},
                                         this) == Unicode::vbOK) {
                        m_NeuStarten = true;
                        reject();
                    }
                } else if (ergebnis->find("509 - ") != std::string::npos) {
                    Unicode::MsgBoxW(
                        TL(3137,
                           "Die ausgewählten Daten konnten in der Sicherungsdatei nicht gefunden werden!"),
                        Unicode::vbInformation, {}, this);
                } else {
                    Unicode::MsgBoxW(*ergebnis, Unicode::vbExclamation, {}, this);
                }
            });
    } catch (const std::exception& e) {
        unsetCursor();
        modMain::FehlerReport("cmdOK_Click", "frmImport", e);
    }
}

void frmImport::ZeigeCaption(const std::string& text) {
    if (Laeuft()) setWindowTitle(Q(text));
}

void frmImport::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        z_HtmlHelp::ZeigeHelpTopic("k_datenexportieren.htm");
        return e->accept();
    }
    // Enter and Escape mean nothing to the whole window.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
        return e->accept();
    QDialog::keyPressEvent(e);
}

void frmImport::Form_QueryUnload() {
    try {
        Schreiben("ImportOrdner", S(txtSicherungsordner->text()));
        Schreiben("ImportEinstellungen", Wert(chkEinstellungen));
        Schreiben("ImportLog", Wert(chkLog));
        Schreiben("ImportProfile", Wert(chkProfile));
        Schreiben("ImportTasks", Wert(chkTasks));
        Schreiben("ImportSkripte", Wert(chkSkripte));
        Schreiben("ImportSymbole", Wert(chkSymbole));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_QueryUnload", "frmImport", e);
    }
}

void frmImport::reject() {
    if (Laeuft()) {
        m_Abbrechen = true;
        return;
    }
    Form_QueryUnload();
    QDialog::reject();
}

void frmImport::closeEvent(QCloseEvent* e) {
    if (Laeuft()) {
        m_Abbrechen = true;
        return e->ignore();
    }
    QDialog::closeEvent(e);
}
