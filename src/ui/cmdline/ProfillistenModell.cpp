#include "ui/cmdline/ProfillistenModell.h"
#include "ui/common/Bilder.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

ProfillistenModell::ProfillistenModell(clsShortcutCommandLine::List& liste, std::vector<Profillistenzeile> zeilen,
                                       QObject* parent)
    : QAbstractItemModel(parent), m_Liste(liste), m_Zeilen(std::move(zeilen)) {
    const size_t n = m_Zeilen.size();
    m_Eltern.assign(n, -1);
    m_Kinder.resize(n);
    m_Position.assign(n, 0);
    std::vector<int> pfad; // the open ancestors
    for (size_t i = 0; i < n; ++i) {
        while (!pfad.empty() && m_Zeilen[size_t(pfad.back())].Ebene >= m_Zeilen[i].Ebene) pfad.pop_back();
        auto& geschwister = pfad.empty() ? m_Oben : m_Kinder[size_t(pfad.back())];
        m_Eltern[i] = pfad.empty() ? -1 : pfad.back();
        m_Position[i] = int(geschwister.size());
        geschwister.push_back(int(i));
        pfad.push_back(int(i));
    }
}

std::vector<int> ProfillistenModell::Unterbaum(int row) const {
    std::vector<int> rows;
    for (int i = row + 1; i < Zeilen() && m_Zeilen[size_t(i)].Ebene > m_Zeilen[size_t(row)].Ebene; ++i)
        rows.push_back(i);
    return rows;
}

QModelIndex ProfillistenModell::IndexOf(int row) const {
    return row < 0 || row >= Zeilen() ? QModelIndex() : createIndex(m_Position[size_t(row)], 0, quintptr(row));
}

void ProfillistenModell::Aktualisieren() {
    if (Zeilen() == 0) return;
    // No row moves: views read every row again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QModelIndex ProfillistenModell::index(int row, int column, const QModelIndex& parent) const {
    const auto& rows = parent.isValid() ? m_Kinder[size_t(RowOf(parent))] : m_Oben;
    if (column != 0 || row < 0 || row >= int(rows.size())) return {};
    return createIndex(row, 0, quintptr(rows[size_t(row)]));
}

QModelIndex ProfillistenModell::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(m_Eltern[size_t(RowOf(child))]) : QModelIndex();
}

int ProfillistenModell::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return int(parent.isValid() ? m_Kinder[size_t(RowOf(parent))].size() : m_Oben.size());
}

QVariant ProfillistenModell::data(const QModelIndex& index, int role) const {
    const int row = RowOf(index);
    if (row < 0 || size_t(row) >= m_Liste.Rows.size()) return {};
    const Profillistenzeile& z = m_Zeilen[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(z.Text);
    case Qt::CheckStateRole:
        return m_Liste.Rows[size_t(row)].Ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return Bilder::Icon(Bilder::Liste::Haupt, z.fo == 2 ? 8 : 1); // a profile, a folder
    case Qt::ForegroundRole:
        return QApplication::palette().color(m_Liste.Grey ? QPalette::PlaceholderText : QPalette::Text);
    case Qt::ToolTipRole:
        return QString::fromStdString(z.pfad);
    default:
        return {};
    }
}

bool ProfillistenModell::setData(const QModelIndex& index, const QVariant&, int role) {
    if (role != Qt::CheckStateRole || RowOf(index) < 0) return false;
    emit AfterEditing(RowOf(index));
    return true;
}

Qt::ItemFlags ProfillistenModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (m_Liste.Enabled) f |= Qt::ItemIsEnabled;
    return f;
}
