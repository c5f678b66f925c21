// The progress panel of the main window: the running copy, the last action and the run's
// options in three frames on a page inside a scroll container. The window fills its values and
// handles its buttons and options.
#include "ui/mainwindow/Fortschrittsanzeige.h"
#include "ui/common/Bilder.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"
#include "ui/common/z_Controls.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using z_Translate::TL;

namespace {

// Where the value column of the progress panel starts, and its width (twips).
constexpr double kWert = 1800, kBreite = 5700;

template <typename W> W* Benannt(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

} // namespace

Fortschrittsanzeige::Fortschrittsanzeige(QWidget* parent) : ScrollContainer(parent) {
    // The progress panel's frames and the options the pane switch prepares; positions in twips.
    setObjectName("scVorgang");
    SetBorderStyle(ScrollContainer::None);
    picVorgang = Benannt(new QWidget(this), "picVorgang");
    picVorgang->setAutoFillBackground(true);
    Dialogstil::Flaeche(picVorgang);
    const auto px = [this](double t) { return Twips::ZuPixelX(t, this); };
    const auto py = [this](double t) { return Twips::ZuPixelY(t, this); };
    const char* titel[] = {"Kopiervorgang läuft...", "Letzte Aktion", "Optionen"};
    const int titelNr[] = {335, 2821, 2063};
    const int top[] = {75, 4245, 6390}, hoehe[] = {4125, 2115, 2970};
    for (int i = 0; i < 3; ++i) {
        fraFortschritt[i] = z_Controls::Indexiert(new qxFrame(picVorgang), "fraFortschritt", i);
        fraFortschritt[i]->setGeometry(px(90), py(top[i]), px(7860), py(hoehe[i]));
        fraFortschritt[i]->SetCaption(QString::fromStdString(TL(titelNr[i], titel[i])));
    }
    QWidget* optionen = fraFortschritt[2];
    const auto platz = [&](QWidget* w, double x, double y, double b, double h) {
        w->setGeometry(px(x), py(y), px(b), py(h));
    };
    const auto box = [&](const char* name, int nr, const char* text, double x, double y, double b) {
        auto* c = Benannt(new QCheckBox(QString::fromStdString(TL(nr, text)), optionen), name);
        platz(c, x, y, b, 285);
        return c;
    };
    chkAnwendungsprioritaet =
        box("chkAnwendungsprioritaet", 1709, "Anwendungspriorität auf Niedrig setzen", 240, 330, 7000);
    chkPause = box("chkPause", 2369, "Festplattenzugriffe pro Sekunde reduzieren", 240, 660, 7000);
    auto* pause = new QLabel(QString::fromStdString(TL(2463, "Pause:")), optionen);
    platz(pause, 480, 1020, 800, 255);
    txtPause = Benannt(new SpinTextbox(optionen), "txtPause");
    txtPause->SetCaption("");
    txtPause->SetMin(0);
    txtPause->SetMax(20);
    platz(txtPause, 1300, 990, 900, 300);
    auto* ms = new QLabel(QString::fromStdString(TL(2464, "ms")), optionen);
    platz(ms, 2280, 1020, 500, 255);
    chkPCausschalten =
        box("chkPCausschalten", 1708, "Folgende Aktion nach dem Kopiervorgang durchführen:", 240, 1440, 7000);
    cboComputerBeenden = Benannt(new QComboBox(optionen), "cboComputerBeenden");
    platz(cboComputerBeenden, 480, 1770, 3600, 330);
    chkPCausschaltenErzwingen = box("chkPCausschaltenErzwingen", 3945, "Aktion erzwingen", 4300, 1790, 3000);
    chkPCausschaltenFehler =
        box("chkPCausschaltenFehler", 1707, "Beim Auftreten von Fehlermeldungen Aktion nicht durchführen",
            480, 2190, 7200);
    chkKopiervorschauErstellen =
        box("chkKopiervorschauErstellen", 1796,
            "Nach dem Kopiervorgang von allen Profilen eine Kopiervorschau erstellen", 240, 2550, 7500);
    chkKopiervorschauErstellen->hide();
    const auto beschriftung = [&](QWidget* rahmen, int nr, const char* text, double x, double y) {
        auto* l = new QLabel(nr ? Q(TL(nr, text)) : QString::fromUtf8(text), rahmen);
        l->move(px(x), py(y));
        l->adjustSize();
        return l;
    };
    Werte = std::make_unique<Vorgangsanzeige>(picVorgang);
    lblVorgangInfo = Werte->lblVorgangInfo;
    pbrFortschritt = Werte->pbrFortschritt;
    // The run: rows of caption and value, the buttons, two grey lines.
    QWidget* lauf = fraFortschritt[0];
    const auto zeile = [&](QWidget* rahmen, int nr, const char* text, double y, QWidget* w, double x = 240,
                           double wx = kWert, double wb = kBreite) {
        const QLabel* l = beschriftung(rahmen, nr, text, x, y);
        w->setParent(rahmen);
        platz(w, wx, y, wb, 240);
        Vorgangsanzeige::Abruecken(l, w);
        // The last value of a row grows with its frame.
        if (wx + wb >= 7400) m_BisZumRand.emplace_back(w, px(7860) - (px(wx) + px(wb)));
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
        cmdVorgang[i] =
            z_Controls::Indexiert(new QPushButton(Bilder::Thema(symbole[i]), "", lauf), "cmdVorgang", i);
        cmdVorgang[i]->setToolTip(Q(tipps[i]));
        platz(cmdVorgang[i], kWert + 1005 * (i + 1), 660, 945, 300);
    }
    zeile(lauf, 3110, "Dauer :", 1050, lblVorgangInfo[17]);
    const auto linie = [&](double y) { Vorgangsanzeige::Linie(lauf, y); };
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

    picVorgang->resize(px(7980), py(9390));
    m_Seitenbreite = picVorgang->width();
}

Fortschrittsanzeige::~Fortschrittsanzeige() = default;

void Fortschrittsanzeige::resizeEvent(QResizeEvent* event) {
    ScrollContainer::resizeEvent(event);
    scVorgang_Resize();
}

void Fortschrittsanzeige::scVorgang_Resize() {
    try {
        const int balken =
            ScrollBarVerticalVisible() ? std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 1) : 0;
        const int breite = std::max(m_Seitenbreite, width() - balken - Twips::ZuPixelX(60, this));
        if (breite == picVorgang->width()) return;
        picVorgang->resize(breite, picVorgang->height());
        const int rahmen = breite - Twips::ZuPixelX(105, this);
        for (qxFrame* f : fraFortschritt) f->resize(rahmen, f->height());
        for (const auto& [w, abstand] : m_BisZumRand) w->resize(std::max(rahmen - w->x() - abstand, 0), w->height());
    } catch (...) {
        // A failed step leaves the sizes as they were.
    }
}
