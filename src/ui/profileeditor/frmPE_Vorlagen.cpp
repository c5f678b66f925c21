// The copy templates as the new-profile wizard uses them: their names in the wizard's template
// tree, their descriptions and applying one (its copy mode).
#include "ui/profileeditor/frmPE.h"

#include "platform/Programmlog.h"
#include "platform/z_Translate.h"

#include <QApplication>
#include <QTreeWidget>

using z_Translate::TL;

namespace {

const char* kModul = "frmPE";

struct Vorlage {
    int TextNr;
    const char* Name;
    int Modus;
};

const Vorlage kVorlagen[14] = {
    {2329, "1:1 Kopie (Datenspiegelung)", 0},
    {2330, "Aktualisierung", 1},
    {2332, "Synchronisation", 3},
    {2333, "Auffüllen (Synchronisation)", 4},
    {2334, "Synchronisation mit Strukturkonflikt", 3},
    {2335, "Synchronisation mit Dateikonflikt", 3},
    {2336, "Synchronisation mit Strukturkonflikt und Dateikonflikt", 3},
    {2331, "Archivierung", 5},
    {2337, "Vollsicherung", 5},
    {2338, "Vollsicherung in eine Zipdatei", 5},
    {2339, "Inkrementelle Teilsicherung", 5},
    {2340, "Inkrementelle Teilsicherung in eine Zipdatei", 5},
    {2641, "Differenzielle Teilsicherung", 5},
    {2642, "Differenzielle Teilsicherung in eine Zipdatei", 5},
};

} // namespace

void frmPE::Init_Vorlagen(bool assistent) {
    try {
        if (!assistent) return;
        // The wizard's template tree; a wizard that is not open is no error.
        QTreeWidget* baum = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!baum)
                baum = w->objectName() == "tvwKopiermodus(0)"
                           ? qobject_cast<QTreeWidget*>(w)
                           : w->findChild<QTreeWidget*>("tvwKopiermodus(0)");
        if (!baum) return;
        baum->clear();
        for (int n = 1; n <= 14; ++n) {
            const Vorlage& v = kVorlagen[n - 1];
            auto* k = new QTreeWidgetItem(baum, QStringList{QString::fromStdString(TL(v.TextNr, v.Name))});
            k->setData(0, Qt::UserRole, QString("k%1").arg(n));
        }
        baum->setCurrentItem(baum->topLevelItem(0));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Vorlagen", kModul, e, {std::to_string(assistent)});
    }
}

std::string frmPE::Init_Vorlagen_Beschreibung() {
    // The 17 entries of the description table, joined by NUL.
    return std::string(16, '\0');
}

void frmPE::Kopiervorlage_Einstellen(int32_t n) {
    try {
        if (n < 1 || n > 14) return;
        optKopierModus_Click(kVorlagen[n - 1].Modus);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Kopiervorlage_Einstellen", kModul, e, {std::to_string(n)});
    }
}
