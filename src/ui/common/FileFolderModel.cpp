/*
 * Shows the file system as a tree whose ticks are a list of path strings, not states stored per
 * entry. A click reaches setData, which passes the path to Ankreuzen; that changes the list and
 * emits dataChanged. Views then ask data again, and IstAngekreuzt works out each entry's state
 * from the list. Entries the file-system model has not loaded yet therefore need no update: their
 * state is derived when they appear.
 */
#include "ui/common/FileFolderModel.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>

#include "platform/z_Translate.h"

namespace {

// Icons and types by kind only: looking up each file's MIME type reads the file, which makes a
// folder of tens of thousands of entries crawl.
class SchlichteSymbole : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        // isDir follows links, so a link to a folder gets the folder icon.
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override { return info.isDir() ? "Ordner" : "Datei"; }
};

// `pfad` lies inside `ordner` (or is it).
bool Innerhalb(const QString& pfad, const QString& ordner) {
    if (pfad == ordner) return true;
    // The slash keeps siblings apart: "/a/bc" starts with "/a/b" but not with "/a/b/". The root
    // "/" already ends in one. The comparison is purely textual.
    const QString mitStrich = ordner.endsWith('/') ? ordner : ordner + '/';
    return pfad.startsWith(mitStrich);
}

} // namespace

FileFolderModel::FileFolderModel(QObject* parent)
    : QIdentityProxyModel(parent), m_Symbole(std::make_unique<SchlichteSymbole>()), m_Fs(new QFileSystemModel(this)) {
    m_Fs->setReadOnly(true);
    m_Fs->setResolveSymlinks(false);
    m_Fs->setIconProvider(m_Symbole.get());
    setSourceModel(m_Fs);
}

// The file-system model goes first: it uses the icon provider until it is gone.
FileFolderModel::~FileFolderModel() {
    setSourceModel(nullptr);
    // As a child object the model would otherwise be deleted only in QObject's destructor, after
    // m_Symbole is gone.
    delete m_Fs;
}

void FileFolderModel::SetCheckboxes(bool an) {
    // The switch changes flags and data of the whole tree, hence a full reset. Indexes held from
    // before become invalid; the ticked paths stay.
    beginResetModel();
    m_Checkboxes = an;
    endResetModel();
}

QString FileFolderModel::Pfad(const QModelIndex& index) const {
    return index.isValid() ? m_Fs->filePath(mapToSource(index)) : QString();
}

QModelIndex FileFolderModel::IndexVon(const QString& pfad) const { return mapFromSource(m_Fs->index(pfad)); }

bool FileFolderModel::IstAngekreuzt(const QString& pfad) const {
    if (m_Einzeln) return m_Angekreuzt.contains(pfad);
    for (const QString& a : m_Angekreuzt) {
        // Comes before the link test, so a linked folder that was ticked itself counts as ticked.
        if (pfad == a) return true;
        if (!Innerhalb(pfad, a)) continue;
        // A linked folder below the ticked one leads out of its tree: it and what lies below it
        // are not part of the choice.
        bool ueberLink = false;
        // Walks the steps between the two paths: for "/a" ticked and "/a/b/c" asked, it skips "/a"
        // itself by its length and tests "/a/b".
        for (int strich = static_cast<int>(a.size()); strich >= 0 && !ueberLink;
             strich = static_cast<int>(pfad.indexOf('/', strich + 1))) {
            const QFileInfo stufe(strich < 0 ? pfad : pfad.left(strich));
            if (stufe.filePath().size() > a.size() && stufe.isSymLink() && stufe.isDir()) ueberLink = true;
        }
        // The loop stops at the last slash, so the final part ("/a/b/c") is tested here.
        if (!ueberLink) {
            const QFileInfo selbst(pfad);
            ueberLink = selbst.isSymLink() && selbst.isDir();
        }
        if (!ueberLink) return true;
    }
    return false;
}

bool FileFolderModel::Ankreuzen(const QString& pfad, bool an) {
    if (m_Einzeln) {
        if (!an) m_Angekreuzt.removeAll(pfad);
        else if (!m_Angekreuzt.contains(pfad)) m_Angekreuzt.append(pfad);
        // The list is changed even if the model has no index for the path; only the repaint is
        // dropped then.
        const QModelIndex index = IndexVon(pfad);
        if (index.isValid()) emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    for (const QString& a : m_Angekreuzt)
        if (a != pfad && Innerhalb(pfad, a)) return false;
    if (an) {
        if (m_Angekreuzt.contains(pfad)) return true;
        // The folder now stands for what was ticked below it.
        m_Angekreuzt.removeIf([&](const QString& a) { return Innerhalb(a, pfad); });
        // With "/a/b" and "/a/c" ticked, ticking "/a" leaves just "/a"; unticking it later does
        // not bring them back.
        m_Angekreuzt.append(pfad);
    } else {
        m_Angekreuzt.removeAll(pfad);
    }
    Neuzeichnen(IndexVon(pfad));
    return true;
}

// The entry and every loaded entry below it show their new state.
void FileFolderModel::Neuzeichnen(const QModelIndex& index) {
    if (!index.isValid()) return;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    const int zeilen = rowCount(index);
    if (zeilen == 0) return;
    emit dataChanged(this->index(0, 0, index), this->index(zeilen - 1, 0, index), {Qt::CheckStateRole});
    for (int i = 0; i < zeilen; ++i) {
        const QModelIndex kind = this->index(i, 0, index);
        // Descends only where entries are already loaded, so a repaint reads no further folders.
        if (rowCount(kind) > 0) Neuzeichnen(kind);
    }
}

Qt::ItemFlags FileFolderModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (m_Checkboxes && index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant FileFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::CheckStateRole) {
        // An empty value, unlike Unchecked, makes views draw no box.
        if (!m_Checkboxes || index.column() != 0) return {};
        return IstAngekreuzt(Pfad(index)) ? Qt::Checked : Qt::Unchecked;
    }
    if ((role == Qt::FontRole || role == Qt::ToolTipRole) && index.column() == 0) {
        const QFileInfo info = m_Fs->fileInfo(mapToSource(index));
        if (info.isSymLink()) {
            if (role == Qt::ToolTipRole)
                return QString::fromStdString(
                    TL(20040, "Verknüpfung auf '%1'", info.symLinkTarget().toStdString()));
            QFont f;
            f.setItalic(true);
            return f;
        }
    }
    return QIdentityProxyModel::data(index, role);
}

bool FileFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole && m_Checkboxes && index.isValid())
        return Ankreuzen(Pfad(index), value.toInt() == Qt::Checked);
    return QIdentityProxyModel::setData(index, value, role);
}
