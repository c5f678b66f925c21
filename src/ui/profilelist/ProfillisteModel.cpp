#include "ui/profilelist/ProfillisteModel.h"
#include "filesystem/z_Filesystem.h"

#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Ziehdaten.h"

#include <QFont>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A whole number from a settings value; nullopt-like false when it is none.
bool Zahl(const std::string& text, long long& wert) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    auto [p, ec] = std::from_chars(b, e, wert);
    return ec == std::errc() && p != b;
}

QIcon Bild(int nummer) { return Bilder::Icon(Bilder::Liste::Haupt, nummer); }

} // namespace

ProfillisteModel::ProfillisteModel(QObject* parent) : QStandardItemModel(0, Spalten, parent) {
    setHorizontalHeaderLabels({Q(TL(2520, "Profil")), Q(TL(2521, "Kopiermodus")), Q(TL(2522, "Letzter Start")),
                               Q(TL(3802, "Notizen"))});
}

QStandardItem* ProfillisteModel::NeueZeile(const QString& text, int fo, const std::string& pfad) {
    auto* z = new QStandardItem(text);
    z->setEditable(false);
    z->setData(Q(pfad), PfadRole);
    if (fo != 0) {
        z->setData(fo, FoRole);
        z->setData(fo == 1 ? 1 : 8, AktionRole);
        z->setCheckable(true);
        z->setCheckState(Qt::Unchecked);
    }
    return z;
}

void ProfillisteModel::Init_Profilliste(const std::string& ordner, bool merken) {
    try {
        m_offen.clear();
        removeRows(0, rowCount());
        auto* wurzel = NeueZeile(Q(TL(533, "Profile") + ":"), 0, ordner);
        QFont f;
        f.setBold(true);
        wurzel->setFont(f);
        wurzel->setForeground(QColor(0, 0, 255));
        wurzel->setIcon(Bild(1));
        wurzel->setDragEnabled(false);
        QList<QStandardItem*> zeile{wurzel};
        for (int s = 1; s < Spalten; ++s) {
            auto* leer = new QStandardItem;
            leer->setEditable(false);
            leer->setDragEnabled(false);
            zeile << leer;
        }
        appendRow(zeile);
        Init_ProfillisteR(ordner, wurzel, merken);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Profilliste", "frmMain", e);
    }
}

void ProfillisteModel::Init_ProfillisteR(const std::string& ordner, QStandardItem* eltern, bool merken) {
    try {
        // Read the folder, then add the rows sorted: groups before profiles, then by text.
        struct Eintrag {
            std::string name;
            bool gruppe;
        };
        std::vector<Eintrag> eintraege;
        std::error_code ec;
        for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code ec2;
            if (it->is_directory(ec2)) eintraege.push_back({name, true});
            else if (z_Filesystem::xHasExtension(name, ".pas"))
                eintraege.push_back({name, false});
        }
        std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
            if (a.gruppe != b.gruppe) return a.gruppe;
            const QString ta = Q(a.gruppe ? a.name : a.name.substr(0, a.name.size() - 4));
            const QString tb = Q(b.gruppe ? b.name : b.name.substr(0, b.name.size() - 4));
            return QString::compare(ta, tb, Qt::CaseInsensitive) < 0;
        });
        for (const auto& e : eintraege) {
            QStandardItem* z;
            if (e.gruppe) {
                const std::string pfad = ordner + e.name + "/";
                z = ZeileAnhaengen(eltern, Q(e.name), 1, pfad);
                long long wert = 0;
                if (merken && Zahl(modMainAll::GetSettings("PlisteChecked", pfad, "0"), wert) && wert != 0)
                    z->setCheckState(Qt::Checked);
            } else {
                z = ZeileAnhaengen(eltern, Q(e.name.substr(0, e.name.size() - 4)), 2, ordner + e.name);
                if (merken && modMainAll::GetSettings("PlistePaktiv", ordner + e.name, "0") == "-1")
                    z->setCheckState(Qt::Checked);
            }
            if (e.gruppe) {
                Init_ProfillisteR(Pfad(z), z, merken);
                long long wert = 0;
                if (z->rowCount() > 0 && Zahl(modMainAll::GetSettings("Pliste", Pfad(z), "0"), wert) && wert != 0)
                    m_offen.push_back(z);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_ProfillisteR", "frmMain", e);
    }
}

QStandardItem* ProfillisteModel::ZeileAnhaengen(QStandardItem* eltern, const QString& text, int fo,
                                               const std::string& pfad) {
    QStandardItem* z = NeueZeile(text, fo, pfad);
    QList<QStandardItem*> zeile{z};
    for (int s = 1; s < Spalten; ++s) {
        auto* zelle = new QStandardItem;
        zelle->setEditable(false);
        zeile << zelle;
    }
    eltern->appendRow(zeile);
    if (fo == 1) {
        QFont f;
        f.setBold(true);
        z->setFont(f);
        z->setIcon(Bild(1));
    } else {
        Profilliste_ShowProfilInfos(z);
    }
    return z;
}

QStandardItem* ProfillisteModel::Zelle(QStandardItem* zeile, int spalte) {
    QStandardItem* eltern = zeile->parent() ? zeile->parent() : zeile->model()->invisibleRootItem();
    return eltern->child(zeile->row(), spalte);
}

void ProfillisteModel::Profilliste_ShowProfilInfos(const std::string& pfad) {
    if (QStandardItem* z = ZeileVonPfad(pfad); z && Fo(z) == 2) Profilliste_ShowProfilInfos(z);
}

void ProfillisteModel::Profilliste_ShowProfilInfos(QStandardItem* zeile) {
    try {
        const std::string p = Pfad(zeile);
        auto zelle = [&](int spalte, const std::string& text) { Zelle(zeile, spalte)->setText(Q(text)); };

        // A value that is no number gives the row's default, as a missing one does.
        static const std::pair<int, const char*> modi[] = {{1400, "1:1 Kopie"},        {1401, "Aktualisieren"},
                                                           {1402, "Benutzerdefiniert"}, {1403, "Synchronisieren"},
                                                           {1404, "Auffüllen"},        {1405, "Sicherung"}};
        long long modus = 0;
        if (!Zahl(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "0", p), modus)) modus = 0;
        zelle(SpalteKopiermodus, modus >= 0 && modus <= 5 ? TL(modi[modus].first, modi[modus].second) : "");

        const double start = DateSerial::FromIniDateValue(z_INI::ProfileGetItemW("Allgemein", "LastStart", "0", p));
        zelle(SpalteLetzterStart,
              start != 0 ? VbFormat::FormatDateAnzeige(start, Ctx().Options.Format.DatumZeit) : "-");

        const std::string ico = p.substr(0, p.size() - 4) + ".ico";
        QImage eigenes;
        std::error_code ec;
        if (fs::is_regular_file(ico, ec)) eigenes = Bilder::Profilsymbol(ico);
        zeile->setIcon(eigenes.isNull() ? Bild(8) : QIcon(QPixmap::fromImage(eigenes)));

        const std::string notiz = z_INI::ProfileGetItemW("Allgemein", "Beschreibung", "", p);
        zelle(SpalteNotizen, notiz.substr(0, notiz.find("°^")));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profilliste_ShowProfilInfos", "frmMain", e);
    }
}

QMimeData* ProfillisteModel::mimeData(const QModelIndexList& indexes) const {
    QMimeData* daten = QStandardItemModel::mimeData(indexes);
    Ziehdaten::Kennzeichnen(daten, this);
    return daten;
}

std::string ProfillisteModel::Pfad(const QStandardItem* zeile) {
    return zeile->data(PfadRole).toString().toStdString();
}

int ProfillisteModel::Fo(const QStandardItem* zeile) { return zeile->data(FoRole).toInt(); }

std::vector<QStandardItem*> ProfillisteModel::AlleZeilen() const {
    std::vector<QStandardItem*> alle;
    std::vector<QStandardItem*> stapel;
    if (Wurzel()) stapel.push_back(Wurzel());
    while (!stapel.empty()) {
        QStandardItem* z = stapel.back();
        stapel.pop_back();
        alle.push_back(z);
        for (int i = z->rowCount() - 1; i >= 0; --i) stapel.push_back(z->child(i));
    }
    return alle;
}

int ProfillisteModel::Zeilenzahl() const { return static_cast<int>(AlleZeilen().size()); }

int ProfillisteModel::Zeilenindex(const QStandardItem* zeile) const {
    const auto alle = AlleZeilen();
    const auto it = std::find(alle.begin(), alle.end(), zeile);
    return it == alle.end() ? -1 : static_cast<int>(it - alle.begin());
}

QStandardItem* ProfillisteModel::Zeile(int index) const {
    const auto alle = AlleZeilen();
    return index >= 0 && index < static_cast<int>(alle.size()) ? alle[index] : nullptr;
}

QStandardItem* ProfillisteModel::ZeileVonPfad(const std::string& pfad) const {
    for (QStandardItem* z : AlleZeilen())
        if (Pfad(z) == pfad) return z;
    return nullptr;
}

namespace modProfilliste {

bool ProfilAktiviertMerken() { return Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen, OPTIONSFELD(Profile.AktiviertMerken)); }

void Init_Profilliste(QTreeView* view, ProfillisteModel* model) {
    view->setUpdatesEnabled(false);
    if (view->model() != model) view->setModel(model);
    view->setRootIsDecorated(true);
    view->setIconSize(QSize(16, 16));
    // Columns 1 to 3 only when the options ask for them.
    const Optionsschluessel::Feld optionen[] = {OPTIONSFELD(Profile.SpalteKopiermodus),
                                                OPTIONSFELD(Profile.SpalteLetzterStart),
                                                OPTIONSFELD(Profile.SpalteNotizen)};
    for (int s = 0; s < 3; ++s)
        view->setColumnHidden(s + 1, !Optionsschluessel::Eingeschaltet(Optionsschluessel::kOptionen, optionen[s]));
    model->Init_Profilliste(Ctx().ProfilOrdner, ProfilAktiviertMerken());
    view->expand(model->Wurzel()->index());
    for (QStandardItem* z : model->Offen()) view->expand(z->index());
    view->setCurrentIndex(model->Wurzel()->index());
    for (int s = 0; s < ProfillisteModel::Spalten; ++s)
        if (!view->isColumnHidden(s)) view->resizeColumnToContents(s);
    view->setUpdatesEnabled(true);
}

void Profilliste_Neu_Laden(QTreeView* view, ProfillisteModel* model) {
    try {
        const QModelIndex alt = view->currentIndex();
        const std::string pfad = alt.isValid() ? alt.siblingAtColumn(0).data(ProfillisteModel::PfadRole).toString().toStdString() : "";
        const int index = alt.isValid() ? model->Zeilenindex(model->itemFromIndex(alt.siblingAtColumn(0))) : 0;
        const int oben = view->verticalScrollBar()->value();
        Init_Profilliste(view, model);
        // By path, so that a command after the reload reaches the same profile.
        QStandardItem* z = pfad.empty() ? nullptr : model->ZeileVonPfad(pfad);
        if (!z) z = model->Zeile(index);
        if (z) {
            for (QStandardItem* p = z->parent(); p; p = p->parent()) view->expand(p->index());
            view->setCurrentIndex(z->index());
        }
        view->verticalScrollBar()->setValue(oben);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profilliste_Neu_Laden", "frmMain", e);
    }
}

void Profilliste_ShowAlleAktivierteProfile(QTreeView* view, ProfillisteModel* model) {
    view->setUpdatesEnabled(false);
    view->collapseAll();
    view->expand(model->Wurzel()->index());
    QStandardItem* erste = nullptr;
    for (QStandardItem* z : model->AlleZeilen()) {
        if (z == model->Wurzel() || !ProfillisteModel::Angehakt(z)) continue;
        for (QStandardItem* p = z->parent(); p; p = p->parent()) view->expand(p->index());
        if (!erste && z->parent() != model->Wurzel()) erste = z;
    }
    const QModelIndex ziel = (erste ? erste : model->Wurzel())->index();
    view->setCurrentIndex(ziel);
    view->scrollTo(ziel, QAbstractItemView::PositionAtTop);
    view->setUpdatesEnabled(true);
}

// Each section is written whole in one pass; a path that cannot be a key is left out (its row
// comes up collapsed and unticked).
void Profilliste_ZustandOrdnerSpeichern(QTreeView* view, ProfillisteModel* model) {
    if (!model->Wurzel()) return;
    std::vector<std::pair<std::string, std::string>> offen, angehakt;
    const bool merken = ProfilAktiviertMerken();
    for (QStandardItem* z : model->AlleZeilen()) {
        if (ProfillisteModel::Fo(z) != 1) continue;
        if (z->rowCount() > 0 && view->isExpanded(z->index())) offen.emplace_back(ProfillisteModel::Pfad(z), "-1");
        if (merken && ProfillisteModel::Angehakt(z)) angehakt.emplace_back(ProfillisteModel::Pfad(z), "-1");
    }
    modMainAll::StoreSection("Pliste", offen);
    modMainAll::StoreSection("PlisteChecked", angehakt);
}

void Profilliste_ZustandAktivierterProfileSpeichern(QTreeView* view, ProfillisteModel* model) {
    if (!model->Wurzel()) return;
    auto index = [&](const QModelIndex& i) {
        return i.isValid() ? model->Zeilenindex(model->itemFromIndex(i.siblingAtColumn(0))) : 0;
    };
    std::vector<std::pair<std::string, std::string>> werte = {
        {"TopIndex", std::to_string(index(view->indexAt(QPoint(1, 1))))},
        {"ListIndex", std::to_string(index(view->currentIndex()))}};
    for (QStandardItem* z : model->AlleZeilen())
        if (ProfillisteModel::Fo(z) == 2 && ProfillisteModel::Angehakt(z)) werte.emplace_back(ProfillisteModel::Pfad(z), "-1");
    modMainAll::StoreSection("PlistePaktiv", werte);
}

void ZustandLaden(QTreeView* view, ProfillisteModel* model) {
    if (!ProfilAktiviertMerken()) return;
    long long oben = 0, aktuell = 0;
    if (Zahl(modMainAll::GetSettings("PlistePaktiv", "TopIndex", "0"), oben))
        if (QStandardItem* z = model->Zeile(static_cast<int>(oben))) view->scrollTo(z->index(), QAbstractItemView::PositionAtTop);
    if (Zahl(modMainAll::GetSettings("PlistePaktiv", "ListIndex", "0"), aktuell))
        if (QStandardItem* z = model->Zeile(static_cast<int>(aktuell))) view->setCurrentIndex(z->index());
}

} // namespace modProfilliste
