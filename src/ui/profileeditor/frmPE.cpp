#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteDatensicherheit.h"
#include "ui/profileeditor/pages/PESeiteFilter.h"
#include "ui/profileeditor/pages/PESeiteInfo.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"
#include "ui/profileeditor/pages/PESeiteProtokoll.h"
#include "ui/profileeditor/pages/PESeiteVorlagen.h"
#include "ui/profileeditor/pages/PESeitenExtern.h"
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "controls/input/qxDateTimePicker2/DateTimerPicker.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/Fehlerlog.h"
#include "platform/Trim.h"
#include "platform/Zahltext.h"
#include "platform/z_Translate.h"
#include "profiles/Kopiermodus.h"
#include "profiles/ProfilDatei.h"
#include "runsupport/modFilter.h"
#include "ui/common/Befehlstabelle.h"
#include "ui/common/Bilder.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Fensterposition.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/z_Controls.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/pages/PESeiten.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

using PEBindung::Art;
using profiles::FeldZeiger;
using profiles::ProfilEinstellungen;
using z_Translate::TL;

namespace {

const char* kModul = "frmPE";


// The page table: tree text and page title.
struct Seiteninfo {
    int KnotenNr;
    const char* Knoten;
    int TitelNr;
    const char* Titel;
};
constexpr Seiteninfo kSeiten[22] = {
    {1004, "Kopiermodus", 1715, "Kopiermodus"},
    {1591, "Synchronisieren", 1571, "Synchronisationskonflikte"},
    {2658, "Info", 2635, "Info"},
    {1592, "Sicherung", 1558, "Sicherungsoptionen"},
    {1005, "Dateioptionen", 2634, "Optionen für Dateien"},
    {1006, "Ordner", 776, "Quell- und Zielordner"},
    {1008, "Dateien", 1560, "Filter für Dateien"},
    {1010, "Ordner", 1566, "Filter für Ordner"},
    {1594, "Allgemein", 1567, "Allgemeine Optionen"},
    {1014, "Datensicherheit", 1570, "Datensicherheit"},
    {1015, "Ordneroptionen", 2632, "Optionen für Ordner"},
    {1016, "Profilverkettung", 1572, "Profilverkettung"},
    {1017, "Programme", 1561, "Programme starten"},
    {1019, "Laufwerk", 1578, "Laufwerke verbinden"},
    {1021, "DFÜ", 1579, "DFÜ-Verbindung"},
    {1024, "Protokoll", 1563, "Protokoll"},
    {2659, "Kopierregeln", 2633, "Kopierregeln"},
    {2024, "Eigenschaften", 2027, "Filter für Eigenschaften von Dateien und Ordner"},
    {2237, "JavaScript", 2235, "JavaScript-Skripte starten"},
    {0, "", 0, ""},
    {2660, "Dienste", 2636, "Dienste"},
    {2236, "Extern", 2637, "Extern"},
};

constexpr const char* kSeitenhilfe[22] = {
    "e_kopiermodus.htm",    "e_synchronisationskonflikte.htm",
    "e_info.htm",           "e_sicherungsoptionen.htm",
    "e_erweitert.htm",      "f_ordner.htm",
    "g_dateifilter.htm",    "g_ordnerfilter.htm",
    "h_allgemein.htm",      "h_datensicherheit.htm",
    "e_ordneroptionen.htm", "h_profilverkettung.htm",
    "i_externe.htm",        "i_lw_verbinden.htm",
    "i_dfue.htm",           "j_protokoll.htm",
    "e_regeln.htm",         "g_sonstigefilter.htm",
    "i_vbscript.htm",       "",
    "i_dienste.htm",        "i_externe_optionen.htm",
};

const std::pair<int, const char*> kRahmenhilfe[] = {
    {0, "e_regeln.htm#r0"},
    {3, "e_synchronisationskonflikte.htm#s0"},
    {4, "e_synchronisationskonflikte.htm#s1"},
    {5, "e_synchronisationskonflikte.htm#s2"},
    {6, "e_regeln.htm#r2"},
    {7, "e_erweitert.htm#e7"},
    {9, "g_sonstigefilter.htm#f1"},
    {10, "g_sonstigefilter.htm#f2"},
    {11, "g_ordnerfilter.htm#f3"},
    {12, "g_ordnerfilter.htm#f1"},
    {13, "g_dateifilter.htm#f1"},
    {14, "g_dateifilter.htm#f3"},
    {15, "i_dienste.htm"},
    {18, "i_vbscript.htm#f2"},
    {19, "i_vbscript.htm#f1"},
    {21, "i_vbscript.htm#f1"},
    {23, "h_datensicherheit.htm#b1"},
    {24, "i_externe.htm#f1"},
    {26, "i_externe.htm#f1"},
    {28, "i_externe.htm#f2"},
    {29, "e_kopiermodus.htm#k7"},
    {30, "e_info.htm"},
    {31, "e_erweitert.htm#e1"},
    {32, "e_erweitert.htm#e2"},
    {33, "e_erweitert.htm#e5"},
    {34, "e_erweitert.htm#e4"},
    {36, "g_ordnerfilter.htm#f2"},
    {38, "h_profilverkettung.htm"},
    {39, "h_datensicherheit.htm#b0"},
    {40, "e_erweitert.htm#e8"},
    {41, "f_ordner.htm#o1"},
    {42, "e_ordneroptionen.htm#o1"},
    {46, "e_info.htm"},
    {47, "e_info.htm"},
    {48, "e_sicherungsoptionen.htm#s4"},
    {49, "e_regeln.htm#r1"},
    {50, "e_kopiermodus.htm#k9"},
    {51, "j_protokoll.htm#p2"},
    {52, "i_lw_verbinden.htm#f2"},
    {53, "e_erweitert.htm#e6"},
    {54, "e_kopiermodus.htm#k8"},
    {55, "g_dateifilter.htm#f2"},
    {56, "i_dienste.htm"},
    {65, "e_regeln.htm#r2a"},
    {66, "e_regeln.htm#r2c"},
    {67, "e_regeln.htm#r2d"},
    {68, "h_datensicherheit.htm#d0"},
    {69, "h_datensicherheit.htm#d2"},
    {70, "h_datensicherheit.htm#d1"},
    {71, "i_dfue.htm"},
    {73, "e_sicherungsoptionen.htm#s1"},
    {74, "e_sicherungsoptionen.htm#s2"},
    {75, "e_sicherungsoptionen.htm#s3"},
    {79, "j_protokoll.htm#p1"},
    {80, "j_protokoll.htm#p3"},
    {81, "e_ordneroptionen.htm#o2"},
};

// Group and command nodes.
constexpr int kOptionen = 22, kVariablen = 23, kFilter = 24;

int64_t Ganz(const FeldZeiger& f) {
    return std::visit(
        [](auto* p) -> int64_t {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>)
                return 0;
            else
                return static_cast<int64_t>(*p);
        },
        f);
}

double Dezimal(const FeldZeiger& f) {
    if (auto* d = std::get_if<double*>(&f)) return **d;
    return static_cast<double>(Ganz(f));
}

void Setzen(const FeldZeiger& f, double v) {
    std::visit(
        [v](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (!std::is_same_v<T, std::string>) *p = static_cast<T>(v);
        },
        f);
}

std::string& Text(const FeldZeiger& f) {
    if (auto* s = std::get_if<std::string*>(&f)) return **s;
    throw std::logic_error("no text field");
}

using Trimmen::Leerzeichen::Trim;

template <class T> T At(const std::vector<T>& v, size_t i, T vorgabe = T()) {
    return i < v.size() ? v[i] : vorgabe;
}

// Grows a numbered list so that index i exists.
template <class T> void Platz(std::vector<T>& v, size_t i) {
    if (v.size() <= i) v.resize(i + 1);
}

QButtonGroup* Gruppe(const frmPE& pe, const QString& name) {
    return pe.findChild<QButtonGroup*>(name);
}

// The rows of numbers, texts, dates, sizes and the text boxes into their controls.
void FeldLaden(frmPE& pe, const PEBindung::Zeile& z, const FeldZeiger& f, int64_t v) {
    const QString name = Q(z.Steuerelement);
    auto fehlt = [&]() { return std::runtime_error("control " + std::string(z.Steuerelement) + " missing"); };
    switch (z.Typ) {
    case Art::Zahl8:
    case Art::Zahl16:
    case Art::Zahl32:
    case Art::Spinwert: {
        QWidget* w = pe.Steuerelement(name);
        if (auto* st = qobject_cast<SpinTextbox*>(w))
            st->SetValue(static_cast<int>(v));
        else if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setText(QString::number(v));
        else
            throw fehlt();
        return;
    }
    case Art::Text:
    case Art::TextGetrimmt: {
        auto* le = pe.Steuer<QLineEdit>(name);
        if (!le) throw fehlt();
        le->setText(Q(Text(f)));
        return;
    }
    case Art::Sekunden:
    case Art::Datum: {
        auto* d = pe.Steuer<DateTimerPicker>(name);
        if (!d) throw fehlt();
        double wert =
            z.Typ == Art::Sekunden ? PEBindung::ZeitAusSekunden(Dezimal(f), DateSerial::Now()) : Dezimal(f);
        // A date never set (serial 0, the last day of 1899, as a profile made from the bare
        // defaults holds it) shows the present moment.
        if (z.Typ == Art::Datum && wert <= 0) wert = DateSerial::Now();
        d->SetValue(wert);
        return;
    }
    case Art::Groesse: {
        auto* le = pe.Steuer<QLineEdit>(name);
        auto* einheit = pe.Steuer<QComboBox>(Q(z.Zweites));
        if (!le || !einheit) throw fehlt();
        const std::string dezimal = Zahltext::Dezimalzeichen();
        le->setText(Q(PEBindung::GroesseAnzeigen(v, einheit->currentIndex(), dezimal.size() == 1 ? dezimal[0] : '.')));
        return;
    }
    case Art::Beschreibung: {
        auto* te = pe.Steuer<QTextEdit>(name);
        if (!te) throw fehlt();
        te->setPlainText(Q(PEBindung::BeschreibungLaden(Text(f))));
        return;
    }
    case Art::Versuche: {
        auto* te = pe.Steuer<QPlainTextEdit>(name);
        if (!te) throw fehlt();
        te->setPlainText(Q(PEBindung::VersucheLaden(Text(f))));
        return;
    }
    case Art::RegelR: {
        auto* a = pe.Steuer<QCheckBox>(name);
        auto* b = pe.Steuer<QCheckBox>(Q(z.Zweites));
        if (!a || !b) throw fehlt();
        const auto [start, ende] = PEBindung::RegelRLaden(v);
        a->setChecked(start);
        b->setChecked(ende);
        return;
    }
    default:
        return;
    }
}

// Header bar `n` of the editor (cbrMenu(n)) at the top of `bereich`, which gets its column layout.
QToolBar* Kopfleiste(frmPE& pe, QWidget* bereich, int n) {
    auto* l = new QVBoxLayout(bereich);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString name = QString("cbrMenu(%1)").arg(n);
    auto* kopf = new QMainWindow(bereich);
    kopf->setWindowFlags(Qt::Widget);
    kopf->setObjectName(name);
    pe.cbrMenu[n] = new cCommandBars(kopf, name, Bilder::Liste::Keine);
    QToolBar* leiste = Befehlstabelle::Leiste(*pe.cbrMenu[n], 0, "", n == 0 ? "Menu0" : "Menu1");
    leiste->setMovable(false);
    l->addWidget(kopf, 0);
    return leiste;
}

// OK, Cancel, Apply and Help; Apply starts off until something changes.
QWidget* Knopfleiste(frmPE& pe) {
    auto* knoepfe = new QWidget(&pe);
    knoepfe->setObjectName("Picture1(6)");
    auto* kl = new QHBoxLayout(knoepfe);
    kl->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char*> texte[] = {
        {921, "&OK"}, {919, "&Abbrechen"}, {2820, "&Übernehmen"}, {1695, "&Hilfe"}};
    for (int i = 0; i < 4; ++i) {
        QPushButton*& k = pe.cmdMain[i];
        k = z_Controls::Indexiert(new QPushButton(Q(TL(texte[i].first, texte[i].second)), knoepfe), "cmdMain", i);
        k->setAutoDefault(false);
        k->setMinimumWidth(Twips::ZuPixelX(1290, &pe));
        k->installEventFilter(&pe);
        QObject::connect(k, &QPushButton::clicked, &pe, [&pe, i] { pe.cmdMain_Click(i); });
        kl->addWidget(k);
    }
    pe.cmdMain[2]->setEnabled(false);
    return knoepfe;
}

// The previous and next profile of the list, and whether switching saves the changes.
QWidget* Wechselleiste(frmPE& pe) {
    auto* wechsel = new QWidget(&pe);
    wechsel->setObjectName("Picture1(7)");
    auto* wl = new QHBoxLayout(wechsel);
    wl->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, std::pair<int, const char*>> pfeile[] = {
        {"go-up", {2875, "Vorheriges Profil"}}, {"go-down", {2876, "Nächstes Profil"}}};
    for (int i = 0; i < 2; ++i) {
        QPushButton*& k = pe.cmdUpDown[i];
        k = z_Controls::Indexiert(new QPushButton(wechsel), "cmdUpDown", i);
        k->setIcon(Bilder::Thema(pfeile[i].first));
        k->setToolTip(Q(TL(pfeile[i].second.first, pfeile[i].second.second)));
        k->setAutoDefault(false);
        QObject::connect(k, &QPushButton::clicked, &pe, [&pe, i] { pe.cmdUpDown_Click(i); });
        wl->addWidget(k);
    }
    pe.chkProfilwechselSpeichern = new QCheckBox(Q(TL(918, "Änderungen speichern")), wechsel);
    pe.chkProfilwechselSpeichern->setObjectName("chkProfilwechselSpeichern");
    pe.chkProfilwechselSpeichern->setToolTip(Q(TL(2232, "Änderungen beim Profilwechsel speichern")));
    wl->addWidget(pe.chkProfilwechselSpeichern);
    return wechsel;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Creation and the load sequence

frmPE::frmPE(const std::string& profilname, const std::string& profilpfad, Oeffner* liste, QWidget* parent)
    : QDialog(parent), m_liste(liste) {
    // Form_Initialize: one more editor object since the start.
    if (Ctx().PECounter >= std::numeric_limits<int32_t>::max())
        modMain::FehlerReport("Form_Initialize", kModul, std::overflow_error("PECounter"));
    else
        ++Ctx().PECounter;
    setObjectName(kModul);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMaximizeButtonHint);
        setWindowTitle(Q(TL(1477, "Profileigenschaften")));
        Dialogstil::Anwenden(this);
        const std::string fenro =
            Optionsschluessel::Gespeichert(Optionsschluessel::kPE, OPTIONSFELD(Profileditor.Fenro));
        // Only 1 has a meaning of its own; everything else is the normal tree.
        m_Fenro = fenro == "1" ? 1 : 0;
        Init_Menu_Caption();
        Erstellen();
        z_Translate::TranslateFormControls(this);

        {
            const QSignalBlocker b(chkExpertenmodus);
            chkExpertenmodus->setChecked(Optionsschluessel::Eingeschaltet(
                Optionsschluessel::kPE, OPTIONSFELD(Profileditor.Expertenmodus)));
        }
        if (chkExpertenmodus->isChecked()) chkExpertenmodus_Click();
        const std::string teilung =
            Optionsschluessel::Gespeichert(Optionsschluessel::kPE, OPTIONSFELD(Profileditor.OrdnerlisteTeilung));
        m_Ordnerseite->splOrdner1->SetSplitterOrientation(teilung == "1" ? 1 : 2);
        if (!chkExpertenmodus->isChecked()) Init_Menu();
        lblTitel->setText(Q(m_sMenuCaption[m_EigenschaftNr]).toUpper());
        chkProfilwechselSpeichern->setChecked(Optionsschluessel::Eingeschaltet(
            Optionsschluessel::kPE, OPTIONSFELD(Profileditor.ProfilwechselSpeichern)));

        m_sProfilpfad = profilpfad;
        m_sProfilname = profilname;
        // Paths name files exactly as the file system does.
        m_bQuickSyncProfil = m_sProfilpfad == Ctx().QuickSyncProfil;
        m_bTemplateProfil = m_sProfilpfad == Ctx().Datapath + "/template.pas";
        if (m_bQuickSyncProfil || m_bTemplateProfil)
            for (QWidget* w : {static_cast<QWidget*>(cmdUpDown[0]), static_cast<QWidget*>(cmdUpDown[1]),
                               static_cast<QWidget*>(chkProfilwechselSpeichern)})
                w->hide();
        Init_Vorlagen_Beschreibung();
        m_bLadefehler = false;
        if (!Profil_Neu_Laden(false)) {
            QApplication::restoreOverrideCursor();
            return;
        }
        Init_Vorlagen(false);
        Fensterposition::FormLesen(this, "PE", 14970, 10950, 12915, 10560);
        if (Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen,
                                             OPTIONSFELD(Profile.EigenschaftenNurOrdner))) {
            chkExpertenmodus->setEnabled(false);
            for (int i = tvwPE->topLevelItemCount() - 1; i >= 0; --i)
                if (tvwPE->topLevelItem(i)->data(0, Qt::UserRole).toString() != "c5")
                    delete tvwPE->takeTopLevelItem(i);
            m_EigenschaftNr = 5;
            tvwPE->setCurrentItem(Knoten(5));
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        modMain::FehlerReport("Form_Load", kModul, e);
        return;
    }
}

frmPE::~frmPE() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmPE::Erstellen() {
    // The tree pane with its header bar.
    auto* baum = new QWidget(this);
    baum->setObjectName("Picture1(16)");
    QToolBar* leiste0 = Kopfleiste(*this, baum, 0);
    auto* bl = static_cast<QVBoxLayout*>(baum->layout());
    lblMenu = Befehlstabelle::Ueberschrift(leiste0, 2752, "Menü", "lblMenu");
    tvwPE = new QTreeWidget(baum);
    tvwPE->setObjectName("tvwPE");
    tvwPE->setHeaderHidden(true);
    tvwPE->installEventFilter(this);
    connect(tvwPE, &QTreeWidget::itemClicked, this, [this] { tvwPE_Click(0); });
    bl->addWidget(tvwPE, 1);
    baum->setFixedWidth(Twips::ZuPixelX(2355, this));

    // The page area with its title bar.
    auto* rechts = new QWidget(this);
    rechts->setObjectName("picMenu");
    QToolBar* leiste1 = Kopfleiste(*this, rechts, 1);
    auto* rl = static_cast<QVBoxLayout*>(rechts->layout());
    lblTitel = Befehlstabelle::Ueberschrift(leiste1, 0, m_sMenuCaption[0].c_str(), "lblTitel");
    lblTitel->setProperty("Id", 1);
    lblTitel->setText(Q(m_sMenuCaption[0]));
    // Room for the longest title, so no title is cut when the page changes.
    int breit = 0;
    for (const std::string& t : m_sMenuCaption)
        breit = std::max(breit, lblTitel->fontMetrics().horizontalAdvance(Q(t).toUpper()));
    lblTitel->setMinimumWidth(breit + lblTitel->contentsMargins().left() +
                              lblTitel->contentsMargins().right() + 4);
    picMain = new ScrollContainer(rechts);
    picMain->setObjectName("picMain");
    picMain->SetBorderStyle(0);
    connect(picMain, &ScrollContainer::Resize, this, [this] { Seitengroesse(); });
    rl->addWidget(picMain, 1);

    // The pages and their lists.
    m_Ordner[0] = new PEOrdnerModel(true, this);
    m_Ordner[1] = new PEOrdnerModel(false, this);
    for (int n = 0; n < 22; ++n)
        picPE[n] = PESeiten::Seite(n, *this, picMain);
    for (auto& [name, w] : m_Steuer) {
        (void)name;
        if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, [this] { ProfilGeaendert(); });
        else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            const QString basis = r->objectName().left(r->objectName().indexOf('('));
            const int i = r->property("Index").toInt();
            connect(r, &QRadioButton::toggled, this, [this, basis, i](bool an) {
                if (!an) return;
                if (basis == "optKopierModus") optKopierModus_Click(i);
                ProfilGeaendert();
            });
        } else if (auto* f = qobject_cast<qxFrame*>(w)) {
            const int i = f->property("Index").toInt();
            // Frame 71 marks the profile changed itself: a refused switch changes nothing.
            if (i != 71) connect(f, &qxFrame::Click, this, [this] { ProfilGeaendert(); });
            if (!Rahmenhilfe(i).empty()) {
                f->SetShowHelpButton(true);
                connect(f, &qxFrame::HelpButtonClick, this, [this, i] { qxFrame1_HelpButtonClick(i); });
            }
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            connect(cb, &QComboBox::currentIndexChanged, this, [this] { ProfilGeaendert(); });
            connect(cb, &QComboBox::editTextChanged, this, [this] { ProfilGeaendert(); });
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            if (!le->isReadOnly()) connect(le, &QLineEdit::textEdited, this, [this] { ProfilGeaendert(); });
        } else if (auto* st = qobject_cast<SpinTextbox*>(w))
            connect(st, &SpinTextbox::Change, this, [this] { ProfilGeaendert(); });
        else if (auto* te = qobject_cast<QTextEdit*>(w))
            connect(te, &QTextEdit::textChanged, this, [this] { ProfilGeaendert(); });
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
            connect(pe, &QPlainTextEdit::textChanged, this, [this] { ProfilGeaendert(); });
        else if (auto* lw = qobject_cast<QListWidget*>(w))
            connect(lw, &QListWidget::itemChanged, this, [this] { ProfilGeaendert(); });
    }
    m_Kopiermodus = new PESeitenKopiermodus(*this);
    m_Ordnerseite = new PESeiteOrdner(*this);
    m_Filter = new PESeiteFilter(*this);
    m_Info = new PESeiteInfo(*this);
    m_Seiten = {m_Ordnerseite, m_Filter, new PESeiteDatensicherheit(*this), new PESeiteProtokoll(*this), m_Info};
    for (PESeite* s : m_Seiten)
        s->Erstellen();
    m_Extern = new PESeitenExtern(*this);
    m_Seiten.push_back(new PESeiteVorlagen(*this));
    m_Seiten.back()->Erstellen();
    // Turning the wheel over a page scrolls it; a list or number field changes only with focus.
    Seitenbau::RadNurMitFokus(picMain);
    // Tab walks each page as it is read, not in the order its controls were made.
    for (QWidget* seite : picPE)
        Seitenbau::Tabfolge(seite);

    // The button bar, the switch bar and expert mode.
    QWidget* knoepfe = Knopfleiste(*this);
    QWidget* wechsel = Wechselleiste(*this);
    chkExpertenmodus = new QCheckBox(Q(TL(2231, "Expertenmodus")), this);
    chkExpertenmodus->setObjectName("chkExpertenmodus");
    connect(chkExpertenmodus, &QCheckBox::toggled, this, [this] { chkExpertenmodus_Click(); });

    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, Twips::ZuPixelX(60, this), Twips::ZuPixelY(60, this));
    g->setHorizontalSpacing(0);
    g->addWidget(baum, 0, 0);
    g->addWidget(rechts, 0, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(wechsel);
    unten->addStretch(1);
    unten->addWidget(knoepfe);
    auto* links = new QHBoxLayout;
    links->setContentsMargins(Twips::ZuPixelX(75, this), 0, 0, 0);
    links->addWidget(chkExpertenmodus);
    g->addLayout(links, 1, 0);
    g->addLayout(unten, 1, 1);
    g->setRowStretch(0, 1);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(Twips::ZuPixelY(120, this));
}

PEFilterSeite& frmPE::Filterseite() {
    return *m_Filter;
}

void frmPE::Ordnerhinzufuegen(const std::string& pfad, int liste) {
    m_Ordnerseite->Ordnerhinzufuegen(pfad, liste);
}

void frmPE::FiltertextHinzufügen(uint8_t liste, const std::string& text) {
    m_Filter->FiltertextHinzufügen(liste, text);
}

void frmPE::Registrieren(QWidget* w) {
    if (w) m_Steuer[w->objectName()] = w;
}

QWidget* frmPE::Steuerelement(const QString& name) const {
    const auto it = m_Steuer.find(name);
    return it == m_Steuer.end() ? nullptr : it->second;
}

void frmPE::Seitengroesse() {
    // Page 5 follows the container; the others take at least its size and scroll beyond it.
    const QSize c = picMain->size();
    for (int n = 0; n < 22; ++n) {
        QWidget* s = picPE[n];
        if (!s) continue;
        const QSize h = s->sizeHint();
        if (n == 5) {
            s->resize(c);
            continue;
        }
        // A page taller than the area leaves room for the vertical bar; captions that wrap make
        // the page taller at the width it gets.
        auto hoehe = [&](int breite) {
            return s->hasHeightForWidth() ? std::max(h.height(), s->heightForWidth(breite)) : h.height();
        };
        const int balken = hoehe(std::max(h.width(), c.width())) > c.height()
                               ? style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                               : 0;
        const int breite = std::max(h.width(), c.width() - balken);
        s->resize(breite, std::max(hoehe(breite), c.height()));
    }
    picMain->LayoutScrollBars();
}

// ------------------------------------------------------------------------------------------------
// Activation, keys and closing

void frmPE::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_bLadefehler) {
        QApplication::restoreOverrideCursor();
        QTimer::singleShot(0, this, [this] { hide(), reject(); });
        return;
    }
    if (!m_bAktiviert) {
        m_bAktiviert = true;
        Controls_Ueberpruefen();
        ShowEigenschaft();
        Fensterposition::FormZustandAnwenden(this, "PE");
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    if (m_bMakeScreenshots != 0)
        // The pictures of the pages, then the window goes.
        QTimer::singleShot(0, this, [this] {
            if (m_bMakeScreenshots == 0) return;
            PrintEigenschaften();
            m_bMakeScreenshots = 0;
            hide(), reject();
        });
}

void frmPE::keyPressEvent(QKeyEvent* e) {
    if (m_bMakeScreenshots != 0) return e->accept();
    if (e->key() == Qt::Key_F1) {
        cmdMain_Click(3);
        return e->accept();
    }
    QDialog::keyPressEvent(e); // Escape rejects
}

bool frmPE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvwPE && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        const int code = k == Qt::Key_Left    ? 37
                         : k == Qt::Key_Up    ? 38
                         : k == Qt::Key_Right ? 39
                         : k == Qt::Key_Down  ? 40
                                              : 0;
        if (code && tvwPE->currentItem()) {
            m_TreeKey = code;
            tvwPE_Click(code);
            m_TreeKey = 0;
        }
    }
    if (watched == cmdMain[3] && event->type() == QEvent::Enter)
        cmdMain[3]->setToolTip(Q(TL(1581, "Hilfe für '%1' anzeigen", S(lblTitel->text()))));
    return QDialog::eventFilter(watched, event);
}

void frmPE::done(int r) {
    // Links made on the drive-link page do not outlast the editor.
    if (m_Extern) m_Extern->VerknuepfungenEntfernen();
    Form_QueryUnload();
    QDialog::done(r);
}

void frmPE::Form_QueryUnload() {
    try {
        if (!m_bLadefehler) Fensterposition::FormSchreiben(this, "PE");
        // The editor's own keys bypass the registry mirror.
        Optionsschluessel::Speichern(Optionsschluessel::kPE, OPTIONSFELD(Profileditor.ProfilwechselSpeichern),
                                     chkProfilwechselSpeichern->isChecked() ? "1" : "0");
        Optionsschluessel::Speichern(Optionsschluessel::kPE, OPTIONSFELD(Profileditor.Expertenmodus),
                                     chkExpertenmodus->isChecked() ? "1" : "0");
        Optionsschluessel::Speichern(Optionsschluessel::kPE, OPTIONSFELD(Profileditor.OrdnerlisteTeilung),
                                     std::to_string(m_Ordnerseite->splOrdner1->SplitterOrientation()));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_QueryUnload", kModul, e);
    }
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------------------------------------------
// Page tree

void frmPE::Init_Menu_Caption() {
    for (int n = 0; n < 22; ++n)
        m_sMenuCaption[n] = kSeiten[n].TitelNr ? TL(kSeiten[n].TitelNr, kSeiten[n].Titel) : std::string();
}

QTreeWidgetItem* frmPE::Knoten(int nummer) const {
    const QString key = QString("c%1").arg(nummer);
    for (QTreeWidgetItemIterator it(tvwPE); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

void frmPE::Init_Menu() {
    try {
        tvwPE->clear();
        const bool experte = chkExpertenmodus->isChecked();
        auto knoten = [this](QTreeWidgetItem* eltern, int n) {
            auto* i = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(tvwPE);
            if (n < 22)
                i->setText(0, Q(TL(kSeiten[n].KnotenNr, kSeiten[n].Knoten)));
            else if (n == kOptionen)
                i->setText(0, Q(TL(1012, "Optionen")));
            else if (n == kVariablen)
                i->setText(0, Q(TL(2661, "Variablen anzeigen")));
            else
                i->setText(0, Q(TL(1593, "Filter")));
            i->setData(0, Qt::UserRole, QString("c%1").arg(n));
            // Room above the capitals for their marks ("DFÜ"): the font's full height and a margin.
            const QFontMetrics fm(tvwPE->font());
            i->setSizeHint(0, QSize(fm.horizontalAdvance(i->text(0)) + fm.averageCharWidth(),
                                    std::max(fm.height(), fm.boundingRect(QStringLiteral("ÄÖÜ")).height()) + 4));
            return i;
        };
        if (m_Fenro == 0) {
            knoten(nullptr, 2);
            QTreeWidgetItem* km = knoten(nullptr, 0);
            tvwPE->setCurrentItem(km);
            km->setExpanded(true);
            knoten(km, 16);
            if (experte) knoten(km, 4), knoten(km, 10);
            knoten(km, 1);
            knoten(km, 3);
            Init_Menu_Off();
            knoten(nullptr, 5);
        }
        if (m_Fenro == 1 || experte) {
            QTreeWidgetItem* f = knoten(nullptr, kFilter);
            f->setExpanded(true);
            knoten(f, 7), knoten(f, 6), knoten(f, 17);
        }
        if (m_Fenro == 0) {
            QTreeWidgetItem* o = knoten(nullptr, kOptionen);
            o->setExpanded(true);
            knoten(o, 8), knoten(o, 9);
            if (experte) {
                knoten(o, 11), knoten(o, 15);
                QTreeWidgetItem* x = knoten(nullptr, 21);
                x->setExpanded(true);
                knoten(x, 14), knoten(x, 20), knoten(x, 13), knoten(x, 12), knoten(x, 18);
            }
            knoten(nullptr, kVariablen);
        }
        m_EigenschaftNr = 0;
        m_Angezeigt = tvwPE->currentItem();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Menu", kModul, e);
    }
}

void frmPE::Init_Menu_Off() {
    if (m_Fenro == 1 || tvwPE->topLevelItemCount() == 0) return;
    int modus = 0;
    if (QButtonGroup* g = Gruppe(*this, "optKopierModus")) modus = std::max(0, g->checkedId());
    const QColor schwarz = palette().color(QPalette::Active, QPalette::Text);
    const QColor grau = palette().color(QPalette::Disabled, QPalette::Text);
    if (QTreeWidgetItem* s = Knoten(1)) s->setForeground(0, modus == 3 ? schwarz : grau);
    if (QTreeWidgetItem* s = Knoten(3)) s->setForeground(0, modus == 5 ? schwarz : grau);
}

void frmPE::ShowEigenschaft() {
    try {
        const int n = m_EigenschaftNr < 22 ? m_EigenschaftNr : 0;
        lblTitel->setText(Q(m_sMenuCaption[n]).toUpper());
        lblTitel->setToolTip(lblTitel->text());
        Seitengroesse();
        picMain->SetControledPictureBox(picPE[n]);
        const int balken = n == 5 ? ScrollContainer::Never : ScrollContainer::AutomaticBottomOrRight;
        // The bars of the last page are not taken over: a page that fits shows none.
        picMain->SetScrollBarHorizontal(ScrollContainer::Never);
        picMain->SetScrollBarVerticle(ScrollContainer::Never);
        picMain->SetScrollBarHorizontal(balken);
        picMain->SetScrollBarVerticle(balken);
        Seitengroesse();
        picPE[n]->setFocus();
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowEigenschaft", kModul, e);
    }
}

void frmPE::GeheZuSeite(int n) {
    QTreeWidgetItem* k = Knoten(n);
    if (!k) k = tvwPE->topLevelItemCount() ? tvwPE->topLevelItem(0) : nullptr;
    if (k) {
        tvwPE->setCurrentItem(k);
        m_Angezeigt = k;
        n = k->data(0, Qt::UserRole).toString().mid(1).toInt();
    }
    if (n >= 22) n = 0;
    m_EigenschaftNr = static_cast<uint8_t>(n);
    ShowEigenschaft();
}

void frmPE::tvwPE_Click(int taste) {
    try {
        QTreeWidgetItem* sel = tvwPE->currentItem();
        if (!sel) return;
        int n = sel->data(0, Qt::UserRole).toString().mid(1).toInt();
        auto vorherigeWurzel = [this](QTreeWidgetItem* w) -> QTreeWidgetItem* {
            const int i = tvwPE->indexOfTopLevelItem(w);
            return i > 0 ? tvwPE->topLevelItem(i - 1) : nullptr;
        };
        auto waehle = [this](QTreeWidgetItem* k) {
            tvwPE->setCurrentItem(k);
            return k->data(0, Qt::UserRole).toString().mid(1).toInt();
        };
        if (n == kVariablen) {
            if (taste != 0) {
                QTreeWidgetItem* vor = vorherigeWurzel(sel);
                if (vor) tvwPE->setCurrentItem(vor->childCount() ? vor->child(vor->childCount() - 1) : vor);
                m_Angezeigt = tvwPE->currentItem();
            } else {
                if (m_Angezeigt) tvwPE->setCurrentItem(m_Angezeigt);
                if (m_liste) m_liste->SystemVariablenAnzeigen();
            }
            return;
        }
        if (n == kOptionen || n == kFilter) {
            QTreeWidgetItem* vor = vorherigeWurzel(sel);
            if (taste == 38 && vor) {
                // Up passes over the group to the last page above it.
                n = waehle(n == kOptionen && chkExpertenmodus->isChecked() && vor->childCount()
                               ? vor->child(vor->childCount() - 1)
                               : vor);
            } else if (sel->childCount()) {
                // A click, Down, Left or Right onto the group: its first page.
                n = waehle(sel->child(0));
            } else {
                return;
            }
            if (n >= 22) n = waehle(sel->child(0));
        }
        m_Angezeigt = tvwPE->currentItem();
        if (picPE[m_EigenschaftNr]) picPE[m_EigenschaftNr]->hide();
        m_EigenschaftNr = static_cast<uint8_t>(n);
        ShowEigenschaft();
        tvwPE->setFocus();
    } catch (const std::exception& e) {
        modMain::FehlerReport("tvwPE_Click", kModul, e);
    }
}

void frmPE::chkExpertenmodus_Click() {
    try {
        const QString vorher =
            tvwPE->currentItem() ? tvwPE->currentItem()->data(0, Qt::UserRole).toString() : QString();
        Init_Menu();
        if (QWidget* master = Steuerelement("qxFrame1(5)")) master->setVisible(chkExpertenmodus->isChecked());
        int n = vorher.isEmpty() ? -1 : vorher.mid(1).toInt();
        QTreeWidgetItem* k = n >= 0 ? Knoten(n) : nullptr;
        if (!k) {
            QTreeWidgetItemIterator it(tvwPE);
            if (*it) ++it;
            k = *it;
        }
        if (!k) return;
        tvwPE->setCurrentItem(k);
        m_Angezeigt = k;
        m_EigenschaftNr = static_cast<uint8_t>(k->data(0, Qt::UserRole).toString().mid(1).toInt());
        if (m_bAktiviert) ShowEigenschaft();
    } catch (const std::exception& e) {
        modMain::FehlerReport("chkExpertenmodus_Click", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// Help

std::string frmPE::Seitenhilfe(int seite) {
    return seite >= 0 && seite < 22 ? kSeitenhilfe[seite] : "";
}

std::string frmPE::Rahmenhilfe(int rahmen) {
    for (const auto& [i, t] : kRahmenhilfe)
        if (i == rahmen) return t;
    return {};
}

void frmPE::ShowHilfe() {
    try {
        if (!tvwPE->currentItem()) return;
        const std::string t = Seitenhilfe(m_EigenschaftNr);
        if (!t.empty()) z_HtmlHelp::ZeigeHelpTopic(t);
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowHilfe", kModul, e);
    }
}

void frmPE::qxFrame1_HelpButtonClick(int index) {
    const std::string t = Rahmenhilfe(index);
    if (!t.empty()) z_HtmlHelp::ZeigeHelpTopic(t);
}

// ------------------------------------------------------------------------------------------------
// Changed flag, buttons and the profile switch

void frmPE::ProfilGeaendert(bool) {
    if (m_bProfilWirdGeladen) return;
    m_bProfilGeaendert = true;
    cmdMain[2]->setEnabled(true);
    if (m_EigenschaftNr == 5) m_Ordnerseite->Create_Folder_Preview();
}

std::string frmPE::Ordnerhinweis() const {
    const ProfilEinstellungen& p = m_Profil;
    std::string t;
    auto dazu = [&t](const std::string& s) { t += (t.empty() ? "" : "\r\n\r\n") + s; };
    if (p.Quellordner.Anzahl == 0)
        dazu(TL(2975, "Es ist kein Quellordner vorhanden!"));
    else if (p.Quellordner.Aktiv == 0)
        dazu(TL(2976, "Es ist kein Quellordner aktiviert!"));
    if (p.Zielordner.Anzahl == 0)
        dazu(TL(2977, "Es ist kein Zielordner vorhanden!"));
    else if (p.Zielordner.Aktiv == 0)
        dazu(TL(2978, "Es ist kein Zielordner aktiviert!"));
    return t;
}

void frmPE::cmdMain_Click(int index) {
    std::string hinweis;
    try {
        if (index == 1) return reject();
        if (index == 3) return ShowHilfe();
        if (index == 0 || index == 2)
            for (PESeite* s : m_Seiten)
                if (!s->Pruefen()) return;
        if (index == 0) {
            const bool ok = m_bProfilGeaendert ? Profil_Speichern() : Profil_SpeichernGetAllValues();
            if (!ok) return;
        } else if (index == 2) {
            if (!Profil_Speichern()) return;
            m_bProfilGeaendert = false;
        }
        hinweis = Ordnerhinweis();
        if (!hinweis.empty() && !m_bTemplateProfil && !m_bQuickSyncProfil) {
            GeheZuSeite(5);
            const int a =
                Unicode::MsgBoxW(hinweis, Unicode::vbInformation | Unicode::vbOKCancel, TL(2979, "Hinweis"));
            if (a == Unicode::vbCancel) return;
        }
        if (index == 0) accept();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdMain_Click", kModul, e, {std::to_string(index), hinweis});
    }
}

void frmPE::cmdUpDown_Click(int index) {
    try {
        if (!m_liste || !m_liste->HatAuswahl()) return;
        if (chkProfilwechselSpeichern->isChecked() && m_bProfilGeaendert) {
            // A value that cannot be saved keeps the editor on this profile.
            if (!Profil_SpeichernGetAllValues()) return;
            cmdMain_Click(2);
        }
        std::string pfad, name;
        if (!m_liste->Wechseln(index == 1, pfad, name)) return;
        m_sProfilpfad = pfad;
        m_sProfilname = name;
        Profil_Neu_Laden(true);
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdUpDown_Click", kModul, e, {std::to_string(index)});
    }
}

bool frmPE::Profil_Neu_Laden(bool schliessenBeiFehler) {
    const bool ok = Profil_laden();
    if (ok) return true;
    const std::string text =
        TL(993, "Es ist ein Fehler beim Laden des Profils aufgetreten. Der Vorgang wird abgebrochen");
    z_MainInit::LogFehler(text);
    modMain::LogProtokoll(text, true);
    Unicode::MsgBoxW(text, Unicode::vbCritical);
    m_bLadefehler = true;
    if (schliessenBeiFehler) reject();
    return false;
}

// ------------------------------------------------------------------------------------------------
// Loading

void frmPE::Zuruecksetzen() {
    const double heute = std::floor(DateSerial::Now());
    for (auto& [name, w] : m_Steuer) {
        (void)name;
        w->setEnabled(true);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(false);
        else if (auto* f = qobject_cast<qxFrame*>(w))
            f->SetValue(0);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->isEditable())
                cb->setEditText({});
            else
                cb->setCurrentIndex(cb->count() ? 0 : -1);
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            if (!le->isReadOnly()) le->clear();
        } else if (auto* st = qobject_cast<SpinTextbox*>(w))
            st->SetValue(0);
        else if (auto* d = qobject_cast<DateTimerPicker*>(w))
            d->SetValue(heute);
        else if (auto* te = qobject_cast<QTextEdit*>(w))
            te->clear();
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
            pe->clear();
        else if (auto* lw = qobject_cast<QListWidget*>(w))
            lw->clear();
        else if (auto* tw = qobject_cast<QTreeWidget*>(w))
            tw->clear();
    }
    // Every option group starts on its first option, as on a new window.
    for (QButtonGroup* g : findChildren<QButtonGroup*>())
        if (QAbstractButton* b = g->button(0)) b->setChecked(true);
    for (auto* m : m_Ordner)
        m->Leeren();
}

bool frmPE::Profil_laden() {
    if (!m_bQuickSyncProfil) setWindowTitle(Q(TL(1914, "Profileigenschaften von %1", m_sProfilname)));
    if (auto* t = Steuer<QLineEdit>("txtProfildateiname")) t->setText(Q(m_sProfilname + ".pas"));
    std::string ordner = z_Filesystem::xGetPath(m_sProfilpfad);
    if (!ordner.empty() && ordner.back() != '/') ordner += '/';
    if (auto* t = Steuer<QLineEdit>("txtProfilordner")) t->setText(Q(ordner));
    ProfilEinstellungen p;
    if (const std::string fehler = modGlobalFunctions::ProfilDateiLesenIn(m_sProfilpfad, p); !fehler.empty()) {
        // Nothing of the last profile is touched: the window keeps what it showed.
        modMain::LogProtokoll(fehler, true, 0, false, false, Protokollkategorie::Info);
        z_MainInit::LogFehler(fehler, true, true);
        return false;
    }
    // The names the program's logs and placeholders give the profile being worked on.
    Ctx().AktuellerProfilname = p.AktuellerProfilname;
    Ctx().AktuelleProfilgruppe = p.AktuellerProfilAnzeigepfad;
    m_Profil = p;

    m_bProfilWirdGeladen = true;
    try {
        Zuruecksetzen();
        std::set<std::string> listen;
        for (const PEBindung::Zeile& z : PEBindung::Tabelle()) {
            if (z.Laden == 0) continue;
            if (z.Typ == Art::Liste) {
                if (listen.insert(z.Steuerelement).second) ListeLaden(z.Steuerelement, p);
                continue;
            }
            Laden(z, p);
        }
    } catch (const std::exception& e) {
        // A value the controls cannot take: the profile is not loaded, and nothing of it can be
        // saved from this window.
        m_bProfilWirdGeladen = false;
        modMain::FehlerReport("Profil_laden", kModul, e, {m_sProfilpfad});
        return false;
    }
    // The enabling that follows the loaded values.
    for (PESeite* s : m_Seiten)
        s->Geladen();
    Controls_Ueberpruefen();
    m_Extern->Geladen();
    m_bProfilGeaendert = false;
    cmdMain[2]->setEnabled(false);
    m_bProfilWirdGeladen = false;
    return true;
}

void frmPE::Laden(const PEBindung::Zeile& z, const ProfilEinstellungen& pc) {
    auto& p = const_cast<ProfilEinstellungen&>(pc);
    const QString name = Q(z.Steuerelement);
    auto fehlt = [&]() { return std::runtime_error("control " + std::string(z.Steuerelement) + " missing"); };
    auto ungueltig = [&](int64_t v) {
        return std::runtime_error(std::string(z.Einstellung) + " = " + std::to_string(v) + " does not fit " +
                                  z.Steuerelement);
    };
    switch (z.Typ) {
    case Art::Sonder: {
        if (name == "picProfilsymbol") m_Info->Profilsymbol_Laden();
        return;
    }
    case Art::Liste:
        return;
    case Art::Freigabe: {
        auto* haupt = Steuer<QCheckBox>("chkOptKopierregeln(7)");
        if (haupt && !haupt->isChecked())
            if (QWidget* w = Steuerelement(name)) w->setEnabled(false);
        return;
    }
    default:
        break;
    }
    const FeldZeiger f = z.Wert(p);
    const int64_t v = Ganz(f);
    switch (z.Typ) {
    case Art::Haken:
    case Art::Bit:
    case Art::BitSetzen: {
        auto* c = Steuer<QCheckBox>(name);
        if (!c) throw fehlt();
        if (z.Typ == Art::Haken)
            c->setChecked(PEBindung::HakenLaden(v));
        else if (z.Typ == Art::Bit)
            c->setChecked(PEBindung::BitLaden(v, z.Zusatz));
        else if (PEBindung::BitLaden(v, z.Zusatz))
            c->setChecked(true);
        return;
    }
    case Art::Rahmen: {
        auto* r = Steuer<qxFrame>(name);
        if (!r) throw fehlt();
        r->SetValue(PEBindung::HakenLaden(v) ? 1 : 0);
        return;
    }
    case Art::Option:
    case Art::OptionBehalten:
    case Art::OptionNullEins: {
        if (name == "optQuelleInZielErstellen") {
            auto* c = Steuer<QCheckBox>("chkOptStandard(1)");
            if (!c || !c->isChecked()) return;
        }
        QButtonGroup* g = Gruppe(*this, name);
        if (!g) throw fehlt();
        QAbstractButton* b = g->button(static_cast<int>(v));
        if (!b) throw ungueltig(v);
        // The mode's rules run on every load, also when its option is already chosen.
        if (b->isChecked() && name == "optKopierModus") Init_Kopiermodus(static_cast<int>(v));
        b->setChecked(true);
        return;
    }
    case Art::Index: {
        if ((name == "cboSyncMaster" || name == "cboSyncMasterDateiOrdner") &&
            p.Strukturkonflikt.MasterDatenLoeschen != 1)
            return;
        auto* c = Steuer<QComboBox>(name);
        if (!c) throw fehlt();
        if (v < 0 || v > 255) throw ungueltig(v);
        // A stand-in list grows to hold the stored entry, so it is saved unchanged.
        while (c->count() <= v)
            c->addItem(QString::number(c->count()), c->count());
        c->setCurrentIndex(static_cast<int>(v));
        return;
    }
    case Art::Stufe: {
        auto* c = Steuer<QComboBox>(name);
        if (!c) throw fehlt();
        c->setCurrentIndex(PEBindung::StufeZuIndex(v));
        return;
    }
    case Art::ComboText: {
        auto* c = Steuer<QComboBox>(name);
        if (!c) throw fehlt();
        c->setEditText(Q(Text(f)));
        return;
    }
    case Art::ComboSuche: {
        auto* c = Steuer<QComboBox>(name);
        if (!c) throw fehlt();
        const std::string& t = Text(f);
        int i = c->findText(Q(t), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An entry the list no longer offers is kept, so saving does not lose it.
        if (i < 0 && !t.empty()) c->addItem(Q(t)), i = c->count() - 1;
        if (i >= 0) c->setCurrentIndex(i);
        return;
    }
    default:
        return FeldLaden(*this, z, f, v);
    }
}

void frmPE::ListeLaden(const std::string& name, const ProfilEinstellungen& p) {
    if (m_Extern->ListeLaden(name, p)) return;
    if (name == "lvwOrdner(0)") {
        for (int n = 0; n < p.Quellordner.Anzahl; ++n)
            m_Ordner[0]->Anhaengen({.Pfad = At(p.Quellordner.Pfad, n),
                                    .Aktiv = At(p.Quellordner.Check, n),
                                    .OhneUnterordner = At<uint8_t>(p.Quellordner.OhneUnterordner, n) != 0,
                                    .OhneDateien = At<uint8_t>(p.Quellordner.OhneDateien, n) != 0,
                                    .Benutzer = At(p.Quellordner.Benutzer, n),
                                    .Passwort = At(p.Quellordner.Passwort, n)});
    } else if (name == "lvwOrdner(1)") {
        for (int n = 0; n < p.Zielordner.Anzahl; ++n)
            m_Ordner[1]->Anhaengen({.Pfad = At(p.Zielordner.Pfad, n),
                                    .Aktiv = At(p.Zielordner.Check, n),
                                    .OhneUnterordner = false,
                                    .OhneDateien = false,
                                    .Benutzer = At(p.Zielordner.Benutzer, n),
                                    .Passwort = At(p.Zielordner.Passwort, n)});
    } else if (name == "lstExterneOptionen(0)" || name == "lstExterneOptionen(1)") {
        const int k = name == "lstExterneOptionen(0)" ? 0 : 1;
        auto* l = Steuer<QListWidget>(Q(name));
        const std::pair<int, const char*> texte[] = {
            {2662, "DFÜ"}, {2663, "Laufwerk"}, {2664, "Programme"}, {2665, "JavaScript"}, {2666, "Dienste"}};
        for (const auto& [code, an] : PEBindung::ExterneLaden(p.Extern.Nr[k], p.Extern.Aktiv[k])) {
            auto* i = new QListWidgetItem(Q(TL(texte[code - 1].first, texte[code - 1].second)), l);
            i->setData(Qt::UserRole, code);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        }
    } else if (name == "lstFilterDateien" || name == "lstFilterOrdner") {
        const bool dateien = name == "lstFilterDateien";
        auto* l = Steuer<QListWidget>(Q(name));
        const int anzahl = dateien ? p.FilterDateien.Anzahl : p.FilterOrdner.Anzahl;
        for (int n = 0; n < anzahl; ++n) {
            auto* i = new QListWidgetItem(Q(At(dateien ? p.FilterDateien.Text : p.FilterOrdner.Text, n)), l);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(At(dateien ? p.FilterDateien.Check : p.FilterOrdner.Check, n) ? Qt::Checked
                                                                                           : Qt::Unchecked);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Collecting and saving

bool frmPE::Profil_SpeichernGetAllValues() {
    // A field the user left unusable is never saved by clicking past it.
    if (!Eingaben_Pruefen()) return false;
    ProfilEinstellungen q = m_Profil;
    std::set<std::string> listen, masken;
    for (const PEBindung::Zeile* z : PEBindung::Sammelreihenfolge()) {
        std::string fehler;
        try {
            if (z->Typ == Art::Liste) {
                if (listen.insert(z->Steuerelement).second) ListeSammeln(z->Steuerelement, q);
                continue;
            }
            if ((z->Typ == Art::Bit || z->Typ == Art::BitSetzen) && masken.insert(z->Einstellung).second)
                Setzen(z->Wert(q), 0);
            fehler = Sammeln(*z, q);
        } catch (const std::exception& e) {
            modMain::FehlerReport("Profil_SpeichernGetAllValues", kModul, e, {z->Steuerelement});
            fehler = e.what();
        }
        if (fehler.empty()) continue;
        // Nothing is taken over: the user sees the field and corrects it.
        const int seite = PEBindung::SeiteVon(z->Steuerelement);
        if (seite >= 0 && seite < 22) {
            // The field's page, also when the tree of this mode has no node for it.
            if (QTreeWidgetItem* k = Knoten(seite)) tvwPE->setCurrentItem(k), m_Angezeigt = k;
            m_EigenschaftNr = static_cast<uint8_t>(seite);
            ShowEigenschaft();
        }
        if (QWidget* w = Steuerelement(Q(z->Steuerelement))) w->setFocus();
        Unicode::MsgBoxW(fehler, Unicode::vbExclamation);
        return false;
    }
    // A period runs from the earlier to the later date, however the two were entered.
    if (q.FilterDateien.Zeitraum.Datum1 > q.FilterDateien.Zeitraum.Datum2)
        std::swap(q.FilterDateien.Zeitraum.Datum1, q.FilterDateien.Zeitraum.Datum2);
    if (q.FilterOrdner.Zeitraum.Datum1 > q.FilterOrdner.Zeitraum.Datum2)
        std::swap(q.FilterOrdner.Zeitraum.Datum1, q.FilterOrdner.Zeitraum.Datum2);
    m_Profil = std::move(q);
    return true;
}

std::string frmPE::Sammeln(const PEBindung::Zeile& z, ProfilEinstellungen& q) {
    const QString name = Q(z.Steuerelement);
    const std::string seite = [&] {
        const int s = PEBindung::SeiteVon(z.Steuerelement);
        return s >= 0 && s < 22 ? m_sMenuCaption[s] : std::string();
    }();
    auto ungueltig = [&](const std::string& text) {
        return TL(20066,
                  "Der Wert '%1' im Feld %2 der Seite '%3' ist ungültig. Das Profil wurde nicht gespeichert.",
                  text, z.Steuerelement, seite);
    };
    if (z.Typ == Art::Sonder || z.Typ == Art::Freigabe) return {};
    const FeldZeiger f = z.Wert(q);
    switch (z.Typ) {
    case Art::Haken: {
        const bool an = Steuer<QCheckBox>(name)->isChecked();
        // The file-date conflict belongs to sync mode only.
        if (std::string_view(z.Einstellung) == "Optionen/Dateidatumskonflikt")
            Setzen(f, profiles::KopiermodusVon(q) == profiles::KM_Synchronisieren
                          ? PEBindung::HakenSammeln(an)
                          : 0);
        else
            Setzen(f, PEBindung::HakenSammeln(an));
        return {};
    }
    case Art::Bit:
    case Art::BitSetzen:
        if (Steuer<QCheckBox>(name)->isChecked()) Setzen(f, static_cast<double>(Ganz(f) + z.Zusatz));
        return {};
    case Art::Rahmen:
        Setzen(f, Steuer<qxFrame>(name)->Value() == 1 ? 1 : 0);
        return {};
    case Art::Option:
    case Art::OptionBehalten:
    case Art::OptionNullEins: {
        QButtonGroup* g = Gruppe(*this, name);
        std::vector<bool> gewaehlt;
        for (int i = 0; i < z.Zusatz; ++i)
            gewaehlt.push_back(g->button(i) && g->button(i)->isChecked());
        const std::optional<int> i = PEBindung::OptionSammeln(gewaehlt);
        if (z.Typ == Art::OptionBehalten && !i) return {};
        if (z.Typ == Art::OptionNullEins)
            Setzen(f, i.value_or(0) == 0 && i ? 0 : 1);
        else
            Setzen(f, i.value_or(0));
        return {};
    }
    case Art::Index: {
        const int i = Steuer<QComboBox>(name)->currentIndex();
        if (i >= 0) Setzen(f, i);
        return {};
    }
    case Art::Stufe:
        Setzen(f, PEBindung::IndexZuStufe(Steuer<QComboBox>(name)->currentIndex()));
        return {};
    case Art::ComboText:
    case Art::ComboSuche:
        Text(f) = S(Steuer<QComboBox>(name)->currentText());
        return {};
    case Art::Zahl8:
    case Art::Zahl16:
    case Art::Zahl32: {
        QWidget* w = Steuerelement(name);
        auto* st = qobject_cast<SpinTextbox*>(w);
        auto* le = qobject_cast<QLineEdit*>(w);
        std::string text = st ? S(st->Text()) : S(le->text());
        if (*z.Vorgabe && PEBindung::Leer(text, z.Getrimmt)) {
            text = z.Vorgabe;
            if (st)
                st->SetText(Q(text));
            else
                le->setText(Q(text));
        }
        const std::optional<int64_t> v = PEBindung::ZahlSammeln(text, z.Typ);
        if (!v) return ungueltig(text);
        Setzen(f, static_cast<double>(*v));
        return {};
    }
    case Art::Spinwert:
        Setzen(f, Steuer<SpinTextbox>(name)->Value());
        return {};
    case Art::Text:
        Text(f) = S(Steuer<QLineEdit>(name)->text());
        return {};
    case Art::TextGetrimmt:
        Text(f) = Trim(S(Steuer<QLineEdit>(name)->text()));
        return {};
    case Art::Sekunden:
        Setzen(f, PEBindung::SekundenAusZeit(Steuer<DateTimerPicker>(name)->Value().toDouble()));
        return {};
    case Art::Datum:
        Setzen(f, Steuer<DateTimerPicker>(name)->Value().toDouble());
        return {};
    case Art::Groesse: {
        auto* le = Steuer<QLineEdit>(name);
        std::string text = S(le->text());
        if (*z.Vorgabe && PEBindung::Leer(text, z.Getrimmt)) le->setText(Q(text = z.Vorgabe));
        std::string punkt = text;
        std::replace(punkt.begin(), punkt.end(), ',', '.');
        const std::optional<int64_t> v =
            PEBindung::GroesseSammeln(punkt, Steuer<QComboBox>(Q(z.Zweites))->currentIndex());
        if (!v) return ungueltig(text);
        *std::get<int64_t*>(f) = *v;
        return {};
    }
    case Art::Beschreibung:
        Text(f) = PEBindung::BeschreibungSammeln(S(Steuer<QTextEdit>(name)->toPlainText()));
        return {};
    case Art::Versuche:
        Text(f) = PEBindung::VersucheSammeln(S(Steuer<QPlainTextEdit>(name)->toPlainText()));
        return {};
    case Art::RegelR: {
        const bool prg = name.startsWith("chkOptPrg");
        const std::string& start = prg ? q.Prg.AusfuehrenStartText : q.Script.AusfuehrenStartText;
        const std::string& ende = prg ? q.Prg.AusfuehrenEndeText : q.Script.AusfuehrenEndeText;
        Setzen(f, PEBindung::RegelRSammeln(Steuer<QCheckBox>(name)->isChecked(),
                                           Steuer<QCheckBox>(Q(z.Zweites))->isChecked(), start, ende));
        return {};
    }
    default:
        return {};
    }
}

ProfilEinstellungen frmPE::MitOrdnernDerSeite() {
    ProfilEinstellungen p = m_Profil;
    ListeSammeln("lvwOrdner(0)", p);
    ListeSammeln("lvwOrdner(1)", p);
    return p;
}

void frmPE::ListeSammeln(const std::string& name, ProfilEinstellungen& q) {
    if (m_Extern->ListeSammeln(name, q)) return;
    if (name == "lvwOrdner(0)") {
        PEOrdnerModel* m = m_Ordner[0];
        const int n = m->rowCount();
        q.Quellordner.Pfad.assign(std::max(n, 1), "");
        q.Quellordner.Check.assign(std::max(n, 1), false);
        q.Quellordner.OhneUnterordner.assign(std::max(n, 1), 0);
        q.Quellordner.OhneDateien.assign(std::max(n, 1), 0);
        q.Quellordner.Benutzer.assign(std::max(n, 1), "");
        q.Quellordner.Passwort.assign(std::max(n, 1), "");
        q.Quellordner.Verbunden.assign(std::max(n, 1), 0);
        for (int r = 0; r < n; ++r) {
            const PEOrdnerModel::Eintrag e = m->Zeile(r);
            q.Quellordner.Pfad[r] = e.Pfad;
            q.Quellordner.Check[r] = e.Aktiv;
            q.Quellordner.OhneUnterordner[r] = e.OhneUnterordner ? 1 : 0;
            q.Quellordner.OhneDateien[r] = e.OhneDateien ? 1 : 0;
            q.Quellordner.Benutzer[r] = e.Benutzer;
            q.Quellordner.Passwort[r] = e.Passwort;
        }
        q.Quellordner.Anzahl = static_cast<int16_t>(n);
        q.Quellordner.Aktiv = static_cast<int16_t>(m->AktivAnzahl());
    } else if (name == "lvwOrdner(1)") {
        PEOrdnerModel* m = m_Ordner[1];
        const int n = m->rowCount();
        q.Zielordner.Pfad.assign(std::max(n, 1), "");
        q.Zielordner.Check.assign(std::max(n, 1), false);
        q.Zielordner.Benutzer.assign(std::max(n, 1), "");
        q.Zielordner.Passwort.assign(std::max(n, 1), "");
        q.Zielordner.Verbunden.assign(std::max(n, 1), 0);
        for (int r = 0; r < n; ++r) {
            const PEOrdnerModel::Eintrag e = m->Zeile(r);
            q.Zielordner.Pfad[r] = e.Pfad;
            q.Zielordner.Check[r] = e.Aktiv;
            q.Zielordner.Benutzer[r] = e.Benutzer;
            q.Zielordner.Passwort[r] = e.Passwort;
        }
        q.Zielordner.Anzahl = static_cast<int16_t>(n);
        q.Zielordner.Aktiv = static_cast<int16_t>(m->AktivAnzahl());
    } else if (name == "lstExterneOptionen(0)" || name == "lstExterneOptionen(1)") {
        const int k = name == "lstExterneOptionen(0)" ? 0 : 1;
        auto* l = Steuer<QListWidget>(Q(name));
        std::vector<std::pair<int, bool>> zeilen;
        for (int r = 0; r < l->count(); ++r)
            zeilen.emplace_back(l->item(r)->data(Qt::UserRole).toInt(),
                                l->item(r)->checkState() == Qt::Checked);
        std::tie(q.Extern.Aktiv[k], q.Extern.Nr[k]) = PEBindung::ExterneSammeln(zeilen);
    } else if (name == "lstFilterDateien" || name == "lstFilterOrdner") {
        const bool dateien = name == "lstFilterDateien";
        auto* l = Steuer<QListWidget>(Q(name));
        const int n = l->count();
        auto& text = dateien ? q.FilterDateien.Text : q.FilterOrdner.Text;
        auto& check = dateien ? q.FilterDateien.Check : q.FilterOrdner.Check;
        auto& typ = dateien ? q.FilterDateien.Typ : q.FilterOrdner.Typ;
        const uint8_t platzhalter =
            dateien ? q.FilterDateien.DateiPlatzhalter : q.FilterOrdner.OrdnerPlatzhalter;
        text.assign(std::max(n, 1), ""), check.assign(std::max(n, 1), false), typ.assign(std::max(n, 1), 0);
        int aktiv = 0;
        for (int r = 0; r < n; ++r) {
            text[r] = S(l->item(r)->text());
            check[r] = l->item(r)->checkState() == Qt::Checked;
            typ[r] = modFilter::FilterTyp_Festlegen(text[r], platzhalter);
            if (check[r]) ++aktiv;
        }
        (dateien ? q.FilterDateien.Anzahl : q.FilterOrdner.Anzahl) = static_cast<int16_t>(n);
        (dateien ? q.FilterDateien.Aktiv : q.FilterOrdner.Aktiv) = static_cast<int16_t>(aktiv);
    }
}

bool frmPE::Profil_Speichern() {
    try {
        if (!Profil_SpeichernGetAllValues()) return false;
        const std::string fehler = modGlobalFunctions::ProfilDateiSchreibenAus(m_sProfilpfad, m_Profil, false);
        if (!fehler.empty()) {
            Unicode::MsgBoxW(fehler, Unicode::vbCritical);
            return false;
        }
        // A profile that holds a password is readable by its owner only.
        const ProfilEinstellungen& p = m_Profil;
        bool passwort = !p.DateiZippen.PW.empty() || !p.Zip.SichernPW.empty() || !p.Backup.OrdnerPW.empty();
        for (int n = 0; n < p.Quellordner.Anzahl && !passwort; ++n)
            passwort = !At(p.Quellordner.Passwort, n).empty();
        for (int n = 0; n < p.Zielordner.Anzahl && !passwort; ++n)
            passwort = !At(p.Zielordner.Passwort, n).empty();
        for (int n = 1; n <= p.Netzlaufwerk.LWAnzahl && !passwort; ++n)
            passwort = !At(p.Netzlaufwerk.LWPW, n).empty();
        for (int k = 0; k < 2; ++k)
            for (int n = 1; n <= p.Dienste.DAnzahl[k] && !passwort; ++n)
                passwort = !At(p.Dienste.DCPW[k], n).empty();
        if (passwort) ::chmod(m_sProfilpfad.c_str(), 0600);
        m_Info->Profilsymbol_Speichern();
        m_bProfilGeaendert = false;
        cmdMain[2]->setEnabled(false);
        if (m_liste) m_liste->SymbolAktualisieren(m_sProfilpfad);
        return true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profil_Speichern", kModul, e);
        return false;
    }
}
