// The folder page: the grids' set-up, their commands, keys, drops and menus, the folder entry
// dialog, the overlap check and the pair preview.
#include "ui/profileeditor/pages/PESeiteOrdner.h"

#include "ui/profileeditor/frmPE.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "profiles/ProfilDatei.h"
#include "ui/common/Befehlstabelle.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/PEOrdnerpruefung.h"
#include "ui/profileeditor/frmOrdner.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <deque>

using z_Translate::TL;

namespace {

// Module name for the error reports of this page; it names the editor form, not the page.
const char* kModul = "frmPE";

// One list feeds both the enum of ids and the table of names below, so the two cannot drift apart.
// The ids must stay below kSystemordner, where the numbers of the special folders begin.
#define PE_ORDNER_BEFEHLE(X)                                                                                 \
    X(OrdnerHinzufuegen, 1)                                                                                  \
    X(OrdnerTexteingabe, 2)                                                                                  \
    X(OrdnerBearbeiten, 3)                                                                                   \
    X(OrdnerEntfernen, 5)                                                                                    \
    X(OrdnerEigenschaften, 6) X(OrdnerOeffnen, 7) X(OrdnerHoch, 8) X(OrdnerRunter, 9) X(OrdnerTauschen, 10)  \
        X(OrdnerAnsicht, 11) X(OrdnerHilfe, 12) X(OrdnerUebersicht, 13)
namespace OrdnerBefehl {
// A plain enum over int, because the ids travel as int through the command bars and are compared
// with computed folder ids in OrdnerToolbarExecute.
enum Id : int { PE_ORDNER_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {PE_ORDNER_BEFEHLE(TOLVANE_BEFEHL_NAME)};
// The entries of command 1's drop-down: a system folder has the id kSystemordner + its number, a
// named special folder of the user kEigenerOrdner and above.
inline constexpr int kSystemordner = 100, kEigenerOrdner = 300;
} // namespace OrdnerBefehl

// The keys, the drop and the context menu of a folder grid, handed to the editor.
class Ordnerfilter : public QObject {
  public:
    // The page becomes the Qt parent and deletes the filter, so the reference to the page held
    // here does not outlive it.
    Ordnerfilter(PESeiteOrdner& seite, int liste) : QObject(&seite), m_seite(seite), m_liste(liste) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Delete) return m_seite.OrdnerLoeschen(m_liste), true;
            if (k == Qt::Key_F2) return m_seite.OrdnerBearbeiten(m_liste), true;
            // The key is consumed even if no row is selected. Passed on, it could reach the view's
            // own handling, which would toggle the tick a second time.
            if (k == Qt::Key_Space) {
                const int r = m_seite.Ordner_ErsteAuswahl(m_liste);
                if (r >= 0) m_seite.Ordnerliste_ChangeCheckboxStatus(m_liste, r);
                return true;
            }
        } else if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves them
            // and the drop. Accepting here is what lets the later drop arrive.
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                // Files and links that are not local are passed over. Each folder is added by a
                // call of its own, so the overlap check runs once for each.
                for (const QUrl& u : d->mimeData()->urls())
                    if (u.isLocalFile() && z_Filesystem::xExistFolder_W(S(u.toLocalFile()))) {
                        // Has to be set first: the origin 99 tells Ordnerhinzufuegen to keep the
                        // list number already in m_OrdnerNr.
                        m_seite.m_OrdnerNr = static_cast<uint8_t>(m_liste);
                        m_seite.Ordnerhinzufuegen(S(QDir::cleanPath(u.toLocalFile())), 99);
                    }
                d->acceptProposedAction();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

  private:
    PESeiteOrdner& m_seite;
    int m_liste;
};

} // namespace

// ------------------------------------------------------------------------------------------------
// Set-up

PESeiteOrdner::PESeiteOrdner(frmPE& pe)
    : PESeite(pe, 5), lvwOrdner(pe.Teile.Ordner.Listen), m_Ordner(pe.Teile.Ordner.Modelle),
      splOrdner0(pe.Teile.Ordner.Teilung), splOrdner1(pe.Teile.Ordner.Listenteilung),
      m_Vorschau(pe.Teile.Ordner.Vorschau), m_Leisten(pe.Teile.Ordner.Leisten) {}

// Connects the models, then builds the bars and the grids. Bar, keys, drop and menu lead to the
// same command methods. These change the model while m_bIntern is set, so that
// lvwOrdner_ItemChanged stays quiet, and report the change to the editor themselves.
void PESeiteOrdner::Erstellen() {
    for (int liste = 0; liste < 2; ++liste)
        connect(m_Ordner[liste], &QStandardItemModel::itemChanged, this,
                [this, liste](QStandardItem* i) { lvwOrdner_ItemChanged(liste, i); });
    Init_Toolbar_Ordner();
    Init_Listview_Ordner();
}

void PESeiteOrdner::Init_Listview_Ordner() {
    try {
        // Only the source grid gets these tips, since its columns 1 and 2 hold the two exclusions,
        // which do not apply to targets.
        auto* tipps = m_Ordner[0];
        tipps->setHeaderData(1, Qt::Horizontal, Q(TL(3062, "alle Unterordner des Quellordners ausschließen")),
                             Qt::ToolTipRole);
        tipps->setHeaderData(2, Qt::Horizontal,
                             Q(TL(3063, "alle Dateien aus der 1.Ebene des Quellordners ausschließen")),
                             Qt::ToolTipRole);
        for (int liste = 0; liste < 2; ++liste) {
            QTreeView* v = lvwOrdner[liste];
            v->setSelectionMode(QAbstractItemView::ExtendedSelection);
            // Cells are never edited in place. F2 and a double click open the folder dialog
            // instead, which also asks for the login.
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            v->setContextMenuPolicy(Qt::CustomContextMenu);
            v->setAcceptDrops(true);
            v->viewport()->setAcceptDrops(true);
            auto* filter = new Ordnerfilter(*this, liste);
            // One filter sits on both the view and its viewport: key presses reach the view, while
            // drags and drops arrive at the viewport.
            v->installEventFilter(filter);
            v->viewport()->installEventFilter(filter);
            connect(v, &QTreeView::doubleClicked, this, [this, liste] { OrdnerBearbeiten(liste); });
            connect(v, &QWidget::customContextMenuRequested, this,
                    [this, liste](const QPoint& p) { lvwOrdner_MouseUp(liste, p); });
            // Row tooltips show the path with its placeholders expanded.
            connect(m_Ordner[liste], &QStandardItemModel::rowsInserted, this,
                    [this, liste](const QModelIndex&, int a, int b) {
                        // Covers new rows only. Editing a row inserts none, which is why
                        // OrdnerBearbeiten renews the tooltip itself.
                        for (int r = a; r <= b; ++r)
                            if (QStandardItem* i = m_Ordner[liste]->item(r, 0))
                                i->setToolTip(Q(z_System::ReplaceSystemvariablen(S(i->text()), false)));
                    });
        }
        if (QTreeWidget* vorschau = m_Vorschau) {
            vorschau->setHeaderLabels({Q(TL(3678, "Quellordner")), Q(TL(3679, "Zielordner"))});
            vorschau->setRootIsDecorated(false);
            vorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        // The preview starts hidden, and Create_Folder_Preview does nothing until its command
        // shows the pane.
        splOrdner0->SetControl2Visible(false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Listview_Ordner", kModul, e);
    }
}

// Fills a toolbar or a popup menu from the same table of commands. With nurHinzufuegen only the
// two commands for adding appear, which suits a click where no row is current; ohneAnsicht drops
// the commands for swapping, view, help and overview.
void PESeiteOrdner::Init_BarButtons(cCommandBars& set, QWidget* bar, bool ohneAnsicht, bool nurHinzufuegen) {
    using Befehlstabelle::Art;
    using Befehlstabelle::Zeile;
    try {
        // The drop-down of OrdnerHinzufuegen: the special folders, sorted by name (case ignored).
        std::vector<modGlobalFunctions::SpezialOrdner> spezial;
        int32_t anzahl = 0;
        modGlobalFunctions::GetAllSpecialFolders(spezial, anzahl);
        struct Eintrag {
            std::string Name, Pfad;
            int Id;
        };
        std::vector<Eintrag> liste;
        // The id is formed before sorting and therefore stays with its folder. A system folder
        // with the Id "5" gets 100 + 5 = 105, and a user folder at place 4 gets 299 + 4 = 303.
        // OrdnerToolbarExecute tells the two kinds apart by these ranges.
        for (size_t k = 0; k < spezial.size(); ++k) {
            const auto& s = spezial[k];
            const int id =
                !s.Id.empty() && s.Id[0] == 'P' ? OrdnerBefehl::kEigenerOrdner - 1 + static_cast<int>(k)
                                              : OrdnerBefehl::kSystemordner + std::atoi(s.Id.c_str());
            liste.push_back({s.Name, s.Pfad, id});
        }
        // The stable sort keeps folders whose names differ only in case in the order they were
        // delivered.
        std::stable_sort(liste.begin(), liste.end(), [](const Eintrag& a, const Eintrag& b) {
            return QString::compare(Q(a.Name), Q(b.Name), Qt::CaseInsensitive) < 0;
        });
        // Must be a deque: the table rows keep bare pointers into these strings, and push_back on
        // a deque leaves existing elements where they are. A vector would move them when it grows
        // and leave the pointers dangling. The strings also have to live until Fuellen has run.
        std::deque<std::string> texte;
        std::vector<Zeile> unter;
        for (const Eintrag& e : liste) {
            texte.push_back(e.Name + " = " + e.Pfad);
            unter.push_back({.Id = e.Id, .Text = texte.back().c_str()});
        }
        // In a popup menu OrdnerHinzufuegen is a plain entry (a split entry there would only open its list).
        const bool menue = qobject_cast<QMenu*>(bar) != nullptr;
        std::vector<Zeile> zeilen = {
            {.Id = OrdnerBefehl::OrdnerHinzufuegen,
             .TextNr = 1596,
             .Text = "Ordner auswählen und hinzufügen",
             .Bild = 47,
             .Typ = menue ? Art::Befehl : Art::Split,
             .Unter = menue ? std::vector<Zeile>{} : unter},
            {.Id = OrdnerBefehl::OrdnerTexteingabe, .TextNr = 1597, .Text = "Ordner per Texteingabe hinzufügen", .Bild = 92}};
        if (!nurHinzufuegen) {
            const std::vector<Zeile> reihe = {
                {.Id = OrdnerBefehl::OrdnerBearbeiten, .TextNr = 1598, .Text = "Ordner bearbeiten", .Bild = 93, .Gruppe = true},
                {.Id = OrdnerBefehl::OrdnerEntfernen, .TextNr = 1600, .Text = "Ordner löschen", .Bild = 3},
                {.Id = OrdnerBefehl::OrdnerEigenschaften, .TextNr = 1601, .Text = "Ordnereigenschaften anzeigen", .Bild = 72, .Gruppe = true},
                {.Id = OrdnerBefehl::OrdnerOeffnen, .TextNr = 1602, .Text = "Ordner öffnen", .Bild = 71},
                {.Id = OrdnerBefehl::OrdnerHoch,
                 .TextNr = 1603,
                 .Text = "Ordner in der Liste nach oben verschieben",
                 .Bild = 94,
                 .Gruppe = true},
                {.Id = OrdnerBefehl::OrdnerRunter, .TextNr = 1604, .Text = "Ordner in der Liste nach unten verschieben", .Bild = 95}};
            zeilen.insert(zeilen.end(), reihe.begin(), reihe.end());
            if (!ohneAnsicht) {
                // The icon follows the current split: orientation 1 shows 49, anything else or a
                // missing splitter shows 87. Ordnerfenster_Set_Teilung uses the same pairing when
                // the user switches.
                const bool nebeneinander = !splOrdner1 || splOrdner1->SplitterOrientation() != 1;
                const std::vector<Zeile> ansicht = {
                    {.Id = OrdnerBefehl::OrdnerTauschen, .TextNr = 767, .Text = "Alle Quell- und Zielordner vertauschen", .Bild = 96},
                    {.Id = OrdnerBefehl::OrdnerAnsicht,
                     .TextNr = 3069,
                     .Text = "Ordneransicht umschalten",
                     .Bild = nebeneinander ? 87 : 49},
                    {.Id = OrdnerBefehl::OrdnerHilfe, .TextNr = 3453, .Text = "Hilfe", .Bild = 58},
                    {.Id = OrdnerBefehl::OrdnerUebersicht, .TextNr = 3683, .Text = "Ordnerübersicht", .Bild = 123, .Typ = Art::Schalter}};
                zeilen.insert(zeilen.end(), ansicht.begin(), ansicht.end());
            }
        }
        Befehlstabelle::Fuellen(set, bar, zeilen);
        // Each special folder carries its path.
        if (QAction* eins = cCommandBars::FindControl(bar, OrdnerBefehl::OrdnerHinzufuegen); eins && eins->menu())
            for (size_t k = 0; k < liste.size(); ++k)
                if (QAction* a = cCommandBars::FindControl(eins->menu(), liste[k].Id)) {
                    // OrdnerToolbarExecute reads the path back from this property for ids from
                    // kEigenerOrdner on. System folders are looked up by their number instead.
                    a->setProperty("Parameter", Q(liste[k].Pfad));
                    a->setToolTip(Q(liste[k].Pfad));
                }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_BarButtons", kModul, e);
    }
}

void PESeiteOrdner::Init_Toolbar_Ordner() {
    try {
        for (int liste = 0; liste < 2; ++liste) {
            QMainWindow* host = m_Leisten[static_cast<size_t>(liste)];
            // A reference to the member pointer, so the assignment below fills cbrOrdner1 or
            // cbrOrdner2 and not a local copy.
            auto*& set = liste == 0 ? cbrOrdner1 : cbrOrdner2;
            set = new cCommandBars(host, host->objectName(), Bilder::Liste::Haupt, OrdnerBefehl::Namen);
            QToolBar* t = Befehlstabelle::Leiste(*set, 0, "", liste == 0 ? "Ordner1" : "Ordner2");
            t->setMovable(false);
            t->setIconSize(QSize(16, 16));
            // The commands must be in the bar before its size hint is taken for the minimum width;
            // an empty bar would give too small a value.
            Init_BarButtons(*set, t, false, false);
            // The folder list is never narrower than its bar: no command hides in the bar's menu.
            host->setMinimumWidth(t->sizeHint().width());
            connect(set, &cCommandBars::Execute, this, [this, liste](int id) {
                // Set before the command runs, because moving, opening and showing properties take
                // no list argument and read m_OrdnerNr.
                m_OrdnerNr = static_cast<uint8_t>(liste);
                OrdnerToolbarExecute(id);
            });
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Toolbar_Ordner", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// Commands

void PESeiteOrdner::OrdnerToolbarExecute(int id) {
    // Declared outside the try block so that the error report can still name the path that was
    // being handled.
    std::string pfad;
    try {
        const int liste = m_OrdnerNr;
        switch (id) {
        case OrdnerBefehl::OrdnerHinzufuegen:
            Ordnerhinzufuegen("", liste);
            break;
        case OrdnerBefehl::OrdnerTexteingabe:
            Ordner_Hinzufuegen_Text(liste);
            break;
        case OrdnerBefehl::OrdnerBearbeiten:
            OrdnerBearbeiten(liste);
            break;
        case OrdnerBefehl::OrdnerEntfernen:
            OrdnerLoeschen(liste);
            break;
        case OrdnerBefehl::OrdnerEigenschaften:
            OrdnereigenschaftenAnzeigen();
            break;
        case OrdnerBefehl::OrdnerOeffnen:
            OrdnerMitExplorerOeffnen();
            break;
        case OrdnerBefehl::OrdnerHoch:
            UpDownziele_UpClick();
            break;
        case OrdnerBefehl::OrdnerRunter:
            UpDownziele_DownClick();
            break;
        case OrdnerBefehl::OrdnerTauschen:
            Ordner_tauschen();
            break;
        case OrdnerBefehl::OrdnerAnsicht:
            // Switches between the two orientations: 1 becomes 2, anything else becomes 1.
            Ordnerfenster_Set_Teilung(splOrdner1->SplitterOrientation() == 1 ? 2 : 1);
            break;
        case OrdnerBefehl::OrdnerHilfe:
            z_HtmlHelp::ZeigeHelpTopic("f_ordner.htm");
            break;
        case OrdnerBefehl::OrdnerUebersicht: {
            cCommandBars* set = liste == 0 ? cbrOrdner1 : cbrOrdner2;
            QAction* a = set->FindControl(OrdnerBefehl::OrdnerUebersicht);
            if (!a) break;
            // The tick is turned first and then read, so the branches below act on the new state.
            modGlobalFunctions::SetChecked(a, !a->isChecked());
            if (a->isChecked()) {
                // The pane has to be visible before the preview is built, since
                // Create_Folder_Preview returns at once while it is hidden.
                splOrdner0->SetControl2Visible(true);
                Create_Folder_Preview();
            } else
                splOrdner0->SetControl2Visible(false);
            break;
        }
        default:
            // Ids from 100 to 299 are system folders: 105 asks for folder number 5. An empty path
            // means the folder could not be found, and nothing is added.
            if (id >= OrdnerBefehl::kSystemordner && id < OrdnerBefehl::kEigenerOrdner) {
                pfad = z_Filesystem::xGetSystemFolderPathSH(id - OrdnerBefehl::kSystemordner);
                if (!pfad.empty()) Ordnerhinzufuegen(pfad, liste);
            } else if (id >= OrdnerBefehl::kEigenerOrdner) {
                cCommandBars* set = liste == 0 ? cbrOrdner1 : cbrOrdner2;
                // More than one action may carry this id, so the first with a stored path decides.
                // Without one, pfad stays empty and the command has no effect.
                for (QAction* a : set->FindAll(id))
                    if (a->property("Parameter").isValid()) {
                        pfad = S(a->property("Parameter").toString());
                        break;
                    }
                if (!pfad.empty()) Ordnerhinzufuegen(pfad, liste);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnerToolbarExecute", kModul, e, {pfad, std::to_string(id)});
    }
}

int PESeiteOrdner::Ordner_ErsteAuswahl(int liste) const {
    QTreeView* v = lvwOrdner[liste];
    int erste = -1;
    // selectedRows promises no order from top to bottom, so the smallest row is searched for: a
    // selection of rows 5 and 2 gives 2. Without a selection the result is -1.
    for (const QModelIndex& i : v->selectionModel()->selectedRows())
        if (erste < 0 || i.row() < erste) erste = i.row();
    return erste;
}

// The row a command should work on, or -1 if that is not clear. A single row is taken and selected
// even if the user has not clicked it; with two or more rows one must be selected.
int PESeiteOrdner::Ordner_Eintrag(int liste) {
    PEOrdnerModel* m = m_Ordner[liste];
    if (m->rowCount() == 0) return -1;
    int r = Ordner_ErsteAuswahl(liste);
    if (r < 0) {
        if (m->rowCount() != 1) return -1;
        r = 0;
        Ordner_Auswaehlen(liste, 0);
    }
    return r;
}

void PESeiteOrdner::Ordner_Auswaehlen(int liste, int zeile) {
    QTreeView* v = lvwOrdner[liste];
    const QModelIndex i = m_Ordner[liste]->index(zeile, 0);
    // Moves the current cell and the selection together. The up and down commands look at both and
    // would refuse to work if they went apart.
    v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Adds one given path, or, if it is empty, the folders picked in the dialog. An origin of 0 or 1
// names the grid; 99 keeps the one in m_OrdnerNr, as the drop needs it.
void PESeiteOrdner::Ordnerhinzufuegen(const std::string& pfad, int herkunft) {
    try {
        if (herkunft != 99) m_OrdnerNr = static_cast<uint8_t>(herkunft);
        const int liste = m_OrdnerNr;
        PEOrdnerModel* m = m_Ordner[liste];
        std::vector<std::string> neu;
        if (!pfad.empty()) {
            modGlobalFunctions::OrdnerSchonVorhanden(pfad);
            neu.push_back(pfad);
        } else {
            frmFileFolderDialog d(&m_pe);
            d.m_Checkboxes = true;
            d.m_ShowFiles = false;
            d.m_CreateFoldersAllowed = true;
            d.m_IniDatei = Ctx().IniDatei;
            d.Init_Fensterposition(Ctx().IniDatei);
            // Cancelling leaves here, before the selection or the list has been touched.
            if (d.exec() != QDialog::Accepted) return;
            // The dialog's items count from 1, hence the bounds.
            for (long i = 1; i <= d.m_Items.Count(); ++i)
                neu.push_back(d.m_Items.Item(i));
        }
        if (neu.empty()) return;
        // The old selection is dropped so that only the new rows are selected at the end.
        lvwOrdner[liste]->selectionModel()->clearSelection();
        m_bIntern = true;
        for (const std::string& p : neu) {
            PEOrdnerModel::Eintrag e;
            e.Pfad = p;
            m->Anhaengen(e);
        }
        m_bIntern = false;
        // The new rows are the last ones: with five rows after adding two, rows 3 and 4 are
        // selected. Select without clearing lets them add up.
        for (int r = m->rowCount() - static_cast<int>(neu.size()); r < m->rowCount(); ++r)
            lvwOrdner[liste]->selectionModel()->select(m->index(r, 0), QItemSelectionModel::Select |
                                                                                QItemSelectionModel::Rows);
        Ordner_Ueberpruefen();
        Ordner_List_AutosizeColumn();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        // Needed if the exception came while rows were being added. A flag left set would make
        // lvwOrdner_ItemChanged ignore the user's ticks from then on.
        m_bIntern = false;
        modMain::FehlerReport("OrdnerHinzufügen", kModul, e, {pfad});
    }
}

namespace {

// The folder dialog for the grid `liste`, titled and filled with `e`; the exclusions only for
// sources.
void OrdnerFragen(frmOrdner& d, int liste, const std::string& titel, const PEOrdnerModel::Eintrag& e) {
    d.setWindowTitle(Q(titel));
    if (liste == 0) {
        d.qxFrame1->SetEnabled(true);
        d.chkOptKeineUVkopieren->setChecked(e.OhneUnterordner);
        d.chkOptQuelleDateienFiltern->setChecked(e.OhneDateien);
    }
    d.txtOrdner->setText(Q(e.Pfad));
    d.txtLogin->setText(Q(e.Benutzer));
    d.txtPW->setText(Q(e.Passwort));
    // The result of exec is not used; the callers ask SPEICHERN whether the input counts.
    d.exec();
}

// What the dialog was given, on `e` (the tick stays as it was).
PEOrdnerModel::Eintrag OrdnerAntwort(const frmOrdner& d, int liste, PEOrdnerModel::Eintrag e) {
    e.Pfad = S(d.txtOrdner->text());
    e.Benutzer = S(d.txtLogin->text());
    e.Passwort = S(d.txtPW->text());
    // For a target the two exclusions keep the values e came with, as the dialog does not offer
    // them there.
    if (liste == 0) {
        e.OhneUnterordner = d.chkOptKeineUVkopieren->isChecked();
        e.OhneDateien = d.chkOptQuelleDateienFiltern->isChecked();
    }
    return e;
}

} // namespace

void PESeiteOrdner::Ordner_Hinzufuegen_Text(int liste) {
    try {
        m_OrdnerNr = static_cast<uint8_t>(liste);
        frmOrdner d(&m_pe);
        OrdnerFragen(d, liste, TL(3068, "Ordner hinzufügen"), {});
        if (!d.SPEICHERN) return;
        const PEOrdnerModel::Eintrag e = OrdnerAntwort(d, liste, {});
        m_bIntern = true;
        m_Ordner[liste]->Anhaengen(e);
        m_bIntern = false;
        // The new entry was appended, so its row is the last one.
        Ordner_Eingetragen(liste, m_Ordner[liste]->rowCount() - 1, e.Pfad);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordner_Hinzufügen_Text", kModul, e, {std::to_string(liste)});
    }
}

void PESeiteOrdner::OrdnerBearbeiten(int liste) {
    try {
        m_OrdnerNr = static_cast<uint8_t>(liste);
        const int r = Ordner_Eintrag(liste);
        if (r < 0) return;
        PEOrdnerModel* m = m_Ordner[liste];
        frmOrdner d(&m_pe);
        OrdnerFragen(d, liste, TL(3067, "Ordner bearbeiten"), m->Zeile(r));
        if (!d.SPEICHERN) return;
        // The row is read again as the starting point, so what the dialog does not ask for, such
        // as the tick, survives the overwriting.
        const PEOrdnerModel::Eintrag e = OrdnerAntwort(d, liste, m->Zeile(r));
        m_bIntern = true;
        m->Setzen(r, e);
        m->item(r, 0)->setToolTip(Q(z_System::ReplaceSystemvariablen(e.Pfad, false)));
        m_bIntern = false;
        Ordner_Eingetragen(liste, r, e.Pfad);
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnerBearbeiten", kModul, e, {std::to_string(liste)});
    }
}

// Shared ending for a typed and an edited folder. The caller must have cleared m_bIntern by now,
// because Ordner_Ueberpruefen sets the flag itself and leaves it false.
void PESeiteOrdner::Ordner_Eingetragen(int liste, int zeile, const std::string& pfad) {
    Ordner_Auswaehlen(liste, zeile);
    modGlobalFunctions::OrdnerSchonVorhanden(pfad);
    Ordner_Ueberpruefen();
    Ordner_List_AutosizeColumn();
    m_pe.ProfilGeaendert();
}

void PESeiteOrdner::OrdnerLoeschen(int liste) {
    try {
        m_OrdnerNr = static_cast<uint8_t>(liste);
        const int r = Ordner_Eintrag(liste);
        if (r < 0) return;
        PEOrdnerModel* m = m_Ordner[liste];
        // Only the topmost selected row is removed, even if several are selected. Removing a row
        // raises no itemChanged, so m_bIntern is not needed.
        m->removeRow(r);
        // The selection goes to the row above: after deleting row 3 it is row 2, after deleting
        // row 0 the new row 0. An empty list has nothing to select.
        if (m->rowCount() > 0) Ordner_Auswaehlen(liste, std::max(0, r - 1));
        Ordner_Ueberpruefen();
        Ordner_List_AutosizeColumn();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnerLöschen", kModul, e);
    }
}

// Takes row a out and puts it back at b, counted after the removal. With A B C D, a = 2 and b = 3
// give A B D C. The result is an exchange only for neighbouring rows, which is how the up and down
// commands call it. The items themselves move, so tick and tooltip go with them.
void PESeiteOrdner::Ordner_Tauschen(int liste, int a, int b) {
    m_bIntern = true;
    const QList<QStandardItem*> z = m_Ordner[liste]->takeRow(a);
    m_Ordner[liste]->insertRow(b, z);
    m_bIntern = false;
}

void PESeiteOrdner::UpDownziele_UpClick() {
    const int liste = m_OrdnerNr;
    try {
        PEOrdnerModel* m = m_Ordner[liste];
        const int r = Ordner_ErsteAuswahl(liste);
        const QModelIndex aktuell = lvwOrdner[liste]->currentIndex();
        // Stops if either the topmost selected row or the current row is already at the top, and
        // also without a selection or with fewer than two rows.
        if (m->rowCount() < 2 || r < 0 || !aktuell.isValid() || aktuell.row() == 0 || r == 0) return;
        Ordner_Tauschen(liste, r, r - 1);
        // Taking the row out has changed the selection, so it is set on the new place; repeated
        // clicks then keep moving the same folder.
        Ordner_Auswaehlen(liste, r - 1);
        Ordner_Ueberpruefen();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("UpDownziele_UpClick", kModul, e, {std::to_string(liste)});
    }
}

void PESeiteOrdner::UpDownziele_DownClick() {
    const int liste = m_OrdnerNr;
    try {
        PEOrdnerModel* m = m_Ordner[liste];
        const int r = Ordner_ErsteAuswahl(liste);
        const QModelIndex aktuell = lvwOrdner[liste]->currentIndex();
        const int letzte = m->rowCount() - 1;
        // Mirrors the test of the up command, with the last row as the limit for both the selected
        // and the current row.
        if (m->rowCount() < 2 || r < 0 || !aktuell.isValid() || aktuell.row() == letzte || r == letzte)
            return;
        Ordner_Tauschen(liste, r, r + 1);
        Ordner_Auswaehlen(liste, r + 1);
        Ordner_Ueberpruefen();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("UpDownziele_DownClick", kModul, e, {std::to_string(liste)});
    }
}

void PESeiteOrdner::Ordner_tauschen() {
    try {
        if (m_Ordner[0]->rowCount() == 0 || m_Ordner[1]->rowCount() == 0) return;
        // Both lists are copied completely before the first grid is emptied, as each grid is
        // refilled from the other one's entries.
        std::vector<PEOrdnerModel::Eintrag> quellen, ziele;
        for (int r = 0; r < m_Ordner[0]->rowCount(); ++r)
            quellen.push_back(m_Ordner[0]->Zeile(r));
        for (int r = 0; r < m_Ordner[1]->rowCount(); ++r)
            ziele.push_back(m_Ordner[1]->Zeile(r));
        m_bIntern = true;
        for (int liste = 0; liste < 2; ++liste) {
            m_Ordner[liste]->Leeren();
            for (PEOrdnerModel::Eintrag e : liste == 0 ? ziele : quellen) {
                // All ticks go, so each folder has to be activated again in its new role. The
                // exclusions are cleared as well, since they belong to sources only.
                e.Aktiv = false;
                e.OhneUnterordner = e.OhneDateien = false;
                m_Ordner[liste]->Anhaengen(e);
            }
        }
        m_bIntern = false;
        if (auto* c = Steuer<QCheckBox>(PE_FELD(Ordneroptionen.QuelleImZielErstellen))) c->setEnabled(true);
        Ordner_List_AutosizeColumn();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordner_tauschen", kModul, e);
    }
}

void PESeiteOrdner::OrdnerMitExplorerOeffnen() {
    std::string pfad;
    try {
        const int r = Ordner_Eintrag(m_OrdnerNr);
        if (r < 0) return;
        // The grid keeps paths with their placeholders, so they are expanded before the path is
        // handed to the system.
        pfad = z_System::ReplaceSystemvariablen(m_Ordner[m_OrdnerNr]->Zeile(r).Pfad, false);
        z_Filesystem::xExploreFolderW(pfad);
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnerMitExplorerÖffnen", kModul, e, {pfad});
    }
}

void PESeiteOrdner::OrdnereigenschaftenAnzeigen() {
    try {
        const int r = Ordner_Eintrag(m_OrdnerNr);
        if (r < 0) return;
        z_Filesystem::xShowFileAttributesWide(
            z_System::ReplaceSystemvariablen(m_Ordner[m_OrdnerNr]->Zeile(r).Pfad, false));
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnereigenschaftenAnzeigen", kModul, e);
    }
}

void PESeiteOrdner::Ordnerfenster_Set_Teilung(int v) {
    try {
        splOrdner1->SetSplitterOrientation(v);
        // One splitter serves both grids, but each has its own bar, so the icon is changed in
        // both. The 11 is the id of OrdnerAnsicht.
        for (cCommandBars* set : {cbrOrdner1, cbrOrdner2})
            for (QAction* a : set->FindAll(11)) {
                a->setIcon(Bilder::Icon(Bilder::Liste::Haupt, v == 2 ? 87 : 49));
                a->setProperty("IconNr", v == 2 ? 87 : 49);
            }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordnerfenster_Set_Teilung", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// Grid events

void PESeiteOrdner::lvwOrdner_ItemChanged(int liste, QStandardItem* item) {
    // Lets only the user's clicks through. While a profile loads or m_bIntern is set, the change
    // comes from code, and the method making it takes care of what follows.
    if (Laedt() || m_bIntern || !item) return;
    if (item->column() != 0) {
        // An exclusion cell: no overlap check follows.
        m_pe.ProfilGeaendert();
        return;
    }
    OrdnerHakenGeaendert(liste, item->row());
}

void PESeiteOrdner::Ordnerliste_ChangeCheckboxStatus(int liste, int zeile) {
    try {
        QStandardItem* i = m_Ordner[liste]->item(zeile, 0);
        if (!i) return;
        // The tick is set silently and the consequences are called directly below. Otherwise
        // itemChanged would run them as well, and the overlap check would come twice.
        m_bIntern = true;
        i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_bIntern = false;
        OrdnerHakenGeaendert(liste, zeile);
    } catch (const std::exception& e) {
        m_bIntern = false;
        modMain::FehlerReport("Ordnerliste_ChangeCheckboxStatus", kModul, e,
                              {std::to_string(liste), std::to_string(zeile)});
    }
}

// Common path for a tick changed by mouse or by the space bar. In the 1:1 mode the row with the
// same number in the other grid takes over the tick, as those two form a pair.
void PESeiteOrdner::OrdnerHakenGeaendert(int liste, int zeile) {
    const auto* einsZuEins = Steuer<QCheckBox>(PE_FELD(Ordneroptionen.Ordner1zu1Modus));
    if (einsZuEins && einsZuEins->isChecked()) {
        QStandardItem* eigen = m_Ordner[liste]->item(zeile, 0);
        // 1 - liste is the other grid: 0 gives 1 and 1 gives 0. A row beyond the end of a shorter
        // list has no partner, and item then returns null.
        if (QStandardItem* partner = m_Ordner[1 - liste]->item(zeile, 0); partner && eigen) {
            // Without the flag, the partner's itemChanged would start the same handling again from
            // the other grid.
            m_bIntern = true;
            partner->setCheckState(eigen->checkState());
            m_bIntern = false;
        }
    }
    m_pe.ProfilGeaendert();
    Ordner_Ueberpruefen();
}

void PESeiteOrdner::lvwOrdner_MouseUp(int liste, const QPoint& p) {
    try {
        QTreeView* v = lvwOrdner[liste];
        const QModelIndex i = v->indexAt(p);
        // A right click on a row makes it the only selected one, so the menu's commands work on
        // the row under the mouse.
        if (i.isValid()) Ordner_Auswaehlen(liste, i.row());
        // Asks for the current row, not the one clicked: a click on the empty area still offers
        // the full menu if a row is current.
        const bool zeile = v->currentIndex().isValid();
        cCommandBars* set = liste == 0 ? cbrOrdner1 : cbrOrdner2;
        QMenu menue(v);
        menue.setObjectName("Foldermenu");
        if (zeile) m_OrdnerNr = static_cast<uint8_t>(liste);
        Init_BarButtons(*set, &menue, true, !zeile);
        // A scroll area reports the position in viewport coordinates, so the viewport does the
        // mapping; the view itself would be off by the header's height.
        menue.exec(v->viewport()->mapToGlobal(p));
    } catch (const std::exception& e) {
        modMain::FehlerReport("lvwOrdner_MouseUp", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// Checks and the preview

void PESeiteOrdner::Ordner_Ueberpruefen() {
    try {
        // Gathers paths, ticks and options into one object and lets PEOrdnerpruefung decide.
        // Pruefen reports its consequences in f, while the resulting ticks are read back from l.
        PEOrdnerpruefung::Lage l;
        for (int liste = 0; liste < 2; ++liste)
            for (int r = 0; r < m_Ordner[liste]->rowCount(); ++r) {
                const PEOrdnerModel::Eintrag e = m_Ordner[liste]->Zeile(r);
                (liste == 0 ? l.Quellen : l.Ziele).push_back({e.Pfad, e.Aktiv});
            }
        auto* quelleImZiel = Steuer<QCheckBox>(PE_FELD(Ordneroptionen.QuelleImZielErstellen));
        // Options come from the state of the editor's controls, not from the profile as last
        // stored, so a change just made is taken into account.
        const profiles::ProfilEinstellungen p = m_pe.Stand();
        l.EinsZuEins = p.Ordneroptionen.Ordner1zu1Modus == 1;
        l.QuelleImZiel = p.Ordneroptionen.QuelleImZielErstellen == 1;
        l.DatenImZielLoeschen = p.Kopierregeln.DatenImZielLoeschen == 1;
        l.Kopiermodus = p.Kopiermodus;
        const PEOrdnerpruefung::Folgen f = PEOrdnerpruefung::Pruefen(l);
        // Set and cleared without keeping the former value, so callers must not hold the flag
        // across this method. Without it, each corrected tick would start another check.
        m_bIntern = true;
        for (int liste = 0; liste < 2; ++liste) {
            const auto& zeilen = liste == 0 ? l.Quellen : l.Ziele;
            // Relies on the lists in l still having one entry for each grid row, in the same order
            // as they were gathered above.
            for (int r = 0; r < m_Ordner[liste]->rowCount(); ++r) {
                QStandardItem* i = m_Ordner[liste]->item(r, 0);
                const Qt::CheckState soll =
                    zeilen[static_cast<size_t>(r)].Check ? Qt::Checked : Qt::Unchecked;
                if (i->checkState() != soll) i->setCheckState(soll);
            }
        }
        m_bIntern = false;
        if (quelleImZiel) {
            // A negative value leaves the box as it is, 0 locks it and 1 enables it.
            if (f.QuelleImZielFreigabe >= 0) quelleImZiel->setEnabled(f.QuelleImZielFreigabe == 1);
            if (f.QuelleImZielSetzen) quelleImZiel->setChecked(true);
        }
        if (f.Geaendert) m_pe.ProfilGeaendert();
        // The message is shown only after the ticks are corrected and the flag is cleared, so the
        // grids behind it already show the result.
        if (!f.Bericht.empty()) {
            Unicode::MsgBoxW(TL(3202,
                                "Folgende Ordner wurden deaktiviert, da sie sich mit einem anderen Ordner "
                                "überschneiden:%!%!%1",
                                f.Bericht),
                             Unicode::vbInformation, "", &m_pe);
            m_pe.ProfilGeaendert();
        }
    } catch (const std::exception& e) {
        m_bIntern = false;
        modMain::FehlerReport("Ordner_Ueberpruefen", kModul, e);
    }
}

void PESeiteOrdner::Create_Folder_Preview() {
    try {
        QTreeWidget* vorschau = m_Vorschau;
        // While the pane is hidden, no pairs are worked out.
        if (!vorschau || !splOrdner0->Control2Visible()) return;
        std::vector<modGlobalFunctions::OrdnerZeile> q, z;
        for (int liste = 0; liste < 2; ++liste)
            for (int r = 0; r < m_Ordner[liste]->rowCount(); ++r) {
                const PEOrdnerModel::Eintrag e = m_Ordner[liste]->Zeile(r);
                (liste == 0 ? q : z).push_back({e.Pfad, e.Aktiv});
            }
        // Copies the options that shape a target path from the current state of the editor, so the
        // pairs match what is set now, saved or not.
        const profiles::ProfilEinstellungen p = m_pe.Stand();
        PEOrdnerpruefung::Vorschauoptionen o;
        o.EinsZuEins = p.Ordneroptionen.Ordner1zu1Modus == 1;
        o.QuelleImZiel = p.Ordneroptionen.QuelleImZielErstellen == 1;
        o.QuelleImZielWie = p.Ordneroptionen.QuelleImZielErstellenWie;
        o.InklusiveLW = p.Ordneroptionen.QuelleImZielErstellenInklusiveLW == 1;
        o.Kopiermodus = p.Kopiermodus;
        o.SicherungOrdner = p.Sicherung.Ordner == 1;
        o.OrdnerProQuelleNeu = p.Sicherung.OrdnerProQuelleNeuErstellen == 1;
        o.Reihenfolge = p.Sicherung.OrdnerReihenfolge;
        o.SicherungName = p.Sicherung.Name;
        o.Profilname = Profilname();
        vorschau->setUpdatesEnabled(false);
        vorschau->clear();
        // The tree given as parent owns the items, and clear() above deletes those of the previous
        // run.
        for (const auto& [quelle, ziel] : PEOrdnerpruefung::Paare(q, z, o))
            new QTreeWidgetItem(vorschau, {Q(quelle), Q(ziel)});
        vorschau->resizeColumnToContents(0);
        vorschau->resizeColumnToContents(1);
        vorschau->setUpdatesEnabled(true);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Create_Folder_Preview", kModul, e);
    }
}

void PESeiteOrdner::Ordner_List_AutosizeColumn() {
    try {
        for (QTreeView* v : lvwOrdner) {
            const int n = v->model()->columnCount();
            // Column 0 is left out in both grids. In the source grid the two exclusion columns, 1
            // and 2, are left out as well and keep their width.
            for (int c = 1; c < n; ++c)
                if (v != lvwOrdner[0] || (c != 1 && c != 2)) v->resizeColumnToContents(c);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordner_List_AutosizeColumn", kModul, e);
    }
}

void PESeiteOrdner::Ordnerliste_SpaltenAnpassen() {
    if (lvwOrdner[0] && lvwOrdner[0]->model()) Ordner_List_AutosizeColumn();
}

int PESeiteOrdner::AktivAnzahl(int liste) const {
    // A number other than 0 or 1, or a missing model, gives 0 instead of reaching past the array.
    return liste >= 0 && liste < 2 && m_Ordner[liste] ? m_Ordner[liste]->AktivAnzahl() : 0;
}

void PESeiteOrdner::Abhaken(int liste, bool auswahl) {
    PEOrdnerModel* m = m_Ordner[static_cast<size_t>(liste)];
    if (!m) return;
    // The former value is kept and put back at the end, so the method can also be called while
    // another step holds the flag. Setting it to false would end that step's protection too early.
    const bool intern = m_bIntern;
    m_bIntern = true;
    for (int z = 0; z < m->rowCount(); ++z)
        m->item(z, 0)->setCheckState(Qt::Unchecked);
    QTreeView* v = lvwOrdner[static_cast<size_t>(liste)];
    if (auswahl && v && v->selectionModel()) v->selectionModel()->clearSelection();
    m_bIntern = intern;
}

void PESeiteOrdner::Leeren() {
    for (PEOrdnerModel* m : m_Ordner)
        m->Leeren();
}

// ------------------------------------------------------------------------------------------------
// The grids from the profile and back

namespace {

// Reads an element or, past the end of the list, the default. A profile whose lists are shorter
// than its stated count still loads: with a count of 3 and two logins, the third folder gets an
// empty one.
template <class T> T Eintrag(const std::vector<T>& v, size_t i, T vorgabe = T()) {
    return i < v.size() ? v[i] : vorgabe;
}

} // namespace

void PESeiteOrdner::Gebunden() {
    if (PEFeld* f = Bindung(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie))) {
        auto* c = Steuer<QCheckBox>(PE_FELD(Ordneroptionen.QuelleImZielErstellen));
        // The condition is asked while a profile is loading, not here: the way of creating the
        // source in the target is loaded only if its box is ticked by then. The pointer is
        // captured by value, as the local variable is gone at that time.
        f->LadenWenn = [c](const profiles::ProfilEinstellungen&) { return c && c->isChecked(); };
    }
}

void PESeiteOrdner::ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) {
    if (name == "lvwOrdner(0)") {
        // The folder lists count from 0, so the index is used as it is. Rows are only appended, so
        // the grid has to be emptied first, which Leeren does.
        for (int n = 0; n < p.Quellordner.Anzahl; ++n)
            m_Ordner[0]->Anhaengen({.Pfad = Eintrag(p.Quellordner.Pfad, n),
                                         .Aktiv = Eintrag(p.Quellordner.Check, n),
                                         .OhneUnterordner = Eintrag<uint8_t>(p.Quellordner.OhneUnterordner, n) != 0,
                                         .OhneDateien = Eintrag<uint8_t>(p.Quellordner.OhneDateien, n) != 0,
                                         .Benutzer = Eintrag(p.Quellordner.Benutzer, n),
                                         .Passwort = Eintrag(p.Quellordner.Passwort, n)});
    } else if (name == "lvwOrdner(1)") {
        // Targets have no exclusions, so both flags are fixed at false.
        for (int n = 0; n < p.Zielordner.Anzahl; ++n)
            m_Ordner[1]->Anhaengen({.Pfad = Eintrag(p.Zielordner.Pfad, n),
                                         .Aktiv = Eintrag(p.Zielordner.Check, n),
                                         .OhneUnterordner = false,
                                         .OhneDateien = false,
                                         .Benutzer = Eintrag(p.Zielordner.Benutzer, n),
                                         .Passwort = Eintrag(p.Zielordner.Passwort, n)});
    }
}

void PESeiteOrdner::OrdnerSammeln(profiles::ProfilEinstellungen& q) const {
    {
        PEOrdnerModel* m = m_Ordner[0];
        const int n = m->rowCount();
        // Each list keeps at least one element, even for an empty grid. The real number is in
        // Anzahl: with no rows the lists have size 1 and Anzahl is 0.
        q.Quellordner.Pfad.assign(std::max(n, 1), "");
        q.Quellordner.Check.assign(std::max(n, 1), false);
        q.Quellordner.OhneUnterordner.assign(std::max(n, 1), 0);
        q.Quellordner.OhneDateien.assign(std::max(n, 1), 0);
        q.Quellordner.Benutzer.assign(std::max(n, 1), "");
        q.Quellordner.Passwort.assign(std::max(n, 1), "");
        // The connection state is not part of the grid and starts at 0 for each folder.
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
        // The number of ticked folders is stored beside the total, counted by the model and not
        // from the list just filled.
        q.Quellordner.Aktiv = static_cast<int16_t>(m->AktivAnzahl());
    }
    // The same for the targets, without the exclusions, which exist for sources only.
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
}

// A call for "lvwOrdner(1)" changes nothing, as the targets have been written together with the
// sources.
void PESeiteOrdner::ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) {
    // Both grids at once, where the collection reaches the sources.
    if (name == "lvwOrdner(0)") OrdnerSammeln(q);
}
