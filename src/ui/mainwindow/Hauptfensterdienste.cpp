#include "ui/mainwindow/Hauptfensterdienste.h"

#include "cmdline/Kopierlauf.h"
#include "copyrun/Abarbeiten.h"
#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "preview/Vorschaulauf.h"
#include "reporting/LogWartung.h"
#include "ui/cmdline/frmShortcut.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/options/OptionenHost.h"
#include "ui/options/frmExport.h"
#include "ui/options/frmImport.h"
#include "ui/options/frmInternetUpdate.h"
#include "ui/options/frmOptionenTolvane.h"
#include "ui/options/frmSpeedtest.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profileeditor/PEFenster.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/profiles/frmProfilverkettung.h"
#include "ui/reporting/frmTextEditor.h"
#include "ui/service/frmDienst.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QStandardItem>

#include <cstdlib>

using z_Translate::TL;

namespace {

// The rows of the window's profile list in tree order with their depth, as the shortcut manager
// shows them.
void Zeilen(const QStandardItem* zeile, int ebene, std::vector<Profillistenzeile>& out) {
    out.push_back(
        {zeile->text().toStdString(), ProfillisteModel::Fo(zeile), ProfillisteModel::Pfad(zeile), ebene});
    for (int i = 0; i < zeile->rowCount(); ++i)
        if (const QStandardItem* kind = zeile->child(i, 0)) Zeilen(kind, ebene + 1, out);
}

std::vector<Profillistenzeile> Profillistenzeilen(const frmMain& f) {
    std::vector<Profillistenzeile> zeilen;
    if (f.m_Profilliste && f.m_Profilliste->Wurzel()) Zeilen(f.m_Profilliste->Wurzel(), 0, zeilen);
    return zeilen;
}

// The selected profile row of the window's list, or nullptr.
QStandardItem* AusgewaehltesProfil(const frmMain* f) {
    if (!f || !f->m_ProfillisteBefehle) return nullptr;
    QStandardItem* z = f->m_ProfillisteBefehle->Auswahl();
    return z && ProfillisteModel::Fo(z) == 2 ? z : nullptr;
}

void Verknuepfungen(frmMain* f, const std::string& name, const std::string& pfad) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmShortcut fenster(f ? Profillistenzeilen(*f) : std::vector<Profillistenzeile>{}, f);
    fenster.Profilname = name;
    fenster.Profilpfad = pfad;
    QApplication::restoreOverrideCursor();
    fenster.exec();
}

} // namespace

void Hauptfensterdienste::ProgrammBeenden(int code) {
    std::_Exit(code);
}

UpdateSetup& AusstehendesSetup() {
    static UpdateSetup setup;
    return setup;
}

int32_t Hauptfensterdienste::Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen,
                                            Vorschaufenster& fenster) {
    return modVorschaulauf::Start_Kopiervorschau(static_cast<uint8_t>(startVorschauFrom), ohneVerkettung,
                                                 ohneAktionen, fenster);
}

int32_t Hauptfensterdienste::Kopiervorgang(const Laufauftrag& auftrag) {
    auto lauf = modKopierlauf::NeuerKopierlauf();
    return lauf ? lauf->Start_Kopiervorgang(auftrag) : 1;
}

int32_t Hauptfensterdienste::Abarbeiten(Vorschaufenster& fenster) {
    modAbarbeiten::Start_Abarbeiten(fenster);
    return modAbarbeiten::Zustand().LetzteFehleranzahl;
}

void Hauptfensterdienste::Profil_ShowVerkettung(bool) {
    frmProfilverkettung::Zeigen(QApplication::activeWindow(), "");
}

void Hauptfensterdienste::Profil_ShowProtokoll() {
    const QStandardItem* z = AusgewaehltesProfil(m_Fenster);
    if (!z) return;
    std::string pfad = ProfillisteModel::Pfad(z);
    if (pfad.size() >= 4 && pfad.compare(pfad.size() - 4, 4, ".pas") == 0) pfad.resize(pfad.size() - 4);
    modGlobalFunctions::OpenLogFile(pfad + ".log", false);
}

void Hauptfensterdienste::Profil_VerknuepfungErstellen() {
    const QStandardItem* z = AusgewaehltesProfil(m_Fenster);
    if (!z) return;
    Verknuepfungen(m_Fenster, z->text().toStdString(), ProfillisteModel::Pfad(z));
}

void Hauptfensterdienste::Show_Verknuepfungsmanager() {
    Verknuepfungen(m_Fenster, "", "");
}

std::string Hauptfensterdienste::ProfilKopieren(bool quickSync) {
    if (!m_Fenster || !m_Fenster->m_ProfillisteBefehle) return "";
    ProfillisteBefehle& liste = *m_Fenster->m_ProfillisteBefehle;
    if (!quickSync) return liste.Profil_Kopieren();
    return liste.Profil_KopierenAls(Ctx().QuickSyncProfil, TL(2458, "Speichern unter"));
}

void Hauptfensterdienste::TextAnzeigen(const std::string& caption, const std::string& text) {
    // A text without a file: nothing is saved unless the user chooses "Speichern unter".
    frmTextEditor editor(m_Fenster ? static_cast<QWidget*>(m_Fenster) : QApplication::activeWindow());
    editor.setWindowTitle(QString::fromStdString(caption));
    editor.rtfLog->setPlainText(QString::fromStdString(text));
    editor.rtfLog->document()->setModified(false);
    editor.exec();
}

void Hauptfensterdienste::InternetUpdate(const UpdateAufruf& aufruf) {
    frmInternetUpdate dlg(QApplication::activeWindow());
    dlg.m_ProgName = aufruf.ProgName;
    dlg.m_ProgVersion = aufruf.ProgVersion;
    dlg.m_UpdateDirektStarten = aufruf.UpdateDirektStarten;
    dlg.m_URL_Homepage = aufruf.URL_Homepage;
    dlg.m_URL_Version = aufruf.URL_Version;
    dlg.m_URL_History = aufruf.URL_History;
    dlg.m_URL_Download = aufruf.URL_Download;
    dlg.exec();
    if (dlg.UpdateInstallieren() != 0)
        AusstehendesSetup() = {dlg.UpdateInstallieren(), dlg.UpdateSetupDatei(), dlg.SetupGeprueft()};
}

void Hauptfensterdienste::Export() {
    frmExport dlg(QApplication::activeWindow());
    dlg.exec();
}

bool Hauptfensterdienste::Import() {
    frmImport dlg(QApplication::activeWindow());
    dlg.exec();
    return dlg.NeuStarten();
}

void Hauptfensterdienste::Speedtest() {
    frmSpeedtest dlg(QApplication::activeWindow());
    dlg.exec();
}

void Hauptfensterdienste::SpeedtestMitOrdnern(const std::string& quelle, const std::string& ziel) {
    frmSpeedtest dlg(QApplication::activeWindow());
    if (!quelle.empty()) dlg.cboOrdner[0]->setEditText(QString::fromStdString(quelle));
    if (!ziel.empty()) dlg.cboOrdner[1]->setEditText(QString::fromStdString(ziel));
    dlg.exec();
}

// The options window of the main window that asks (the active one, else the open one).
void Hauptfensterdienste::Optionen(int seite) {
    frmMain* f = m_Fenster ? m_Fenster : qobject_cast<frmMain*>(QApplication::activeWindow());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w); !f && m && !m->Entladen()) f = m;
    if (!f) return;
    const std::unique_ptr<OptionenHost> host = frmMain::OptionenAnbindung(*f);
    frmOptionenTolvane::Zeigen(*host, seite, f);
}

// ---- The windows the profile editor's external-action pages open ----

void ProfileditorFensterAnbinden() {
    PEFenster::SetDienstDialog([](QWidget* owner, PEFenster::Dienstwahl& w) {
        frmDienst d(owner);
        d.setWindowTitle(QString::fromStdString(w.Titel));
        for (const std::string& a : w.Aktionen)
            d.cboDienstAktion->addItem(QString::fromStdString(a));
        d.cboDienstAktion->setCurrentIndex(w.Aktion);
        d.sService = w.Dienst;
        d.txtComputer->setText(QString::fromStdString(w.Computer));
        d.txtBenutzer->setText(QString::fromStdString(w.Benutzer));
        d.txtPW->setText(QString::fromStdString(w.Passwort));
        for (int i = 0; i < 5; ++i)
            d.chkVorgang[i]->setChecked(w.Vorgang[i]);
        d.exec();
        if (!d.SPEICHERN) return false;
        w.Dienst = d.sService;
        w.Anzeige = d.sServiceText;
        w.Aktion = d.Aktion;
        w.Netzwerk = d.optComputer[1]->isChecked();
        w.Computer = d.txtComputer->text().toStdString();
        w.Benutzer = d.txtBenutzer->text().toStdString();
        w.Passwort = d.txtPW->text().toStdString();
        for (int i = 0; i < 5; ++i)
            w.Vorgang[i] = d.chkVorgang[i]->isChecked();
        return true;
    });
    PEFenster::SetTextEditor([](QWidget* owner, const std::string& pfad) {
        frmTextEditor editor(owner);
        editor.m_sDatei = pfad;
        editor.exec();
    });
    PEFenster::SetVerkettung(
        [](QWidget* owner, const std::string& profil) { frmProfilverkettung::Zeigen(owner, profil); });
}

namespace {
// Handed in once, before any editor opens.
const bool kProfileditorFenster = (ProfileditorFensterAnbinden(), true);
} // namespace
