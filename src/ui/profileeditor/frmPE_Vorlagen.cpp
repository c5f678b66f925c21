// The copy templates of the profile editor: 14 named presets (a copy mode and a few rules the
// mode alone does not fix), offered on page 0 and in the new-profile wizard, and the description
// table of the modes and templates. Applying a template sets the controls as the user's clicks
// would; nothing is stored until the profile is saved.
#include "ui/profileeditor/frmPE.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/profileeditor/PEBindung.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>

using z_Translate::TL;

namespace {

constexpr const char* kModul = "frmPE";

// What a template sets after its copy mode, in this order: a box or frame ticked (a mask's bit
// `wert`), an option `wert` of a group chosen, the default patterns of the conflict copies.
enum class Setzen { An, Waehlen, Muster };
struct Einstellung {
    Setzen art;
    PEBindung::Feld feld;
    int wert;
};

struct Vorlage {
    int textnr;
    const char* name;
    int modus;
    std::vector<Einstellung> weiter;
};

const std::vector<Einstellung> kStruktur = {{Setzen::An, PE_FELD(Strukturkonflikt.Aktiv), 0},
                                            {Setzen::An, PE_FELD(Strukturkonflikt.GegenueberLoeschen), 0},
                                            {Setzen::An, PE_FELD(Strukturkonflikt.OrdnerGegenueberLoeschen), 0}};
const std::vector<Einstellung> kDatei = {{Setzen::An, PE_FELD(Dateikonflikt.DateiDatumskonflikt), 0},
                                         {Setzen::Waehlen, PE_FELD(Dateikonflikt.QuelleZielBehandeln), 0},
                                         {Setzen::An, PE_FELD(Dateikonflikt.QuelleZielKopierenNachfragen), 0},
                                         {Setzen::Muster, nullptr, 0}};

std::vector<Einstellung> Und(std::vector<Einstellung> a, const std::vector<Einstellung>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Vorlage>& Vorlagen() {
    // Overwrite always.
    const Einstellung kImmer{Setzen::Waehlen, PE_FELD(ZieldateiBehandeln.Art), 1};
    const Einstellung kOrdner{Setzen::An, PE_FELD(Sicherung.Ordner), 0}, kZip{Setzen::An, PE_FELD(Zip.Sichern), 0},
        kAttribut{Setzen::An, PE_FELD(Dateiattribute.Quelle), 0},
        kArchivLoeschen{Setzen::An, PE_FELD(Dateiattribute.QuelleDel), 32},
        kNurArchiv{Setzen::An, PE_FELD(Kopierregeln.DateiArchivKopieren), 0},
        kOhneArchivFiltern{Setzen::An, PE_FELD(Kopierregeln.DateiArchivKopierenFiltern), 0};
    static const std::vector<Vorlage> v = {
        {2329, "1:1 Kopie (Datenspiegelung)", 0, {}},
        {2330, "Aktualisierung", 1, {}},
        {2332, "Synchronisation", 3, {}},
        {2333, "Auffüllen (Synchronisation)", 4, {}},
        {2334, "Synchronisation mit Strukturkonflikt", 3, kStruktur},
        {2335, "Synchronisation mit Dateikonflikt", 3, kDatei},
        {2336, "Synchronisation mit Strukturkonflikt und Dateikonflikt", 3, Und(kStruktur, kDatei)},
        {2331,
         "Archivierung",
         5,
         {kImmer,
          {Setzen::An, PE_FELD(Ordneroptionen.KeineLeerenOrdnerErstellen), 0},
          {Setzen::An, PE_FELD(Kopierregeln.DatenInQuelleLoeschen), 0},
          kOrdner}},
        {2337, "Vollsicherung", 5, {kImmer, kOrdner, kAttribut, kArchivLoeschen}},
        {2338, "Vollsicherung in eine Zipdatei", 5, {kImmer, kZip, kAttribut, kArchivLoeschen}},
        {2339,
         "Inkrementelle Teilsicherung",
         5,
         {kImmer, kOrdner, kNurArchiv, kOhneArchivFiltern, kAttribut, kArchivLoeschen}},
        {2340,
         "Inkrementelle Teilsicherung in eine Zipdatei",
         5,
         {kImmer, kZip, kNurArchiv, kOhneArchivFiltern, kAttribut, kArchivLoeschen}},
        {2641, "Differenzielle Teilsicherung", 5, {kImmer, kOrdner, kNurArchiv, kOhneArchivFiltern}},
        {2642,
         "Differenzielle Teilsicherung in eine Zipdatei",
         5,
         {kImmer, kZip, kNurArchiv, kOhneArchivFiltern}},
    };
    return v;
}

} // namespace

std::string frmPE::Vorlagenname(int n) {
    if (n < 1 || n > 14) return "";
    const Vorlage& v = Vorlagen()[static_cast<size_t>(n - 1)];
    return TL(v.textnr, v.name);
}

std::string frmPE::Init_Vorlagen_Beschreibung() {
    std::string ergebnis;
    int schritt = 0;
    try {
        std::vector<std::string> e(17);
        schritt = 1;
        const std::string r1 = TL(3010, "Regeln für das Kopieren von Dateien und Ordnern:");
        const std::string r2 = TL(3011, "%!Regeln für das Löschen von Dateien und Ordnern:");
        const std::string r3 =
            TL(3012,
               "%!%!- Es werden alle Ordner und Dateien aus dem Quellordner in den Zielordner kopiert, wenn "
               "diese dort noch nicht vorhanden sind.%!%!- Es werden alle Ordner und Dateien aus dem "
               "Zielordner in den Quellordner kopiert, wenn diese dort noch nicht vorhanden sind.");
        schritt = 2;
        const char* kNeu =
            "%!%!- Es werden alle Quelldateien mit einem anderen Änderungsdatum als die "
            "gleichnamige Zieldatei in den Zielordner kopiert.%!%!- Es werden alle "
            "Quelldateien mit einer anderen Dateigröße als die gleichnamige Zieldatei in den "
            "Zielordner kopiert.%!%!- Es werden alle Ordner und Dateien aus dem Quellordner in "
            "den Zielordner kopiert, wenn diese dort noch nicht vorhanden sind.%!%!%2%!%!";
        e[1] =
            TL(2341,
               std::string("Mit diesem Kopiermodus wird eine exakte Kopie vom Inhalt des Quellordners im "
                           "Zielordner erstellt.%!%!%1") +
                   kNeu +
                   "- Es werden alle Dateien und Ordner im Zielordner gelöscht, wenn diese im Quellordner "
                   "nicht vorhanden sind.%!%!- Es werden keine Ordner und Dateien im Quellordner erstellt, "
                   "gelöscht oder überschrieben.",
               r1, r2);
        e[2] = TL(
            2342,
            std::string("Mit diesem Kopiermodus werden nur neue und geänderte Daten von dem Quellordner in "
                        "den Zielordner kopiert.%!%!%1") +
                kNeu +
                "- Es werden keine Ordner und Dateien im Zielordner gelöscht.%!%!- Es werden keine "
                "Ordner und Dateien im Quellordner erstellt, gelöscht oder überschrieben.",
            r1, r2);
        e[3] = TL(
            2344,
            "Mit diesem Kopiermodus wird der Inhalt zwischen Quell- und Zielordner abgeglichen, damit in "
            "beiden Ordnern die gleichen Daten vorhanden sind.%!%!%1%!%!- Es werden alle Quelldateien mit "
            "einem aktuelleren Änderungsdatum als die gleichnamige Zieldatei in den Zielordner kopiert.%!%!- "
            "Es werden alle Zieldateien mit einem aktuelleren Änderungsdatum als die gleichnamige "
            "Quelldatei in den Quellordner kopiert.%2",
            r1, r3);
        schritt = 3;
        e[16] = e[3] +
                TL(3013,
                   "%!%!- Es kann eine Kopie der Quell- und Zieldatei im Gegenüber erstellt werden oder "
                   "nachgefragt werden, welche Datei kopiert werden soll, wenn die gleiche Datei in Quell- "
                   "und Zielordner seit dem letzten Kopiervorgang geändert wurde.%!%!%1%!%!- Es können alle "
                   "Ordner und Dateien im Quellordner automatisch gelöscht werden, wenn diese seit dem "
                   "letzten Kopiervorgang im Zielordner gelöscht wurden.%!%!- Es können alle Ordner und "
                   "Dateien im Zielordner automatisch gelöscht werden, wenn diese seit dem letzten "
                   "Kopiervorgang im Quellordner gelöscht wurden.",
                   r2);
        schritt = 4;
        const std::string r0 =
            TL(3014, "Es werden keine Ordner und Dateien im Quell- oder Zielordner gelöscht.");
        schritt = 5;
        e[4] =
            TL(2345,
               "Mit diesem Kopiermodus werden Quell- und Zielordner gegenseitig um die fehlenden Ordner und "
               "Dateien ergänzt, damit in beiden Ordnern alle Daten vorhanden sind.%!%!%1%2%!%!%3%!%!- Es "
               "werden keine Ordner und Dateien im Quell- oder Zielordner gelöscht oder überschrieben.",
               r1, r3, r2);
        e[5] =
            TL(2346,
               "%!%!%1%!%!- Es werden alle Ordner und Dateien im Quellordner gelöscht, wenn diese seit dem "
               "letzten Kopiervorgang im Zielordner gelöscht wurden.%!%!- Es werden alle Ordner und Dateien "
               "im Zielordner gelöscht, wenn diese seit dem letzten Kopiervorgang im Quellordner gelöscht "
               "wurden.",
               r2);
        e[6] =
            TL(2347, "%!%!- Es wird nachgefragt, welche Datei kopiert werden soll, wenn die gleiche Datei in "
                     "Quell- und Zielordner seit dem letzten Kopiervorgang geändert wurde.");
        schritt = 6;
        e[7] = e[3] + e[6] + e[5];
        schritt = 7;
        e[6] = e[3] + e[6] + "\n\n" + r2 + "\n\n" + r0;
        schritt = 8;
        e[5] = e[3] + e[5];
        schritt = 9;
        const char* kZiel = " im Zielordner erstellt wird.";
        const std::string ordner = "in einen neuen Sicherungsordner kopiert, welcher mit dem Formatausdruck "
                                   "'<Profilname><Datum><Uhrzeit>'" +
                                   std::string(kZiel);
        const std::string zip = "in eine neue Zipdatei komprimiert, welche mit dem Formatausdruck "
                                "'<Profilname><Datum><Uhrzeit>'" +
                                std::string(kZiel);
        const std::string archivWeg = " Das Archivattribut der Dateien wird nach dem Kopieren entfernt.";
        const std::string mitArchiv =
            "Mit diesem Kopiermodus werden alle Dateien des Quellordners mit vorhandenem Archivattribut ";
        const std::string inhalt = "Mit diesem Kopiermodus wird der Inhalt des Quellordners ";
        e[8] = TL(2343, inhalt +
                            "in einen neuen Sicherungsordner verschoben, welcher mit dem Formatausdruck "
                            "'<Profilname><Datum><Uhrzeit>'" +
                            kZiel);
        e[9] = TL(2349, inhalt + ordner + archivWeg);
        e[10] = TL(2350, inhalt + zip + archivWeg);
        e[11] = TL(2351, mitArchiv + ordner + archivWeg);
        e[12] = TL(2352, mitArchiv + zip + archivWeg);
        e[13] = TL(2643, mitArchiv + ordner);
        e[14] = TL(2644, mitArchiv + zip);
        e[15] =
            TL(3015, "Mit diesem Kopiermodus können Ordner und Dateien aus dem Quellordner in einen "
                     "Zielordner kopiert oder verschoben werden.%!%!- Die Kopierregeln können im Gegensatz "
                     "zu dem Kopiermodus 1:1 Kopie individuell festgelegt werden.%!%!- Quelldateien können "
                     "komprimiert als Zipdatei im Ziel erstellt werden.%!%!- Quelldateien können in den "
                     "Zielordner verschoben werden.%!%!- Es können keine Ordner und Dateien im Quellordner "
                     "erstellt oder überschrieben werden.");
        e[0] = TL(3016,
                  "Mit diesem Kopiermodus wird der Inhalt des Quellordners in einen Sicherungsordner "
                  "kopiert.%!%!- Die Kopierregeln können individuell festgelegt werden.%!%!- Die Sicherung "
                  "kann bei jedem Kopiervorgang in einen neuen Sicherungsordner durchgeführt werden.%!%!- "
                  "Die Daten aus dem Quellordner können in eine Zipdatei gesichert werden.%!%!- Die "
                  "maximale Anzahl der Sicherungen kann festgelegt werden.");
        m_sVorlagenbeschreibung = e;
        schritt = 10;
        for (size_t i = 0; i < e.size(); ++i) {
            if (i) ergebnis += '\0';
            ergebnis += e[i];
        }
    } catch (const std::exception& ex) {
        modMain::FehlerReport("Init_Vorlagen_Beschreibung", kModul, ex, {std::to_string(schritt)});
    }
    return ergebnis;
}

void frmPE::Init_Vorlagen(bool assistent, QTreeView* baum) {
    int schritt = 1;
    try {
        std::vector<QString> namen;
        for (int n = 1; n <= 14; ++n)
            namen.push_back(Q(Vorlagenname(n)));
        if (assistent) {
            // The wizard's template tree (a tree widget, or a view over a standard model); no
            // wizard is no error.
            schritt = 2;
            if (!baum) return;
            if (auto* t = qobject_cast<QTreeWidget*>(baum)) {
                t->clear();
                for (int n = 1; n <= 14; ++n) {
                    auto* k = new QTreeWidgetItem(t, QStringList{namen[static_cast<size_t>(n - 1)]});
                    k->setData(0, Qt::UserRole, QString("k%1").arg(n));
                }
                t->setCurrentItem(t->topLevelItem(0));
            } else if (auto* m = qobject_cast<QStandardItemModel*>(baum->model())) {
                m->removeRows(0, m->rowCount());
                for (int n = 1; n <= 14; ++n) {
                    auto* k = new QStandardItem(namen[static_cast<size_t>(n - 1)]);
                    k->setData(QString("k%1").arg(n), Qt::UserRole);
                    k->setEditable(false);
                    m->appendRow(k);
                }
                baum->setCurrentIndex(m->index(0, 0));
            }
            return;
        }
        schritt = 3;
        QComboBox* liste = Teile.Kopiermodus.Vorlagen;
        if (!liste) return;
        {
            const QSignalBlocker b(liste);
            liste->clear();
            liste->addItem("-");
            for (const QString& n : namen)
                liste->addItem(n);
        }
        liste->setCurrentIndex(0);
        // No template chosen: no description, nothing to apply.
        if (QPlainTextEdit* t = Teile.Kopiermodus.Vorlagenbeschreibung) t->clear(), t->setEnabled(false);
        if (QPushButton* k = Teile.Kopiermodus.Uebernehmen) k->setEnabled(false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Vorlagen", kModul, e, {std::to_string(schritt)});
    }
}

void frmPE::Kopiervorlage_Einstellen(int32_t n) {
    if (n < 1 || n > 14) return;
    int schritt = 2;
    try {
        const Vorlage& v = Vorlagen()[static_cast<size_t>(n - 1)];
        optKopierModus_Click(v.modus);
        for (const Einstellung& e : v.weiter) {
            ++schritt;
            if (e.art == Setzen::Muster) {
                // The default name patterns of the conflict copies, as the reader has them.
                const std::pair<int, const char*> muster[4] = {{534, "%1.{KOPIE}.%2"},
                                                               {3472, "%1.{QUELLE}.%2"},
                                                               {3473, "%1.{ZIEL}.%2"},
                                                               {3474, "%1.{KONFLIKT}.%2"}};
                const PEBindung::Feld endung[4] = {
                    PE_FELD(Dateikonflikt.KopieDateiendung[0]), PE_FELD(Dateikonflikt.KopieDateiendung[1]),
                    PE_FELD(Dateikonflikt.KopieDateiendung[2]), PE_FELD(Dateikonflikt.KopieDateiendung[3])};
                for (int i = 0; i < 4; ++i)
                    if (auto* t = Steuer<QLineEdit>(endung[i]))
                        t->setText(Q(TL(muster[i].first, muster[i].second)));
                continue;
            }
            QWidget* w = Steuerelement(e.feld, e.wert);
            if (!w) throw std::runtime_error("no control for a setting of the template");
            if (auto* f = qobject_cast<qxFrame*>(w))
                f->SetValue(1);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(true);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Kopiervorlage_Einstellen", kModul, e,
                              {std::to_string(n), std::to_string(schritt)});
    }
}
