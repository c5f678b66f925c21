// The main-menu page: seven groups of entries, each an icon and a label that underlines on
// hover.
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/common/Bilder.h"
#include "ui/common/z_Controls.h"
#include "ui/mainwindow/HauptmenueBefehle.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QIcon>
#include <QVBoxLayout>

#include <QStyle>

#include <algorithm>
#include <map>
#include <set>

using z_Translate::TL;
namespace E = HauptmenueEintrag;

namespace {

struct Gruppe {
    int Index, Nr;
    const char* Caption;
    int X, Y, Breite, Hoehe; // twips on the page
};

const Gruppe kGruppen[] = {
    {0, 2826, "Profile", 210, 225, 3555, 4305},   {2, 2825, "Ansicht", 210, 4740, 3555, 2790},
    {3, 2824, "Extras", 3975, 225, 3435, 4305},   {1, 2827, "Protokoll", 3975, 4740, 3435, 2790},
    {5, 2822, "Hilfe", 7620, 225, 3435, 2025},    {4, 2823, "Info", 7620, 2445, 3435, 3555},
    {6, 4077, "Sprache", 7620, 6195, 3435, 3570},
};

struct Eintrag {
    int Index, Gruppe, Zeile, Nr;
    const char* Caption;
    int Bild; // picture of imlMain32
};

// Entries NeuesProfil and Profileigenschaften keep their form texts.
const Eintrag kEintraege[] = {
    {E::Kopiervorschau, 0, 1, 19, "Kopiervorschau erstellen", 11},
    {E::Abarbeiten, 0, 2, 3462, "Kopiervorschau abarbeiten", 34},
    {E::Kopiervorgang, 0, 3, 20, "Kopiervorgang starten", 10},
    {E::NeuesProfil, 0, 4, 1704, "Neues Profil erstellen", 26},
    {E::Profileigenschaften, 0, 5, 1705, "Profileigenschaften", 26},
    {E::Report, 2, 1, 24, "Report", 16},
    {E::QuickSync, 2, 2, 23, "QuickSync", 23},
    {E::Profilliste, 2, 3, 2299, "Profilliste", 22},
    {E::Optionen, 3, 1, 37, "Optionen", 2},
    {E::Verknuepfungsmanager, 3, 2, 35, "Verknüpfungsmanager", 28},
    {E::Profilverkettungen, 3, 3, 2465, "Profilverkettungen", 29},
    {E::Scheduler, 3, 4, 36, "Tolvane Scheduler", 24},
    {E::ServiceTool, 3, 5, 34, "Tolvane Service Tool", 25},
    {E::LogAllgemein, 1, 1, 42, "Allgemein", 14},
    {E::LogFehler, 1, 2, 43, "Fehler", 30},
    {E::LogZip, 1, 3, 41, "Zip", 31},
    {E::Dokumentation, 5, 1, 31, "Dokumentation", 20},
    {E::Supportforum, 5, 2, 27, "Supportforum", 4},
    {E::Homepage, 4, 1, 28, "Homepage", 3},
    {E::Update, 4, 2, 26, "Internet Update", 5},
    {E::Info, 4, 4, 30, "Info", 6},
    {E::Deutsch, 6, 1, 4078, "Deutsch", 36},
    {E::Englisch, 6, 2, 4079, "Englisch", 38},
    {E::Niederlaendisch, 6, 3, 4076, "Niederländisch", 39},
    {E::Italienisch, 6, 4, 5002, "Italienisch", 40},
};
constexpr int kHoechsterIndex = E::Hoechster;

// The page's text: a little larger than the window's.
QFont Seitenschrift() {
    return Dialogstil::Ueberschrift(false);
}

} // namespace

Hauptmenueseite::Hauptmenueseite(QWidget* parent) : QWidget(parent) {
    const auto px = [this](double t) { return Twips::ZuPixelX(t, this); };
    const auto py = [this](double t) { return Twips::ZuPixelY(t, this); };
    setObjectName("picHauptmenu(0)");
    setProperty("Index", 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0);
    scHmenu = new ScrollContainer(this);
    scHmenu->setObjectName("scHmenu");
    scHmenu->SetBorderStyle(ScrollContainer::None);
    scHmenu->SetAppearance(ScrollContainer::Flat);
    layout->addWidget(scHmenu);

    QWidget* seite = new QWidget(scHmenu);
    seite->setObjectName("picHauptmenu(2)");
    seite->setProperty("Index", 2);
    Dialogstil::Flaeche(seite);
    seite->setFixedSize(px(11235), py(10065));
    picSeite = seite;

    for (const Gruppe& g : kGruppen) {
        auto* f = new qxFrame(seite);
        z_Controls::Indexiert(f, "qxFrame1", g.Index);
        f->SetStyle(qxFrame::OuterWedge);
        f->SetFrameColor(Dialogstil::Farbnummer(QPalette::Midlight));
        f->SetTextBoxColor(Dialogstil::Farbnummer(QPalette::Midlight));
        f->SetBackColor(Dialogstil::Farbnummer(QPalette::Base));
        f->SetFillColor(Dialogstil::Farbnummer(QPalette::Base));
        f->SetRoundedCorner(false);
        f->SetFont(Seitenschrift());
        f->SetTextColor(Dialogstil::Farbnummer(QPalette::Text));
        f->SetCaption(QString::fromStdString(TL(g.Nr, g.Caption)));
        connect(f, &qxFrame::MouseMove, this, [this] { Hauptmenue_AlleNichtUnterstreichen(); });
        f->resize(px(g.Breite), py(g.Hoehe));
        qxFrame1[g.Index] = f;
    }

    m_lblHauptmenu.assign(kHoechsterIndex + 1, nullptr);
    m_imgHauptmenu.assign(kHoechsterIndex + 1, nullptr);
    for (const Eintrag& e : kEintraege) {
        qxFrame* gruppe = qxFrame1[e.Gruppe];
        const int r = e.Zeile - 1;
        auto* img = new QLabel(gruppe);
        z_Controls::Indexiert(img, "imgHauptmenu", e.Index);
        img->setGeometry(px(e.Index == E::Englisch ? 240 : 255), py(555 + 750 * r), 32, 32);
        auto* lbl = new QLabel(QString::fromStdString(TL(e.Nr, e.Caption)), gruppe);
        z_Controls::Indexiert(lbl, "lblHauptmenu", e.Index);
        lbl->setFont(Seitenschrift());
        lbl->adjustSize();
        lbl->move(px(900), py(e.Index == E::Englisch ? 1440 : 675 + 750 * r));
        for (QLabel* w : {img, lbl}) {
            w->setMouseTracking(true);
            w->setCursor(Qt::PointingHandCursor);
            w->installEventFilter(this);
        }
        m_lblHauptmenu[e.Index] = lbl;
        m_imgHauptmenu[e.Index] = img;
    }
    Spalten_Anpassen();
    Eintrag_Enabled(E::Abarbeiten, false);
    // The container's layout comes first, then the groups flow into its width.
    connect(scHmenu, &ScrollContainer::Resize, this, &Hauptmenueseite::Anordnen);
}

void Hauptmenueseite::Spalten_Anpassen() {
    // What a group needs: its caption and its widest entry in the font in use. In the design's
    // columns the design's widths are the least.
    const int luecke = Twips::ZuPixelX(210, this);
    for (const Gruppe& g : kGruppen) {
        qxFrame* f = qxFrame1[g.Index];
        int breite = f->fontMetrics().horizontalAdvance(f->Caption()) + 2 * luecke;
        for (const Eintrag& e : kEintraege)
            if (e.Gruppe == g.Index)
                breite = std::max(breite, m_lblHauptmenu[e.Index]->geometry().right() + luecke);
        m_Inhalt[g.Index] = breite;
        m_Breite[g.Index] = std::max(Twips::ZuPixelX(g.Breite, this), breite);
    }
    Anordnen();
}

namespace {

struct Platz {
    int Index, X, Y, Breite;
};
struct Anordnung {
    std::vector<Platz> Plaetze;
    int Breite = 0, Hoehe = 0; // the page's
};

// Groups column by column, each column as wide as its widest group: in the design's rows (`entwurf`)
// or stacked with the design's gap.
Anordnung Setzen(const std::vector<std::vector<const Gruppe*>>& folge, const std::array<int, 7>& breite,
                 bool entwurf, QWidget* w) {
    const int luecke = Twips::ZuPixelX(210, w), rand = Twips::ZuPixelX(180, w);
    const int abstand = Twips::ZuPixelY(210, w), unten = Twips::ZuPixelY(300, w);
    Anordnung a;
    int x = Twips::ZuPixelX(kGruppen[0].X, w);
    for (const auto& spalte : folge) {
        int spaltenbreite = 0, y = Twips::ZuPixelY(kGruppen[0].Y, w);
        for (const Gruppe* g : spalte)
            spaltenbreite = std::max(spaltenbreite, breite[size_t(g->Index)]);
        for (const Gruppe* g : spalte) {
            if (entwurf) y = Twips::ZuPixelY(g->Y, w);
            a.Plaetze.push_back({g->Index, x, y, spaltenbreite});
            y += Twips::ZuPixelY(g->Hoehe, w);
            a.Hoehe = std::max(a.Hoehe, y + unten);
            y += abstand;
        }
        x += spaltenbreite + luecke;
    }
    a.Breite = x - luecke + rand;
    return a;
}

// The design's three columns, on a page of at least the design's size.
Anordnung Entwurf(const std::array<int, 7>& breite, QWidget* w) {
    std::map<int, std::vector<const Gruppe*>> nachX;
    for (const Gruppe& g : kGruppen)
        nachX[g.X].push_back(&g);
    std::vector<std::vector<const Gruppe*>> folge;
    for (auto& [x, gruppen] : nachX)
        folge.push_back(gruppen);
    Anordnung a = Setzen(folge, breite, true, w);
    a.Breite = std::max(a.Breite, Twips::ZuPixelX(11235, w));
    a.Hoehe = std::max(a.Hoehe, Twips::ZuPixelY(10065, w));
    return a;
}

// Every way of cutting the groups, in the design's order, into one to three columns.
std::vector<Anordnung> Umbrueche(const std::array<int, 7>& breite, QWidget* w) {
    std::vector<const Gruppe*> alle;
    for (const Gruppe& g : kGruppen)
        alle.push_back(&g);
    const auto teil = [&](size_t von, size_t bis) {
        return std::vector<const Gruppe*>(alle.begin() + long(von), alle.begin() + long(bis));
    };
    const size_t n = alle.size();
    std::vector<Anordnung> aus{Setzen({alle}, breite, false, w)};
    for (size_t i = 1; i < n; ++i) {
        aus.push_back(Setzen({teil(0, i), teil(i, n)}, breite, false, w));
        for (size_t j = i + 1; j < n; ++j)
            aus.push_back(Setzen({teil(0, i), teil(i, j), teil(j, n)}, breite, false, w));
    }
    return aus;
}

} // namespace

void Hauptmenueseite::Anordnen() {
    if (!picSeite) return;
    // The width the page has: the container's, less the vertical bar where the page is taller.
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scHmenu);
    const int breite = scHmenu->width(), hoehe = scHmenu->height();
    const auto passt = [&](const ::Anordnung& a) {
        return a.Breite <= (a.Hoehe > hoehe ? breite - balken : breite);
    };
    // The design's columns wherever they fit the width; else the groups flow into fewer or
    // narrower columns, the lowest page that fits (the fewest columns of equal ones); one column
    // when nothing fits.
    ::Anordnung a = Entwurf(m_Breite, this);
    bool entwurf = passt(a);
    if (!entwurf) {
        const std::vector<::Anordnung> umbrueche = Umbrueche(m_Inhalt, this);
        a = umbrueche.front();
        for (const ::Anordnung& u : umbrueche)
            if (passt(u) && (!passt(a) || u.Hoehe < a.Hoehe)) a = u;
    }
    std::set<int> spalten;
    for (const Platz& p : a.Plaetze) {
        qxFrame* f = qxFrame1[size_t(p.Index)];
        f->setGeometry(p.X, p.Y, p.Breite, f->height());
        spalten.insert(p.X);
    }
    m_Spalten = int(spalten.size());
    if (picSeite->size() != QSize(a.Breite, a.Hoehe)) {
        picSeite->setFixedSize(a.Breite, a.Hoehe);
        scHmenu->LayoutScrollBars();
    }
}

QLabel* Hauptmenueseite::lblHauptmenu(int index) const {
    return index >= 0 && index < int(m_lblHauptmenu.size()) ? m_lblHauptmenu[index] : nullptr;
}
QLabel* Hauptmenueseite::imgHauptmenu(int index) const {
    return index >= 0 && index < int(m_imgHauptmenu.size()) ? m_imgHauptmenu[index] : nullptr;
}

namespace {
// The entry's picture, greyed while the entry is disabled.
void BildZeigen(QLabel* img) {
    const QVariant bild = img->property("Bild");
    if (!bild.isValid()) return;
    const QIcon icon = Bilder::Icon(Bilder::Liste::Haupt32, bild.toInt());
    img->setPixmap(icon.pixmap(QSize(32, 32), img->isEnabled() ? QIcon::Normal : QIcon::Disabled));
}
} // namespace

void Hauptmenueseite::Eintrag_Enabled(int index, bool enabled) {
    if (QLabel* l = lblHauptmenu(index)) l->setEnabled(enabled);
    if (QLabel* i = imgHauptmenu(index)) {
        i->setEnabled(enabled);
        BildZeigen(i);
    }
}

void Hauptmenueseite::Init_Image_ToolTipText() {
    try {
        for (const Eintrag& e : kEintraege) {
            QLabel* img = m_imgHauptmenu[e.Index];
            img->setToolTip(m_lblHauptmenu[e.Index]->text());
            img->setProperty("Bild", e.Bild);
            BildZeigen(img);
        }
    } catch (const std::exception& ex) {
        modMain::FehlerReport("Init_Image_ToolTipText", "frmMain", ex);
    }
}

void Hauptmenueseite::Hauptmenue_Unterstreichen(int index, bool an) {
    QLabel* l = lblHauptmenu(index);
    if (!l || l->font().underline() == an) return;
    QFont f = l->font();
    f.setUnderline(an);
    l->setFont(f);
}

void Hauptmenueseite::Hauptmenue_AlleNichtUnterstreichen() {
    for (int i = 0; i <= kHoechsterIndex; ++i)
        Hauptmenue_Unterstreichen(i, false);
}

bool Hauptmenueseite::eventFilter(QObject* watched, QEvent* event) {
    const QVariant index = watched->property("Index");
    const QString name = watched->objectName();
    const bool label = name.startsWith("lblHauptmenu("), bild = name.startsWith("imgHauptmenu(");
    if ((label || bild) && index.isValid()) {
        try {
            const int i = index.toInt();
            if (event->type() == QEvent::MouseMove) {
                if (label)
                    Hauptmenue_Unterstreichen(i, true);
                else
                    imgHauptmenu(i)->setToolTip(lblHauptmenu(i)->text());
            } else if (event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                emit Gewaehlt(i);
                return true;
            }
        } catch (const std::exception& e) {
            modMain::FehlerReport(label ? "lblHauptmenu_MouseUp" : "imgHauptmenu_MouseUp", "frmMain", e);
        }
    }
    return QWidget::eventFilter(watched, event);
}
