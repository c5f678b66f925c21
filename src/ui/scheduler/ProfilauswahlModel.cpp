#include "ui/scheduler/ProfilauswahlModel.h"

#include "platform/CStringCollection.h"
#include "platform/z_Translate.h"
#include "profiles/Profilliste.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"

#include <QCollator>
#include <QGuiApplication>
#include <QPalette>
#include <functional>
#include <map>
#include <set>

using z_Translate::TL;

namespace {

QStandardItem* NeueZeile(const QString& text, ProfilauswahlModel::Art art, const std::string& relativ) {
    auto* z = new QStandardItem(text);
    z->setEditable(false);
    z->setCheckable(true);
    z->setCheckState(Qt::Unchecked);
    z->setData(art, ProfilauswahlModel::ArtRolle);
    z->setData(Q(relativ), ProfilauswahlModel::PfadRolle);
    QFont f = z->font();
    f.setBold(art != ProfilauswahlModel::Profil);
    z->setFont(f);
    z->setIcon(Bilder::Thema(art == ProfilauswahlModel::Profil   ? "text-x-generic"
                             : art == ProfilauswahlModel::Ordner ? "folder"
                                                                 : "folder-documents"));
    return z;
}

// Groups before profiles, each part in the locale's text order.
void Sortieren(QStandardItem* zeile, const QCollator& c) {
    QList<QList<QStandardItem*>> kinder;
    while (zeile->rowCount() > 0)
        kinder.push_back(zeile->takeRow(0));
    std::stable_sort(kinder.begin(), kinder.end(), [&](const auto& a, const auto& b) {
        const int ka = a[0]->data(ProfilauswahlModel::ArtRolle).toInt();
        const int kb = b[0]->data(ProfilauswahlModel::ArtRolle).toInt();
        if (ka != kb) return ka < kb;
        return c.compare(a[0]->text(), b[0]->text()) < 0;
    });
    for (auto& k : kinder) {
        Sortieren(k[0], c);
        zeile->appendRow(k);
    }
}

} // namespace

ProfilauswahlModel::ProfilauswahlModel(QObject* parent) : QStandardItemModel(parent) {}

void ProfilauswahlModel::Init_Profilliste(const std::string& profilOrdner) {
    clear();
    m_Ordner = profilOrdner;
    auto* wurzel = NeueZeile(Q(TL(533, "Profile") + ":"), Wurzel, "");
    // The forms' blue root row: the style's link colour, readable on light and dark palettes.
    wurzel->setForeground(QGuiApplication::palette().color(QPalette::Link));
    appendRow(wurzel);
    // The walk lists every profile once: it stays inside the profile folder and never enters a
    // folder it is already listing, so a link loop ends.
    CStringCollection liste;
    modVorgang::KZ_GetAllProfils(profilOrdner, liste, true);
    std::map<std::string, QStandardItem*> gruppen;
    std::set<std::string> gesehen;
    for (long i = 1; i <= liste.Count(); ++i) {
        const std::string pfad = liste.Item(i);
        if (pfad.size() <= profilOrdner.size() + 4 || pfad.compare(0, profilOrdner.size(), profilOrdner) != 0)
            continue;
        const std::string relativ = pfad.substr(profilOrdner.size(), pfad.size() - profilOrdner.size() - 4);
        if (!gesehen.insert(relativ).second) continue;
        QStandardItem* eltern = wurzel;
        size_t anfang = 0;
        for (size_t schraeg = relativ.find('/'); schraeg != std::string::npos;
             schraeg = relativ.find('/', anfang)) {
            const std::string gruppe = relativ.substr(0, schraeg);
            QStandardItem*& z = gruppen[gruppe];
            if (!z) {
                z = NeueZeile(Q(relativ.substr(anfang, schraeg - anfang)), Ordner, gruppe);
                eltern->appendRow(z);
            }
            eltern = z;
            anfang = schraeg + 1;
        }
        eltern->appendRow(NeueZeile(Q(relativ.substr(anfang)), Profil, relativ));
    }
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    Sortieren(wurzel, c);
}

QStandardItem* ProfilauswahlModel::Zeile(const std::string& relativ) const {
    if (!WurzelZeile()) return nullptr;
    const QModelIndexList treffer = match(WurzelZeile()->index(), PfadRolle, Q(relativ), 1,
                                          Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
    if (treffer.isEmpty() || relativ.empty()) return nullptr;
    return itemFromIndex(treffer.front());
}

int ProfilauswahlModel::Angehakt() const {
    int n = 0;
    std::function<void(QStandardItem*)> zaehlen = [&](QStandardItem* z) {
        if (z->checkState() == Qt::Checked) ++n;
        for (int i = 0; i < z->rowCount(); ++i)
            zaehlen(z->child(i));
    };
    if (WurzelZeile()) zaehlen(WurzelZeile());
    return n;
}

std::vector<std::string> ProfilauswahlModel::AngehakteProfile() const {
    std::vector<std::string> profile;
    std::function<void(QStandardItem*)> sammeln = [&](QStandardItem* z) {
        if (z->checkState() == Qt::Checked && z->data(ArtRolle).toInt() == Profil)
            profile.push_back(z->data(PfadRolle).toString().toStdString());
        for (int i = 0; i < z->rowCount(); ++i)
            sammeln(z->child(i));
    };
    if (WurzelZeile()) sammeln(WurzelZeile());
    return profile;
}

void ProfilauswahlModel::Teilbaum(QStandardItem* zeile, Qt::CheckState zustand) {
    for (int i = 0; i < zeile->rowCount(); ++i) {
        zeile->child(i)->setCheckState(zustand);
        Teilbaum(zeile->child(i), zustand);
    }
}

bool ProfilauswahlModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!QStandardItemModel::setData(index, value, role)) return false;
    // A tick by the user on a row with children: the whole subtree follows it.
    if (role == Qt::CheckStateRole) {
        QStandardItem* z = itemFromIndex(index);
        if (z && z->hasChildren()) Teilbaum(z, static_cast<Qt::CheckState>(value.toInt()));
    }
    return true;
}
