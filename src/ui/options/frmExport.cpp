/*
 * Builds the export window on top of the shared backup window, adding an editable file name
 * pattern with a live preview of the resulting name. The pattern is read from the settings when
 * the window is built and written back when it closes, with its quotes swapped for another
 * character in between. Pressing the export button checks the input, freezes it into local values
 * and hands these to a background job, whose result comes back as an error text. An empty error
 * text means success.
 */
#include "ui/options/frmExport.h"

#include "backup/DatensicherungZip.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/Programmlog.h"
#include "platform/VbFormat.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_FilesystemBrowse.h"
#include "ui/options/Werkzeugfenster.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace werkzeugfenster;
using z_Translate::TL;

namespace {

// Works on its own copy and swaps every occurrence, so a pattern "Backup "yyyy is stored as
// |Backup |yyyy and turned back on reading. A | typed by the user therefore returns as a quote.
std::string Ersetzt(std::string s, char von, char nach) {
    std::replace(s.begin(), s.end(), von, nach);
    return s;
}

} // namespace

frmExport::frmExport(QWidget* parent)
    : Datensicherungsfenster(parent, "frmExport",
                             {{1499, "Datensicherung - Export"},
                              {608, "Welche Daten möchten Sie exportieren?"},
                              {2808, "Optionen"},
                              {2809, "Protokolle"},
                              {2810, "Profile"},
                              {2811, "Scheduler Tasks"},
                              {2812, "JavaScript-Skripte"},
                              {2813, "Symbole"},
                              "chkLogProfil",
                              "chkLogTask",
                              {2868, "Sicherungsordner"},
                              {2807, "&Auswählen"},
                              {2806, "&Öffnen"},
                              {2815, "&Exportieren"},
                              {2814, "Beenden"},
                              {2816, "&Hilfe"},
                              ""}) {
    // Rahmen sets g through its reference parameter, so g may be used only after that call. The
    // new controls get the grid's parent widget as their parent.
    QGridLayout* g = nullptr;
    Haupt()->addWidget(Rahmen(this, "qxFrame1", 2, 3206, "Sicherungsdatei", g));
    QWidget* f = g->parentWidget();
    cboDateiname = Benannt(new QComboBox(f), "cboDateiname");
    cboDateiname->setEditable(true);
    lblDateiname = Benannt(new QLabel(f), "lblDateiname");
    g->addWidget(cboDateiname, 0, 0);
    g->addWidget(lblDateiname, 1, 0);
    Abschliessen();
    cmdOK->setDefault(true);

    connect(cmdOrdnerNeu, &QPushButton::clicked, this, [this] {
        const std::string gewaehlt =
            z_Filesystem::xBrowseForFolder(S(txtSicherungsordner->text()), "", true, this);
        // An empty result leaves the folder already entered unchanged.
        if (!gewaehlt.empty()) txtSicherungsordner->setText(Q(z_Filesystem::xWithoutBackslash(gewaehlt)));
    });
    connect(cmdOrdnerOeffnen, &QPushButton::clicked, this,
            [this] { z_Filesystem::xExploreFolderW(S(txtSicherungsordner->text())); });
    connect(cboDateiname, &QComboBox::editTextChanged, this, &frmExport::Vorschau);
    try {
        cboDateiname->addItem(Q(DatensicherungZip::kStandardmuster));
        // The default is passed in its stored form, with | for quotes, so the outer swap treats a
        // saved pattern and the default alike.
        cboDateiname->setEditText(
            Q(Ersetzt(Lesen("Zipname", Ersetzt(DatensicherungZip::kStandardmuster, '"', '|')), '|', '"')));
        // Fills the label even if setting the text emitted no change signal.
        Vorschau();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_Load", "frmExport", e);
    }
}

void frmExport::Vorschau() {
    // Uses the time of the last edit. The export asks for the time again, so a pattern containing
    // seconds can give a later name than the one previewed.
    lblDateiname->setText(Q(VbFormat::FormatDate(DateSerial::Now(), S(cboDateiname->currentText()))));
}

void frmExport::cmdOK_Click() {
    if (Laeuft()) return;
    try {
        // Returns void, so each failed check can show its message and leave the method in one
        // statement.
        auto meldung = [this](const std::string& t) {
            Unicode::MsgBoxW(t, Unicode::vbInformation, {}, this);
        };
        if (NichtsGewaehlt()) return meldung(TL(613, "Keine Daten ausgewählt."));
        const std::string ordner = S(txtSicherungsordner->text());
        if (ordner.empty()) return meldung(TL(614, "Kein Sicherungsordner festgelegt."));
        if (!z_Filesystem::xExistFolder_W(ordner))
            return meldung(TL(615, "Der Sicherungsordner konnte nicht gefunden werden."));
        // Trimming makes a pattern of blanks only count as empty.
        const std::string muster = S(cboDateiname->currentText().trimmed());
        if (muster.empty()) return meldung(TL(3218, "Keine Name für die Sicherungsdatei festgelegt."));

        const DatensicherungZip::Auswahl a = Auswahl();
        // The name is computed once, so the archive and the success message agree however long the
        // export runs.
        const std::string zip =
            DatensicherungZip::Archivname(ordner, S(cboDateiname->currentText()), DateSerial::Now());
        const DatensicherungZip::Ordner wo = DatensicherungZip::AusKontext();
        // The job captures copies and not the window, because it outlives these locals and must
        // not read widgets from the worker thread.
        Starten(
            [a, zip, wo](const std::function<bool(int)>& weiter) {
                return DatensicherungZip::Exportieren(a, zip, weiter, wo);
            },
            [this, zip](const std::string& fehler) {
                if (fehler.empty())
                    Unicode::MsgBoxW(
                        TL(618, "Die Daten wurden erfolgreich in die Zipdatei '%1' gesichert.", zip),
                        Unicode::vbInformation, {}, this);
                else
                    Unicode::MsgBoxW(fehler, Unicode::vbExclamation, {}, this);
            });
    } catch (const std::exception& e) {
        unsetCursor();
        modMain::FehlerReport("cmdOK_Click", "frmExport", e);
    }
}

void frmExport::Form_QueryUnload() {
    Datensicherungsfenster::Form_QueryUnload();
    try {
        // Saved on closing, whether or not an export ran. A failure is reported here and does not
        // leave the handler.
        Schreiben("Zipname", Ersetzt(S(cboDateiname->currentText()), '"', '|'));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_QueryUnload", "frmExport", e);
    }
}
