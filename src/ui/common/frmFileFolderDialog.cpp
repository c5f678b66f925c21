/*
 * Lets the user pick folders or files from a tree, by ticks, by a typed path or by the current
 * entry. The caller sets the option fields first; the first showEvent runs Vorbereiten, which
 * turns them into model filters, tree root, place list and start selection. A change of the
 * current entry flows through Auswahl_Geaendert into the text box. On OK, ErgebnisSammeln fills
 * m_Items and decides whether the dialog may close; done empties the list again unless the dialog
 * was accepted, and stores the window position.
 */
#include "ui/common/Baumruhe.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/frmFileFolderDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "ui/common/FileFolderModel.h"
#include "ui/common/Fensterposition.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"

namespace {

// The m_SpecialFolder value for network mode: another title, only remote mounts in the place list,
// and SelectedPath naming entries by their share.
constexpr int kNetzwerk = 18;
// Serves both as the section of the stored window position and as the module name in error
// reports.
const char* const kSection = "frmFileFolderDialog";

// "/home/u//" becomes "/home/u"; a lone "/" stays, since the root has no shorter form.
QString OhneSchraegstrich(QString pfad) {
    while (pfad.size() > 1 && pfad.endsWith('/')) pfad.chop(1);
    return pfad;
}

// The nearest folder that exists: the path itself or its closest existing parent.
QString NaechsterOrdner(QString pfad) {
    // With only "/a" existing, "/a/b/c" is cut to "/a/b" and then to "/a"; a missing "/x" ends at
    // "/". A relative name that runs out of slashes, or an empty path, gives the home folder.
    pfad = OhneSchraegstrich(QDir::cleanPath(pfad));
    while (!pfad.isEmpty() && !QFileInfo(pfad).isDir()) {
        const int strich = pfad.lastIndexOf('/');
        if (strich < 0) return QDir::homePath();
        pfad = strich == 0 ? "/" : pfad.left(strich);
    }
    return pfad.isEmpty() ? QDir::homePath() : pfad;
}

bool Netzlaufwerk(const z_MountTable::MountEntry& e) { return e.Type == z_MountTable::DRIVE_REMOTE; }

bool Datentraeger(const z_MountTable::MountEntry& e) {
    using namespace z_MountTable;
    if (e.MountPoint == "/") return false;  // listed first anyway
    // The added "/" makes the prefix end at a folder name: "/dev/shm" is dropped, but a mount at
    // "/devices" is not.
    for (const char* pseudo : {"/proc", "/sys", "/dev", "/run/user", "/boot/efi", "/snap"})
        if (e.MountPoint == pseudo || e.MountPoint.rfind(std::string(pseudo) + "/", 0) == 0) return false;
    return e.Type == DRIVE_FIXED || e.Type == DRIVE_REMOVABLE || e.Type == DRIVE_REMOTE || e.Type == DRIVE_CDROM;
}

} // namespace

// Builds and connects the widgets without looking at the option fields. Those are read in
// Vorbereiten, so a caller can set them between construction and the first show.
frmFileFolderDialog::frmFileFolderDialog(QWidget* parent) : QDialog(parent), m_Model(new FileFolderModel(this)) {
    setObjectName("frmFileFolderDialog");
    z_HtmlHelp::F1Hilfe(this, [] { return std::string("k_auswahl.htm"); });
    Dialogstil::Anwenden(this);
    setWindowTitle(Q(TL(2167, "Ordner auswählen...")));
    setSizeGripEnabled(true);

    cboOrte = new QComboBox(this);
    cboOrte->setObjectName("cboOrte");
    fvwOrdner = new QTreeView(this);
    fvwOrdner->setObjectName("fvwOrdner");
    fvwOrdner->setModel(m_Model);
    fvwOrdner->setHeaderHidden(true);
    // Leaves only the first column of the model visible.
    for (int spalte = 1; spalte < m_Model->columnCount(); ++spalte) fvwOrdner->hideColumn(spalte);
    fvwOrdner->setUniformRowHeights(true);  // keeps very large folders quick to lay out
    fvwOrdner->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblStrg = new QLabel(Q(TL(20046, "Taste STRG = Auswahl aller Unterordner oder Dateien")), this);
    lblStrg->setObjectName("lblStrg");
    txtPfad = new QLineEdit(this);
    txtPfad->setObjectName("txtPfad");
    cmdNeuerOrdner = new QPushButton(Q(TL(20047, "Neuen Ordner erstellen")), this);
    cmdNeuerOrdner->setObjectName("cmdNeuerOrdner");
    cmdOK = new QPushButton(Q(TL(20048, "OK")), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdAbbrechen = new QPushButton(Q(TL(20049, "Abbrechen")), this);
    cmdAbbrechen->setObjectName("cmdAbbrechen");

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNeuerOrdner);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cboOrte);
    layout->addWidget(fvwOrdner, 1);
    layout->addWidget(lblStrg);
    layout->addWidget(txtPfad);
    layout->addLayout(knoepfe);
    resize(440, 520);

    connect(fvwOrdner->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Auswahl_Geaendert(); });
    // The activated signal comes from a choice by the user, not from changes in code, so refilling
    // the list in OrteFuellen does not move the selection.
    connect(cboOrte, &QComboBox::activated, this, [this](int i) {
        SelectNode(S(cboOrte->itemData(i).toString()), false);
    });
    // The tree loads and sorts in the background: it keeps the selected entry in view meanwhile,
    // and stays still once the user works in it.
    Baumruhe::Anwenden(fvwOrdner, m_Model->Dateisystem(), QAbstractItemView::PositionAtCenter);
    connect(cmdNeuerOrdner, &QPushButton::clicked, this, [this] { cmdNeuerOrdner_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    z_Translate::TranslateFormControls(this);
}

// The path is kept for done, which writes the position back there; an m_IniDatei that is already
// set stays. A failed read is reported and the dialog remains usable.
void frmFileFolderDialog::Init_Fensterposition(const std::string& iniDatei) {
    try {
        if (m_IniDatei.empty()) m_IniDatei = iniDatei;
        Fensterposition::Lesen(this, iniDatei, kSection);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Fensterposition", kSection, e, {iniDatei});
    }
}

// The preparation runs once, before the base class handles the event. The flag is set first, so a
// failed preparation is reported but not repeated at the next show, and the dialog still appears.
void frmFileFolderDialog::showEvent(QShowEvent* e) {
    if (!m_Vorbereitet) {
        m_Vorbereitet = true;
        try {
            Vorbereiten();
        } catch (const std::exception& ex) {
            modMain::FehlerReport("Form_Load", kSection, ex, {m_Ordnervorgabe});
        }
    }
    QDialog::showEvent(e);
}

// The explicit start folder wins, then the path of the special folder, then home. Network mode has
// no path of its own to look up and goes straight to home when no folder was given.
QString frmFileFolderDialog::Vorgabeordner() const {
    QString start = Q(m_Ordnervorgabe);
    if (start.isEmpty() && m_SpecialFolder != 0 && m_SpecialFolder != kNetzwerk)
        start = Q(z_Filesystem::xGetSystemFolderPathSH(m_SpecialFolder));
    if (start.isEmpty()) return QDir::homePath();
    // A start folder that no longer exists opens at its nearest existing parent.
    return NaechsterOrdner(start);
}

// Applies the options in a fixed order: filters and root first, then the place list, and the start
// selection last, so that it lands in the tree as it will be shown.
void frmFileFolderDialog::Vorbereiten() {
    if (m_SpecialFolder == kNetzwerk)
        setWindowTitle(Q(TL(3269, "Computer auswählen...")));
    else if (!m_WindowCaption.empty())
        setWindowTitle(Q(m_WindowCaption));

    QFileSystemModel* fs = m_Model->Dateisystem();
    QDir::Filters filter = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
    if (m_ShowFiles) filter |= QDir::Files;
    fs->setFilter(filter);
    if (m_ShowFiles && m_DateifilterAktiv && !m_DateifilterText.empty()) {
        // The filter text is a bare extension: "txt" becomes "*.txt". Folders stay visible through
        // QDir::AllDirs, so the user can still descend; files that do not match are hidden rather
        // than greyed out.
        fs->setNameFilters({"*." + Q(m_DateifilterText)});
        fs->setNameFilterDisables(false);
    }
    // Renaming needs both halves: a model that accepts changes and a tree that starts an editor.
    fs->setReadOnly(!m_AllowRename);
    fvwOrdner->setEditTriggers(m_AllowRename ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                             : QAbstractItemView::NoEditTriggers);
    m_Model->SetCheckboxes(m_Checkboxes);

    const QString start = Vorgabeordner();
    // The tree covers everything from "/" unless the start folder is declared the root or a
    // special folder confines it.
    QString wurzel = "/";
    if (m_OrdnervorgabeIsRoot)
        wurzel = start;
    else if (m_SpecialFolder != 0 && m_SpecialFolder != kNetzwerk)
        wurzel = NaechsterOrdner(Q(z_Filesystem::xGetSystemFolderPathSH(m_SpecialFolder)));
    fs->setRootPath(wurzel);
    if (wurzel != "/") fvwOrdner->setRootIndex(m_Model->IndexVon(wurzel));

    txtPfad->setVisible(m_TextBox);
    cmdNeuerOrdner->setEnabled(m_CreateFoldersAllowed);
    lblStrg->setVisible(m_ShowCTRLkeyInfo);
    OrteFuellen();
    SelectNode(S(start), false);
    fvwOrdner->expand(m_Model->IndexVon(start));
}

// Each entry shows a readable name and carries its path as item data, which the activated handler
// passes to SelectNode. Network mode lists remote mounts alone and, when there are none, a notice
// whose path is "/".
void frmFileFolderDialog::OrteFuellen() {
    cboOrte->clear();
    const bool netz = m_SpecialFolder == kNetzwerk;
    if (!netz) {
        cboOrte->addItem("/", "/");
        cboOrte->addItem(Q(TL(20050, "Persönlicher Ordner")) + " (" + QDir::homePath() + ")", QDir::homePath());
    }
    for (const auto& e : z_MountTable::Current().Entries()) {
        if (netz ? !Netzlaufwerk(e) : !Datentraeger(e)) continue;
        // A volume without a label goes by its device name.
        const QString name = Q(e.Label.empty() ? e.Device : e.Label);
        cboOrte->addItem(name + " (" + Q(e.MountPoint) + ")", Q(e.MountPoint));
    }
    if (netz && cboOrte->count() == 0) cboOrte->addItem(Q(TL(20051, "Keine Netzwerkfreigabe eingebunden")), "/");
}

// A path the model does not know leaves the selection as it is. With `add` the entry is also
// ticked, provided checkboxes are on. Setting the current index triggers Auswahl_Geaendert, so the
// text box follows.
void frmFileFolderDialog::SelectNode(const std::string& pfad, bool add) {
    const QString p = OhneSchraegstrich(Q(pfad));
    const QModelIndex index = m_Model->IndexVon(p);
    if (!index.isValid()) return;
    if (add && m_Checkboxes) m_Model->Ankreuzen(p, true);
    Baumruhe::Folgen(fvwOrdner);
    fvwOrdner->setCurrentIndex(index);
    fvwOrdner->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Takes the first row below the displayed root; does nothing while that root has no rows.
void frmFileFolderDialog::SelectFirstItem() {
    const QModelIndex erstes = m_Model->index(0, 0, fvwOrdner->rootIndex());
    if (erstes.isValid()) fvwOrdner->setCurrentIndex(erstes);
}

// Gives the current entry, not the collected results in m_Items.
std::string frmFileFolderDialog::SelectedPath() const {
    const QString pfad = m_Model->Pfad(fvwOrdner->currentIndex());
    if (m_SpecialFolder == kNetzwerk) {
        // A network share is named by its source, "//server/share", and what lies below it.
        for (const auto& e : z_MountTable::Current().Entries()) {
            const QString punkt = Q(e.MountPoint);
            // The mount point must match whole or be followed by "/", so "/mnt/d2" is not taken
            // for a part of "/mnt/d". With "//srv/data" mounted at "/mnt/d", "/mnt/d/x" becomes
            // "//srv/data/x".
            if (!Netzlaufwerk(e) || !(pfad == punkt || pfad.startsWith(punkt + "/"))) continue;
            return S(Q(e.Device) + pfad.mid(punkt.size()));
        }
    }
    return S(pfad);
}

// Replaces whatever was typed in the text box as soon as another entry becomes current.
void frmFileFolderDialog::Auswahl_Geaendert() {
    if (m_TextBox) txtPfad->setText(m_Model->Pfad(fvwOrdner->currentIndex()));
}

void frmFileFolderDialog::cmdNeuerOrdner_Click() {
    try {
        QString eltern = m_Model->Pfad(fvwOrdner->currentIndex());
        // A selected file stands for the folder that holds it; Vorgabeordner is the last resort.
        if (eltern.isEmpty() || !QFileInfo(eltern).isDir()) eltern = QFileInfo(eltern).path();
        if (eltern.isEmpty() || !QFileInfo(eltern).isDir()) eltern = Vorgabeordner();
        const std::string name = Unicode::InputBoxW(TL(20052, "Name des neuen Ordners:"), S(windowTitle()),
                                                    TL(20053, "Neuer Ordner"), this);
        // An empty name ends the action without a message.
        if (name.empty()) return;
        // Joins without doubling the slash at the root: "/" and "x" give "/x", "/a" and "x" give
        // "/a/x".
        const QString neu = OhneSchraegstrich(eltern) + (eltern == "/" ? "" : "/") + Q(name);
        // The name must be a single new component; a slash or ".." would lead out of the parent
        // folder. mkdir stands last in the chain, so nothing is created when an earlier test
        // refuses the name.
        if (name == "." || name == ".." || name.find('/') != std::string::npos || QFileInfo::exists(neu) ||
            !QDir(eltern).mkdir(Q(name))) {
            Unicode::MsgBoxW(TL(20054, "Der Ordner '%1' konnte nicht erstellt werden.", S(neu)), Unicode::vbExclamation,
                             "", this);
            return;
        }
        SelectNode(S(neu), false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdNeuerOrdner_Click", kSection, e, {m_Ordnervorgabe});
    }
}

// Folders are stored with a trailing slash and files without, so the caller can tell them apart:
// "/a/b" and "/a/b/" both become "/a/b/", while "/" stays "/".
void frmFileFolderDialog::Hinzufuegen(const QString& pfad, bool ordner) {
    m_Items.Add(S(ordner ? OhneSchraegstrich(pfad) + (pfad == "/" ? "" : "/") : pfad));
}

// Fills m_Items from the first source that applies: ticks, then the text box, then the current
// entry. The result says whether the dialog may close, not whether anything was chosen; true can
// come with an empty list. False keeps the dialog open after a folder was opened or a message
// shown.
bool frmFileFolderDialog::ErgebnisSammeln() {
    m_Items.Clear();
    // Compares the last extension without regard to case: "txt" accepts "A.TXT", and "a.tar.gz"
    // counts as "gz".
    const auto dateiPasst = [this](const QFileInfo& f) {
        return !m_DateifilterAktiv || m_DateifilterText.empty() ||
               f.suffix().compare(Q(m_DateifilterText), Qt::CaseInsensitive) == 0;
    };
    if (m_Checkboxes && !m_Model->Angekreuzt().isEmpty()) {
        // A ticked folder stands for its subtree: with files shown its files are walked, without
        // following a linked folder out of the tree.
        std::function<void(const QString&)> dateienUnter = [&](const QString& ordner) {
            // Files come before subfolders, each group by name, so the files of a folder stay
            // together in the result. Hidden entries are left out, as QDir::Hidden is not set.
            const QFileInfoList eintraege = QDir(ordner).entryInfoList(
                QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
            for (const QFileInfo& f : eintraege) {
                if (f.isDir()) {
                    if (!f.isSymLink()) dateienUnter(f.filePath());
                } else if (dateiPasst(f)) {
                    Hinzufuegen(f.filePath(), false);
                }
            }
        };
        for (const QString& pfad : m_Model->Angekreuzt()) {
            const QFileInfo f(pfad);
            // Without files shown, the ticked folder itself is the result and is not walked.
            if (f.isDir() && !m_ShowFiles) Hinzufuegen(pfad, true);
            else if (f.isDir() && !f.isSymLink()) dateienUnter(pfad);
            else if (!f.isDir() && m_ShowFiles) Hinzufuegen(pfad, false);
        }
        return true;
    }
    if (m_TextBox) {
        const QString text = txtPfad->text().trimmed();
        // An empty text box confirms with an empty list.
        if (text.isEmpty()) return true;
        const QFileInfo f(text);
        // When only files count, OK on a folder opens it in the tree instead of closing the
        // dialog.
        if (f.isDir() && m_NurDateien) {
            Ordneroeffnen(text);
            return false;
        } else if (f.isDir()) {
            Hinzufuegen(text, true);
        } else if (f.isFile() && m_ShowFiles) {
            // The extension filter is not applied to a typed file.
            Hinzufuegen(text, false);
        } else if (!f.exists() && m_CreateFoldersAllowed && f.isAbsolute()) {
            Hinzufuegen(text, true);  // a new folder that the caller creates
        } else {
            Unicode::MsgBoxW(TL(20055, "Der Ordner '%1' ist nicht vorhanden.", S(text)), Unicode::vbExclamation, "",
                             this);
            return false;
        }
        return true;
    }
    const QString pfad = m_Model->Pfad(fvwOrdner->currentIndex());
    if (pfad.isEmpty()) return true;
    const QFileInfo f(pfad);
    // Same rule as for a typed folder.
    if (f.isDir() && m_NurDateien) {
        Ordneroeffnen(pfad);
        return false;
    }
    // A folder counts when files are not shown, a file when they are. With files shown, a folder
    // is accepted only in network mode without checkboxes; otherwise the list stays empty and the
    // dialog still closes.
    if (f.isDir() && !m_ShowFiles) Hinzufuegen(pfad, true);
    else if (!f.isDir() && m_ShowFiles) Hinzufuegen(pfad, false);
    else if (f.isDir() && !m_Checkboxes && m_SpecialFolder == kNetzwerk) Hinzufuegen(pfad, true);
    return true;
}

// Selects and unfolds the folder and gives the tree the focus, so the user can go on to pick a
// file in it.
void frmFileFolderDialog::Ordneroeffnen(const QString& pfad) {
    SelectNode(S(pfad), false);
    fvwOrdner->expand(m_Model->IndexVon(OhneSchraegstrich(pfad)));
    fvwOrdner->setFocus();
}

// An error while collecting is reported and leaves the dialog open.
void frmFileFolderDialog::cmdOK_Click() {
    try {
        if (ErgebnisSammeln()) accept();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdOK_Click", kSection, e, {m_Ordnervorgabe});
    }
}

// OK and cancel both end here. Emptying the list on anything but acceptance keeps entries from an
// earlier, unfinished collection away from the caller. The position is written before the base
// class hides the window, and a failed write does not stop the closing.
void frmFileFolderDialog::done(int r) {
    if (r != QDialog::Accepted) m_Items.Clear();
    try {
        Fensterposition::Schreiben(this, m_IniDatei, kSection);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_Unload", kSection, e, {m_IniDatei});
    }
    QDialog::done(r);
}
