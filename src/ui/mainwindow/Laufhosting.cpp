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
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/report/ReportBefehle.h"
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
#include "ui/common/z_HtmlHelp.h"
#include "ui/report/ReportFenster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QTreeView>

using fensterhilfen::Q;
using z_Translate::TL;
// Each step of entering or leaving the run mode is made even when one before it failed.
constexpr auto Schritt = [](const char* prozedur, auto f) { fensterhilfen::Melden(prozedur, f); };

namespace {

// Where the value column of the progress panel starts, and its width (twips).
constexpr double kWert = 1800, kBreite = 5700;

void Aktivieren(const std::vector<QAction*>& aktionen, bool an) {
    for (QAction* a : aktionen) a->setEnabled(an);
}

} // namespace

// ---- The preview's side of the window ----------------------------------------------------------

// What the copy preview and the carrying out ask of the window, answered on its thread.
class frmMain::Vorschauhost : public Vorschaufenster {
  public:
    explicit Vorschauhost(frmMain& f) : f_(f) {}

    std::vector<std::string> AngehakteProfile() override {
        return f_.ImFenster([this] {
            std::vector<std::string> pfade;
            for (QStandardItem* z : f_.m_Profilliste->AlleZeilen())
                if (ProfillisteModel::Fo(z) == 2 && ProfillisteModel::Angehakt(z)) pfade.push_back(ProfillisteModel::Pfad(z));
            return pfade;
        });
    }
    Listenzeile AusgewaehlteZeile() override {
        return f_.ImFenster([this] {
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
        f_.ImFenster([&] {
            if (QStandardItem* z = f_.m_Profilliste->ZeileVonPfad(pfad)) z->setCheckState(Qt::Checked);
            return 0;
        });
    }
    // The run-order dialog; each line's text is also what it hands back.
    std::vector<std::string> Reihenfolge(const std::string& titel, const std::vector<std::string>& zeilen) override {
        return f_.ImFenster([&] {
            std::vector<std::pair<std::string, std::string>> eintraege;
            for (const auto& z : zeilen) eintraege.emplace_back(z, z);
            return frmProfilReihenfolge::Fragen(&f_, titel, eintraege);
        });
    }
    void Disable_Report_Toolbar_und_Menu() override {
        f_.m_Anzeige->Auftrag([this] { f_.Disable_Report_Toolbar_und_Menu(); });
    }

  private:
    frmMain& f_;
};

// ---- The progress panel ------------------------------------------------------------------------

void frmMain::ErstelleFortschrittsanzeige() {
    m_Anzeige = new Vorgangsadapter(this, *this);
    m_Vorschauhost = std::make_shared<Vorschauhost>(*this);
    m_Caption = Ctx().Apptitle;
    Dialogstil::Flaeche(picVorgang);
    const auto px = [this](double t) { return Twips::ZuPixelX(t, this); };
    const auto py = [this](double t) { return Twips::ZuPixelY(t, this); };
    const auto platz = [&](QWidget* w, double x, double y, double b, double h) {
        w->setGeometry(px(x), py(y), px(b), py(h));
    };
    const auto beschriftung = [&](QWidget* rahmen, int nr, const char* text, double x, double y) {
        auto* l = new QLabel(nr ? Q(TL(nr, text)) : QString::fromUtf8(text), rahmen);
        l->move(px(x), py(y));
        l->adjustSize();
        return l;
    };
    for (int i = 0; i < 19; ++i) {
        lblVorgangInfo[i] = z_Controls::Indexiert(new QLabel("-", picVorgang), "lblVorgangInfo", i);
        lblVorgangInfo[i]->setTextFormat(Qt::PlainText);
        lblVorgangInfo[i]->setAttribute(Qt::WA_TranslucentBackground);
    }
    const QColor farben[4] = {QColor(85, 170, 255), QColor(128, 128, 128), QColor(0, 0, 255), QColor(0, 192, 0)};
    for (int i = 0; i < 4; ++i) {
        pbrFortschritt[i] = z_Controls::Indexiert(new QProgressBar(picVorgang), "pbrFortschritt", i);
        pbrFortschritt[i]->setRange(0, 100);
        pbrFortschritt[i]->setValue(0);
        // Percent text on the pair's and the file's bar.
        pbrFortschritt[i]->setTextVisible(i <= 1);
        Dialogstil::Balken(pbrFortschritt[i], farben[i]);
    }
    // The run: rows of caption and value, the buttons, two grey lines.
    QWidget* lauf = fraFortschritt[0];
    const auto zeile = [&](QWidget* rahmen, int nr, const char* text, double y, QWidget* w, double x = 240,
                           double wx = kWert, double wb = kBreite) {
        beschriftung(rahmen, nr, text, x, y);
        w->setParent(rahmen);
        platz(w, wx, y, wb, 240);
    };
    zeile(lauf, 3111, "Fortschritt :", 330, pbrFortschritt[2]);
    cmdHilfe = new QPushButton("?", lauf);
    cmdHilfe->setObjectName("cmdHilfe");
    platz(cmdHilfe, kWert, 660, 945, 300);
    // The run buttons show the pause, skip and stop symbols (play while paused).
    const char* const symbole[3] = {"media-playback-pause", "media-skip-forward", "media-playback-stop"};
    const std::string tipps[3] = {TL(2074, "Pause/Fortsetzen"), TL(2073, "aktuelles Profil abbrechen"),
                                  TL(2072, "Vorgang beenden")};
    for (int i = 0; i < 3; ++i) {
        cmdVorgang[i] = z_Controls::Indexiert(new QPushButton(Bilder::Thema(symbole[i]), "", lauf), "cmdVorgang", i);
        cmdVorgang[i]->setToolTip(Q(tipps[i]));
        platz(cmdVorgang[i], kWert + 1005 * (i + 1), 660, 945, 300);
        connect(cmdVorgang[i], &QPushButton::clicked, this, [this, i] { cmdVorgang_Click(i); });
    }
    connect(cmdHilfe, &QPushButton::clicked, this, [this] { cmdHilfe_Click(); });
    zeile(lauf, 3110, "Dauer :", 1050, lblVorgangInfo[17]);
    const auto linie = [&](double y) {
        auto* l = new QFrame(lauf);
        l->setFrameShape(QFrame::HLine);
        l->setStyleSheet("color: rgb(195, 195, 195);");
        platz(l, 240, y, 7400, 30);
    };
    linie(1350);
    zeile(lauf, 0, "", 1470, lblVorgangInfo[0]);
    Label1_4 = beschriftung(lauf, 7, "Profil :", 240, 1470);
    Label1_4->setObjectName("Label1(4)");
    zeile(lauf, 3109, "Dauer :", 1740, lblVorgangInfo[18], 240, kWert, 2000);
    zeile(lauf, 2061, "Kopiermodus :", 1740, lblVorgangInfo[5], 3900, 5300, 2500);
    zeile(lauf, 2062, "Info :", 2010, lblVorgangInfo[2]);
    zeile(lauf, 2461, "Ordnerpaar :", 2280, pbrFortschritt[3], 240, kWert, kBreite / 3);
    linie(2580);
    zeile(lauf, 4, "Quelle :", 2700, lblVorgangInfo[3]);
    zeile(lauf, 3, "Ziel :", 2970, lblVorgangInfo[4]);
    zeile(lauf, 2059, "Bearbeite :", 3240, lblVorgangInfo[10]);
    zeile(lauf, 2060, "Fortschritt :", 3510, pbrFortschritt[0]);
    zeile(lauf, 2999, "Dauer :", 3780, lblVorgangInfo[6], 240, kWert, 1300);
    zeile(lauf, 2997, "Dateien+Ordner:", 3780, lblVorgangInfo[16], 3050, 4650, 900);
    zeile(lauf, 2998, "Bearbeite:", 3780, lblVorgangInfo[7], 5550, 6500, 1300);
    // The last action.
    QWidget* letzte = fraFortschritt[1];
    zeile(letzte, 5, "Info :", 330, lblVorgangInfo[11]);
    zeile(letzte, 2068, "Datei/Ordner :", 600, lblVorgangInfo[12]);
    zeile(letzte, 2069, "Quelle :", 870, lblVorgangInfo[14]);
    zeile(letzte, 2070, "Ziel :", 1140, lblVorgangInfo[15]);
    zeile(letzte, 2071, "Fortschritt :", 1410, pbrFortschritt[1]);
    zeile(letzte, 2065, "Dauer :", 1740, lblVorgangInfo[8], 240, kWert, 900);
    zeile(letzte, 2064, "Restzeit:", 1740, lblVorgangInfo[9], 2760, 3600, 900);
    zeile(letzte, 0, "MB/s:", 1740, lblVorgangInfo[1], 4560, 5160, 700);
    zeile(letzte, 2462, "Kopiert:", 1740, lblVorgangInfo[13], 5900, 6700, 1100);

    // The options follow the user at once: the pause length and the priority are read by the
    // worker, the two after-run choices exclude each other.
    const auto pauseAbgleichen = [this] { m_PauseMs = chkPause->isChecked() ? txtPause->Value() : 0; };
    connect(chkPause, &QCheckBox::toggled, this, pauseAbgleichen);
    connect(txtPause, &SpinTextbox::Change, this, pauseAbgleichen);
    connect(chkAnwendungsprioritaet, &QCheckBox::toggled, this, [this] { chkAnwendungsprioritaet_Click(); });
    connect(chkPCausschalten, &QCheckBox::toggled, this, [this] { chkPCausschalten_Click(); });
    connect(chkKopiervorschauErstellen, &QCheckBox::toggled, this, [this] { chkKopiervorschauErstellen_Click(); });
}

void frmMain::cmdVorgang_Click(int index) {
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
            const bool pause = c.Vorgangsstatus.load() == 1;
            cmdVorgang[0]->setIcon(Bilder::Thema(pause ? "media-playback-start" : "media-playback-pause"));
            QFont f = cmdVorgang[0]->font();
            f.setBold(pause);
            cmdVorgang[0]->setFont(f);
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

void frmMain::cmdHilfe_Click() { ZeigeHilfe("c_fortschrittsanzeige.htm"); }

void frmMain::chkAnwendungsprioritaet_Click() {
    Schritt("chkAnwendungsprioritaet_Click", [&] {
        m_PrioNiedrig = chkAnwendungsprioritaet->isChecked();
        // The priority belongs to the thread that works; without a run it is the window's.
        if (!m_LaufAktiv) {
            modProcess::SetAppThreadPriority(m_PrioNiedrig ? -2 : 0);
            m_PrioAngewendet = false;
        }
    });
}

void frmMain::PrioritaetAbgleichen() {
    if (std::this_thread::get_id() != m_WorkerId.load()) return;
    const bool niedrig = m_PrioNiedrig;
    if (niedrig == m_PrioAngewendet) return;
    modProcess::SetAppThreadPriority(niedrig ? -2 : 0);
    m_PrioAngewendet = niedrig;
}

void frmMain::chkPCausschalten_Click() {
    if (chkPCausschalten->isChecked()) chkKopiervorschauErstellen->setChecked(false);
}

void frmMain::chkKopiervorschauErstellen_Click() {
    if (chkKopiervorschauErstellen->isChecked()) chkPCausschalten->setChecked(false);
}

// ---- Run mode ----------------------------------------------------------------------------------

void frmMain::Disable_Report_Toolbar_und_Menu() {
    Schritt("Disable_Report_Toolbar_und_Menu", [&] {
        for (int bar = 2; bar <= cbrReport->BarCount(); ++bar)
            if (QWidget* w = cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(false);
        if (QMenuBar* m = cbrReport->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
    });
}

void frmMain::DisableControls(bool showStop) {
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
    m_ReportAbbrechen = false;
    Schritt("DisableControls", [&] {
        setCursor(Qt::BusyCursor);
        tvwPL->setEnabled(false);
    });
    Disable_Report_Toolbar_und_Menu();
    Schritt("DisableControls", [&] { modGlobalFunctions::LogWindow_Disable(*m_Protokollfenster); });
    Schritt("DisableControls", [&] {
        if (QMenuBar* m = cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(false);
        for (QAction* a : m_Symbolleiste->actions()) a->setEnabled(false);
        if (showStop) {
            Aktivieren(cbrReport->FindAll(ReportBefehl::Stop), true);
            for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
                for (QAction* a : cbrReport->FindAll(id)) a->setVisible(true);
            QCoreApplication::processEvents();
        }
        mnTaskbarBeenden->setEnabled(false);
    });
}

void frmMain::EnableControls() {
    if (!AmFenster()) {
        // A hosted run leaves the run mode when its worker has returned.
        if (m_LaufAktiv) return;
        m_Anzeige->Auftrag([this] { EnableControls(); });
        return;
    }
    auto& c = Ctx();
    Schritt("EnableControls", [&] { SetStatusBarText(""); });
    c.Vorgangsstatus = 0;
    c.VorgangAktiv = false;
    m_ReportAbbrechen = false;
    Schritt("EnableControls", [&] {
        if (splTop->property("Tag").toString() == "1") {
            splTop->SetControl1Visible(true);
            splTop->setProperty("Tag", "0");
        }
        tvwPL->setEnabled(true);
    });
    Schritt("EnableControls", [&] {
        if (QMenuBar* m = cBar->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(true);
        for (QAction* a : m_Symbolleiste->actions()) a->setEnabled(true);
        if (QMenuBar* m = cbrReport->MenuBar())
            for (QAction* a : m->actions()) a->setEnabled(true);
        // The filter bar, as the report's own run end has it, works on a waiting preview only.
        const bool vorschau = KopiervorschauVorhanden == 1;
        for (int bar = 2; bar <= cbrReport->BarCount(); ++bar)
            if (QWidget* w = cbrReport->Bar(bar))
                for (QAction* a : w->actions()) a->setEnabled(vorschau || w->objectName() != "Filter");
    });
    Schritt("EnableControls", [&] {
        const bool vorschau = KopiervorschauVorhanden == 1;
        Aktivieren(cBar->FindAll(HauptBefehl::Abarbeiten), vorschau);
        Aktivieren(cbrReport->FindAll(ReportBefehl::Abarbeiten), vorschau);
        Aktivieren(cbrProfil->FindAll(ProfilBefehl::Abarbeiten), vorschau);
        Eintrag_Enabled(HauptmenueEintrag::Abarbeiten, vorschau);
        for (int id : {int(ReportBefehl::PopupEntfernen), int(ReportBefehl::AktionenAufklappen),
                       int(ReportBefehl::AktionenOhneFilterAufklappen), int(ReportBefehl::KopieraktionenAufklappen),
                       int(ReportBefehl::IdentischeEntfernen)})
            Aktivieren(cbrReport->FindAll(id), vorschau);
        if (!vorschau) {
            Aktivieren(cbrReport->FindAll(ReportBefehl::Infotabelle), false);
            splReport->SetControl2Visible(false);
        }
        for (int id : {ReportBefehl::Stop, ReportBefehl::Fortschritt})
            for (QAction* a : cbrReport->FindAll(id)) a->setVisible(false);
        // The new-profile commands follow the left pane, as after every pane switch.
        NeuesProfilBefehleAbgleichen();
        modGlobalFunctions::LogWindow_Enable(*m_Protokollfenster);
        mnTaskbarBeenden->setEnabled(true);
        unsetCursor();
    });
}

// ---- Starting runs -----------------------------------------------------------------------------

bool frmMain::AmFenster() const { return QThread::currentThread() == thread(); }

void frmMain::Laufen(std::function<int32_t()> lauf, std::function<void(int32_t)> danach) {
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

void frmMain::LaufFertig(int32_t fehler) {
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
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

bool frmMain::Start_Kopiervorschau(int startVorschauFrom, bool ohneVerkettung, bool ohneAktionen, Weiter weiter) {
    if (m_LaufAktiv) return false;
    Schritt("Start_Kopiervorschau", [&] {
        Init_MainWindow(Fortschritt, 1);
        DisableControls(false);
        StartTaskbarIconAnimation();
        // The preview writes the report on the worker: the trees let go of it meanwhile.
        m_Report->Init_Report_Treeviews(true);
        m_Report->Report_LockWindows();
    });
    Laufen([this, startVorschauFrom, ohneVerkettung, ohneAktionen] {
        return m_dienste->Kopiervorschau(startVorschauFrom, ohneVerkettung, ohneAktionen, *m_Vorschauhost);
    },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               m_Report->Report_UnlockWindows(true);
               m_bVorgangMitFehlern = fehler != 0;
               Init_MainWindow(Report, 0);
               StopTaskbarIconAnimation();
               if (weiter) weiter(fehler);
           });
    return true;
}

bool frmMain::Start_Abarbeiten(Weiter weiter) {
    if (m_LaufAktiv) return false;
    DisableControls(false);
    Laufen([this] { return m_dienste->Abarbeiten(*m_Vorschauhost); },
           // The exit code follows the carrying out's own errors, not the preview's before it.
           [this, weiter = std::move(weiter)](int32_t fehler) {
               m_bVorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
           });
    return true;
}

bool frmMain::Init_Kopiervorgang(bool ohneVerkettung, bool nurAuswahl, Weiter weiter) {
    if (m_LaufAktiv) return false;
    CStringCollection liste;
    bool starten = false;
    Schritt("Init_Kopiervorgang", [&] {
        Ctx().AktuellesVorgangsfenster = this;
        chkPCausschalten->setChecked(false);
        chkKopiervorschauErstellen->show();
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
    Laufen([this, liste, ohneVerkettung] { return m_dienste->Kopiervorgang(liste, ohneVerkettung); },
           [this, weiter = std::move(weiter)](int32_t fehler) {
               m_bVorgangMitFehlern = fehler != 0;
               if (weiter) weiter(fehler);
               if (chkPCausschalten->isChecked()) {
                   const int aktion = cboComputerBeenden->currentIndex();
                   if (aktion == 6) {
                       QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
                       return;
                   }
                   std::string text;
                   if (!modProcess::PerformSystemAction(aktion, chkPCausschaltenErzwingen->isChecked(), &text)) {
                       const std::string t =
                           TL(2433, "Beim Beenden der Windowssitzung ist ein Fehler aufgetreten: %1", text);
                       z_MainInit::LogFehler(t);
                       modMain::LogProtokoll(t, true);
                   }
                   return;
               }
               if (chkKopiervorschauErstellen->isChecked()) {
                   Start_Kopiervorschau(2, false, false);
                   chkKopiervorschauErstellen->hide();
               }
           });
    return true;
}

void frmMain::NachLaufAktionVonKommandozeile() {
    const auto& k = Ctx().Kommando;
    if (k.KommandozeilenEndeAktion == 255) return;
    chkPCausschalten->setChecked(true);
    cboComputerBeenden->setCurrentIndex(k.KommandozeilenEndeAktion);
    if (k.KommandozeilenEndeAktionErzwingen) chkPCausschaltenErzwingen->setChecked(true);
    if (k.KommandozeilenEndeAktionNichtBeiFehler) chkPCausschaltenFehler->setChecked(true);
}

void frmMain::Init_KZ_Abarbeiten() {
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
                    chkPCausschalten->setChecked(false);
                if (!Start_Abarbeiten(ende)) ende(0);
            });
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_KZ_Abarbeiten", "frmMain", e);
    }
    if (!gestartet) ende(0);
}

bool frmMain::Init_Kopiervorgang_Profilliste(CStringCollection& liste) {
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
        m_Vorschauhost->Anhaken(zeile.Pfad);
        pfade.push_back(zeile.Pfad);
    }
    if (Ctx().Options.KopiervorgangOhneBestaetigung != 1 && Ctx().Kommando.KommandozeilenLauf != 1) {
        // The user picks and orders the profiles; the files keep their exact paths.
        std::vector<std::pair<std::string, std::string>> eintraege;
        for (const auto& p : pfade) eintraege.emplace_back(modVorschaulauf::Listenname(p), p);
        pfade = frmProfilReihenfolge::Fragen(this, TL(219, "Kopiervorgang starten"), eintraege);
        if (pfade.empty()) return false;
    }
    for (const auto& p : pfade) liste.Add(p);
    return true;
}

// ---- Run host ----------------------------------------------------------------------------------

void frmMain::SetVorgangInfo(int index, const std::string& caption) {
    PrioritaetAbgleichen();
    m_Anzeige->SetVorgangInfo(index, caption);
}

void frmMain::ZeigeVorgangInfo(int index, const std::string& text) {
    lblVorgangInfo[index]->setText(Q(text));
    lblVorgangInfo[index]->adjustSize();
}

void frmMain::SetFortschrittWert(int index, int value) {
    PrioritaetAbgleichen();
    m_Anzeige->SetFortschrittWert(index, value);
}

void frmMain::ZeigeFortschrittWert(int index, int wert) {
    QProgressBar* bar = pbrFortschritt[index];
    bar->setValue(std::clamp(wert, bar->minimum(), bar->maximum()));
}

void frmMain::SetFortschrittMax(int index, int max) { m_Anzeige->SetFortschrittMax(index, max); }

void frmMain::ZeigeFortschrittMax(int index, int max) { pbrFortschritt[index]->setMaximum(std::max(max, 0)); }

void frmMain::SetFortschrittText(int index, const std::string& text) { m_Anzeige->SetFortschrittText(index, text); }

void frmMain::ZeigeFortschrittText(int index, const std::string& text) {
    pbrFortschritt[index]->setFormat(text.empty() ? QString("%p%") : Q(text));
}

std::string frmMain::Caption() const {
    std::lock_guard lock(m_CaptionMutex);
    return m_Caption;
}

void frmMain::SetCaption(const std::string& text) {
    {
        std::lock_guard lock(m_CaptionMutex);
        m_Caption = text;
    }
    m_Anzeige->SetCaption(text);
}

void frmMain::ZeigeCaption(const std::string& text) { setWindowTitle(Q(text)); }

void frmMain::LogLine(const std::string& time, const std::string& text, long colour, bool bold) {
    m_Anzeige->LogLine(time, text, colour, bold);
}

void frmMain::ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) {
    for (const auto& z : zeilen)
        m_Protokollfenster->LogZeile(Q(z.Zeit), Q(z.Text), static_cast<quint32>(z.Farbe), z.Fett);
}

void frmMain::SetPause(bool on, int milliseconds) {
    m_PauseMs = on ? milliseconds : 0;
    m_Anzeige->Auftrag([this, on, milliseconds] {
        QSignalBlocker b1(chkPause), b2(txtPause);
        chkPause->setChecked(on);
        txtPause->SetValue(milliseconds);
    });
}

void frmMain::SetAnwendungsprioritaet(bool low) {
    m_PrioNiedrig = low;
    PrioritaetAbgleichen();
    m_Anzeige->Auftrag([this, low] {
        QSignalBlocker b(chkAnwendungsprioritaet);
        chkAnwendungsprioritaet->setChecked(low);
    });
}

bool frmMain::PCausschalten() const {
    return Lesen([this] { return chkPCausschalten->isChecked(); });
}

void frmMain::SetPCausschalten(bool ticked) {
    m_Anzeige->Auftrag([this, ticked] { chkPCausschalten->setChecked(ticked); });
}

bool frmMain::PCausschaltenFehler() const {
    return Lesen([this] { return chkPCausschaltenFehler->isChecked(); });
}

bool frmMain::ComputerBeendenErzwingen() const {
    return Lesen([this] { return chkPCausschaltenErzwingen->isChecked(); });
}

int frmMain::ComputerBeendenAktion() const {
    return Lesen([this] { return cboComputerBeenden->currentIndex(); });
}

bool frmMain::KopiervorschauErstellen() const {
    return Lesen([this] { return chkKopiervorschauErstellen->isChecked(); });
}

void frmMain::SetKopiervorschauErstellen(bool ticked) {
    m_Anzeige->Auftrag([this, ticked] { chkKopiervorschauErstellen->setChecked(ticked); });
}

void frmMain::Schliessen() {
    // A close request: a run still working closes the window once it has ended.
    m_Anzeige->Auftrag([this] {
        if (m_LaufAktiv)
            m_SchliessenNachLauf = true;
        else
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    });
}
