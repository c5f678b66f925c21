// The file-information grid below the report trees: the activated entry compared on both sides
// (sizes, attributes, dates and their differences, the dates of the last synchronisation) with
// its name, folders, action and reason; and the row activation that brings both trees to the row.
#include "ui/report/ReportFenster.h"
#include "ui/report/ReportBefehle.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "preview/Report.h"
#include "preview/Reportaktionen.h"
#include "preview/Vorschaulauf.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/report/ReportModel.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <map>

using z_Translate::TL;

namespace {

// Other modules have a Zustand() of their own; unqualified in this file it means the engine's
// report. The size format and the reference lists are therefore reached with their namespace
// written out.
Reportzustand& Zustand() { return modVorgang::ReportLauf(); }

// Grid places: the rows below the title row and the columns.
enum { ZeileGroesse = 0, ZeileAttribute, ZeileErstellung, ZeileAenderung, ZeileReferenz, Zeilenzahl };
// SpalteWert must stay the last column: the header stretches its last section, the closing "X"
// sits in its title, and the width calculation adds up the columns before it. The rows above are
// used by number as well: the label tables of Init_ReportInfo follow their order.
enum { SpalteLabel = 0, SpalteQuelle, SpalteUnterschied, SpalteZiel, SpalteLabel2, SpalteWert, Spaltenzahl };

// The conflict settings of each profile of the report, read once per profile file: activating a
// row never touches the loaded profile, which a run or the profile editor may hold.
std::map<std::string, modReportaktionen::Profilart>& Profilarten() {
    // A function-local static, shared by all callers and kept until Init_ReportInfo clears it. A
    // profile changed in the meantime is read again only after that.
    static std::map<std::string, modReportaktionen::Profilart> arten;
    return arten;
}

bool Fehlt(int aktion) {
    using namespace ReportAktion;
    // An entry still to be created counts as missing too: its side has no size or date yet that
    // could be compared.
    return aktion == OrdnerErstellen || aktion == OrdnerNichtVorhanden || aktion == DateiNichtVorhanden ||
           aktion == DateiErstellen;
}

// The characters of `a` missing in `b`, then those of `b` missing in `a`.
QString AttributUnterschied(const QString& a, const QString& b) {
    // Example: "RA" against "AH" gives "RH", the R from the first loop and the H from the second.
    // The same letters in another order also give an empty text.
    if (a == b) return {};
    QString d;
    for (QChar c : a)
        if (!b.contains(c)) d += c;
    for (QChar c : b)
        if (!a.contains(c)) d += c;
    return d;
}

QString DatumUnterschied(double a, double b) {
    // A date of 0 stands for no date, so no difference is worked out against it. Equal dates leave
    // the cell empty instead of showing a zero difference.
    if (a == 0 || b == 0 || a == b) return {};
    return QString::fromStdString(z_System::GetDateFromDiff(a, b));
}

QString Bytes(double wert) {
    return QString::fromStdString(
        modGlobalFunctions::FormatBytes(modReportoperationen::Zustand().Groessenformat, wert, true));
}

// The list of the row's profile, looked up without changing the list in use; null when none.
const Referenzliste* ListeDesProfils(const std::string& profildatei) {
    // Names and lists are parallel vectors joined by index, so the loop ends with the shorter one.
    // The names carry no extension, so "Daten.pas" is looked up as "Daten"; a name that is nothing
    // but ".pas" stays as it is. The first match decides, and a match whose list is null or empty
    // also gives null. The pointer returned is borrowed and stays the property of the lists.
    const auto& listen = modVorschaulauf::Zustand().Listen;
    std::string ohneEndung = profildatei;
    if (ohneEndung.size() > 4 && ohneEndung.compare(ohneEndung.size() - 4, 4, ".pas") == 0)
        ohneEndung.resize(ohneEndung.size() - 4);
    for (size_t i = 0; i < listen.m_ReferenzlistenProfile.size() && i < listen.m_Referenzlisten.size(); ++i)
        if (listen.m_ReferenzlistenProfile[i] == ohneEndung)
            return listen.m_Referenzlisten[i] && listen.m_Referenzlisten[i]->Count() > 0
                       ? listen.m_Referenzlisten[i].get()
                       : nullptr;
    return nullptr;
}

// The date the list recorded for an entry at the last synchronisation; "" for none and for
// entries the preview added (state 2).
QString Referenzdatum(const Referenzliste* liste, const std::string& pfad) {
    if (!liste) return {};
    // Find reports an unknown path as position 0, which is therefore tested before Tag and Date
    // are asked.
    const long pos = liste->Find(pfad);
    if (pos == 0 || liste->Tag(pos) == 2) return {};
    return ReportModel::Datum(liste->Date(pos));
}

} // namespace

void ReportFenster::Init_ReportInfoEvents() {
    // The connections hang on the selection models the trees have now, so the models must be set
    // first. A later setModel on a tree would give it a new selection model without them.
    for (int i = 0; i < 2; ++i)
        connect(tvwR[i]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, i](const QModelIndex& x) {
                    // The current row becomes invalid when there is none any more, for instance
                    // after a model reset; the grid then keeps what it shows.
                    if (x.isValid()) tvwR_GridRowActivate(i, ReportModel::Zeile(x));
                });
    connect(tvwReportInfo->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == SpalteWert) Report_InfoTabelle();
    });
}

void ReportFenster::Init_ReportInfo() {
    try {
        // The cells are made anew below, so the key must not go on claiming that a row is shown;
        // otherwise activating that same row again would leave the grid empty.
        m_InfoSchluessel.clear();
        Profilarten().clear();
        QTableWidget* g = tvwReportInfo;
        g->setUpdatesEnabled(false);
        // clear() also drops the header items, which is why the titles are set again after it,
        // once the columns exist.
        g->clear();
        g->setColumnCount(Spaltenzahl);
        g->setRowCount(Zeilenzahl);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->verticalHeader()->hide();
        g->setHorizontalHeaderLabels({"", QString::fromStdString(TL(3537, "Quelldatei")),
                                      QString::fromStdString(TL(3538, "Unterschied")),
                                      QString::fromStdString(TL(3539, "Zieldatei")), "", "X"});
        QHeaderView* kopf = g->horizontalHeader();
        kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Must follow the labels: they create the header item that takes this alignment.
        kopf->model()->setHeaderData(SpalteWert, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter),
                                     Qt::TextAlignmentRole);
        // Without clickable sections the header sends no sectionClicked, and the "X" would do
        // nothing.
        kopf->setSectionsClickable(true);
        kopf->setStretchLastSection(true);
        kopf->setFixedHeight(Twips::ZuPixelY(300, this));
        // Both tables follow the order of the row enum. The two halves of a grid row are
        // independent: the row with the attributes on the left holds the source path on the right,
        // and the row with the creation date holds the target path.
        const std::pair<int, const char*> links[] = {{3465, "Größe"},
                                                     {3466, "Attribute"},
                                                     {3468, "Erstellungsdatum"},
                                                     {3467, "Änderungsdatum"},
                                                     {3553, "Referenzliste"}};
        const std::pair<int, const char*> rechts[] = {
            {3469, "Name"}, {3470, "Quelle"}, {3471, "Ziel"}, {3555, "Aktion"}, {3556, "Info"}};
        for (int r = 0; r < Zeilenzahl; ++r) {
            // Each cell gets its item here, because Report_ShowDateiInfo writes through item(r, c)
            // without testing for null. The table owns the items.
            for (int c = 0; c < Spaltenzahl; ++c) g->setItem(r, c, new QTableWidgetItem);
            g->item(r, SpalteLabel)->setText(QString::fromStdString(TL(links[r].first, links[r].second)));
            g->item(r, SpalteLabel2)->setText(QString::fromStdString(TL(rechts[r].first, rechts[r].second)));
        }
        g->resizeRowsToContents();
        g->setUpdatesEnabled(true);
        g->resizeColumnsToContents();
        // The pane shows the title row and all five rows.
        const int hoehe = kopf->height() + Zeilenzahl * g->rowHeight(0) + 2 * g->frameWidth();
        // Equal minimum and maximum fix the height, so the splitter cannot be dragged. Example: a
        // title row of 20 pixels, five rows of 20 and a frame of 1 give 20 + 100 + 2 = 122.
        splReport->SetControl2MinSize(hoehe);
        splReport->SetControl2MaxSize(hoehe);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_ReportInfo", "frmMain", e);
    }
}

void ReportFenster::Report_ShowDateiInfo(int32_t zeile, int seite) {
    QTableWidget* g = tvwReportInfo;
    try {
        // While the grid is hidden nothing is filled and the key stays as it was;
        // Report_InfoTabelle clears the key when it shows the grid again. The row count differs
        // until Init_ReportInfo has made the cells that are written below.
        if (!splReport->Control2Visible() || g->rowCount() != Zeilenzahl) return;
        const ReportSeite& q = Zustand().Baeume.Seite(0);
        const ReportSeite& z = Zustand().Baeume.Seite(1);
        auto setzen = [g](int r, int c, const QString& text) { g->item(r, c)->setText(text); };
        // Validity is tested on both sides before a row is read. A row that is neither folder nor
        // file empties the value cells and the key; the labels stay.
        if (!q.Gueltig(zeile) || !z.Gueltig(zeile) ||
            (q.Zeile(zeile).fo != FoOrdner && q.Zeile(zeile).fo != FoDatei)) {
            for (int r = 0; r < Zeilenzahl; ++r)
                for (int c : {SpalteQuelle, SpalteUnterschied, SpalteZiel, SpalteWert}) setzen(r, c, {});
            m_InfoSchluessel.clear();
            return;
        }
        // Row 17 gives "017" from the source and "117" from the target. The side belongs in the
        // key because name, action and reason come from the activated side, so the same row must
        // be filled again when the other tree activates it.
        const std::string schluessel = std::to_string(seite) + std::to_string(zeile);
        if (schluessel == m_InfoSchluessel) return;
        m_InfoSchluessel = schluessel;
        g->setUpdatesEnabled(false);

        const std::string profil = modReportaktionen::Report_GetProfil(0, zeile);
        auto art = Profilarten().find(profil);
        if (art == Profilarten().end())
            art = Profilarten().emplace(profil, modReportaktionen::ProfilartLesen(profil)).first;
        // The list is looked up only if one of the two conflict settings is 1. Otherwise it stays
        // null, and Referenzdatum turns that into empty cells.
        const Referenzliste* liste = art->second.DateiDatumskonflikt == 1 || art->second.Strukturkonflikt == 1
                                         ? ListeDesProfils(profil)
                                         : nullptr;
        const bool ordner = q.Zeile(zeile).fo == FoOrdner;

        const int spalten[2] = {SpalteQuelle, SpalteZiel};
        for (int s = 0; s < 2; ++s) {
            const Reporteintrag& r = Zustand().Baeume.Seite(s).Zeile(zeile);
            const int c = spalten[s];
            setzen(ZeileGroesse, c, r.fo == FoDatei ? Bytes(static_cast<double>(r.size)) : QString());
            // Attributes and dates are taken as text from the tree's model, so that grid and tree
            // word them alike.
            setzen(ZeileAttribute, c, Modelle[s]->Zelltext(zeile, ReportModel::SpalteAttribute));
            setzen(ZeileErstellung, c, Modelle[s]->Zelltext(zeile, ReportModel::SpalteErstellung));
            setzen(ZeileAenderung, c, Modelle[s]->Zelltext(zeile, ReportModel::SpalteAenderung));
            setzen(ZeileReferenz, c,
                   ordner ? QString()
                          : Referenzdatum(liste, modReportaktionen::Report_GetFullpathOfNode(s, zeile, false, false)));
            // Source and target path go to the rows 1 and 2 of the value column, beside the labels
            // "Quelle" and "Ziel".
            setzen(1 + s, SpalteWert,
                   QString::fromStdString(modReportaktionen::Report_GetFullpathOfNode(s, zeile, true, true)));
        }
        const Reporteintrag& aktiv = Zustand().Baeume.Seite(seite).Zeile(zeile);
        setzen(ZeileGroesse, SpalteWert, QString::fromStdString(aktiv.text));
        // The top row of a side carries Quelle or Ziel as its action. That marks the side and is
        // nothing to be carried out, so the action cell stays empty.
        const bool wurzel = aktiv.aktion == (seite == 0 ? ReportAktion::Quelle : ReportAktion::Ziel);
        setzen(ZeileAenderung, SpalteWert, wurzel ? QString() : QString::fromStdString(ReportAktion::Text(aktiv.aktion)));
        setzen(ZeileReferenz, SpalteWert, QString::fromStdString(modGlobalFunctions::GetDateiInfo(aktiv.info.Zahl())));

        const Reporteintrag& a = q.Zeile(zeile);
        const Reporteintrag& b = z.Zeile(zeile);
        // Emptied first, since the branches below write only differences that exist; those of the
        // row shown before would otherwise remain.
        for (int r = ZeileGroesse; r <= ZeileAenderung; ++r) setzen(r, SpalteUnterschied, {});
        if (Fehlt(a.aktion) || Fehlt(b.aktion)) {
            // The side on which the entry is missing shows nothing, nor do the differences.
            const int leer = Fehlt(a.aktion) ? SpalteQuelle : SpalteZiel;
            for (int r = ZeileGroesse; r <= ZeileAenderung; ++r) setzen(r, leer, {});
        } else {
            setzen(ZeileAenderung, SpalteUnterschied, DatumUnterschied(a.adatum, b.adatum));
            setzen(ZeileErstellung, SpalteUnterschied, DatumUnterschied(a.edatum, b.edatum));
            // Larger minus smaller, so that the result is never negative: 300 against 1000 bytes
            // gives 700, whichever side is larger.
            if (a.size != b.size)
                setzen(ZeileGroesse, SpalteUnterschied,
                       Bytes(static_cast<double>(std::max(a.size, b.size) - std::min(a.size, b.size))));
            // Compares the texts already in the grid, so it must come after the loop that fills
            // both attribute cells.
            setzen(ZeileAttribute, SpalteUnterschied,
                   AttributUnterschied(g->item(ZeileAttribute, SpalteQuelle)->text(),
                                       g->item(ZeileAttribute, SpalteZiel)->text()));
        }
        g->resizeColumnsToContents();
        // Sized to its text the last column would leave the rest of the pane blank, with the
        // title "X" in the middle: it fills what the others leave (a longer text keeps its width).
        int andere = 0;
        for (int c = SpalteLabel; c < SpalteWert; ++c)
            andere += g->columnWidth(c);
        // Example: with 400 pixels in the other columns and a viewport of 900, a text of 200 gets
        // 500, while a text of 600 keeps its 600 and the grid scrolls.
        g->setColumnWidth(SpalteWert, std::max(g->columnWidth(SpalteWert), g->viewport()->width() - andere));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_ShowDateiInfo", "frmMain", e, {std::to_string(zeile), std::to_string(seite)});
    }
    // Stands behind the try block so that painting resumes after an exception too. The early
    // returns above leave before it is switched off.
    g->setUpdatesEnabled(true);
}

void ReportFenster::Report_InfoTabelle() {
    try {
        if (Zustand().ReportIstVorschau != 1) return;
        const QAction* befehl = cbrReport->FindControl(Leiste(3), ReportBefehl::Infotabelle);
        const bool vorher = befehl && befehl->isChecked();
        // The check mark is flipped from its own state and the pane from its visibility, so
        // whoever changes one elsewhere must change the other with it. The visibility is what gets
        // stored.
        SetHaken(ReportBefehl::Infotabelle, !vorher);
        const bool sichtbar = !splReport->Control2Visible();
        splReport->SetControl2Visible(sichtbar);
        Optionsschluessel::Speichern(Optionsschluessel::kOptionen, OPTIONSFELD(Report.InfoVisible), sichtbar ? "1" : "0");
        if (vorher) return;
        const auto q = AusgewaehlteZeilen(0), z = AusgewaehlteZeilen(1);
        // The row activated last may have been ignored while the grid was hidden. The key is
        // cleared to force a fill, but only if exactly one row is selected on each side; the
        // source then counts as the activated side.
        if (q.size() == 1 && z.size() == 1) {
            m_InfoSchluessel.clear();
            Report_ShowDateiInfo(q.front(), 0);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_InfoTabelle", "frmMain", e);
    }
}

void ReportFenster::tvwR_GridRowActivate(int index, int32_t zeile) {
    // Setting the current row of the other tree below sends its currentRowChanged, which leads
    // back here with the other side. The guard ends that echo, which would otherwise fill the grid
    // for the wrong side.
    if (m_aktivierend) return;
    try {
        const Report& b = Zustand().Baeume;
        // An engine index names the same pair in both trees only while they have equally many
        // rows. During a run the trees are left alone.
        if (Ctx().VorgangAktiv || b.Seite(0).Anzahl() != b.Seite(1).Anzahl()) return;
        m_aktivierend = true;
        QTreeView* aktiv = tvwR[index];
        QTreeView* andere = tvwR[1 - index];
        // The rows are aligned, so the same scroll value brings the same rows into view.
        andere->verticalScrollBar()->setValue(aktiv->verticalScrollBar()->value());
        // Only a row that is the one selected row leads (a Ctrl or Shift click changes the
        // current row before the selection).
        if (AusgewaehlteZeilen(index) == std::vector<int32_t>{zeile} &&
            ReportModel::Zeile(andere->currentIndex()) != zeile) {
            const QModelIndex p = Modelle[1 - index]->IndexVon(zeile, ReportModel::SpalteName);
            if (p.isValid())
                andere->selectionModel()->setCurrentIndex(p, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
        }
        m_aktivierend = false;
        if (Zustand().ReportIstVorschau == 1) Report_ShowDateiInfo(zeile, index);
    } catch (const std::exception& e) {
        // Without this reset an exception would leave the guard set, and no later activation would
        // get through.
        m_aktivierend = false;
        modMain::FehlerReport("tvwR_GridRowActivate", "frmMain", e);
    }
}
