// What the profile list starts through the main window: the editor, the runs of the selected
// row and the other profile windows, all through the window's services.
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/profiles/frmProfilverkettung.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

namespace {

class Anbindung : public ProfillisteHost {
  public:
    explicit Anbindung(frmMain& f) : m_f(f) {}
    void Profil_ShowPE(bool neu, int zeile, int screenshot, int seite) override {
        m_f.Dienste()->Profil_ShowPE(neu, zeile, screenshot, seite);
    }
    // Ctrl-click previews the selected row, Alt-click runs it; both with chaining.
    void Start_Kopiervorschau() override { m_f.Lauf().Start_Kopiervorschau(3, false, false); }
    void Init_Kopiervorgang() override { m_f.Lauf().Init_Kopiervorgang(false, true); }
    void Profil_ShowProtokoll() override { m_f.Dienste()->Profil_ShowProtokoll(); }
    void Profil_VerknuepfungErstellen() override { m_f.Dienste()->Profil_VerknuepfungErstellen(); }
    // From the list: the selected profile's row is preselected.
    void Profil_ShowVerkettung(bool mitAuswahl) override {
        QStandardItem* z = mitAuswahl ? m_f.m_ProfillisteBefehle->Auswahl() : nullptr;
        if (z && ProfillisteModel::Fo(z) == 2) frmProfilverkettung::Zeigen(&m_f, ProfillisteModel::Pfad(z));
        else m_f.Dienste()->Profil_ShowVerkettung(mitAuswahl);
    }
    void Profil_VorgabeBearbeiten() override { m_f.Dienste()->Profil_VorgabeBearbeiten(); }
    bool KopiervorschauVorhanden() const override { return m_f.KopiervorschauWartet(); }

  private:
    frmMain& m_f;
};

} // namespace

std::unique_ptr<ProfillisteHost> frmMain::ProfillisteAnbindung(frmMain& f) { return std::make_unique<Anbindung>(f); }
