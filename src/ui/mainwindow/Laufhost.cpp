// The runs the main window hosts: the copy preview, its carrying out and the direct copy run, each
// on one worker thread while the window keeps answering; the run mode that locks the commands;
// the progress panel with its run buttons and options; and the run-host members the engines call
// from the worker (values coalesced through the adapter, questions answered on the window's
// thread while the worker waits).
// The report's class shares its name with a pane code of the window: it comes first.
#include "preview/Report.h"
#include "preview/Vorschaulauf.h"
#include "ui/common/Bilder.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/z_Controls.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/Taskleiste.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/common/frmFehlerReport.h"
#include "ui/common/Unicode.h"
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/report/ReportBefehle.h"
#include "ui/runsupport/frmAskUserForAction.h"
#include "ui/profilelist/frmProfilReihenfolge.h"
#include "ui/mainwindow/Fensterhilfen.h"
#include "ui/profilelist/ProfillisteModel.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modProcess.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "ui/reporting/Protokollfenster.h"
#include "profiles/Profilliste.h"
#include "runsupport/modVorgang.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/common/Vorgangsanzeige.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

using fensterhilfen::Q;
using z_Translate::TL;
// Each step of entering or leaving the run mode is made even when one before it failed.
constexpr auto Schritt = [](const char* prozedur, auto f) { fensterhilfen::Melden(prozedur, f); };

namespace {

void Aktivieren(const std::vector<QAction*>& aktionen, bool an) {
    for (QAction* a : aktionen) a->setEnabled(an);
}

// Enables menu entries and, through their submenus, every entry below them.
void MenuAktivieren(const QList<QAction*>& aktionen) {
    for (QAction* a : aktionen) {
        a->setEnabled(true);
        if (QMenu* m = a->menu()) MenuAktivieren(m->actions());
    }
}

} // namespace

// ---- The preview's side of the window ----------------------------------------------------------

// What the copy preview and the carrying out ask of the window, answered on its thread.
class Laufhost::Vorschauhost : public Vorschaufenster {
  public:
    explicit Vorschauhost(Laufhost& h) : h_(h), f_(h.f_) {}

    std::vector<std::string> AngehakteProfile() override {
        return h_.ImFenster([this] {
            std::vector<std::string> pfade;
            for (QStandardItem* z : f_.m_Profilliste->AlleZeilen())
                if (ProfillisteModel::Fo(z) == 2 && ProfillisteModel::Angehakt(z)) pfade.push_back(ProfillisteModel::Pfad(z));
            return pfade;
        });
    }
    Listenzeile AusgewaehlteZeile() override {
        return h_.ImFenster([this] {
            Listenzeile l;
            QStandardItem* z = f_.m_Profilliste->itemFromIndex(f_.tvwPL->currentIndex());
            if (!z) return l;
            l.Vorhanden = true;
            l.IstProfil = ProfillisteModel::Fo(z) == 2;
            l.Text = z->text().toStdString();
            l.Pfad = ProfillisteModel::Pfad(z);
            for (int i = 0; i < z->rowCount(); ++i)
                if (QStandardItem* k = z->child(i); k && ProfillisteModel::Fo(k) == 2)
                    l.KinderProfile.push_back(ProfillisteModel::Pfad(k));
            return l;
        });
    }
    void Anhaken(const std::string& pfad) override {
        h_.ImFenster([&] {
            if (QStandardItem* z = f_.m_Profilliste->ZeileVonPfad(pfad)) z->setCheckState(Qt::Checked);
            return 0;
        });
    }
    // The run-order dialog; each line's text is also what it hands back.
    std::vector<std::string> Reihenfolge(const std::string& titel, const std::vector<std::string>& zeilen) override {
        return h_.ImFenster([&] {
            std::vector<std::pair<std::string, std::string>> eintraege;
            for (const auto& z : zeilen) eintraege.emplace_back(z, z);
            return frmProfilReihenfolge::Fragen(&f_, titel, eintraege);
        });
    }
    void Disable_Report_Toolbar_und_Menu() override {
        h_.Auftrag([this] { h_.Disable_Report_Toolbar_und_Menu(); });
    }

  private:
    Laufhost& h_;
    frmMain& f_;
};

// ---- The progress panel ------------------------------------------------------------------------

Laufhost::Laufhost(frmMain& fenster, Fortschrittsanzeige& anzeige) : QObject(&fenster), f_(fenster), p_(anzeige) {
    m_Anzeige = &p_.Adapter();
    m_Vorschauhost = std::make_shared<Vorschauhost>(*this);
    p_.CaptionZeigen = [this](const std::string& text) { f_.setWindowTitle(Q(text)); };
    p_.LogZeilenZeigen = [this](const std::vector<Vorgangsadapter::Logzeile>& zeilen) {
        for (const auto& z : zeilen)
            f_.m_Protokollfenster->LogZeile(Q(z.Zeit), Q(z.Text), static_cast<quint32>(z.Farbe), z.Fett);
    };
    Verbinden();
}

Laufhost::~Laufhost() { Beenden(); }

void Laufhost::Beenden() {
    if (m_Worker.joinable()) {
        // The run is stopped; its questions are still answered while it ends.
        Ctx().Vorgangsstatus = 3;
        while (m_LaufAktiv && m_WorkerId.load() != std::thread::id{}) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_Worker.join();
    }
    if (Ctx().AktuellesVorgangsfenster == this) Ctx().AktuellesVorgangsfenster = nullptr;
}

void Laufhost::Verbinden() {
    for (int i = 0; i < 3; ++i)
        connect(p_.cmdVorgang[i], &QPushButton::clicked, this, [this, i] { cmdVorgang_Click(i); });
    connect(p_.cmdHilfe, &QPushButton::clicked, this, [this] { f_.ZeigeHilfe("c_fortschrittsanzeige.htm"); });
    // The options follow the user at once: the priority is read by the worker (the pause by the
    // pane), the two after-run choices exclude each other.
    connect(p_.chkAnwendungsprioritaet, &QCheckBox::toggled, this, [this] {
        Schritt("chkAnwendungsprioritaet_Click", [&] {
            m_PrioNiedrig = p_.chkAnwendungsprioritaet->isChecked();
            // The priority belongs to the thread that works; without a run it is the window's.
            if (!m_LaufAktiv) {
                modProcess::SetAppThreadPriority(m_PrioNiedrig ? -2 : 0);
                m_PrioAngewendet = false;
            }
        });
    });
    connect(p_.chkPCausschalten, &QCheckBox::toggled, this, [this](bool an) {
        if (an) p_.chkKopiervorschauErstellen->setChecked(false);
    });
    connect(p_.chkKopiervorschauErstellen, &QCheckBox::toggled, this, [this](bool an) {
        if (an) p_.chkPCausschalten->setChecked(false);
    });
}

void Laufhost::cmdVorgang_Click(int index) {
    Schritt("cmdVorgang_Click", [&] {
        auto& c = Ctx();
        switch (index) {
        case 0: {
            // Pause and continue toggle only between running and paused: a pending cancel or
            // stop is kept.
            int erwartet = 0;
            if (!c.Vorgangsstatus.compare_exchange_strong(erwartet, 1)) {
                erwartet = 1;
                c.Vorgangsstatus.compare_exchange_strong(erwartet, 0);
            }
            Vorgangsanzeige::Pausenknopf(p_.cmdVorgang[0], c.Vorgangsstatus.load() == 1);
            break;
        }
        case 1:
            c.Vorgangsstatus = 2;
            c.Abbruchgrund = 5;
            break;
        case 2:
            c.Vorgangsstatus = 3;
            c.Abbruchgrund = 6;
            break;
        default:
            break;
        }
    });
}

void Laufhost::PrioritaetAbgleichen() {
    if (std::this_thread::get_id() != m_WorkerId.load()) return;
    const bool niedrig = m_PrioNiedrig;
    if (niedrig == m_PrioAngewendet) return;
    modProcess::SetAppThreadPriority(niedrig ? -2 : 0);
    m_PrioAngewendet = niedrig;
}

// ---- Run mode ----------------------------------------------------------------------------------

void Laufhost::Disable_Report_Toolbar_und_Menu() {
    Schritt("Disable_Report_Toolbar_und_Menu", [&] {
        for (int bar = 2; bar <= f_.m_Report->cbrReport->BarCount(); ++bar)
            if (QWidget* w = f_.m_Report->cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(false);
        if (QMenuBar* m = f_.m_Report->cbrReport->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
    });
}

void Laufhost::DisableControls(bool showStop) {
    if (!AmFenster()) {
        // A hosted run entered the run mode when it started.
        if (m_LaufAktiv) return;
        m_Anzeige->Auftrag([this, showStop] { DisableControls(showStop); });
        return;
    }
    // The flags come first: whatever step fails, the window is locked while the run goes on.
    auto& c = Ctx();
    c.VorgangAktiv = true;
    c.Vorgangsstatus = 0;
    Schritt("DisableControls", [&] {
        f_.setCursor(Qt::BusyCursor);
        f_.tvwPL->setEnabled(false);
    });
    Disable_Report_Toolbar_und_Menu();
    Schritt("DisableControls", [&] { modGlobalFunctions::LogWindow_Disable(*f_.m_Protokollfenster); });
    Schritt("DisableControls", [&] {
        if (QMenuBar* m = f_.cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
        for (QAction* a : f_.m_Symbolleiste->actions()) a->setEnabled(false);
        if (showStop) {
            Aktivieren(f_.m_Report->cbrReport->FindAll(ReportBefehl::Stop), true);
            for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
                for (QAction* a : f_.m_Report->cbrReport->FindAll(id)) a->setVisible(true);
            QCoreApplication::processEvents();
        }
        f_.m_Taskleiste->mnTaskbarBeenden->setEnabled(false);
    });
}

void Laufhost::EnableControls() {
    if (!AmFenster()) {
        // A hosted run leaves the run mode when its worker has returned.
        if (m_LaufAktiv) return;
        m_Anzeige->Auftrag([this] { EnableControls(); });
        return;
    }
    auto& c = Ctx();
    Schritt("EnableControls", [&] { f_.SetStatusBarText(""); });
    c.Vorgangsstatus = 0;
    c.VorgangAktiv = false;
    Schritt("EnableControls", [&] {
        if (f_.splTop->property("Tag").toString() == "1") {
            f_.splTop->SetControl1Visible(true);
            f_.splTop->setProperty("Tag", "0");
        }
        f_.tvwPL->setEnabled(true);
    });
    Schritt("EnableControls", [&] {
        if (QMenuBar* m = f_.cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(true);
        for (QAction* a : f_.m_Symbolleiste->actions()) a->setEnabled(true);
        // The report's menus and every entry in them: the run mode disabled the menus, the
        // report's own operations their entries.
        if (QMenuBar* m = f_.m_Report->cbrReport->MenuBar()) MenuAktivieren(m->actions());
        // The filter bar, as the report's own run end has it, works on a waiting preview only.
        const bool vorschau = KopiervorschauVorhanden == 1;
        for (int bar = 2; bar <= f_.m_Report->cbrReport->BarCount(); ++bar)
            if (QWidget* w = f_.m_Report->cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(vorschau || w->objectName() != "Filter");
    });
    Schritt("EnableControls", [&] {
        const bool vorschau = KopiervorschauVorhanden == 1;
        Aktivieren(f_.cBar->FindAll(HauptBefehl::Abarbeiten), vorschau);
        Aktivieren(f_.m_Report->cbrReport->FindAll(ReportBefehl::Abarbeiten), vorschau);
        Aktivieren(f_.cbrProfil->FindAll(ProfilBefehl::Abarbeiten), vorschau);
        f_.m_Hauptmenue->Eintrag_Enabled(HauptmenueEintrag::Abarbeiten, vorschau);
        for (int id : {int(ReportBefehl::PopupEntfernen), int(ReportBefehl::AktionenAufklappen),
                       int(ReportBefehl::AktionenOhneFilterAufklappen), int(ReportBefehl::KopieraktionenAufklappen),
                       int(ReportBefehl::IdentischeEntfernen)})
            Aktivieren(f_.m_Report->cbrReport->FindAll(id), vorschau);
        // The information grid follows its command's check mark while a preview waits.
        if (vorschau) {
            const auto infotabelle = f_.m_Report->cbrReport->FindAll(ReportBefehl::Infotabelle);
            const bool an = std::any_of(infotabelle.begin(), infotabelle.end(),
                                        [](QAction* a) { return a->isChecked() && a->isEnabled(); });
            f_.m_Report->splReport->SetControl2Visible(an);
        } else {
            Aktivieren(f_.m_Report->cbrReport->FindAll(ReportBefehl::Infotabelle), false);
            f_.m_Report->splReport->SetControl2Visible(false);
        }
        for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
            for (QAction* a : f_.m_Report->cbrReport->FindAll(id)) a->setVisible(false);
        // The new-profile commands follow the left pane, as after every pane switch.
        f_.NeuesProfilBefehleAbgleichen();
        modGlobalFunctions::LogWindow_Enable(*f_.m_Protokollfenster);
        f_.m_Taskleiste->mnTaskbarBeenden->setEnabled(true);
        f_.unsetCursor();
    });
}

// ---- Starting runs -----------------------------------------------------------------------------

bool Laufhost::AmFenster() const { return QThread::currentThread() == thread(); }

void Laufhost::Laufen(std::function<int32_t()> lauf, std::function<void(int32_t)> danach) {
    Ctx().AktuellesVorgangsfenster = this;
    m_Danach = std::move(danach);
    m_LaufAktiv = true;
    m_PrioAngewendet = false;
    m_Worker = std::thread([this, lauf = std::move(lauf)] {
        m_WorkerId = std::this_thread::get_id();
        int32_t fehler = 0;
        try {
            PrioritaetAbgleichen();
            fehler = lauf();
        } catch (const std::exception& e) {
            modMain::FehlerReport("Laufen", "frmMain", e);
            fehler = std::max<int32_t>(fehler, 1);
        }
        if (m_PrioAngewendet) modProcess::SetAppThreadPriority(0);
        m_WorkerId = std::thread::id{};
        QMetaObject::invokeMethod(this, [this, fehler] { LaufFertig(fehler); }, Qt::QueuedConnection);
    });
}

void Laufhost::LaufFertig(int32_t fehler) {
    if (m_Worker.joinable()) m_Worker.join();
    m_Anzeige->Anwenden();
    m_LaufAktiv = false;
    KopiervorschauVorhanden = modVorgang::ReportLauf().ReportIstVorschau;
    EnableControls();
    auto danach = std::move(m_Danach);
    m_Danach = nullptr;
    Schritt("LaufFertig", [&] {
        if (danach) danach(fehler);
    });
    if (m_SchliessenNachLauf && !m_LaufAktiv) {
        m_SchliessenNachLauf = false;
        QMetaObject::invokeMethod(&f_, [this] { f_.close(); }, Qt::QueuedConnection);
    }
}

bool Laufhost::Start_Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen, Weiter weiter) {
    if (m_LaufAktiv) return false;
    Schritt("Start_Kopiervorschau", [&] {
        Init_MainWindow(Fortschritt, 1);
        DisableControls(false);
        StartTaskbarIconAnimation();
        // The preview writes the report on the worker: the trees let go of it meanwhile.
        f_.m_Report->Init_Report_Treeviews(true);
        f_.m_Report->Report_LockWindows();
    });
    Laufen([this, startVorschauFrom, ohneVerkettung, ohneAktionen] {
        return f_.m_dienste->Kopiervorschau(startVorschauFrom, ohneVerkettung, ohneAktionen, *m_Vorschauhost);
    },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               f_.m_Report->Report_UnlockWindows(true);
               VorgangMitFehlern = fehler != 0;
               Init_MainWindow(Report, 0);
               StopTaskbarIconAnimation();
               if (weiter) weiter(fehler);
           });
    return true;
}

bool Laufhost::Start_Abarbeiten(Weiter weiter) {
    if (m_LaufAktiv) return false;
    DisableControls(false);
    Laufen([this] { return f_.m_dienste->Abarbeiten(*m_Vorschauhost); },
           // The exit code follows the carrying out's own errors, not the preview's before it.
           [this, weiter = std::move(weiter)](int32_t fehler) {
               VorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
           });
    return true;
}

bool Laufhost::Init_Kopiervorgang(bool ohneVerkettung, bool nurAuswahl, Weiter weiter) {
    if (m_LaufAktiv) return false;
    CStringCollection liste;
    bool starten = false;
    Schritt("Init_Kopiervorgang", [&] {
        Ctx().AktuellesVorgangsfenster = this;
        p_.chkPCausschalten->setChecked(false);
        p_.chkKopiervorschauErstellen->show();
        const auto& k = Ctx().Kommando;
        if (k.KommandozeilenAktion[3] == 1 && k.KommandozeilenLauf == 1) {
            modVorgang::Profilliste_KZ_zusammenstellen(liste);
            NachLaufAktionVonKommandozeile();
            starten = true;
        } else if (!nurAuswahl) {
            starten = Init_Kopiervorgang_Profilliste(liste);
        } else {
            const auto zeile = m_Vorschauhost->AusgewaehlteZeile();
            if (zeile.IstProfil)
                liste.Add(zeile.Pfad);
            else
                for (const auto& p : zeile.KinderProfile) liste.Add(p);
            starten = liste.Count() > 0;
        }
    });
    if (!starten) return false;
    modVorgang::ReportLauf().ReportIstVorschau = 0;
    DisableControls(false);
    Laufen([this, auftrag = Laufauftrag{liste, ohneVerkettung}] { return f_.m_dienste->Kopiervorgang(auftrag); },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               VorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
               if (p_.chkPCausschalten->isChecked()) {
                   const int aktion = p_.cboComputerBeenden->currentIndex();
                   if (aktion == 6) {
                       QMetaObject::invokeMethod(&f_, [this] { f_.close(); }, Qt::QueuedConnection);
                       return;
                   }
                   std::string text;
                   if (!modProcess::PerformSystemAction(aktion, p_.chkPCausschaltenErzwingen->isChecked(), &text)) {
                       const std::string t =
                           TL(2433, "Beim Beenden der Sitzung ist ein Fehler aufgetreten: %1", text);
                       z_MainInit::LogFehler(t);
                       modMain::LogProtokoll(t, true);
                   }
                   return;
               }
               if (p_.chkKopiervorschauErstellen->isChecked()) {
                   Start_Kopiervorschau(2, false, false);
                   p_.chkKopiervorschauErstellen->hide();
               }
           });
    return true;
}

void Laufhost::NachLaufAktionVonKommandozeile() {
    const auto& k = Ctx().Kommando;
    if (k.KommandozeilenEndeAktion == 255) return;
    p_.chkPCausschalten->setChecked(true);
    p_.cboComputerBeenden->setCurrentIndex(k.KommandozeilenEndeAktion);
    if (k.KommandozeilenEndeAktionErzwingen) p_.chkPCausschaltenErzwingen->setChecked(true);
    if (k.KommandozeilenEndeAktionNichtBeiFehler) p_.chkPCausschaltenFehler->setChecked(true);
}

void Laufhost::Init_KZ_Abarbeiten() {
    auto& k = Ctx().Kommando;
    // Later runs take their profiles from the window again, also when this one failed.
    const Weiter ende = [](int32_t) { Ctx().Kommando.KommandozeilenLauf = 0; };
    bool gestartet = false;
    try {
        const bool ohneVerkettung = k.KommandozeilenFensterOptionen[1] == 1;
        if (k.KommandozeilenAktion[3] == 1) {
            gestartet = Init_Kopiervorgang(ohneVerkettung, false, ende);
        } else if (k.KommandozeilenAktion[1] == 1) {
            gestartet = Start_Kopiervorschau(0, ohneVerkettung, false, ende);
        } else if (k.KommandozeilenAktion[2] == 1) {
            NachLaufAktionVonKommandozeile();
            gestartet = Start_Kopiervorschau(0, ohneVerkettung, false, [this, ende](int32_t fehler) {
                // The preview's errors drop the after-run action; the carrying out goes on.
                if (Ctx().Kommando.KommandozeilenEndeAktionNichtBeiFehler && fehler > 0)
                    p_.chkPCausschalten->setChecked(false);
                if (!Start_Abarbeiten(ende)) ende(0);
            });
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_KZ_Abarbeiten", "frmMain", e);
    }
    if (!gestartet) ende(0);
}

bool Laufhost::Init_Kopiervorgang_Profilliste(CStringCollection& liste) {
    std::vector<std::string> pfade = m_Vorschauhost->AngehakteProfile();
    std::stable_sort(pfade.begin(), pfade.end(),
                     [](const std::string& a, const std::string& b) { return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0; });
    if (pfade.size() > 999) {
        ShowMessage(TL(217, "Es können maximal 999 Profile abgearbeitet werden!"));
        return false;
    }
    if (pfade.empty()) {
        const auto zeile = m_Vorschauhost->AusgewaehlteZeile();
        if (!zeile.Vorhanden || !zeile.IstProfil) {
            modVorschaulauf::KeinProfilausgewaehlt();
            return false;
        }
        if (Ask(Ctx().Apptitle,
                TL(218, "KOPIERVORGANG%!%!Soll der Kopiervorgang für das Profil '%1' gestartet werden?", zeile.Text),
                {"Ja", "Nein"}, 1) != 0)
            return false;
        // The profile the user just agreed to is run without the run-order question.
        m_Vorschauhost->Anhaken(zeile.Pfad);
        liste.Add(zeile.Pfad);
        return true;
    }
    if (Ctx().Options.KopiervorgangOhneBestaetigung != 1 && Ctx().Kommando.KommandozeilenLauf != 1) {
        // The user picks and orders the profiles; the files keep their exact paths.
        std::vector<std::pair<std::string, std::string>> eintraege;
        for (const auto& p : pfade) eintraege.emplace_back(modVorschaulauf::Listenname(p), p);
        pfade = frmProfilReihenfolge::Fragen(&f_, TL(219, "Kopiervorgang starten"), eintraege);
        if (pfade.empty()) return false;
    }
    for (const auto& p : pfade) liste.Add(p);
    return true;
}

// ---- Run host ----------------------------------------------------------------------------------

void Laufhost::SetVorgangInfo(int index, const std::string& caption) {
    PrioritaetAbgleichen();
    m_Anzeige->SetVorgangInfo(index, caption);
}

void Laufhost::SetFortschrittWert(int index, int value) {
    PrioritaetAbgleichen();
    m_Anzeige->SetFortschrittWert(index, value);
}

void Laufhost::SetFortschrittMax(int index, int max) { m_Anzeige->SetFortschrittMax(index, max); }

void Laufhost::SetFortschrittText(int index, const std::string& text) { m_Anzeige->SetFortschrittText(index, text); }

std::string Laufhost::Caption() const { return p_.Caption(); }

void Laufhost::SetCaption(const std::string& text) { p_.SetCaption(text); }

void Laufhost::LogLine(const std::string& time, const std::string& text, long colour, bool bold) {
    p_.LogLine(time, text, colour, bold);
}

void Laufhost::SetPause(bool on, int milliseconds) { p_.SetPause(on, milliseconds); }

int Laufhost::PauseMs() const { return p_.PauseMs(); }

void Laufhost::SetAngehalten(bool angehalten) { p_.SetAngehalten(angehalten); }

void Laufhost::SetAnwendungsprioritaet(bool low) {
    m_PrioNiedrig = low;
    PrioritaetAbgleichen();
    p_.SetAnwendungsprioritaet(low);
}

bool Laufhost::PCausschalten() const {
    return Lesen([this] { return p_.chkPCausschalten->isChecked(); });
}

void Laufhost::SetPCausschalten(bool ticked) {
    m_Anzeige->Auftrag([this, ticked] { p_.chkPCausschalten->setChecked(ticked); });
}

bool Laufhost::PCausschaltenFehler() const {
    return Lesen([this] { return p_.chkPCausschaltenFehler->isChecked(); });
}

bool Laufhost::ComputerBeendenErzwingen() const {
    return Lesen([this] { return p_.chkPCausschaltenErzwingen->isChecked(); });
}

int Laufhost::ComputerBeendenAktion() const {
    return Lesen([this] { return p_.cboComputerBeenden->currentIndex(); });
}

bool Laufhost::KopiervorschauErstellen() const {
    return Lesen([this] { return p_.chkKopiervorschauErstellen->isChecked(); });
}

void Laufhost::SetKopiervorschauErstellen(bool ticked) {
    m_Anzeige->Auftrag([this, ticked] { p_.chkKopiervorschauErstellen->setChecked(ticked); });
}

void Laufhost::Schliessen() {
    // A close request: a run still working closes the window once it has ended.
    m_Anzeige->Auftrag([this] {
        if (m_LaufAktiv)
            m_SchliessenNachLauf = true;
        else
            QMetaObject::invokeMethod(&f_, [this] { f_.close(); }, Qt::QueuedConnection);
    });
}

int Laufhost::Ask(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                  int fallback) {
    if (!AmFenster()) return ImFenster([&] { return Ask(title, text, buttons, fallback); });
    // The engine asks with button texts; one button is an information, two are OK and Cancel.
    const int flags = buttons.size() >= 2 ? Unicode::vbOKCancel : Unicode::vbOKOnly;
    const int answer = Unicode::MsgBoxW(text, flags | Unicode::vbInformation, title, &f_);
    return answer == Unicode::vbCancel ? 1 : 0;
}

void Laufhost::ShowMessage(const std::string& text) {
    if (!AmFenster()) {
        m_Anzeige->Auftrag([this, text] { ShowMessage(text); });
        return;
    }
    // The notice of the errors a run had: a warning.
    Unicode::MsgBoxW(text, Unicode::vbExclamation, {}, &f_);
}

Dateikonfliktantwort Laufhost::AskDateikonflikt(const Dateikonfliktfrage& frage) {
    if (!AmFenster()) return ImFenster([&] { return AskDateikonflikt(frage); });
    return frmAskUserForAction::Fragen(frage, &f_);
}

void Laufhost::ShowErrorReport(const std::string& report) {
    // Never waits: from a run's worker the window shows it once it gets to it.
    m_Anzeige->Auftrag([this, report] { frmFehlerReport::Zeigen(report, &f_); });
}

void Laufhost::Init_MainWindow(int anzeigen, int vorgangTyp) {
    // Called by a run's worker: in order with its other updates.
    if (!AmFenster()) return m_Anzeige->Auftrag([this, anzeigen, vorgangTyp] { Init_MainWindow(anzeigen, vorgangTyp); });
    f_.Init_MainWindow(anzeigen, vorgangTyp);
}

void Laufhost::Profilliste_ShowProfilInfos(const std::string& pfad) {
    // From a run's worker thread it is queued to the window's thread.
    QMetaObject::invokeMethod(this, [this, pfad] { f_.m_Profilliste->Profilliste_ShowProfilInfos(pfad); },
                              AmFenster() ? Qt::DirectConnection : Qt::QueuedConnection);
}

// The report trees of a run: the engine writes the report while they are locked; locking,
// unlocking and setting them up go to the window's thread and wait there.
void Laufhost::Init_Report_Treeviews(bool vorschau) {
    QMetaObject::invokeMethod(f_.m_Report, [this, vorschau] { f_.m_Report->Init_Report_Treeviews(vorschau); },
                              AmFenster() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}
void Laufhost::Report_LockWindows() { f_.m_Report->Report_LockWindows(); }
void Laufhost::Report_UnlockWindows(bool resizeColumnWidth) { f_.m_Report->Report_UnlockWindows(resizeColumnWidth); }

// The notification area's icon belongs to the window's thread.
void Laufhost::StartTaskbarIconAnimation() {
    m_Anzeige->Auftrag([this] { f_.m_Taskleiste->StartTaskbarIconAnimation(); });
}
void Laufhost::StopTaskbarIconAnimation() {
    m_Anzeige->Auftrag([this] { f_.m_Taskleiste->StopTaskbarIconAnimation(); });
}
void Laufhost::SetTaskbarIconToolTipText(const std::string& text) {
    m_Anzeige->Auftrag([this, text] { f_.m_Taskleiste->SetTaskbarIconToolTipText(text); });
}
bool Laufhost::FortschrittImFenstertitel() const { return f_.m_Taskleiste->FortschrittImFenstertitel(); }
