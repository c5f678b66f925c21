#include "ui/mainwindow/Hauptfensterdienste.h"

#include "cmdline/Kopierlauf.h"
#include "copyrun/Abarbeiten.h"
#include "preview/Vorschaulauf.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/options/OptionenHost.h"
#include "ui/options/frmExport.h"
#include "ui/options/frmImport.h"
#include "ui/options/frmInternetUpdate.h"
#include "ui/options/frmOptionenTolvane.h"
#include "ui/options/frmSpeedtest.h"
#include "ui/profiles/frmProfilverkettung.h"

#include <QApplication>

#include <cstdlib>

void Hauptfensterdienste::ProgrammBeenden(int code) { std::_Exit(code); }

UpdateSetup& AusstehendesSetup() {
    static UpdateSetup setup;
    return setup;
}

int32_t Hauptfensterdienste::Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen,
                                            Vorschaufenster& fenster) {
    return modVorschaulauf::Start_Kopiervorschau(static_cast<uint8_t>(startVorschauFrom), ohneVerkettung,
                                                 ohneAktionen, fenster);
}

int32_t Hauptfensterdienste::Kopiervorgang(const CStringCollection& profilliste, bool ohneVerkettung) {
    auto lauf = modKopierlauf::NeuerKopierlauf();
    return lauf ? lauf->Start_Kopiervorgang(profilliste, ohneVerkettung) : 1;
}

int32_t Hauptfensterdienste::Abarbeiten(Vorschaufenster& fenster) {
    modAbarbeiten::Start_Abarbeiten(fenster);
    return modAbarbeiten::Zustand().LetzteFehleranzahl;
}

void Hauptfensterdienste::Profil_ShowVerkettung(bool) { frmProfilverkettung::Zeigen(QApplication::activeWindow(), ""); }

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

// The options window of the main window that asks (the active one, else the open one).
void Hauptfensterdienste::Optionen(int seite) {
    frmMain* f = qobject_cast<frmMain*>(QApplication::activeWindow());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w); !f && m && !m->Entladen()) f = m;
    if (!f) return;
    const std::unique_ptr<OptionenHost> host = frmMain::OptionenAnbindung(*f);
    frmOptionenTolvane::Zeigen(*host, seite, f);
}
