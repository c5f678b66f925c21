/*
 * Builds and runs the profile editor dialog: a page tree on the left, 22 page slots in a scroll
 * container on the right, and bars for saving and for moving to the neighbouring profile. The
 * constructor creates the controls and then reads the profile file into a settings structure, from
 * which the pages fill their controls; the first show event displays a page and gives back the
 * cursor. Control signals end in one change flag that enables Apply and is held off while loading.
 * Saving runs the other way: pages check, then collect into a copy of the settings that replaces
 * m_Profil only if none refuses.
 */
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteDatensicherheit.h"
#include "ui/profileeditor/pages/PESeiteEigenschaften.h"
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
    // KnotenNr and TitelNr are text numbers for TL, with the German text beside them as its second
    // argument. A TitelNr of 0 makes Init_Menu_Caption store an empty title instead of asking for
    // a translation.
    int KnotenNr;
    const char* Knoten;
    int TitelNr;
    const char* Titel;
};
// The index is the page number used by picPE, m_sMenuCaption, m_EigenschaftNr and the "cN" keys in
// the tree, so rows must not be moved or removed. The order in the tree is set by Init_Menu alone:
// row 16 (Kopierregeln), for example, appears directly under row 0. Row 19 is a blank placeholder
// that Init_Menu never adds.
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

// Indexed by the same page number as kSeiten, so both tables have to stay in step: page 5 gives
// "f_ordner.htm". The blank entry at 19 makes ShowHilfe open nothing.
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

// Looked up by frame number, not by position, so gaps are fine. A frame missing here gets an empty
// string from Rahmenhilfe, and Erstellen then leaves its help button alone.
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

// Gives the default for an index past the end of the vector. Profil_Speichern counts with the
// numbers stored in the profile, and a list shorter than its count then yields an empty password
// instead of a read beyond its end.
template <class T> T At(const std::vector<T>& v, size_t i, T vorgabe = T()) {
    return i < v.size() ? v[i] : vorgabe;
}

// Header bar `n` of the editor (cbrMenu(n)) at the top of `bereich`, which gets its column layout.
QToolBar* Kopfleiste(frmPE& pe, QWidget* bereich, int n) {
    auto* l = new QVBoxLayout(bereich);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString name = QString("cbrMenu(%1)").arg(n);
    auto* kopf = new QMainWindow(bereich);
    // A QMainWindow is a top-level window by default. Setting the type to Qt::Widget embeds it in
    // the pane, where it serves just as a holder for the tool bar; without this the header would
    // open as a window of its own.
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
    // The position in the table is the index cmdMain_Click acts on: 0 OK, 1 Cancel, 2 Apply, 3
    // Help. Reordering the texts would change what the buttons do.
    for (int i = 0; i < 4; ++i) {
        QPushButton*& k = pe.cmdMain[i];
        k = z_Controls::Indexiert(new QPushButton(Q(TL(texte[i].first, texte[i].second)), knoepfe), "cmdMain", i);
        // Push buttons in a QDialog are auto-default, so Enter in an input field would press one
        // of them. Switching this off here and on the arrow buttons keeps Enter from saving or
        // changing the profile.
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
    // Index 0 is the previous profile and 1 the next; cmdUpDown_Click passes index == 1 on as the
    // direction.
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
    // The wait cursor outlives a successful constructor: showEvent takes it away once the page is
    // up. The failing paths below restore it themselves, and the destructor covers a window that
    // is never shown.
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
        // Must come before Erstellen, which reads the titles both for the first caption and to
        // measure the widest one.
        Init_Menu_Caption();
        Erstellen();
        z_Translate::TranslateFormControls(this);

        {
            // The blocker keeps the toggled handler quiet, so the stored state leads to exactly
            // one tree build: through chkExpertenmodus_Click if expert mode is on, otherwise
            // through Init_Menu below.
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

        // Path and name have to be set before Profil_Neu_Laden, which takes no profile argument
        // and reads these members.
        m_sProfilpfad = profilpfad;
        m_sProfilname = profilname;
        // Paths name files exactly as the file system does.
        m_bQuickSyncProfil = m_sProfilpfad == Ctx().QuickSyncProfil;
        m_bTemplateProfil = m_sProfilpfad == Ctx().Datapath + "/template.pas";
        // These two profiles are opened by their fixed path, so the arrows and the switch option
        // are hidden. cmdMain_Click uses the same two flags to leave out the notice about missing
        // folders.
        if (m_bQuickSyncProfil || m_bTemplateProfil)
            for (QWidget* w : {static_cast<QWidget*>(cmdUpDown[0]), static_cast<QWidget*>(cmdUpDown[1]),
                               static_cast<QWidget*>(chkProfilwechselSpeichern)})
                w->hide();
        Init_Vorlagen_Beschreibung();
        m_bLadefehler = false;
        // A failed load does not throw: Profil_Neu_Laden has told the user and set m_bLadefehler.
        // It is called with false because the dialog is not visible yet; showEvent does the
        // closing.
        if (!Profil_Neu_Laden(false)) {
            QApplication::restoreOverrideCursor();
            return;
        }
        Init_Vorlagen(false);
        Fensterposition::FormLesen(this, "PE", 14970, 10950, 12915, 10560);
        if (Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen,
                                             OPTIONSFELD(Profile.EigenschaftenNurOrdner))) {
            // Toggling expert mode would rebuild the whole tree and bring back the nodes removed
            // here, so the box is locked. The loop runs from the end because taking an item out
            // shifts the indexes of those behind it.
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

// Needed when the dialog is destroyed without ever being shown, since in that case showEvent had
// no chance to restore the wait cursor set in the constructor.
frmPE::~frmPE() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The order matters in several places. The pages come first and register their controls, then the
// signals are connected, then the page objects are made, and last the load and collect orders are
// worked out from what those objects have registered. The expert mode box is created near the end,
// so nothing before it may call Init_Menu, which reads it.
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
    // The argument 0 stands for the mouse; the event filter calls the same method with a key code
    // for the arrow keys.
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
    // Measured on the upper-case text because ShowEigenschaft displays titles that way, and upper
    // case is usually wider. The 4 pixels are spare room beyond the label's margins.
    lblTitel->setMinimumWidth(breit + lblTitel->contentsMargins().left() +
                              lblTitel->contentsMargins().right() + 4);
    picMain = new ScrollContainer(rechts);
    picMain->setObjectName("picMain");
    picMain->SetBorderStyle(0);
    connect(picMain, &ScrollContainer::Resize, this, [this] { Seitengroesse(); });
    rl->addWidget(picMain, 1);

    // The pages and their lists.
    for (int n = 0; n < 22; ++n)
        picPE[n] = PESeiten::Seite(n, *this, picMain);
    // Goes through the controls registered so far and connects the signal that fits the type to
    // the change flag. A control registered after this loop is not connected here, so whoever adds
    // one later must link it to ProfilGeaendert itself.
    for (auto& [name, w] : m_Steuer) {
        (void)name;
        if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, [this] { ProfilGeaendert(); });
        else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // The part before the bracket names the group: "optKopierModus(3)" becomes
            // "optKopierModus", with the number taken from the Index property. A name without a
            // bracket stays whole, because left() with -1 returns the full string.
            const QString basis = r->objectName().left(r->objectName().indexOf('('));
            const int i = r->property("Index").toInt();
            connect(r, &QRadioButton::toggled, this, [this, basis, i](bool an) {
                // Choosing another option makes two buttons toggle, one off and one on. Reacting
                // to the one switched on handles the change once, with the new index.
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
            // textEdited fires when the user types but not on setText, so text put in by the
            // program has to report the change another way.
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
    // The property filters first: the copy mode connects and follows their switches.
    m_Eigenschaften = new PESeiteEigenschaften(*this);
    m_Kopiermodus = new PESeitenKopiermodus(*this);
    m_Ordnerseite = new PESeiteOrdner(*this);
    m_Filter = new PESeiteFilter(*this);
    m_Info = new PESeiteInfo(*this);
    // m_Seiten lists the pages whose Pruefen runs before OK and Apply and whose Geladen runs after
    // a load. It is separate from m_Alle, which Anmelden fills and from which the loading and
    // collecting orders are made.
    m_Seiten = {m_Ordnerseite, m_Filter, new PESeiteDatensicherheit(*this), new PESeiteProtokoll(*this), m_Info};
    for (PESeite* s : m_Seiten)
        s->Erstellen();
    // Not part of m_Seiten: Profil_laden calls its Geladen by hand after Controls_Ueberpruefen,
    // and done() uses the pointer to remove links.
    m_Extern = new PESeitenExtern(*this);
    m_Seiten.push_back(new PESeiteVorlagen(*this));
    m_Seiten.back()->Erstellen();
    // The general options are fields only.
    new PESeiteFelder(*this, 8);
    // Every frame with a help topic shows its help button, whichever builder made it.
    for (qxFrame* f : findChildren<qxFrame*>()) {
        const QString name = f->objectName();
        // Frames that got their button in the loop over m_Steuer are skipped; connecting them
        // twice would open the help topic twice per click.
        if (!name.startsWith("qxFrame1(") || f->ShowHelpButton()) continue;
        bool zahl = false;
        // "qxFrame1(" is 9 characters long and the closing bracket is one more. For "qxFrame1(71)"
        // with 12 characters, mid(9, 2) gives "71". Names with something other than a number
        // between the brackets are passed over.
        const int i = name.mid(9, name.size() - 10).toInt(&zahl);
        if (!zahl || Rahmenhilfe(i).empty()) continue;
        f->SetShowHelpButton(true);
        connect(f, &qxFrame::HelpButtonClick, this, [this, i] { qxFrame1_HelpButtonClick(i); });
    }
    // Every page binds its rows; the pages load in the order their first rows come in the table
    // and collect in the order of the collection.
    auto erste = [](const PESeite* s, int PEBindung::Zeile::*nr) {
        // Finds the smallest positive number among a page's rows, where zero or less means the row
        // takes no part. A page with rows numbered 0, 14 and 9 is placed at 9; one without a
        // positive number gets the largest int and sorts to the end.
        int m = std::numeric_limits<int>::max();
        for (const PEFeld& f : s->Felder())
            if (f.Zeile().*nr > 0) m = std::min(m, f.Zeile().*nr);
        return m;
    };
    for (PESeite* s : m_Alle) {
        s->Gebunden();
        // Pages without bound fields are bound but left out, so Laden and Sammeln are never called
        // on them by the load and save loops.
        if (!s->Felder().empty()) m_Ladefolge.push_back(s);
    }
    // Copied before the sort, so both orders start from the order of registration. With
    // stable_sort, pages whose first numbers are equal keep that order in both lists.
    m_Sammelfolge = m_Ladefolge;
    std::stable_sort(m_Ladefolge.begin(), m_Ladefolge.end(), [&](const PESeite* a, const PESeite* b) {
        return erste(a, &PEBindung::Zeile::Laden) < erste(b, &PEBindung::Zeile::Laden);
    });
    std::stable_sort(m_Sammelfolge.begin(), m_Sammelfolge.end(), [&](const PESeite* a, const PESeite* b) {
        return erste(a, &PEBindung::Zeile::Sammeln) < erste(b, &PEBindung::Zeile::Sammeln);
    });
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

// The object name is the key, so a control must be named before it is registered, and a second one
// with the same name replaces the first. Erstellen and Zuruecksetzen work on this map: a control
// that is not in it is neither watched for changes there nor reset by type before a load.
void frmPE::Registrieren(QWidget* w) {
    if (w) m_Steuer[w->objectName()] = w;
}

QWidget* frmPE::Steuerelement(const QString& name) const {
    const auto it = m_Steuer.find(name);
    return it == m_Steuer.end() ? nullptr : it->second;
}

// The property filter page is created in Erstellen but is not in m_Seiten, so the loop there does
// not build it. Its Erstellen runs when this is called; before the page exists the call does
// nothing.
void frmPE::Eigenschaftsfilter_Verbinden() {
    if (m_Eigenschaften) m_Eigenschaften->Erstellen();
}

void frmPE::Eigenschaftsfilter_Freigaben() {
    if (m_Eigenschaften) m_Eigenschaften->Freigaben();
}

// Fields are filed under the address of their table row, which is how the lookup by field and bit
// finds them. The map holds pointers into the page's own field list, so that list must not grow or
// be replaced afterwards.
void frmPE::Anmelden(PESeite* s) {
    m_Alle.push_back(s);
    for (const PEFeld& f : s->Felder())
        m_Felder[&f.Zeile()] = &f;
}

// Resolves a profile field to its control. For an option group, `bit` is the button's id in the
// group; otherwise the field's widget is returned whatever the bit. The result is null if the
// table has no such row or no control has been registered, so callers have to test it.
QWidget* frmPE::Steuerelement(PEBindung::Feld f, int64_t bit) const {
    const PEBindung::Zeile* z = PEBindung::ZeileVon(f, bit);
    if (!z) return nullptr;
    if (const auto it = m_Felder.find(z); it != m_Felder.end()) {
        if (QButtonGroup* g = it->second->Gruppe()) return g->button(static_cast<int>(bit));
        return it->second->Widget();
    }
    // A page made later than the one asking: the control its row names.
    if (z->Typ == Art::Option || z->Typ == Art::OptionBehalten || z->Typ == Art::OptionNullEins)
        return Steuerelement(QString("%1(%2)").arg(z->Steuerelement).arg(bit));
    return Steuerelement(Q(z->Steuerelement));
}

QWidget* frmPE::Partner(PEBindung::Feld f) const {
    const auto it = m_Felder.find(PEBindung::ZeileVon(f));
    return it == m_Felder.end() ? nullptr : it->second->Zweites();
}

void frmPE::Seitengroesse() {
    // Page 5 follows the container; the others take at least its size and scroll beyond it.
    const QSize c = picMain->size();
    // Sizes all pages, not just the visible one, so a page already fits when it is brought up.
    // Slots without a page are skipped.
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
        // Reserves the bar's width in advance. Take an area of 600 by 400, a page hint of 500 by
        // 450 and a bar of 16 pixels: 450 exceeds 400, so the page becomes 584 wide instead of 600
        // and its right edge does not slide under the bar. A page 300 high gets the full 600 and
        // is stretched to 400.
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
    // The dialog is just being shown here, so closing waits for the next turn of the event loop.
    // This is the way out for a load that failed in the constructor.
    if (m_bLadefehler) {
        QApplication::restoreOverrideCursor();
        QTimer::singleShot(0, this, [this] { hide(), reject(); });
        return;
    }
    if (!m_bAktiviert) {
        // A dialog can be shown more than once; enabling, page choice and window state are applied
        // the first time only. The flag also tells chkExpertenmodus_Click that it may now display
        // pages itself.
        m_bAktiviert = true;
        Controls_Ueberpruefen();
        ShowEigenschaft();
        Fensterposition::FormZustandAnwenden(this, "PE");
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    if (m_bMakeScreenshots != 0)
        // The pictures of the pages, then the window goes.
        QTimer::singleShot(0, this, [this] {
            // Two show events can queue this twice. The first run sets the flag to 0, so the
            // second ends here instead of printing and closing again.
            if (m_bMakeScreenshots == 0) return;
            PrintEigenschaften();
            m_bMakeScreenshots = 0;
            hide(), reject();
        });
}

void frmPE::keyPressEvent(QKeyEvent* e) {
    // While the pages are being pictured all keys are swallowed, including Escape, which would
    // otherwise close the dialog halfway through.
    if (m_bMakeScreenshots != 0) return e->accept();
    if (e->key() == Qt::Key_F1) {
        cmdMain_Click(3);
        return e->accept();
    }
    QDialog::keyPressEvent(e); // Escape rejects
}

bool frmPE::eventFilter(QObject* watched, QEvent* event) {
    // On release the tree has already moved its selection, so currentItem is the node the user
    // arrived at. The codes 37 to 40 stand for left, up, right and down; tvwPE_Click tests for 38
    // and for not 0. Other keys give 0 and are ignored here.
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
    // The tip names the current page, so it is made anew each time the pointer enters the button.
    if (watched == cmdMain[3] && event->type() == QEvent::Enter)
        cmdMain[3]->setToolTip(Q(TL(1581, "Hilfe für '%1' anzeigen", S(lblTitel->text()))));
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, as does closing the visible window, so removing the links
// and storing the options happens whichever way the dialog is left.
void frmPE::done(int r) {
    // Links made on the drive-link page do not outlast the editor.
    if (m_Extern) m_Extern->VerknuepfungenEntfernen();
    Form_QueryUnload();
    QDialog::done(r);
}

void frmPE::Form_QueryUnload() {
    try {
        // After a failed load in the constructor the saved position was never read, and writing
        // now would replace it with a default size. The three options below are stored in either
        // case.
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

// Returns null if the page has no node in the present tree, which is normal: page 4, for example,
// is there only in expert mode. The callers therefore each have their own fallback or test.
QTreeWidgetItem* frmPE::Knoten(int nummer) const {
    const QString key = QString("c%1").arg(nummer);
    for (QTreeWidgetItemIterator it(tvwPE); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

// Rebuilds the tree from nothing, depending on m_Fenro and expert mode. clear() deletes all items,
// so pointers to old nodes, m_Angezeigt among them, are invalid until it is set again at the end.
// The selection goes back to page 0 as well; whoever wants to keep the page must note its key
// beforehand, as chkExpertenmodus_Click does.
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
            // The key "c" plus number links node and page; readers cut off the first character and
            // convert the rest. The numbers 22 to 24 mark groups and the command node, which have
            // no entry in picPE.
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
                // Unlike the groups 22 and 24, node 21 is a page of its own that also has
                // children, so a click on it shows that page and does not jump to the first child.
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

// Colours the pages that belong to one copy mode: page 1 is in normal text colour with mode 3,
// page 3 with mode 5, and otherwise they are grey. Only the colour changes; the nodes can still be
// selected. With no option checked, checkedId is -1 and is raised to 0, so both turn grey.
void frmPE::Init_Menu_Off() {
    if (m_Fenro == 1 || tvwPE->topLevelItemCount() == 0) return;
    int modus = 0;
    if (auto* b = Steuer<QAbstractButton>(PE_FELD(Kopiermodus), 0); b && b->group())
        modus = std::max(0, b->group()->checkedId());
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
        // Sized once before the container takes the page over and again below, when the scroll bar
        // settings for this page are in force.
        Seitengroesse();
        picMain->SetControledPictureBox(picPE[n]);
        // Page 5 is resized to the container exactly, so it needs no outer bars; the other pages
        // get them when they do not fit.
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

// Shows a page through its tree node. If the page has no node in the present mode, the first
// top-level node decides instead, and a group there counts as page 0. Zeigen differs in this: it
// shows the requested page even without a node and leaves the selection as it is.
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

void frmPE::Zeigen(int seite) {
    if (QTreeWidgetItem* k = Knoten(seite)) tvwPE->setCurrentItem(k), m_Angezeigt = k;
    m_EigenschaftNr = static_cast<uint8_t>(seite);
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
        // This node is a command, not a page. Reached with an arrow key, the selection returns to
        // the last page above it: 18 in expert mode, 9 in the normal tree. On a click it returns
        // to the page on display and the profile list is asked to show the variables.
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
            // Without this, Up could never get past a group, because it would keep jumping to the
            // group's first page. Going up from page 8 in expert mode lands on "Optionen", whose
            // upper neighbour is the filter group, so page 17 is chosen; in the normal tree the
            // neighbour is page 5 itself.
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
            // The chosen neighbour may itself be a group, whose number has no page. The first page
            // of the group the user is on is taken then, so the value stored below stays a valid
            // index into picPE.
            if (n >= 22) n = waehle(sel->child(0));
        }
        m_Angezeigt = tvwPE->currentItem();
        // Has to happen while m_EigenschaftNr still holds the old page.
        if (picPE[m_EigenschaftNr]) picPE[m_EigenschaftNr]->hide();
        m_EigenschaftNr = static_cast<uint8_t>(n);
        ShowEigenschaft();
        // ShowEigenschaft gives the focus to the page. Taking it back lets the user go on through
        // the tree with the arrow keys.
        tvwPE->setFocus();
    } catch (const std::exception& e) {
        modMain::FehlerReport("tvwPE_Click", kModul, e);
    }
}

void frmPE::chkExpertenmodus_Click() {
    try {
        // The key is copied as text because Init_Menu deletes the item it comes from.
        const QString vorher =
            tvwPE->currentItem() ? tvwPE->currentItem()->data(0, Qt::UserRole).toString() : QString();
        Init_Menu();
        // The master's frame only in expert mode.
        if (QWidget* master = m_Kopiermodus ? m_Kopiermodus->Konflikte().Konfliktrahmen()[2] : nullptr)
            master->setVisible(chkExpertenmodus->isChecked());
        int n = vorher.isEmpty() ? -1 : vorher.mid(1).toInt();
        QTreeWidgetItem* k = n >= 0 ? Knoten(n) : nullptr;
        if (!k) {
            // The page shown before does not exist in the new tree, for example page 11 after
            // leaving expert mode. The second node in tree order is used: page 0 in the normal
            // tree, and the first filter page where the tree consists of the filter group alone.
            QTreeWidgetItemIterator it(tvwPE);
            if (*it) ++it;
            k = *it;
        }
        if (!k) return;
        tvwPE->setCurrentItem(k);
        m_Angezeigt = k;
        m_EigenschaftNr = static_cast<uint8_t>(k->data(0, Qt::UserRole).toString().mid(1).toInt());
        // During construction the page is just noted; showEvent displays it later.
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
    // Filling controls while loading sends the same signals as a user's input. The flag set in
    // Profil_laden keeps them from marking a freshly loaded profile as changed.
    if (m_bProfilWirdGeladen) return;
    m_bProfilGeaendert = true;
    cmdMain[2]->setEnabled(true);
    // The preview is refreshed at once only while the folder page is the current one.
    if (m_EigenschaftNr == 5) m_Ordnerseite->Create_Folder_Preview();
}

std::string frmPE::Ordnerhinweis() const {
    const ProfilEinstellungen& p = m_Profil;
    std::string t;
    // Joins the messages with a blank line between them, so a missing source and a missing target
    // appear in one box. The counts come from m_Profil, not from the controls, so the values must
    // have been collected first, as cmdMain_Click does.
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
        // All checks run before anything is collected or written; the first page that refuses ends
        // the click with the dialog still open.
        if (index == 0 || index == 2)
            for (PESeite* s : m_Seiten)
                if (!s->Pruefen()) return;
        if (index == 0) {
            // OK on an unchanged profile still collects the values, so m_Profil matches the
            // controls and an invalid field is noticed, but the file is not written.
            const bool ok = m_bProfilGeaendert ? Profil_Speichern() : Profil_SpeichernGetAllValues();
            if (!ok) return;
        } else if (index == 2) {
            if (!Profil_Speichern()) return;
            m_bProfilGeaendert = false;
        }
        // The values have been collected, and any change written, by the time this notice appears.
        // Cancel therefore does not undo the saving; it keeps the editor open on the folder page
        // so that the folders can be added.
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
        // With the box unticked, changes are dropped without a question, because loading the next
        // profile overwrites the controls.
        if (chkProfilwechselSpeichern->isChecked() && m_bProfilGeaendert) {
            // A value that cannot be saved keeps the editor on this profile.
            if (!Profil_SpeichernGetAllValues()) return;
            cmdMain_Click(2);
        }
        std::string pfad, name;
        // Path and name are taken over only after the list has really moved; at its end, or if it
        // declines, the editor stays on its profile.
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
    // Tells showEvent to close the dialog and Form_QueryUnload not to store the window position.
    // It must be set before reject(), which leads straight there through done().
    m_bLadefehler = true;
    if (schliessenBeiFehler) reject();
    return false;
}

// ------------------------------------------------------------------------------------------------
// Loading

void frmPE::Zuruecksetzen() {
    // Dates are numbers whose fraction is the time of day, so rounding down gives today at
    // midnight: 45000.75 becomes 45000.
    const double heute = std::floor(DateSerial::Now());
    for (auto& [name, w] : m_Steuer) {
        (void)name;
        // Puts the registered controls back to enabled and empty, so that nothing of the previous
        // profile remains where the new one has no value. The rules for enabling are applied again
        // after loading. The signals this sets off are harmless because Profil_laden has raised
        // m_bProfilWirdGeladen beforehand.
        w->setEnabled(true);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(false);
        else if (auto* f = qobject_cast<qxFrame*>(w))
            f->SetValue(0);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // An editable box is emptied; a fixed one goes to its first entry, or to -1 if it has
            // none.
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
    m_Ordnerseite->Leeren();
}

bool frmPE::Profil_laden() {
    if (!m_bQuickSyncProfil) setWindowTitle(Q(TL(1914, "Profileigenschaften von %1", m_sProfilname)));
    if (QLineEdit* t = Teile.Info.Dateiname) t->setText(Q(m_sProfilname + ".pas"));
    std::string ordner = z_Filesystem::xGetPath(m_sProfilpfad);
    if (!ordner.empty() && ordner.back() != '/') ordner += '/';
    if (QLineEdit* t = Teile.Info.Ordner) t->setText(Q(ordner));
    // Read into a local structure, so m_Profil keeps the last good settings if the file cannot be
    // read. An empty error text means success.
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
        // In the order of the Laden numbers in the table, since controls filled early can affect
        // those filled later.
        for (PESeite* s : m_Ladefolge)
            s->Laden(p);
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
    // Runs with the loading flag still up, because enabling and adjusting controls can send change
    // signals. Clearing the flag is the last step; done earlier, it could switch Apply on for an
    // untouched profile.
    Controls_Ueberpruefen();
    m_Extern->Geladen();
    m_bProfilGeaendert = false;
    cmdMain[2]->setEnabled(false);
    m_bProfilWirdGeladen = false;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Collecting and saving

bool frmPE::Profil_SpeichernGetAllValues() {
    // A field the user left unusable is never saved by clicking past it.
    if (!Eingaben_Pruefen()) return false;
    // Starting from m_Profil carries along settings for which no page has a control. Pages write
    // into the copy, and m_Profil is replaced only when all of them have succeeded, so a refusal
    // halfway leaves it as it was.
    ProfilEinstellungen q = m_Profil;
    for (PESeite* s : m_Sammelfolge)
        if (!s->Sammeln(q)) return false;
    // A period runs from the earlier to the later date, however the two were entered.
    if (q.FilterDateien.Zeitraum.Datum1 > q.FilterDateien.Zeitraum.Datum2)
        std::swap(q.FilterDateien.Zeitraum.Datum1, q.FilterDateien.Zeitraum.Datum2);
    if (q.FilterOrdner.Zeitraum.Datum1 > q.FilterOrdner.Zeitraum.Datum2)
        std::swap(q.FilterOrdner.Zeitraum.Datum1, q.FilterOrdner.Zeitraum.Datum2);
    m_Profil = std::move(q);
    return true;
}

// Returns the last collected settings with just the folder page's current entries put over them.
// m_Profil is not altered.
ProfilEinstellungen frmPE::MitOrdnernDerSeite() {
    ProfilEinstellungen p = m_Profil;
    m_Ordnerseite->OrdnerSammeln(p);
    return p;
}

// A snapshot of what the controls hold now. Unlike Profil_SpeichernGetAllValues it has no page
// that can refuse, does not check the input or put the periods in order, and leaves m_Profil
// untouched.
ProfilEinstellungen frmPE::Stand() {
    ProfilEinstellungen p = m_Profil;
    for (PESeite* s : m_Sammelfolge)
        s->Uebernehmen(p);
    return p;
}

bool frmPE::Profil_Speichern() {
    try {
        if (!Profil_SpeichernGetAllValues()) return false;
        // Writes the settings just collected. The result is an error text, empty on success; on
        // failure the change flag stays set, so Apply remains available for another try.
        const std::string fehler = modGlobalFunctions::ProfilDateiSchreibenAus(m_sProfilpfad, m_Profil, false);
        if (!fehler.empty()) {
            Unicode::MsgBoxW(fehler, Unicode::vbCritical);
            return false;
        }
        // A profile that holds a password is readable by its owner only.
        const ProfilEinstellungen& p = m_Profil;
        bool passwort = !p.DateiZippen.PW.empty() || !p.Zip.SichernPW.empty() || !p.Backup.OrdnerPW.empty();
        // Folder lists count from 0, while network drives and services below run from 1 up to and
        // including their number. The test for !passwort ends each loop at the first hit, since
        // one password is enough.
        for (int n = 0; n < p.Quellordner.Anzahl && !passwort; ++n)
            passwort = !At(p.Quellordner.Passwort, n).empty();
        for (int n = 0; n < p.Zielordner.Anzahl && !passwort; ++n)
            passwort = !At(p.Zielordner.Passwort, n).empty();
        for (int n = 1; n <= p.Netzlaufwerk.LWAnzahl && !passwort; ++n)
            passwort = !At(p.Netzlaufwerk.LWPW, n).empty();
        for (int k = 0; k < 2; ++k)
            for (int n = 1; n <= p.Dienste.DAnzahl[k] && !passwort; ++n)
                passwort = !At(p.Dienste.DCPW[k], n).empty();
        // 0600 leaves reading and writing to the owner and takes all rights from group and others.
        // It is set after the file has been written; a profile without a password keeps the mode
        // it has.
        if (passwort) ::chmod(m_sProfilpfad.c_str(), 0600);
        // Called once the profile has been written, and before the list is told to refresh the
        // symbol, so that the list finds the new one.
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
