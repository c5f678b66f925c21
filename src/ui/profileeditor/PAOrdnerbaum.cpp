#include "ui/profileeditor/PAOrdnerbaum.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

#include "filesystem/MountTable.h"
#include "platform/z_Translate.h"
#include "ui/common/FileFolderModel.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

bool Enthaelt(const QString& ordner, const QString& pfad) {
    if (ordner == "/") return pfad.startsWith('/');
    return pfad == ordner || pfad.startsWith(ordner + '/');
}

// The volumes worth a place below "Computer": no pseudo file systems, not the root itself.
bool Datentraeger(const z_MountTable::MountEntry& e) {
    using namespace z_MountTable;
    if (e.MountPoint == "/") return false;
    for (const char* pseudo : {"/proc", "/sys", "/dev", "/run/user", "/boot/efi", "/snap"})
        if (e.MountPoint == pseudo || e.MountPoint.rfind(std::string(pseudo) + "/", 0) == 0) return false;
    return e.Type == DRIVE_FIXED || e.Type == DRIVE_REMOVABLE || e.Type == DRIVE_REMOTE ||
           e.Type == DRIVE_CDROM;
}

} // namespace

// ---- Model ----

PAOrdnerbaumModel::PAOrdnerbaumModel(QObject* parent)
    : QAbstractItemModel(parent), m_Quelle(new FileFolderModel(this)) {
    m_Quelle->SetCheckboxes(true);
    m_Quelle->SetEinzeln(true);
    QFileSystemModel* fs = m_Quelle->Dateisystem();
    fs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    fs->setRootPath("/");
    // Rows that come or go in the file system re-lay the tree; the nodes keep their places.
    connect(m_Quelle, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { Vorher(); });
    connect(m_Quelle, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { Vorher(); });
    connect(m_Quelle, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { Vorher(); });
    connect(m_Quelle, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { Vorher(); });
    connect(m_Quelle, &QAbstractItemModel::rowsRemoved, this, [this] { Nachher(); });
    connect(m_Quelle, &QAbstractItemModel::rowsMoved, this, [this] { Nachher(); });
    connect(m_Quelle, &QAbstractItemModel::layoutChanged, this, [this] { Nachher(); });
    connect(m_Quelle, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& eltern) {
        Nachher();
        for (int e : EintraegeMit(eltern))
            emit OnAfterNodeAdd(IndexFuer(KnotenVon(e, eltern)));
    });
    connect(m_Quelle, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_Quelle, &QAbstractItemModel::modelReset, this, [this] {
        qDeleteAll(m_Knoten);
        m_Knoten.clear();
        Wurzeln();
        endResetModel();
    });
    connect(m_Quelle, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& rollen) {
                if (a.column() != 0) return;
                for (int e : EintraegeMit(a)) {
                    const QModelIndex von = IndexFuer(KnotenVon(e, a));
                    const QModelIndex bis = IndexFuer(KnotenVon(e, b.siblingAtColumn(0)));
                    // An entry below "Computer" stands at its own row there.
                    if (von.parent() == bis.parent())
                        emit dataChanged(von, bis, rollen);
                    else
                        emit dataChanged(von, von, rollen);
                }
            });
    std::vector<std::pair<QString, QString>> eintraege{{"/", "/"}};
    const QString heim = QDir::homePath();
    if (heim != "/") eintraege.emplace_back(Q(TL(0, "Persönlicher Ordner")) + " (" + heim + ")", heim);
    for (const auto& e : z_MountTable::Current().Entries()) {
        if (!Datentraeger(e) || !QFileInfo(Q(e.MountPoint)).isDir()) continue;
        const QString name = Q(e.Label.empty() ? e.Device : e.Label);
        eintraege.emplace_back(name + " (" + Q(e.MountPoint) + ")", Q(e.MountPoint));
    }
    SetEintraege(eintraege);
}

PAOrdnerbaumModel::~PAOrdnerbaumModel() {
    qDeleteAll(m_Knoten);
}

void PAOrdnerbaumModel::SetEintraege(const std::vector<std::pair<QString, QString>>& eintraege) {
    beginResetModel();
    qDeleteAll(m_Knoten);
    m_Knoten.clear();
    m_Eintraege.clear();
    for (const auto& [name, pfad] : eintraege)
        if (m_Quelle->IndexVon(pfad).isValid()) m_Eintraege.emplace_back(name, pfad);
    Wurzeln();
    endResetModel();
}

void PAOrdnerbaumModel::Wurzeln() {
    m_Wurzeln.clear();
    for (const auto& e : m_Eintraege)
        m_Wurzeln.emplace_back(m_Quelle->IndexVon(e.second));
}

PAOrdnerbaumModel::Knoten* PAOrdnerbaumModel::KnotenVon(int eintrag, const QModelIndex& quelle) const {
    if (eintrag < 0) return &m_ComputerKnoten;
    const auto schluessel = qMakePair(eintrag, reinterpret_cast<quintptr>(quelle.internalPointer()));
    Knoten*& k = m_Knoten[schluessel];
    if (!k) k = new Knoten{eintrag, quelle};
    // A node of the file system that went away may leave its address to a new one.
    else if (k->quelle != quelle)
        k->quelle = quelle;
    return k;
}

PAOrdnerbaumModel::Knoten* PAOrdnerbaumModel::KnotenVon(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Knoten*>(index.internalPointer()) : nullptr;
}

QModelIndex PAOrdnerbaumModel::IndexFuer(Knoten* k) const {
    if (!k) return {};
    if (k->eintrag < 0) return createIndex(0, 0, k);
    if (!k->quelle.isValid() || k->eintrag >= static_cast<int>(m_Wurzeln.size())) return {};
    if (k->quelle == m_Wurzeln[k->eintrag]) return createIndex(k->eintrag, 0, k);
    return createIndex(k->quelle.row(), 0, k);
}

std::vector<int> PAOrdnerbaumModel::EintraegeMit(const QModelIndex& quelle) const {
    std::vector<int> r;
    if (!quelle.isValid()) return r;
    for (int e = 0; e < static_cast<int>(m_Wurzeln.size()); ++e)
        for (QModelIndex i = quelle.siblingAtColumn(0); i.isValid(); i = i.parent())
            if (i == m_Wurzeln[e]) {
                r.push_back(e);
                break;
            }
    return r;
}

void PAOrdnerbaumModel::Vorher() {
    if (m_Aendern++ == 0) emit layoutAboutToBeChanged();
}

void PAOrdnerbaumModel::Nachher() {
    if (m_Aendern == 0 || --m_Aendern > 0) return;
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neu;
    neu.reserve(alt.size());
    for (const QModelIndex& i : alt)
        neu.append(IndexFuer(KnotenVon(i)));
    changePersistentIndexList(alt, neu);
    emit layoutChanged();
}

QString PAOrdnerbaumModel::Pfad(const QModelIndex& index) const {
    Knoten* k = KnotenVon(index);
    if (!k || k->eintrag < 0) return {};
    return m_Quelle->Pfad(k->quelle);
}

QModelIndex PAOrdnerbaumModel::Computer() const {
    return createIndex(0, 0, &m_ComputerKnoten);
}

bool PAOrdnerbaumModel::IstOrdner(const QModelIndex& index) const {
    Knoten* k = KnotenVon(index);
    if (!k || k->eintrag < 0) return k != nullptr;
    return k->quelle.isValid() && m_Quelle->Dateisystem()->isDir(m_Quelle->mapToSource(k->quelle));
}

QModelIndex PAOrdnerbaumModel::IndexVon(const QString& pfad) const {
    int bester = -1;
    for (int e = 0; e < static_cast<int>(m_Eintraege.size()); ++e)
        if (Enthaelt(m_Eintraege[e].second, pfad) &&
            (bester < 0 || m_Eintraege[e].second.size() > m_Eintraege[bester].second.size()))
            bester = e;
    if (bester < 0) return {};
    const QModelIndex quelle = m_Quelle->IndexVon(pfad);
    if (!quelle.isValid()) return {};
    return IndexFuer(KnotenVon(bester, quelle));
}

QModelIndex PAOrdnerbaumModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) return {};
    if (!parent.isValid()) return row == 0 ? Computer() : QModelIndex();
    Knoten* p = KnotenVon(parent);
    if (p->eintrag < 0) {
        if (row >= static_cast<int>(m_Wurzeln.size()) || !m_Wurzeln[row].isValid()) return {};
        return createIndex(row, 0, KnotenVon(row, m_Wurzeln[row]));
    }
    if (!p->quelle.isValid()) return {};
    const QModelIndex kind = m_Quelle->index(row, 0, p->quelle);
    if (!kind.isValid()) return {};
    return createIndex(row, 0, KnotenVon(p->eintrag, kind));
}

QModelIndex PAOrdnerbaumModel::parent(const QModelIndex& child) const {
    Knoten* k = KnotenVon(child);
    if (!k || k->eintrag < 0 || !k->quelle.isValid()) return {};
    if (k->quelle == m_Wurzeln[k->eintrag]) return Computer();
    return IndexFuer(KnotenVon(k->eintrag, k->quelle.parent()));
}

int PAOrdnerbaumModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    Knoten* k = KnotenVon(parent);
    if (k->eintrag < 0) return static_cast<int>(m_Wurzeln.size());
    return k->quelle.isValid() ? m_Quelle->rowCount(k->quelle) : 0;
}

int PAOrdnerbaumModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool PAOrdnerbaumModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return true;
    Knoten* k = KnotenVon(parent);
    if (k->eintrag < 0) return !m_Wurzeln.empty();
    return k->quelle.isValid() && m_Quelle->hasChildren(k->quelle);
}

bool PAOrdnerbaumModel::canFetchMore(const QModelIndex& parent) const {
    Knoten* k = KnotenVon(parent);
    return k && k->eintrag >= 0 && k->quelle.isValid() && m_Quelle->canFetchMore(k->quelle);
}

void PAOrdnerbaumModel::fetchMore(const QModelIndex& parent) {
    Knoten* k = KnotenVon(parent);
    if (k && k->eintrag >= 0 && k->quelle.isValid()) m_Quelle->fetchMore(k->quelle);
}

QVariant PAOrdnerbaumModel::data(const QModelIndex& index, int role) const {
    Knoten* k = KnotenVon(index);
    if (!k) return {};
    if (k->eintrag < 0) {
        if (role == Qt::DisplayRole) return Q(TL(0, "Computer"));
        if (role == Qt::DecorationRole) return QFileIconProvider().icon(QFileIconProvider::Computer);
        return {};
    }
    if (!k->quelle.isValid()) return {};
    if (role == Qt::DisplayRole && k->quelle == m_Wurzeln[k->eintrag]) return m_Eintraege[k->eintrag].first;
    return m_Quelle->data(k->quelle, role);
}

bool PAOrdnerbaumModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Knoten* k = KnotenVon(index);
    if (!k || k->eintrag < 0 || !k->quelle.isValid()) return false;
    if (!m_Quelle->setData(k->quelle, value, role)) return false;
    // Only the view sets ticks through here: the program ticks through the file model.
    if (role == Qt::CheckStateRole) emit NodeChecked(index);
    return true;
}

Qt::ItemFlags PAOrdnerbaumModel::flags(const QModelIndex& index) const {
    Knoten* k = KnotenVon(index);
    if (!k) return Qt::NoItemFlags;
    if (k->eintrag < 0) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!k->quelle.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = m_Quelle->flags(k->quelle) & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    // The entries below "Computer" keep their names.
    if (k->quelle == m_Wurzeln[k->eintrag]) f &= ~Qt::ItemIsEditable;
    return f;
}

// ---- Tree ----

PAOrdnerbaum::PAOrdnerbaum(QWidget* parent) : QTreeView(parent), m_Model(new PAOrdnerbaumModel(this)) {
    setModel(m_Model);
    setHeaderHidden(true);
    setUniformRowHeights(true); // keeps very large folders quick to lay out
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(false);
    setAcceptDrops(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    connect(m_Model, &PAOrdnerbaumModel::NodeChecked, this, [this](const QModelIndex& i) {
        emit NodeChecked(m_Model->Pfad(i), i.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    });
    connect(m_Model, &PAOrdnerbaumModel::OnAfterNodeAdd, this, [this](const QModelIndex& eltern) {
        if (m_ShowFiles) Pruefen(eltern);
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (m_ShowFiles) Pruefen(i);
    });
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        const QString pfad = SelectedPath();
        SelectNode(pfad);
        setFocus();
        emit OnAfterNodeRename(pfad);
    });
    // The tree loads and sorts in the background: the selected node stays in view meanwhile.
    const auto imBlick = [this] {
        if (currentIndex().isValid()) scrollTo(currentIndex());
    };
    connect(Dateimodell()->Dateisystem(), &QFileSystemModel::directoryLoaded, this, imBlick);
    connect(m_Model, &QAbstractItemModel::layoutChanged, this, imBlick, Qt::QueuedConnection);
    expand(m_Model->Computer());
    setCurrentIndex(m_Model->Computer());
}

FileFolderModel* PAOrdnerbaum::Dateimodell() const {
    return m_Model->Quelle();
}

void PAOrdnerbaum::SetShowFiles(bool an) {
    if (m_ShowFiles == an) return;
    m_ShowFiles = an;
    QFileSystemModel* fs = Dateimodell()->Dateisystem();
    QDir::Filters f = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (an) f |= QDir::Files;
    fs->setFilter(f);
    DateienPruefen();
}

void PAOrdnerbaum::SetAllowNodeRenaming(bool an) {
    Dateimodell()->Dateisystem()->setReadOnly(!an);
    setEditTriggers(an ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
}

QString PAOrdnerbaum::Pfad(const QModelIndex& index) const {
    return m_Model->Pfad(index);
}

QString PAOrdnerbaum::SelectedPath() const {
    return m_Model->Pfad(currentIndex());
}

QModelIndex PAOrdnerbaum::GetNode(const QString& pfad) const {
    return m_Model->IndexVon(pfad);
}

bool PAOrdnerbaum::SelectNode(const QString& pfad) {
    const QModelIndex i = m_Model->IndexVon(pfad);
    if (!i.isValid()) return false;
    for (QModelIndex e = i.parent(); e.isValid(); e = e.parent())
        expand(e);
    setCurrentIndex(i);
    scrollTo(i);
    return true;
}

void PAOrdnerbaum::SetChecked(const QString& pfad, bool an) {
    if (!pfad.isEmpty()) Dateimodell()->Ankreuzen(pfad, an);
}

bool PAOrdnerbaum::IsChecked(const QString& pfad) const {
    return Dateimodell()->IstAngekreuzt(pfad);
}

QStringList PAOrdnerbaum::CheckedNodes() const {
    return Dateimodell()->Angekreuzt();
}

void PAOrdnerbaum::ResetToDesktop() {
    collapseAll();
    expand(m_Model->Computer());
    setCurrentIndex(m_Model->Computer());
    scrollToTop();
}

bool PAOrdnerbaum::CreateNewFolder(const QString& name, bool editNow) {
    const QString eltern = SelectedPath();
    if (eltern.isEmpty() || !QFileInfo(eltern).isDir() || name.isEmpty() || name.contains('/')) return false;
    if (!QDir(eltern).mkdir(name)) return false;
    const QString neu = (eltern == "/" ? QString() : eltern) + "/" + name;
    if (!SelectNode(neu)) return false;
    if (editNow && editTriggers() != QAbstractItemView::NoEditTriggers) edit(currentIndex());
    return true;
}

void PAOrdnerbaum::Pruefen(const QModelIndex& eltern) {
    if (!eltern.isValid()) return;
    const int n = m_Model->rowCount(eltern);
    for (int r = 0; r < n; ++r) {
        const QModelIndex i = m_Model->index(r, 0, eltern);
        bool zeigen = true;
        if (!m_Model->IstOrdner(i)) zeigen = m_ShowFiles && DateiZeigen && DateiZeigen(m_Model->Pfad(i));
        if (isRowHidden(r, eltern) == zeigen) setRowHidden(r, eltern, !zeigen);
    }
}

void PAOrdnerbaum::DateienPruefen() {
    std::function<void(const QModelIndex&)> gehen = [&](const QModelIndex& eltern) {
        if (eltern != m_Model->Computer()) Pruefen(eltern);
        const int n = m_Model->rowCount(eltern);
        for (int r = 0; r < n; ++r) {
            const QModelIndex i = m_Model->index(r, 0, eltern);
            if (isExpanded(i)) gehen(i);
        }
    };
    gehen(m_Model->Computer());
}
