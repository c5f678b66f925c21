// The progress pane of the windows that host runs: the running copy, the last action and the
// run's options in three frames on a page inside a scroll container. The window fills the after-run
// list, handles the buttons and names the run in the first frame's caption.
#include "ui/common/Fortschrittsanzeige.h"
#include "ui/common/Bilder.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"
#include "ui/common/z_Controls.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "platform/z_Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using z_Translate::TL;

// Text numbers of each window's own texts.
const Fortschrittsanzeige::Fassung Fortschrittsanzeige::Hauptfenster{
    335,  "Kopiervorgang läuft...", 2063, 3111, 3110, 3109, 1709, 2369, 2463, 2464, 1708,
    "Folgende Aktion nach dem Kopiervorgang durchführen:", true, 1707, true, true, 2970};
const Fortschrittsanzeige::Fassung Fortschrittsanzeige::Kommandozeile{
    2528, "Bitte warten, Kopiervorgang läuft...", 2828, 3114, 3115, 3116, 3251, 3252, 3255, 3254, 3253,
    "Folgende Aktion nach dem Kopiervorgang durchführen:", false, 3165, false, true, 2640};
const Fortschrittsanzeige::Fassung Fortschrittsanzeige::Scheduler{
    2698, "Kopiervorgang läuft...", 2063, 3142, 3143, 3144, 3262, 3261, 3264, 3263, 3919,
    "Folgende Aktion nach dem Beenden der Tasks durchführen:", true, 0, false, false, 2220};

namespace {

using V = Vorgangsanzeige;

// Where a window's own text of a row comes from (0: the row's own number).
enum Eigen { Keiner, Fortschritt, DauerLauf, DauerProfil };

// A row: the caption (text number, German default; number 0 and no Eigen: the text as it
// stands), a label (index into lblVorgangInfo) or a bar (into pbrFortschritt), its top with and
// without the row of the run buttons, and the places of caption and value (twips in the frame).
struct Zeile {
    int nr;
    const char* text;
    Eigen eigen;
    bool balken;
    int index;
    double yKnoepfe, yOhne;
    double x = 240, wx = V::kWert, wb = V::kBreite;
};

// fraFortschritt(0): the run, the profile and the folder pair.
constexpr Zeile kLauf[] = {
    {0, "Fortschritt :", Fortschritt, true, 2, 330, 330},
    {0, "Dauer :", DauerLauf, false, 17, 1050, 660},
    {7, "Profil :", Keiner, false, 0, 1470, 1170},
    {0, "Dauer :", DauerProfil, false, 18, 1740, 1470, 240, V::kWert, 2000},
    {2061, "Kopiermodus :", Keiner, false, 5, 1740, 1470, 3900, 5300, 2500},
    {2062, "Info :", Keiner, false, 2, 2010, 1980},
    {2461, "Ordnerpaar :", Keiner, true, 3, 2280, 2250, 240, V::kWert, 2040},
    {4, "Quelle :", Keiner, false, 3, 2700, 2580},
    {3, "Ziel :", Keiner, false, 4, 2970, 2880},
    {2059, "Bearbeite :", Keiner, false, 10, 3240, 3180},
    {2060, "Fortschritt :", Keiner, true, 0, 3510, 3450},
    {2999, "Dauer :", Keiner, false, 6, 3780, 3780, 240, V::kWert, 1300},
    {2997, "Dateien+Ordner:", Keiner, false, 16, 3780, 3780, 3050, 4650, 900},
    {2998, "Bearbeite:", Keiner, false, 7, 3780, 3780, 5550, 6500, 1300},
};
// The grey rules between the run's, the profile's and the pair's rows.
constexpr double kLinienKnoepfe[] = {1350, 2580}, kLinienOhne[] = {1020, 1830};

// fraFortschritt(1): the last action.
constexpr Zeile kLetzte[] = {
    {5, "Info :", Keiner, false, 11, 330, 330},
    {2068, "Datei/Ordner :", Keiner, false, 12, 600, 600},
    {2069, "Quelle :", Keiner, false, 14, 870, 870},
    {2070, "Ziel :", Keiner, false, 15, 1140, 1140},
    {2071, "Fortschritt :", Keiner, true, 1, 1410, 1410},
    {2065, "Dauer :", Keiner, false, 8, 1740, 1740, 240, V::kWert, 900},
    {2064, "Restzeit:", Keiner, false, 9, 1740, 1740, 2760, 3600, 900},
    {0, "MB/s:", Keiner, false, 1, 1740, 1740, 4560, 5160, 700},
    {2462, "Kopiert:", Keiner, false, 13, 1740, 1740, 5900, 6700, 1100},
};

// The frames: left, tops and heights (twips on the page); the third one's height is the window's.
constexpr double kRahmenX = 90, kRahmenBreite = 7860, kSeiteBreite = 7980;
constexpr double kRahmenOben[] = {75, 4245, 6390}, kRahmenHoehe[] = {4125, 2115};

template <typename W> W* Benannt(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

Fortschrittsanzeige::Fortschrittsanzeige(const Fassung& fassung, QWidget* parent, Aufbau aufbau)
    : ScrollContainer(parent), m_Fassung(fassung) {
    setObjectName("scVorgang");
    SetBorderStyle(ScrollContainer::None);
    m_Caption = Ctx().Apptitle;
    m_Adapter = new Vorgangsadapter(this, *this);
    if (aufbau == Aufbau::Sofort) Aufbauen();
}

void Fortschrittsanzeige::Aufbauen() {
    if (picVorgang) return;
    Bauen(m_Fassung);
    // The pause the user sets is read by the run's worker.
    const auto pauseAbgleichen = [this] { m_PauseMs = chkPause->isChecked() ? txtPause->Value() : 0; };
    connect(chkPause, &QCheckBox::toggled, this, pauseAbgleichen);
    connect(txtPause, &SpinTextbox::Change, this, pauseAbgleichen);
}

Fortschrittsanzeige::~Fortschrittsanzeige() = default;

void Fortschrittsanzeige::Bauen(const Fassung& f) {
    picVorgang = Benannt(new QWidget(this), "picVorgang");
    picVorgang->setAutoFillBackground(true);
    Dialogstil::Flaeche(picVorgang);
    const auto px = [this](double t) { return Twips::ZuPixelX(t, this); };
    const auto py = [this](double t) { return Twips::ZuPixelY(t, this); };
    const int titelNr[] = {f.Titel, 2821, f.Optionen};
    const char* titel[] = {f.TitelText, "Letzte Aktion", "Optionen"};
    const double hoehe[] = {kRahmenHoehe[0], kRahmenHoehe[1], f.OptionenHoehe};
    for (int i = 0; i < 3; ++i) {
        fraFortschritt[i] = z_Controls::Indexiert(new qxFrame(picVorgang), "fraFortschritt", i);
        fraFortschritt[i]->setGeometry(px(kRahmenX), py(kRahmenOben[i]), px(kRahmenBreite), py(hoehe[i]));
        fraFortschritt[i]->SetCaption(Q(TL(titelNr[i], titel[i])));
        Dialogstil::Rahmen(fraFortschritt[i]);
    }
    Werte = std::make_unique<Vorgangsanzeige>(picVorgang);
    Werte->RahmenZuSchmal = [this](int rahmen) { Verbreitern(rahmen); };
    lblVorgangInfo = Werte->lblVorgangInfo;
    pbrFortschritt = Werte->pbrFortschritt;

    // The rows of the run and of the last action.
    const auto zeilen = [&](QWidget* rahmen, const auto& tabelle) {
        for (const Zeile& z : tabelle) {
            const int eigen[] = {z.nr, f.Fortschritt, f.DauerLauf, f.DauerProfil};
            QWidget* wert = z.balken ? static_cast<QWidget*>(pbrFortschritt[z.index]) : lblVorgangInfo[z.index];
            const double y = f.Knoepfe ? z.yKnoepfe : z.yOhne;
            QLabel* l = V::Zeile(rahmen, eigen[z.eigen], z.text, y, wert, z.x, z.wx, z.wb);
            if (rahmen == fraFortschritt[0] && !z.balken && z.index == 0) Label1_4 = Benannt(l, "Label1(4)");
            // A row of one value shows paths, messages and names: the value keeps to its place.
            if (!z.balken && z.wx == V::kWert && z.wb == V::kBreite) V::Kuerzen(lblVorgangInfo[z.index]);
            // The last value of a row grows with its frame.
            if (z.wx + z.wb >= 7400) {
                V::BisZumRand(wert, px(kRahmenBreite) - (px(z.wx) + px(z.wb)));
                m_BisZumRand.push_back(wert);
            }
        }
    };
    QWidget* lauf = fraFortschritt[0];
    zeilen(lauf, kLauf);
    for (double y : f.Knoepfe ? kLinienKnoepfe : kLinienOhne) {
        QFrame* l = V::Linie(lauf, y);
        m_Linien.emplace_back(l, lauf->width() - (l->x() + l->width()));
    }
    zeilen(fraFortschritt[1], kLetzte);
    const auto platz = [&](QWidget* w, double x, double y, double b, double h) {
        w->setGeometry(px(x), py(y), px(b), std::max(py(h), w->sizeHint().height()));
    };
    // The help and run buttons (pause, skip the profile, stop; their pictures: Knopfbilder).
    cmdHilfe = Benannt(new QPushButton("?", lauf), "cmdHilfe");
    platz(cmdHilfe, V::kWert, 660, 945, 300);
    const std::string tipps[3] = {TL(2074, "Pause/Fortsetzen"), TL(2073, "aktuelles Profil abbrechen"),
                                  TL(2072, "Vorgang beenden")};
    for (int i = 0; i < 3; ++i) {
        cmdVorgang[i] = z_Controls::Indexiert(new QPushButton(lauf), "cmdVorgang", i);
        cmdVorgang[i]->setToolTip(Q(tipps[i]));
        platz(cmdVorgang[i], V::kWert + 1005 * (i + 1), 660, 945, 300);
    }
    for (QPushButton* b : {cmdHilfe, cmdVorgang[0], cmdVorgang[1], cmdVorgang[2]}) b->setVisible(f.Knoepfe);

    // The run's options.
    QWidget* optionen = fraFortschritt[2];
    const auto box = [&](const char* name, int nr, const char* text, double x, double y, double b) {
        auto* c = Benannt(new QCheckBox(Q(TL(nr, text)), optionen), name);
        platz(c, x, y, b, 285);
        return c;
    };
    chkAnwendungsprioritaet =
        box("chkAnwendungsprioritaet", f.Prioritaet, "Anwendungspriorität auf Niedrig setzen", 240, 330, 7000);
    chkPause = box("chkPause", f.Pause, "Festplattenzugriffe pro Sekunde reduzieren", 240, 660, 7000);
    platz(new QLabel(Q(TL(f.PauseText, "Pause:")), optionen), 480, 1020, 800, 255);
    txtPause = Benannt(new SpinTextbox(optionen), "txtPause");
    txtPause->SetCaption("");
    txtPause->SetMin(0);
    txtPause->SetMax(20);
    platz(txtPause, 1300, 990, 900, 300);
    platz(new QLabel(Q(TL(f.Ms, "ms")), optionen), 2280, 1020, 500, 255);
    if (f.NachLaufKaestchen) {
        chkPCausschalten = box("chkPCausschalten", f.NachLauf, f.NachLaufText, 240, 1440, 7400);
    } else {
        lblPCausschalten = Benannt(new QLabel(Q(TL(f.NachLauf, f.NachLaufText)), optionen), "lblPCausschalten");
        platz(lblPCausschalten, 240, 1440, 7400, 285);
    }
    cboComputerBeenden = Benannt(new QComboBox(optionen), "cboComputerBeenden");
    platz(cboComputerBeenden, 480, 1770, 3600, 330);
    chkPCausschaltenErzwingen = box("chkPCausschaltenErzwingen", 3945, "Aktion erzwingen", 4300, 1790, 3000);
    if (f.Fehler)
        chkPCausschaltenFehler = box("chkPCausschaltenFehler", f.Fehler,
                                     "Beim Auftreten von Fehlermeldungen Aktion nicht durchführen", 480, 2190, 7200);
    if (f.Kopiervorschau) {
        chkKopiervorschauErstellen =
            box("chkKopiervorschauErstellen", 1796,
                "Nach dem Kopiervorgang von allen Profilen eine Kopiervorschau erstellen", 240, 2550, 7500);
        chkKopiervorschauErstellen->hide();
    }

    picVorgang->resize(px(kSeiteBreite), py(kRahmenOben[2] + f.OptionenHoehe + 30));
    m_Seitenbreite = picVorgang->width();
    SetControledPictureBox(picVorgang);
}

void Fortschrittsanzeige::Knopfbilder(bool angehalten) {
    Aufbauen();
    cmdVorgang[0]->setIcon(Bilder::Thema(angehalten ? "media-playback-start" : "media-playback-pause"));
    cmdVorgang[1]->setIcon(Bilder::Thema("media-skip-forward"));
    cmdVorgang[2]->setIcon(Bilder::Thema("media-playback-stop"));
}

void Fortschrittsanzeige::resizeEvent(QResizeEvent* event) {
    ScrollContainer::resizeEvent(event);
    scVorgang_Resize();
}

void Fortschrittsanzeige::scVorgang_Resize() {
    if (!picVorgang) return; // the page is built later
    try {
        const int balken =
            ScrollBarVerticalVisible() ? std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 1) : 0;
        const int breite = std::max(m_Seitenbreite, width() - balken - Twips::ZuPixelX(60, this));
        if (breite == picVorgang->width()) return;
        picVorgang->resize(breite, picVorgang->height());
        const int rahmen = breite - Twips::ZuPixelX(105, this);
        for (qxFrame* f : fraFortschritt) f->resize(rahmen, f->height());
        for (const auto& [l, abstand] : m_Linien) l->resize(rahmen - l->x() - abstand, l->height());
        int noetig = 0;
        for (QWidget* w : m_BisZumRand) noetig = std::max(noetig, Vorgangsanzeige::Nachruecken(w));
        // A page wider than the view scrolls.
        LayoutScrollBars();
        // Made narrower, the frames keep the room their values need.
        if (noetig > rahmen) Verbreitern(noetig);
    } catch (...) {
        // A failed step leaves the sizes as they were.
    }
}

void Fortschrittsanzeige::Verbreitern(int rahmen) {
    // The page keeps the width it once needed: a run's values that grow and shrink again (the
    // sizes of its files) never make it narrower and wider by turns.
    const int seite = rahmen + Twips::ZuPixelX(105, this);
    if (seite <= m_Seitenbreite) return;
    m_Seitenbreite = seite;
    scVorgang_Resize();
    if (SeiteGewachsen) SeiteGewachsen();
}

std::string Fortschrittsanzeige::Caption() const {
    std::lock_guard lock(m_CaptionMutex);
    return m_Caption;
}

void Fortschrittsanzeige::SetCaption(const std::string& text) {
    {
        std::lock_guard lock(m_CaptionMutex);
        m_Caption = text;
    }
    m_Adapter->SetCaption(text);
}

void Fortschrittsanzeige::SetPause(bool an, int ms) {
    m_PauseMs = an ? ms : 0;
    m_Adapter->Auftrag([this, an, ms] {
        Aufbauen();
        const QSignalBlocker a(chkPause), b(txtPause);
        chkPause->setChecked(an);
        txtPause->SetValue(ms);
    });
}

void Fortschrittsanzeige::SetAngehalten(bool angehalten) {
    m_Adapter->Auftrag([this, angehalten] {
        Aufbauen();
        Vorgangsanzeige::Pausenknopf(cmdVorgang[0], angehalten);
    });
}

void Fortschrittsanzeige::SetAnwendungsprioritaet(bool niedrig) {
    m_Adapter->Auftrag([this, niedrig] {
        Aufbauen();
        const QSignalBlocker b(chkAnwendungsprioritaet);
        chkAnwendungsprioritaet->setChecked(niedrig);
    });
}

// A value shown before the window built the page builds it first.
void Fortschrittsanzeige::ZeigeVorgangInfo(int index, const std::string& text) {
    Aufbauen();
    Werte->ZeigeVorgangInfo(index, text);
}

void Fortschrittsanzeige::ZeigeFortschrittMax(int index, int max) {
    Aufbauen();
    Werte->ZeigeFortschrittMax(index, max);
}

void Fortschrittsanzeige::ZeigeFortschrittWert(int index, int wert) {
    Aufbauen();
    Werte->ZeigeFortschrittWert(index, wert);
}

void Fortschrittsanzeige::ZeigeFortschrittText(int index, const std::string& text) {
    Aufbauen();
    Werte->ZeigeFortschrittText(index, text);
}

void Fortschrittsanzeige::ZeigeCaption(const std::string& text) {
    if (CaptionZeigen) CaptionZeigen(text);
}

void Fortschrittsanzeige::ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) {
    if (LogZeilenZeigen) LogZeilenZeigen(zeilen);
}
