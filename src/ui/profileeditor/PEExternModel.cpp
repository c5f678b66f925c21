#include "ui/profileeditor/PEExternModel.h"

#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEZellen.h"

using z_Translate::TL;

namespace {

std::string S(const QVariant& v) {
    return v.toString().toStdString();
}

using PEZellen::Kasten;
using PEZellen::Text;

void Text(QStandardItem* i, const std::string& s) {
    if (i->text() != Q(s)) i->setText(Q(s));
}

} // namespace

// ---- Drive links ----------------------------------------------------------------------------------

PELaufwerkModel::PELaufwerkModel(QObject* parent) : QStandardItemModel(parent) {
    setHorizontalHeaderLabels({Q(TL(2362, "Nr.")), Q(TL(1000, "Laufwerk")), Q(TL(1001, "Ordner")),
                               Q(TL(1002, "Benutzername")), Q(TL(1003, "Passwort"))});
}

void PELaufwerkModel::Leeren() {
    removeRows(0, rowCount());
}

int PELaufwerkModel::Anhaengen(const Eintrag& e) {
    QStandardItem* nr = Kasten(e.Aktiv);
    nr->setText(QString::number(rowCount() + 1));
    appendRow({nr, Text(""), Text(""), Text(""), Text("")});
    Setzen(rowCount() - 1, e);
    return rowCount() - 1;
}

void PELaufwerkModel::Setzen(int row, const Eintrag& e) {
    QStandardItem* nr = item(row, 0);
    if (!nr) return;
    nr->setData(Q(e.Lwb), RolleLwb);
    nr->setData(Q(e.Pfad), RollePfad);
    nr->setData(Q(e.User), RolleUser);
    nr->setData(Q(e.Pw), RollePw);
    Text(item(row, 1), e.Lwb);
    Text(item(row, 2), e.Pfad);
    Text(item(row, 3), e.User);
    Text(item(row, 4), PEBindung::Maskiert(e.Pw));
}

PELaufwerkModel::Eintrag PELaufwerkModel::Zeile(int row) const {
    Eintrag e;
    const QStandardItem* nr = item(row, 0);
    if (!nr) return e;
    e.Lwb = S(nr->data(RolleLwb));
    e.Pfad = S(nr->data(RollePfad));
    e.User = S(nr->data(RolleUser));
    e.Pw = S(nr->data(RollePw));
    e.Aktiv = nr->checkState() == Qt::Checked;
    return e;
}

void PELaufwerkModel::Entfernen(int row) {
    if (row < 0 || row >= rowCount()) return;
    removeRow(row);
    Nummerieren();
}

void PELaufwerkModel::Nummerieren() {
    for (int r = 0; r < rowCount(); ++r)
        Text(item(r, 0), std::to_string(r + 1));
}

std::string PELaufwerkModel::Verknuepft(int row) const {
    const QStandardItem* nr = item(row, 0);
    return nr ? S(nr->data(RolleVerknuepft)) : std::string();
}

void PELaufwerkModel::SetVerknuepft(int row, const std::string& name) {
    if (QStandardItem* nr = item(row, 0)) nr->setData(Q(name), RolleVerknuepft);
}

void PELaufwerkModel::Klartext(bool an) {
    for (int r = 0; r < rowCount(); ++r) {
        const std::string pw = S(item(r, 0)->data(RollePw));
        Text(item(r, 4), pw.empty() ? "" : " " + (an ? pw : PEBindung::Maskiert(pw)) + " ");
    }
}

// ---- Services ---------------------------------------------------------------------------------------

PEDienstModel::PEDienstModel(const std::array<std::string, 3>& aktionen, QObject* parent)
    : QStandardItemModel(parent), m_Aktionen(aktionen) {
    setHorizontalHeaderLabels({Q(TL(2645, "Dienst")), Q(TL(3268, "Computer")), Q(TL(2646, "Aktion")),
                               Q(TL(2647, "KVG")), Q(TL(2648, "KVS")), Q(TL(2649, "KVA")), Q(TL(2650, "SCH")),
                               Q(TL(2651, "KZ")), Q(TL(2652, "Name"))});
}

QVariant PEDienstModel::headerData(int section, Qt::Orientation o, int role) const {
    // The run-kind columns name their kind in full when the pointer rests on their title.
    if (o == Qt::Horizontal && role == Qt::ToolTipRole) {
        static const std::pair<int, const char*> lang[] = {{2653, "Kopiervorgang"},
                                                           {2654, "Kopiervorschau"},
                                                           {2655, "Kopiervorschau abarbeiten"},
                                                           {2656, "Scheduler"},
                                                           {2657, "Kommandozeile"}};
        if (section >= 3 && section <= 7) return Q(TL(lang[section - 3].first, lang[section - 3].second));
        return {};
    }
    return QStandardItemModel::headerData(section, o, role);
}

void PEDienstModel::Leeren() {
    removeRows(0, rowCount());
}

int PEDienstModel::Anhaengen(const Eintrag& e) {
    QList<QStandardItem*> z{Kasten(e.Aktiv)};
    for (int c = 1; c < 9; ++c)
        z << Text("");
    appendRow(z);
    Setzen(rowCount() - 1, e);
    return rowCount() - 1;
}

void PEDienstModel::Setzen(int row, const Eintrag& e) {
    QStandardItem* d = item(row, 0);
    if (!d) return;
    // An entry without a display name shows (and keeps) its service name.
    Text(d, e.Anzeige.empty() ? e.Dienst : e.Anzeige);
    d->setData(Q(e.User), RolleUser);
    d->setData(Q(e.Pw), RollePw);
    d->setData(e.Aktion, RolleAktion);
    Text(item(row, 1), e.Computer);
    Text(item(row, 2), e.Aktion < 3 ? m_Aktionen[e.Aktion] : std::string());
    // The run kinds as stored: "+" applies, "-" does not.
    for (int c = 0; c < 5; ++c)
        Text(item(row, 3 + c), c < static_cast<int>(e.Vorgang.size()) ? std::string(1, e.Vorgang[c]) : "");
    Text(item(row, 8), e.Dienst);
}

PEDienstModel::Eintrag PEDienstModel::Zeile(int row) const {
    Eintrag e;
    const QStandardItem* d = item(row, 0);
    if (!d) return e;
    e.Aktiv = d->checkState() == Qt::Checked;
    e.Anzeige = d->text().toStdString();
    e.User = S(d->data(RolleUser));
    e.Pw = S(d->data(RollePw));
    e.Aktion = static_cast<uint8_t>(d->data(RolleAktion).toInt());
    e.Computer = item(row, 1)->text().toStdString();
    e.Vorgang.clear();
    for (int c = 3; c <= 7; ++c)
        e.Vorgang += item(row, c)->text().toStdString();
    e.Dienst = item(row, 8)->text().toStdString();
    return e;
}

void PEDienstModel::Tauschen(int a, int b) {
    if (a < 0 || b < 0 || a >= rowCount() || b >= rowCount() || a == b) return;
    const QList<QStandardItem*> z = takeRow(a);
    insertRow(b, z);
}
