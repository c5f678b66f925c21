// The hand-over to the profile editor: the list's selected row, the template for new profiles
// and the QuickSync profile, each opened modally in frmPE and unloaded when it closes.
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "startup/Programmstart.h"
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPA.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeView>

using fensterhilfen::Melden;
using z_Translate::TL;

namespace {

// The main window whose services these are.
frmMain* Hauptfenster(const Hauptfensterdienste* dienste) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmMain*>(w))
            if (f->Dienste().get() == dienste) return f;
    return nullptr;
}

// What the editor asks of the profile list.
class Listenanbindung : public frmPE::Oeffner {
  public:
    explicit Listenanbindung(frmMain& f) : m_f(f) {}
    bool HatAuswahl() const override {
        return m_f.m_ProfillisteBefehle && m_f.m_ProfillisteBefehle->Auswahl();
    }
    // The nearest profile row that the list displays after or before the selected row: rows of
    // collapsed groups are not displayed, groups and the root are never targets, no wrap-around.
    bool Wechseln(bool naechstes, std::string& pfad, std::string& name) override {
        QStandardItem* start = m_f.m_ProfillisteBefehle->Auswahl();
        if (!start) return false;
        QModelIndex i = start->index().siblingAtColumn(0);
        for (;;) {
            i = naechstes ? m_f.tvwPL->indexBelow(i) : m_f.tvwPL->indexAbove(i);
            if (!i.isValid()) return false;
            QStandardItem* z = m_f.m_Profilliste->itemFromIndex(i.siblingAtColumn(0));
            if (!z || ProfillisteModel::Fo(z) != 2) continue;
            m_f.tvwPL->setCurrentIndex(i);
            m_f.tvwPL->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
            pfad = ProfillisteModel::Pfad(z);
            name = z->text().toStdString();
            return true;
        }
    }
    void SymbolAktualisieren(const std::string& pfad) override { m_f.Lauf().Profilliste_ShowProfilInfos(pfad); }
    void SystemVariablenAnzeigen() override { m_f.SystemVariablenAnzeigen(); }
    bool HatSpeedtest() const override { return m_f.Dienste() != nullptr; }
    void Speedtest(const std::string& quelle, const std::string& ziel) override {
        if (auto d = m_f.Dienste()) d->SpeedtestMitOrdnern(quelle, ziel);
    }

  private:
    frmMain& m_f;
};

bool EditorOffen(const frmMain& f) {
    return f.findChild<frmPE*>() != nullptr;
}

} // namespace

void Hauptfensterdienste::Profil_ShowPE(bool neu, int zeile, int screenshot, int seite) {
    if (frmMain* f = Hauptfenster(this)) f->Profil_ShowPE(neu, zeile, screenshot, seite);
}

void Hauptfensterdienste::Profil_VorgabeBearbeiten() {
    if (frmMain* f = Hauptfenster(this)) f->Profil_VorgabeBearbeiten();
}

bool Hauptfensterdienste::QuickSyncProfilEditieren() {
    frmMain* f = Hauptfenster(this);
    return f && f->QuickSyncProfilEditieren();
}

void frmMain::Profil_ShowPE(bool neuesProfil, int& zeile, int makeScreenshots, int eigenschaftNr) {
    const int zeileVorher = zeile;
    try {
        if (!m_ProfillisteBefehle || !m_ProfillisteBefehle->Auswahl()) return;
        if (EditorOffen(*this)) return;
        if (!modMain::PasswortUeberpruefen(7)) return;
        if (zeile == -1) zeile = m_Profilliste->Zeilenindex(m_ProfillisteBefehle->Auswahl());
        QStandardItem* r = m_Profilliste->Zeile(zeile);
        // Only a profile row has properties: the profile folder's row and a group row have none.
        if (!r || ProfillisteModel::Fo(r) != 2) return;
        m_PE_Profilname = r->text().toStdString();
        m_PE_Profilpfad = ProfillisteModel::Pfad(r);
        const std::string pfad = m_PE_Profilpfad;
        Listenanbindung liste(*this);
        {
            frmPE pe(m_PE_Profilname, m_PE_Profilpfad, &liste, this);
            if (!pe.Ladefehler()) {
                // A profile without folders starts in the new-profile wizard, which fills the
                // editor (or leaves it as loaded when cancelled).
                const bool assistent =
                    neuesProfil || (makeScreenshots == 0 && eigenschaftNr == -1 && !m_PE_AssiNichtVerwenden &&
                                    Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen,
                                                                     OPTIONSFELD(Profile.Assistent)));
                const profiles::ProfilEinstellungen ordner = pe.MitOrdnernDerSeite();
                if (assistent && ordner.Quellordner.Anzahl == 0 && ordner.Zielordner.Anzahl == 0) {
                    frmPA pa(pe, this);
                    pa.exec();
                }
                pe.m_bMakeScreenshots = static_cast<uint8_t>(makeScreenshots);
                // A page the tree does not hold opens the tree's first page.
                if (eigenschaftNr != -1) pe.GeheZuSeite(eigenschaftNr);
                pe.exec();
            }
        }
        m_Lauf->Profilliste_ShowProfilInfos(pfad);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profil_ShowPE", "frmMain", e,
                              {std::to_string(neuesProfil), std::to_string(zeileVorher),
                               std::to_string(makeScreenshots), std::to_string(eigenschaftNr),
                               m_PE_Profilname, m_PE_Profilpfad});
    }
}

void frmMain::Profil_VorgabeBearbeiten() {
    Melden("Profil_VorgabeBearbeiten", [&] {
        if (EditorOffen(*this)) return;
        const std::string t = Ctx().Datapath + "/template.pas";
        if (!z_Filesystem::xExistFile_W(t)) {
            z_INI::ProfileSaveItemW("Allgemein", "Kopiermodus", "0", t);
            z_INI::ProfileSaveItemW("Allgemein", "Beschreibung", "", t);
            z_INI::ProfileSaveItemW("Quellordner", "Q0", "", t);
            z_INI::ProfileSaveItemW("Zielordner", "Z0", "", t);
        }
        m_PE_Profilname = "template";
        m_PE_Profilpfad = t;
        m_PE_AssiNichtVerwenden = true;
        {
            frmPE pe(m_PE_Profilname, m_PE_Profilpfad, nullptr, this);
            if (!pe.Ladefehler()) {
                pe.setWindowTitle(QString::fromStdString(TL(297, "Vorlage für neue Profile")));
                pe.exec();
            }
        }
        // The wizard is offered again once the template is closed.
        m_PE_AssiNichtVerwenden = false;
    });
}

bool frmMain::QuickSyncProfilEditieren() {
    bool gezeigt = false;
    Melden("cmdQuickSyncProfilEditieren", [&] {
        if (EditorOffen(*this)) return;
        m_PE_Profilname = "QuickSync";
        m_PE_Profilpfad = Ctx().QuickSyncProfil;
        m_PE_AssiNichtVerwenden = true;
        {
            frmPE pe(m_PE_Profilname, m_PE_Profilpfad, nullptr, this);
            if (!pe.Ladefehler()) {
                pe.exec();
                gezeigt = true;
            }
        }
        m_PE_AssiNichtVerwenden = false;
    });
    return gezeigt;
}
