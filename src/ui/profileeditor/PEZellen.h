#pragma once
// The cells of the editor's own grids (folders, drive links, services): a tick box and a text,
// neither edited in place.
#include <QStandardItem>

#include <string>

namespace PEZellen {

inline QStandardItem* Kasten(bool an) {
    auto* i = new QStandardItem;
    i->setCheckable(true);
    i->setEditable(false);
    i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    return i;
}

inline QStandardItem* Text(const std::string& s) {
    auto* i = new QStandardItem(QString::fromStdString(s));
    i->setEditable(false);
    return i;
}

} // namespace PEZellen
