// The 15 pages of the options window and what their controls do beyond marking the window
// changed: fonts and colours, the row indent preview, the date formats, the password, the data
// folder, sounds, the test mail, the ZIP folder, the compare program, the theme preview and the
// options that enable or exclude others.
#include "ui/options/OptionenHost.h"
#include "ui/common/Qtext.h"
#include "ui/options/frmOptionenTolvane.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmlog.h"
#include "platform/z_Sound.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "preview/Report.h"
#include "ui/common/Bilder.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/common/z_Controls.h"
#include "ui/common/z_FilesystemBrowse.h"
#include "ui/report/Reportlegende.h"
#include "ui/reporting/frmEmailSendenFenster.h"
#include "platform/Trim.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

using z_Translate::TL;

namespace {

using Trimmen::Leerzeichen::Trim;

// The folder of a path: the text before its last "/" when that stands after the first character.
std::string Ordner(std::string pfad) {
    // Blanks at both ends go first, because the test for a leading quote looks at the first
    // character alone.
    pfad = Trim(pfad);
    if (!pfad.empty() && pfad.front() == '"') {
        // A quoted program path may be followed by arguments, so only the text between the quotes
        // counts: `"/opt/my tools/cmp" %1 %2` becomes `/opt/my tools/cmp`, and the result is
        // `/opt/my tools`. Without a closing quote everything after the opening one is kept.
        const size_t ende = pfad.find('"', 1);
        pfad = pfad.substr(1, ende == std::string::npos ? std::string::npos : ende - 1);
    }
    // A slash at position 0 does not count as a separator here, so "/cmp" gives an empty string
    // just like "cmp" does. Callers have to expect the empty result; cmdSoundWaehlen_Click
    // replaces it with a fixed folder.
    const size_t s = pfad.rfind('/');
    return s != std::string::npos && s > 0 ? pfad.substr(0, s) : std::string();
}

// Unpacks a colour number with red in the lowest byte, then green, then blue, which is the reverse
// of the usual RRGGBB order. 255 gives pure red, and 16744448 (0xFF8000) gives red 0, green 128,
// blue 255. Bits above the third byte are dropped.
QColor Farbe(long vb) {
    return QColor(int(vb & 0xFF), int((vb >> 8) & 0xFF), int((vb >> 16) & 0xFF));
}

using enum frmOptionenTolvane::Farben::Rolle;

} // namespace

// Builds the controls of the pages with the dialogs' shared page builder; every change handler
// marks the window changed, and pages and frames are kept in the window's control arrays.
class OptionenBau : public Seitenbau {
  public:
    // The base class gets its change handler before m_f is initialised, so the lambda copies a
    // pointer taken from the parameter and does not go through the member. The window has to
    // outlive the controls that hold this handler.
    explicit OptionenBau(frmOptionenTolvane& f)
        : Seitenbau([p = &f] { p->OptionenDialogGeaendert(); }), m_f(f) {}
    frmOptionenTolvane& m_f;

    // Hides the base class's Seite to add the window's bookkeeping. The page starts hidden and is
    // stored under its number in picOptionen, so n must be unique and within that array.
    QWidget* Seite(int n) {
        QWidget* s = Seitenbau::Seite(&m_f);
        z_Controls::Indexiert(s, "picOptionen", n);
        s->hide();
        m_f.picOptionen[n] = s;
        return s;
    }
    // Takes two numbers that are easily swapped: index is the slot in the window's qxFrame1 array,
    // nr is the number of the caption text. The pages together use the slots 0 to 26 once each.
    // Reusing a slot would overwrite the pointer to the earlier frame, and
    // optDatumZeitFormat_Click would then enable or disable the wrong one.
    qxFrame* Rahmen(QWidget* eltern, int index, int nr, const char* text, bool hilfe) {
        qxFrame* r = Seitenbau::Rahmen(eltern, nr, text, hilfe);
        z_Controls::Indexiert(r, "qxFrame1", index);
        m_f.qxFrame1[index] = r;
        return r;
    }

    // A font frame: the sample and its choose button.
    void Schriftrahmen(QWidget* seite, int rahmen, int rahmenNr, int i, int knopfNr) {
        qxFrame* r = Rahmen(seite, rahmen, rahmenNr, "Schriftart", false);
        auto* probe = new QLineEdit(r);
        z_Controls::Indexiert(probe, "txtBeispieltext", i);
        // The box only demonstrates the font. SeitenErstellen puts the text in and
        // SchriftprobeZeigen sets the font from m_Schrift[i].
        probe->setReadOnly(true);
        m_f.schrift.txtBeispieltext[i] = probe;
        m_f.schrift.cmdSchriftgroesse[i] =
            Knopf(r, QString("cmdSchriftgroesse(%1)").arg(i), knopfNr, "Auswählen");
        m_f.schrift.cmdSchriftgroesse[i]->setProperty("Index", i);
        // The lambda copies the window pointer and i instead of capturing the builder, because the
        // builder is gone by the time the button can be clicked.
        QObject::connect(m_f.schrift.cmdSchriftgroesse[i], &QPushButton::clicked, &m_f,
                         [f = &m_f, i] { f->cmdSchriftgroesse_Click(i); });
        auto* h = new QHBoxLayout;
        h->addWidget(probe, 1);
        h->addWidget(m_f.schrift.cmdSchriftgroesse[i]);
        L(r)->addLayout(h);
    }
};

// Page 0: data folder and updates.
void frmOptionenTolvane::SeiteAllgemein(OptionenBau& b) {
    QWidget* s = b.Seite(0);
    qxFrame* r = b.Rahmen(s, 7, 1725, "Speicherort der Anwendungsdaten", true);
    // The group's ids 0 and 1 match the array indices, so the checked id tells which of the two
    // locations applies: 0 is the shared folder, 1 the folder of the logged-in user.
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        allgemein.optBenutzer[i] = new QRadioButton(
            Q(i == 0 ? TL(1723, "den folgenden Ordner für alle Anwender verwenden:")
                     : TL(1724, "den Systemordner 'Anwendungsdaten' des angemeldeten Benutzers verwenden")),
            r);
        z_Controls::Indexiert(allgemein.optBenutzer[i], "optBenutzer", i);
        Seitenbau::Tag(allgemein.optBenutzer[i], i == 0 ? 1723 : 1724);
        gruppe->addButton(allgemein.optBenutzer[i], i);
    }
    allgemein.txtBenutzerSpeicherort = b.Feld(r, "txtBenutzerSpeicherort");
    // Shows the location that belongs to the second choice. It is read-only, so the path can be
    // seen and copied but not edited.
    allgemein.txtBenutzerMehrere = new QLineEdit(r);
    allgemein.txtBenutzerMehrere->setObjectName("txtBenutzerMehrere");
    allgemein.txtBenutzerMehrere->setReadOnly(true);
    for (int i = 0; i < 2; ++i) {
        allgemein.cmdBenutzerSpeicherpfad[i] = new QPushButton(r);
        z_Controls::Indexiert(allgemein.cmdBenutzerSpeicherpfad[i], "cmdBenutzerSpeicherpfad", i);
        allgemein.cmdBenutzerSpeicherpfad[i]->setAutoDefault(false);
    }
    allgemein.cmdBenutzerSpeicherpfad[0]->setText("...");
    allgemein.cmdBenutzerSpeicherpfad[0]->setToolTip(Q(TL(3157, "Ordner auswählen")));
    allgemein.cmdBenutzerSpeicherpfad[1]->setIcon(Bilder::Icon(Bilder::Liste::Haupt, 1));
    allgemein.cmdBenutzerSpeicherpfad[1]->setToolTip(Q(TL(3158, "Ordner öffnen")));
    allgemein.cmdBenutzerSpeicherpfad2 = new QPushButton(r);
    allgemein.cmdBenutzerSpeicherpfad2->setObjectName("cmdBenutzerSpeicherpfad2");
    allgemein.cmdBenutzerSpeicherpfad2->setIcon(Bilder::Icon(Bilder::Liste::Haupt, 1));
    allgemein.cmdBenutzerSpeicherpfad2->setToolTip(Q(TL(3156, "Ordner öffnen")));
    // The tag holds the text number before the T and the tooltip number after it, with "-" for a
    // missing part. These buttons have translated tooltips and no translated caption; "1701T680"
    // on the colour page carries both. The numbers must agree with the ones passed to TL for the
    // same control.
    allgemein.cmdBenutzerSpeicherpfad[0]->setProperty("tlTag", "-T3157");
    allgemein.cmdBenutzerSpeicherpfad[1]->setProperty("tlTag", "-T3158");
    allgemein.cmdBenutzerSpeicherpfad2->setProperty("tlTag", "-T3156");
    b.L(r)->addWidget(allgemein.optBenutzer[0]);
    auto* h = new QHBoxLayout;
    h->addWidget(allgemein.txtBenutzerSpeicherort, 1);
    h->addWidget(allgemein.cmdBenutzerSpeicherpfad[0]);
    h->addWidget(allgemein.cmdBenutzerSpeicherpfad[1]);
    b.L(r)->addLayout(h);
    b.L(r)->addWidget(allgemein.optBenutzer[1]);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(allgemein.txtBenutzerMehrere, 1);
    h2->addWidget(allgemein.cmdBenutzerSpeicherpfad2);
    b.L(r)->addLayout(h2);
    // Connected to clicked, which Qt emits for user action and not for setChecked, so code that
    // sets the button does not mark the window changed through this handler. An empty box is
    // filled with the shared folder as a starting value, while text that is already there stays.
    connect(allgemein.optBenutzer[0], &QRadioButton::clicked, this, [this] {
        OptionenDialogGeaendert();
        if (allgemein.txtBenutzerSpeicherort->text().isEmpty())
            allgemein.txtBenutzerSpeicherort->setText(Q(Ctx().GemeinsamerOrdner));
    });
    connect(allgemein.cmdBenutzerSpeicherpfad[1], &QPushButton::clicked, this,
            [this] { cmdBenutzerSpeicherpfad_Click(1); });

    qxFrame* u = b.Rahmen(s, 8, 2832, "Updates", true);
    allgemein.chkNeueVersion = b.Haken(u, "chkNeueVersion", 733, "Automatisch auf neue Updates prüfen");
    allgemein.txtUpdateTage = b.Spin(u, "txtUpdateTage", 1, 99, 1);
    b.Zeile(u, {allgemein.txtUpdateTage, b.Text(u, "Label3(5)", 735, "Tag(e)")});
    b.Ende(s);
}

// Page 1: log pane.
void frmOptionenTolvane::SeiteProtokollfenster(OptionenBau& b) {
    QWidget* s = b.Seite(1);
    b.L(s)->addWidget(
        b.Haken(s, "chkZeilenumbruchProtokoll", 2777, "Zeilen im Protokollfenster am Fensterrand umbrechen"));
    // The numbers are, in order, frame slot 14, caption text 678, font slot 0 and button text
    // 2561. Font slot 0 belongs to the log pane, 1 to the profile list and 2 to the report; the
    // slot selects the entry in m_Schrift as well as the sample box and its button.
    b.Schriftrahmen(s, 14, 678, 0, 2561);
    b.Ende(s);
}

// Page 2: report window.
void frmOptionenTolvane::SeiteReportfenster(OptionenBau& b) {
    QWidget* s = b.Seite(2);
    qxFrame* o = b.Rahmen(s, 24, 3442, "Optionen", true);
    b.Haken(
        o, {{"chkInfoStatistikAufklappen", 724, "Nach einem Vorgang die Info-Statistik im Report aufklappen"},
            {"chkReportKeinHinweisfenster", 2774,
             "Beim Auftreten von Fehlermeldungen ein Hinweisfenster nach dem Vorgang anzeigen"},
            {"chkReportfensterHorizontalTeilen", 2773, "Reportfenster horizontal teilen"}});
    qxFrame* sp = b.Rahmen(s, 17, 2831, "Welche Spalten sollen im Report angezeigt werden?", false);
    auto* gitter = new QGridLayout;
    // The position in this table becomes the control index of chkDateidatumAnzeigen: 0 changed, 1
    // created, 2 accessed. Reordering the rows would give the boxes other indices, not just other
    // places.
    const struct {
        int nr;
        const char* text;
    } daten[] = {{721, "Änderungsdatum"}, {2772, "Erstellungsdatum"}, {3055, "Zugriffsdatum"}};
    for (int i = 0; i < 3; ++i) {
        // The box is created without a name because it belongs to an indexed set; Indexiert
        // identifies it in the next step.
        QCheckBox* c = b.Haken(sp, "", daten[i].nr, daten[i].text);
        z_Controls::Indexiert(c, "chkDateidatumAnzeigen", i);
        gitter->addWidget(c, i, 0);
    }
    report.chkDateigroesseAnzeigen = b.Haken(sp, "chkDateigroesseAnzeigen", 722, "Dateigröße", false);
    // Two things follow from this box: the window counts as changed, and the unit list beside it
    // is enabled or disabled to match.
    connect(report.chkDateigroesseAnzeigen, &QCheckBox::toggled, this, [this] {
        OptionenDialogGeaendert();
        AbhaengigeAbgleichen();
    });
    report.cboFormatDateigroesse = new QComboBox(sp);
    report.cboFormatDateigroesse->setObjectName("cboFormatDateigroesse");
    // The order of the entries fixes the index of the unit: 0 bytes, 1 KB, 2 MB, 3 GB, 4
    // automatic. A new unit in the middle would shift the ones after it.
    report.cboFormatDateigroesse->addItem(Q(TL(21403, "BS (Bytes)")));
    for (const char* e : {"KB (Kilobytes)", "MB (Megabytes)", "GB (Gigabytes)"})
        report.cboFormatDateigroesse->addItem(e);
    report.cboFormatDateigroesse->addItem(Q(TL(3212, "Automatisch")));
    report.cboFormatDateigroesse->setEnabled(false);
    // Connected after the list is filled. Adding the first entry moves the current index from -1
    // to 0, which would otherwise mark the window changed while it is still being built.
    connect(report.cboFormatDateigroesse, &QComboBox::currentIndexChanged, this,
            [this] { OptionenDialogGeaendert(); });
    QCheckBox* attribute = b.Haken(sp, "chkAttributeAnzeigen", 1857, "Attribute");
    gitter->addWidget(report.chkDateigroesseAnzeigen, 0, 1);
    gitter->addWidget(report.cboFormatDateigroesse, 1, 1);
    gitter->addWidget(attribute, 2, 1);
    // An empty third column takes the spare width, so the two columns of controls stay together at
    // the left.
    gitter->setColumnStretch(2, 1);
    b.L(sp)->addLayout(gitter);

    qxFrame* ab = b.Rahmen(s, 4, 726, "Horizontaler Abstand", false);
    report.tvwAbstand = new QTreeWidget(ab);
    report.tvwAbstand->setObjectName("tvwAbstand");
    report.tvwAbstand->setHeaderHidden(true);
    // Room for exactly the three rows that Init_TVW_Abstand adds, plus 16 pixels for the border.
    // Another sample row would need a larger factor here.
    report.tvwAbstand->setFixedHeight(report.tvwAbstand->fontMetrics().height() * 3 + 16);
    report.tvwAbstand->setFocusPolicy(Qt::NoFocus);
    // A slider below the sample, with its marks: a scroll bar there read as the sample's own.
    report.HScroll1 = new QSlider(Qt::Horizontal, ab);
    report.HScroll1->setObjectName("HScroll1");
    // The values are twips, 1440 to the inch. At 96 dpi 15 twips make one pixel, so a single step
    // moves the indent by one pixel and the range covers about 19 to 67 pixels. Setting the range
    // lifts the value from 0 to 290, so this has to come before the connect below, or building the
    // page would already report a change.
    report.HScroll1->setRange(290, 1000);
    report.HScroll1->setSingleStep(15), report.HScroll1->setPageStep(15);
    report.HScroll1->setTickPosition(QSlider::TicksBelow);
    report.HScroll1->setTickInterval(100);
    report.HScroll1->setToolTip(Q(TL(726, "Horizontaler Abstand")));
    connect(report.HScroll1, &QSlider::valueChanged, this, [this](int v) {
        // The sample tree shows the new indent while the slider is still moving. The slider keeps
        // the value in twips, and the conversion needs the window because it depends on the
        // screen's resolution.
        report.tvwAbstand->setIndentation(Twips::ZuPixelX(v, this));
        OptionenDialogGeaendert();
    });
    b.L(ab)->addWidget(report.tvwAbstand);
    b.L(ab)->addWidget(report.HScroll1);
    b.Schriftrahmen(s, 16, 676, 2, 2563);
    b.Ende(s);
}

// Page 3: report colours.
void frmOptionenTolvane::SeiteReportfarben(OptionenBau& b) {
    QWidget* s = b.Seite(3);
    b.L(s)->addWidget(b.Haken(s, "chkDatenFarbigAnzeigen", 723, "Farbdefinitionen im Report verwenden:"));
    farben.tvwReport = new QTreeWidget(s);
    farben.tvwReport->setObjectName("tvwReport");
    // Several rows can be selected and then coloured, given a font or reset together; the button
    // handlers work on the whole selection.
    farben.tvwReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    farben.tvwReport->setRootIsDecorated(false);
    b.L(s)->addWidget(farben.tvwReport, 1);
    farben.cmdBackcolor = b.Knopf(s, "cmdBackcolor", 1700, "Hintergrund");
    farben.cmdReportfarbenSchriftart = b.Knopf(s, "cmdReportfarbenSchriftart", 2148, "Schriftart");
    farben.cmdFarbeZuruecksetzen = b.Knopf(s, "cmdFarbeZuruecksetzen", 1701, "Löschen");
    farben.cmdFarbeZuruecksetzen->setToolTip(Q(TL(680, "ausgewählte Farbdefinition zurücksetzen")));
    farben.cmdFarbeZuruecksetzen->setProperty("tlTag", "1701T680");
    farben.cmdFarbenZuruecksetzen = b.Knopf(s, "cmdFarbenZuruecksetzen", 1698, "Zurücksetzen");
    farben.cmdFarbenZuruecksetzen->setToolTip(Q(TL(683, "Alle Farbdefinitionen zurücksetzen")));
    farben.cmdFarbenZuruecksetzen->setProperty("tlTag", "1698T683");
    auto* h = b.Zeile(
        s, {farben.cmdBackcolor, farben.cmdReportfarbenSchriftart, farben.cmdFarbeZuruecksetzen}, true);
    h->addWidget(farben.cmdFarbenZuruecksetzen);
    connect(farben.cmdBackcolor, &QPushButton::clicked, this, &frmOptionenTolvane::cmdBackcolor_Click);
    connect(farben.cmdReportfarbenSchriftart, &QPushButton::clicked, this,
            &frmOptionenTolvane::cmdReportfarbenSchriftart_Click);
    // A double click does the same as the font button. It also applies to the whole selection, not
    // just to the row under the pointer.
    connect(farben.tvwReport, &QTreeWidget::itemDoubleClicked, this,
            [this] { cmdReportfarbenSchriftart_Click(); });
    connect(farben.cmdFarbeZuruecksetzen, &QPushButton::clicked, this,
            &frmOptionenTolvane::cmdFarbeZuruecksetzen_Click);
    connect(farben.cmdFarbenZuruecksetzen, &QPushButton::clicked, this,
            &frmOptionenTolvane::cmdFarbenZuruecksetzen_Click);
    // The rows and the style code that each holds in Qt::UserRole come from here, so the loop
    // below has to follow it.
    Init_Reportlegende(farben.tvwReport);
    for (int i = 0; i < farben.tvwReport->topLevelItemCount(); ++i) {
        QTreeWidgetItem* z = farben.tvwReport->topLevelItem(i);
        const int code = z->data(0, Qt::UserRole).toInt();
        // Limits the code to the range 0 to 26 before it is used as an index, since it comes from
        // the row's data and a missing value reads as 0. A code of 30 would take style 26, and a
        // negative one style 0.
        const ReportStil& st = modVorgang::ReportLauf().Stile[static_cast<size_t>(std::clamp(code, 0, 26))];
        // Copies the style in force into the row's own data roles. From here on the page edits
        // these roles and leaves the styles of the report run untouched, so a colour tried out
        // here does not reach the report by itself.
        z->setData(0, RBack, qlonglong(st.Backcolor));
        z->setData(0, RFore, qlonglong(st.Frontcolor));
        z->setData(0, RFace, Q(st.Font));
        // Sizes are held in hundredths of a point, so a size of 9 is stored as 900. Every reader
        // on this page divides by 100.0 again, and a role filled with plain points would give a
        // tiny font.
        z->setData(0, RSize, st.Fontsize * 100);
        z->setData(0, RBold, st.Bold), z->setData(0, RItalic, st.Italic);
        z->setData(0, RUnderline, st.Underline), z->setData(0, RStrike, st.Strike);
        // Changing the roles alone does not alter the look of the row; this call turns them into
        // brushes and a font.
        ZeileFaerben(z);
    }
}

// Page 4: logs.
void frmOptionenTolvane::SeiteProtokolle(OptionenBau& b) {
    QWidget* s = b.Seite(4);
    qxFrame* r = b.Rahmen(s, 20, 3448, "Optionen", true);
    b.Haken(r, {{"chkFehlerlogdateiLoeschen", 636, "Fehlerprotokolldatei vor jedem Kopiervorgang löschen"},
                {"chkProfilLogdateiLoeschen", 637, "Profilprotokolldatei vor jedem Kopiervorgang löschen"}});
    // The handler for this box is attached in SeitenErstellen, together with those of the other
    // boxes that enable something. The days box and its label then follow the check mark through
    // AbhaengigeAbgleichen.
    schalter.chkOptProtokollEintraegeLoeschen =
        b.Haken(r, "chkOptProtokollEintraegeLoeschen", 635,
                "Einträge aus der allgemeinen Protokolldatei löschen, wenn diese älter sind als", false);
    schalter.txtTageProtokollLoeschen = b.Spin(r, "txtTageProtokollLoeschen", 1, 999, 1);
    // AbhaengigeAbgleichen finds this label by the name "Label1(1)", so a new name has to be
    // entered there too.
    b.Zeile(r, {schalter.txtTageProtokollLoeschen, b.Text(r, "Label1(1)", 639, "Tag(e)")});
    b.Haken(r, "chkLogTextEditorOeffnen", 2093, "Protokolldateien mit dem internen Text-Editor öffnen");
    b.Ende(s);
}

// Page 5: copy run.
void frmOptionenTolvane::SeiteKopiervorgang(OptionenBau& b) {
    QWidget* s = b.Seite(5);
    qxFrame* r = b.Rahmen(s, 21, 3447, "Optionen", true);
    b.Haken(r,
            {{"chkKopiervorgangOhneBestaetigung", 641, "Kopiervorgang ohne Bestätigung starten"},
             {"chkAbbruchOrdnergroesse", 642,
              "Keine Größe von Quell- und Zielordner ermitteln, wenn der Kopiervorgang abgebrochen wird"}});
    // While this box is off, the number of errors below it is disabled. SeitenErstellen connects
    // the two.
    schalter.chkKopiervorgangAnhalten =
        b.Haken(r, "chkKopiervorgangAnhalten", 643,
                "Kopiervorgang bei der folgenden Anzahl von Fehlermeldungen beenden", false);
    schalter.txtAnzahlFehler = b.Spin(r, "txtAnzahlFehler", 1, 999, 10);
    b.Zeile(r, {schalter.txtAnzahlFehler});
    b.Haken(r, {{"chkKopiervorschauErstellen", 1819,
                 "Nach dem Kopiervorgang von allen Profilen eine Kopiervorschau erstellen"},
                {"chkKopiervorgangOrdnerAufklappen", 2560,
                 "Nach dem Kopiervorgang alle Unterordner aufklappen"}});
    b.Ende(s);
}

// Page 6: copy preview.
void frmOptionenTolvane::SeiteKopiervorschau(OptionenBau& b) {
    QWidget* s = b.Seite(6);
    qxFrame* o = b.Rahmen(s, 18, 3444, "Optionen", true);
    b.Haken(o, "chkKopiervorschauOhneBestaetigung", 669, "Kopiervorschau ohne Bestätigung starten");
    const struct {
        const char* name;
        int nr;
        const char* text;
    } auf[] = {
        {"chkOrdnerOeffnenAktionen", 668, "Nach der Kopiervorschau nur Ordner mit Aktionen aufklappen"},
        {"chkOrdnerOeffnenAktionenOhneFilter", 3445,
         "Nach der Kopiervorschau nur Ordner mit Aktionen (ohne Filter) aufklappen"},
        {"chkOrdnerOeffnenKopierAktionen", 663,
         "Nach der Kopiervorschau nur Ordner mit Kopieraktionen aufklappen"}};
    // At most one of the three boxes can be on. Radio buttons would not do, because all three may
    // also be off.
    for (int i = 0; i < 3; ++i) {
        vorschau.chkOrdnerOeffnen[i] = b.Haken(o, auf[i].name, auf[i].nr, auf[i].text, false);
        // Switching one box on clears the other two. Their handlers then run with an equal to
        // false, so they mark the window changed and stop there, and the calls do not go round in
        // a circle.
        connect(vorschau.chkOrdnerOeffnen[i], &QCheckBox::toggled, this, [this, i](bool an) {
            OptionenDialogGeaendert();
            if (an)
                for (int k = 0; k < 3; ++k)
                    if (k != i) vorschau.chkOrdnerOeffnen[k]->setChecked(false);
        });
    }
    b.Haken(o, "chkOrdnerAktionDK", 667, "Doppelklick auf einen Ordner verändert die Aktion");
    qxFrame* e = b.Rahmen(s, 0, 672, "Daten automatisch aus dem Report entfernen", true);
    b.Haken(e, {{"chkDuplikateAusblenden", 666, "identische Dateien und Ordner ohne Aktion entfernen"},
                {"chkReportEntfernenDatenOhneAktion", 3009,
                 "Dateien und Ordner ohne Aktion oder nicht vorhanden entfernen"},
                {"chkGefilterteAusblenden", 664, "gefilterte Dateien und Ordner entfernen"},
                {"chkGefilterteOhneLoeschAusblenden", 665,
                 "gefilterte Dateien und Ordner ohne Löschaktion entfernen"},
                {"chkProfileOhneAktionenEntfernen", 3336,
                 "Alle Profile ohne Einträge unterhalb von Quelle und Ziel entfernen"}});
    qxFrame* v = b.Rahmen(s, 1, 3559, "Dateivergleich", true);
    b.L(v)->addWidget(
        b.Text(v, "Label1(670)", 670, "Externes Programm für den inhaltlichen Vergleich von zwei Dateien:"));
    vorschau.txtPrgVergleich = b.Feld(v, "txtPrgVergleich", 0);
    vorschau.cmdPrgVergleich = b.Knopf(v, "cmdPrgVergleich", 0, "...");
    auto* h = new QHBoxLayout;
    h->addWidget(vorschau.txtPrgVergleich, 1);
    h->addWidget(vorschau.cmdPrgVergleich);
    b.L(v)->addLayout(h);
    b.L(v)->addWidget(b.Text(v, "Label1(3560)", 3560, "Folgende Dateitypen mit einer Textverarbeitung vergleichen:"));
    vorschau.txtPrgVergleichWord = b.Feld(v, "txtPrgVergleichWord", 0);
    b.L(v)->addWidget(vorschau.txtPrgVergleichWord);
    connect(vorschau.cmdPrgVergleich, &QPushButton::clicked, this,
            &frmOptionenTolvane::cmdPrgVergleich_Click);
    b.Ende(s);
}

// Page 7: sounds, on the page in the order start, end, error, profile change.
void frmOptionenTolvane::SeiteSounds(OptionenBau& b) {
    QWidget* s = b.Seite(7);
    // The position in this table is the sound's index for the frames, boxes and buttons: 0 error,
    // 1 end, 2 start, 3 profile change. It is independent of the order on the page.
    const struct {
        const char* rahmen;
        int nr;
        const char* text;
        const char* feld;
    } ereignis[] = {{"chkSoundFehlermeldung", 712, "Fehlermeldung", "txtSoundFehlermeldung"},
                    {"chkSoundVorgangsende", 711, "Vorgangsende", "txtSoundVorgangsende"},
                    {"chkSoundVorgangstart", 2873, "Vorgangsstart", "txtSoundVorgangsstart"},
                    {"chkSoundProfilwechsel", 2874, "Profilwechsel", "txtSoundProfilwechsel"}};
    // Only this list decides the order on the page. To move a sound, change the list and leave the
    // table alone, or the indices would point to other events.
    for (int i : {2, 1, 0, 3}) {
        auto* r = new qxFrame(s);
        r->setObjectName(ereignis[i].rahmen);
        r->SetCaption(Q(TL(ereignis[i].nr, ereignis[i].text)));
        r->setProperty("tlTag", QString("%1T-").arg(ereignis[i].nr));
        // The check box in the frame's caption switches the sound on and off, so no separate box
        // is needed. The path stays in the box when the sound is off.
        r->SetShowCheckbox(true);
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(10, 26, 10, 8);
        sounds.fraSound[i] = r;
        connect(r, &qxFrame::Click, this, [this] { OptionenDialogGeaendert(); });
        sounds.txtSound[i] = b.Feld(r, ereignis[i].feld);
        // The path comes from the file dialog of cmdSoundWaehlen_Click and cannot be typed.
        sounds.txtSound[i]->setReadOnly(true);
        sounds.cmdSoundWaehlen[i] = b.Knopf(r, QString("cmdSoundWaehlen(%1)").arg(i), 0, "...");
        sounds.cmdSoundAbspielen[i] = b.Knopf(r, QString("cmdSoundAbspielen(%1)").arg(i), 0, "");
        sounds.cmdSoundAbspielen[i]->setIcon(QIcon::fromTheme("media-playback-start"));
        sounds.cmdSoundStoppen[i] = b.Knopf(r, QString("cmdSoundStoppen(%1)").arg(i), 0, "");
        sounds.cmdSoundStoppen[i]->setIcon(QIcon::fromTheme("media-playback-stop"));
        for (QPushButton* k :
             {sounds.cmdSoundWaehlen[i], sounds.cmdSoundAbspielen[i], sounds.cmdSoundStoppen[i]})
            k->setProperty("Index", i);
        l->addWidget(sounds.txtSound[i], 1);
        l->addWidget(sounds.cmdSoundWaehlen[i]);
        l->addWidget(sounds.cmdSoundAbspielen[i]);
        l->addWidget(sounds.cmdSoundStoppen[i]);
        connect(sounds.cmdSoundWaehlen[i], &QPushButton::clicked, this,
                [this, i] { cmdSoundWaehlen_Click(i); });
        connect(sounds.cmdSoundAbspielen[i], &QPushButton::clicked, this,
                [this, i] { cmdSoundAbspielen_Click(i); });
        // Stopping needs no index, since the call applies to whatever is playing, whichever row
        // started it.
        connect(sounds.cmdSoundStoppen[i], &QPushButton::clicked, this, [] { z_Sound::SoundStoppen(); });
        b.L(s)->addWidget(r);
    }
    b.Ende(s);
}

// Page 8: layout.
void frmOptionenTolvane::SeiteLayout(OptionenBau& b) {
    QWidget* s = b.Seite(8);
    qxFrame* o = b.Rahmen(s, 19, 3449, "Optionen", true);
    b.Haken(o, "chkFensterpositionSpeichern", 674, "Fensterposition speichern und wiederherstellen");
    schalter.chkTaskleiste = b.Haken(o, "chkTaskleiste", 673,
                                     "Minimiertes Fenster in der Taskleiste nur als Symbol anzeigen", false);
    QCheckBox* ani = b.Haken(o, "chkSymbolAnimieren", 1741, "Symbol während eines Vorgangs animieren");
    // Starts disabled and follows chkTaskleiste: animating the symbol can be chosen only while
    // minimising to a symbol is on. AbhaengigeAbgleichen sets the state.
    ani->setEnabled(false);
    b.Haken(o, "chkSymbolBeschriftung", 1866, "Symbolbeschriftung in der Hauptsymbolleiste anzeigen");
    oberflaeche.cboTheme = new QComboBox(o);
    oberflaeche.cboTheme->setObjectName("cboTheme");
    // Entry i - 1 of the list is called "Theme i", so index 0 stands for Theme 1 and index 21 for
    // Theme 22. ThemeVorschau receives the index, counted from 0.
    for (int i = 1; i <= 22; ++i)
        oberflaeche.cboTheme->addItem(Q(TL(3561, "Theme %1", i)));
    b.Zeile(o, {b.Text(o, "Label3(3558)", 3558, "Benutzeroberfläche:"), oberflaeche.cboTheme});
    // activated comes from a choice made by the user and not from setCurrentIndex, so setting the
    // list from code does not start a preview. The preview changes the look at once, before
    // anything is saved.
    connect(oberflaeche.cboTheme, &QComboBox::activated, this, [this](int i) {
        OptionenDialogGeaendert();
        m_Host.ThemeVorschau(i);
    });
    // This covers a change of the index from any source, also one made by code. It is connected
    // after the entries have been added, so filling the list does not count as a change.
    connect(oberflaeche.cboTheme, &QComboBox::currentIndexChanged, this,
            [this] { OptionenDialogGeaendert(); });
    qxFrame* h = b.Rahmen(s, 5, 2310, "Folgende Objekte der Benutzeroberfläche sperren und ausblenden", true);
    b.Haken(h, {{"chkHideMenuleiste", 2308, "Menüleiste"},
                {"chkHideSymbolleiste", 2307, "Symbolleiste"},
                {"chkHideProfilliste", 2309, "Profilliste"},
                {"chkHideProtokoll", 2819, "Protokollfenster"}});
    b.Ende(s);
}

// Page 9: ZIP.
void frmOptionenTolvane::SeiteZip(OptionenBau& b) {
    QWidget* s = b.Seite(9);
    qxFrame* o = b.Rahmen(s, 3, 719, "Zipdateien in folgendem Ordner temporär erstellen", true);
    oberflaeche.txtZipordner = b.Feld(o, "txtZipordner");
    oberflaeche.cmdZipordner = b.Knopf(o, "cmdZipordner", 0, "...");
    b.Zeile(o, {oberflaeche.txtZipordner, oberflaeche.cmdZipordner}, false);
    // The path box takes the spare width of the row, while the "..." button keeps its own size.
    oberflaeche.txtZipordner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(oberflaeche.cmdZipordner, &QPushButton::clicked, this, &frmOptionenTolvane::cmdZipordner_Click);
    qxFrame* w = b.Rahmen(s, 2, 718, "Bei welchem Vorgang soll die Zipdatei temporär erstellt werden?", true);
    b.Haken(w, {{"chkZipOrdnerSicherung", 715, "Kopiermodus Sicherung"},
                {"chkZipOrdnerBackup", 716, "Profileigenschaft Datensicherheit"},
                {"chkZipOrdnerKopieren", 717,
                 "Kopieroption 'Quelldatei als komprimierte Zipdatei im Ziel speichern'"}});
    b.Ende(s);
}

// Page 10: profiles.
void frmOptionenTolvane::SeiteProfile(OptionenBau& b) {
    QWidget* s = b.Seite(10);
    qxFrame* o = b.Rahmen(s, 22, 3446, "Optionen", true);
    b.Haken(o, {{"chkOptProfilvorlageVerwenden", 714,
                 "Profilvorlage beim Erstellen von neuen Profilen verwenden"},
                {"chkOptProfilassistent", 713, "Profilassistent beim Erstellen von neuen Profilen verwenden"},
                {"chkOptProfilNurOrdnerAnzeigen", 2306,
                 "In den Profileigenschaften nur den Menüpunkt Ordner anzeigen"},
                {"chkPrio", 640, "Anwendungspriorität beim Start eines Profils auf Niedrig setzen"}});
    // The pause box and both labels around it, "Label1(26)" and "Label1(10)", are enabled along
    // with this check box.
    schalter.chkPause = b.Haken(o, "chkPause", 3258, "Festplattenzugriffe pro Sekunde reduzieren", false);
    schalter.txtPause = b.Spin(o, "txtPause", 0, 20, 0);
    b.Zeile(
        o, {b.Text(o, "Label1(26)", 3260, "Pause:"), schalter.txtPause, b.Text(o, "Label1(10)", 3259, "ms")});
    b.Ende(s);
}

// Page 11: time format.
void frmOptionenTolvane::SeiteZeitformat(OptionenBau& b) {
    QWidget* s = b.Seite(11);
    // Three independent choices stand on this page: system or own format, the system date and the
    // system time. With a group for each, a click in one leaves the other two alone.
    auto* modus = new QButtonGroup(this);
    auto* datum = new QButtonGroup(this);
    auto* zeit = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        zeitformat.optDatumZeitFormat[i] = new QRadioButton(
            Q(i == 0 ? TL(654, "Systemeinstellungen verwenden") : TL(655, "Folgendes Format verwenden")), s);
        z_Controls::Indexiert(zeitformat.optDatumZeitFormat[i], "optDatumZeitFormat", i);
        Seitenbau::Tag(zeitformat.optDatumZeitFormat[i], i == 0 ? 654 : 655);
        modus->addButton(zeitformat.optDatumZeitFormat[i], i);
        // A switch between two radio buttons emits toggled twice, once for the button going off
        // and once for the one coming on. Only the second is acted on, so the check runs once per
        // switch.
        connect(zeitformat.optDatumZeitFormat[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optDatumZeitFormat_Click(i);
        });
    }
    // This already fires the handler above, but optDatumZeitFormat_Click returns at once because
    // lblZeitformatOK does not exist yet. Without that test it would use boxes and frames that are
    // created further down.
    zeitformat.optDatumZeitFormat[0]->setChecked(true);
    b.L(s)->addWidget(zeitformat.optDatumZeitFormat[0]);
    auto* system = new QHBoxLayout;
    qxFrame* fd = new qxFrame(s);
    qxFrame* fz = new qxFrame(s);
    // These two frames are built by hand and not with the builder's Rahmen, so that they stand
    // side by side in one row. Date takes slot 10 and time slot 9.
    for (auto [r, idx, nr, text] : {std::tuple{fd, 10, 1637, "Datum"}, std::tuple{fz, 9, 646, "Uhrzeit"}}) {
        z_Controls::Indexiert(r, "qxFrame1", idx);
        r->SetCaption(Q(TL(nr, text)));
        r->setProperty("tlTag", QString("%1T-").arg(nr));
        r->SetDisableAllControls(true);
        auto* l = new QVBoxLayout(r);
        l->setContentsMargins(10, 26, 10, 8);
        // optDatumZeitFormat_Click reaches the frames through qxFrame1[9] and qxFrame1[10], so
        // they must be entered here as the builder would do it.
        qxFrame1[idx] = r;
        system->addWidget(r);
    }
    for (int i = 0; i < 3; ++i) {
        // The buttons have no text yet. Init_Zeitformate gives them today's date and the current
        // time as captions.
        zeitformat.optSystemDatum[i] = new QRadioButton(fd);
        z_Controls::Indexiert(zeitformat.optSystemDatum[i], "optSystemDatum", i);
        datum->addButton(zeitformat.optSystemDatum[i], i);
        fd->layout()->addWidget(zeitformat.optSystemDatum[i]);
        zeitformat.optSystemZeit[i] = new QRadioButton(fz);
        z_Controls::Indexiert(zeitformat.optSystemZeit[i], "optSystemZeit", i);
        zeit->addButton(zeitformat.optSystemZeit[i], i);
        fz->layout()->addWidget(zeitformat.optSystemZeit[i]);
        for (QRadioButton* o : {zeitformat.optSystemDatum[i], zeitformat.optSystemZeit[i]})
            connect(o, &QRadioButton::toggled, this, [this](bool an) {
                if (!an) return;
                optDatumZeitFormat_Click(0);
                OptionenDialogGeaendert();
            });
    }
    // Short date and long time are the defaults. They match the starting values 2 and 0 that
    // optDatumZeitFormat_Click uses when no button is checked, so both places have to change
    // together.
    zeitformat.optSystemDatum[2]->setChecked(true);
    zeitformat.optSystemZeit[0]->setChecked(true);
    b.L(s)->addLayout(system);
    b.L(s)->addWidget(zeitformat.optDatumZeitFormat[1]);
    // Each row names the member that receives its box, so the loop can fill three differently
    // named fields. The order is also the index of the example labels and the order in which
    // FormatbeispieleZeigen reads the boxes.
    const struct {
        int idx, nr;
        const char* text;
        QLineEdit** feld;
        const char* name;
    } eigene[] = {{11, 661, "Datum und Uhrzeit", &zeitformat.txtFormatDatumZeit, "txtFormatDatumZeit"},
                  {12, 660, "Datum", &zeitformat.txtFormatDatum, "txtFormatDatum"},
                  {13, 659, "Uhrzeit", &zeitformat.txtFormatZeit, "txtFormatZeit"}};
    for (int i = 0; i < 3; ++i) {
        qxFrame* r = b.Rahmen(s, eigene[i].idx, eigene[i].nr, eigene[i].text, false);
        QLineEdit* feld = b.Feld(r, eigene[i].name);
        // As event filter the window sees the key presses before the box does, which is what lets
        // characters that do not belong in a pattern be rejected.
        feld->installEventFilter(this);
        *eigene[i].feld = feld;
        zeitformat.lblFormatbeispiel[i] = new QLabel(r);
        z_Controls::Indexiert(zeitformat.lblFormatbeispiel[i], "lblFormatbeispiel", i);
        auto* h = new QHBoxLayout;
        h->addWidget(feld, 1);
        h->addWidget(zeitformat.lblFormatbeispiel[i], 1);
        b.L(r)->addLayout(h);
        // Any of the three boxes refreshes all three examples. The compatibility check uses only
        // the combined date and time pattern, so it is repeated for box 0 alone.
        connect(feld, &QLineEdit::textChanged, this, [this, i] {
            FormatbeispieleZeigen();
            if (i == 0) optDatumZeitFormat_Click(zeitformat.optDatumZeitFormat[0]->isChecked() ? 0 : 1);
        });
    }
    // Created after the boxes and frames that optDatumZeitFormat_Click uses. That method takes the
    // existence of this label as the sign that the page is complete, so moving it further up would
    // let the method run too early.
    zeitformat.lblZeitformatOK = new QLabel("-", s);
    z_Controls::Indexiert(zeitformat.lblZeitformatOK, "Label1", 2);
    b.Zeile(s,
            {b.Text(s, "Label1(0)", 2558,
                    "Ist das Zeitformat mit den Optionen für das Löschen von Protokolleinträgen kompatibel?"),
             zeitformat.lblZeitformatOK});
    b.Ende(s);
}

// Page 12: security.
void frmOptionenTolvane::SeiteSicherheit(OptionenBau& b) {
    QWidget* s = b.Seite(12);
    qxFrame* r = b.Rahmen(s, 6, 1904, "Anwendungsbereiche mit einem Passwort schützen", false);
    sicherheit.lstPW = new QListWidget(r);
    sicherheit.lstPW->setObjectName("lstPW");
    sicherheit.lstPW->setFrameShape(QFrame::NoFrame);
    // Eight rows, each with the room of a check box row, so that the boxes never touch.
    Dialogstil::Zeilenraum(sicherheit.lstPW);
    // The factor 8 matches the number of areas that Init_Liste_Passwortbereich adds. With a ninth
    // area the list would start to scroll unless the factor grows too.
    sicherheit.lstPW->setFixedHeight(Dialogstil::Zeilenhoehe(sicherheit.lstPW->font()) * 8 + 4);
    b.L(r)->addWidget(sicherheit.lstPW);
    // itemChanged is emitted for changes made by code as well. Whoever fills or sets the list
    // without meaning a change has to block its signals, as Init_Liste_Passwortbereich does.
    connect(sicherheit.lstPW, &QListWidget::itemChanged, this, [this] { OptionenDialogGeaendert(); });
    sicherheit.txtPasswortschutz = new QLineEdit(r);
    sicherheit.txtPasswortschutz->setObjectName("txtPasswortschutz");
    sicherheit.txtPasswortschutz->setMaxLength(255);
    sicherheit.txtPasswortschutz->setEchoMode(QLineEdit::Password);
    // textEdited reacts to typing and not to setText. So m_PasswortEingegeben becomes true when
    // the user has entered something, and stays false when code puts a text into the box.
    connect(sicherheit.txtPasswortschutz, &QLineEdit::textEdited, this, [this] {
        m_PasswortEingegeben = true;
        OptionenDialogGeaendert();
    });
    b.Zeile(r, {b.Text(r, "Label3(17)", 1903, "Passwort:"), sicherheit.txtPasswortschutz}, false);
    sicherheit.txtPasswortschutz->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sicherheit.chkPasswortKlartext =
        b.Haken(r, "chkPasswortKlartext", 2559, "Passwort im Klartext anzeigen", false);
    connect(sicherheit.chkPasswortKlartext, &QCheckBox::toggled, this, [this](bool an) {
        // While plain text display is switched off for the whole program, this box must not change
        // how the password is shown.
        if (sicherheit.chkPasswortKlartextDeaktivieren->isChecked()) return;
        sicherheit.txtPasswortschutz->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
    sicherheit.chkPasswortKlartextDeaktivieren =
        b.Haken(s, "chkPasswortKlartextDeaktivieren", 3923,
                "Option 'Passwort im Klartext anzeigen' überall im Programm deaktivieren", false);
    b.L(s)->addWidget(sicherheit.chkPasswortKlartextDeaktivieren);
    // Overrides the box for plain text. Switching this on clears and locks that box; switching it
    // off unlocks it but leaves it unchecked, so the password stays hidden until the user asks to
    // see it.
    connect(sicherheit.chkPasswortKlartextDeaktivieren, &QCheckBox::toggled, this, [this](bool an) {
        OptionenDialogGeaendert();
        if (an) {
            sicherheit.chkPasswortKlartext->setChecked(false);
            sicherheit.chkPasswortKlartext->setEnabled(false);
            // Has to be set here explicitly. The setChecked call above does run the other box's
            // handler, but that one returns early because this option is already checked, so a
            // visible password would otherwise stay visible.
            sicherheit.txtPasswortschutz->setEchoMode(QLineEdit::Password);
        } else {
            sicherheit.chkPasswortKlartext->setEnabled(true);
        }
    });
    b.Ende(s);
}

// Page 13: profile list.
void frmOptionenTolvane::SeiteProfilliste(OptionenBau& b) {
    QWidget* s = b.Seite(13);
    qxFrame* o = b.Rahmen(s, 23, 3443, "Optionen", true);
    b.Haken(o,
            {{"chkLoeschenOhneBestaetigung", 732, "Keine Bestätigung beim Löschen von Profilen oder Ordnern"},
             {"chkOptProfilAktiviertMerken", 675,
              "Aktivierungszustand der Profile beim Beenden von Tolvane merken"},
             {"chkProfillisteSpalteKopiermodus", 2776, "Spalte 'Kopiermodus' anzeigen"},
             {"chkProfillisteSpalteLetzterStart", 2775, "Spalte 'Letzter Start' anzeigen"}});
    // Frame slot 15 and font slot 1, the sample for the profile list.
    b.Schriftrahmen(s, 15, 677, 1, 2562);
    b.Ende(s);
}

// Page 14: e-mail.
void frmOptionenTolvane::SeiteEmail(OptionenBau& b) {
    QWidget* s = b.Seite(14);
    qxFrame* srv = b.Rahmen(s, 26, 2866, "Emailserver", true);
    auto* g = new QGridLayout;
    email.txtSMTPserver = b.Feld(srv, "txtSMTPserver");
    email.txtPortSMTP = b.Feld(srv, "txtPortSMTP", 5);
    email.txtPortSMTP->setAlignment(Qt::AlignRight);
    // Lets only digits in, so signs, blanks and letters cannot be typed. The pattern also accepts
    // an empty box, which is why cmdTestmail_Click checks the conversion to a number again.
    email.txtPortSMTP->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), email.txtPortSMTP));
    email.txtPortSMTP->setMaximumWidth(80);
    email.chkSSL = b.Haken(srv, "chkSSL", 4083, "SSL-Verschlüsselung");
    email.txtPOP3Username = b.Feld(srv, "txtPOP3Username");
    email.txtPOP3Passwort = b.Feld(srv, "txtPOP3Passwort");
    // The password is masked, and this page has no box to show it in plain text.
    email.txtPOP3Passwort->setEchoMode(QLineEdit::Password);
    g->addWidget(b.Text(srv, "Label3(1357)", 1357, "SMTP:"), 0, 0);
    g->addWidget(email.txtSMTPserver, 0, 1);
    g->addWidget(b.Text(srv, "Label3(1364)", 1364, "Port:"), 0, 2);
    g->addWidget(email.txtPortSMTP, 0, 3);
    g->addWidget(email.chkSSL, 1, 1);
    g->addWidget(b.Text(srv, "Label3(1360)", 1360, "Benutzername:"), 2, 0);
    g->addWidget(email.txtPOP3Username, 2, 1);
    g->addWidget(b.Text(srv, "Label3(1361)", 1361, "Passwort:"), 3, 0);
    g->addWidget(email.txtPOP3Passwort, 3, 1);
    g->setColumnStretch(1, 1);
    b.L(srv)->addLayout(g);
    qxFrame* konto = b.Rahmen(s, 25, 1365, "Emailkonto", true);
    auto* g2 = new QGridLayout;
    email.txtEmailSender = b.Feld(konto, "txtEmailSender");
    email.txtEmailAbsenderName = b.Feld(konto, "txtEmailAbsenderName");
    email.txtEmailBetreff = b.Feld(konto, "txtEmailBetreff");
    g2->addWidget(b.Text(konto, "Label3(2717)", 2717, "Email:"), 0, 0);
    g2->addWidget(email.txtEmailSender, 0, 1);
    g2->addWidget(b.Text(konto, "Label3(1358)", 1358, "Name:"), 1, 0);
    g2->addWidget(email.txtEmailAbsenderName, 1, 1);
    g2->addWidget(b.Text(konto, "Label3(1873)", 1873, "Betreff:"), 2, 0);
    g2->addWidget(email.txtEmailBetreff, 2, 1);
    g2->setColumnStretch(1, 1);
    b.L(konto)->addLayout(g2);
    email.cmdTestmail = b.Knopf(s, "cmdTestmail", 1352, "Testmail");
    b.Zeile(s, {email.cmdTestmail});
    connect(email.cmdTestmail, &QPushButton::clicked, this, &frmOptionenTolvane::cmdTestmail_Click);
    b.Ende(s);
}

void frmOptionenTolvane::SeitenErstellen() {
    // The builder lives only for the length of this method. The handlers of the pages therefore
    // capture the window and plain values, not the builder; a captured reference to b would dangle
    // at the first click.
    OptionenBau b(*this);
    SeiteAllgemein(b);
    SeiteProtokollfenster(b);
    SeiteReportfenster(b);
    SeiteReportfarben(b);
    SeiteProtokolle(b);
    SeiteKopiervorgang(b);
    SeiteKopiervorschau(b);
    SeiteSounds(b);
    SeiteLayout(b);
    SeiteZip(b);
    SeiteProfile(b);
    SeiteZeitformat(b);
    SeiteSicherheit(b);
    SeiteProfilliste(b);
    SeiteEmail(b);
    // The sample text for the font frames is the current time in the configured time-stamp format
    // followed by the program name, so it looks much like a real log entry.
    const std::string probe =
        VbFormat::FormatDateAnzeige(DateSerial::Now(), Ctx().ZeitstempelFormat) + " - Tolvane";

    // The boxes that enable other controls.
    for (QCheckBox* c : {allgemein.chkNeueVersion, schalter.chkOptProtokollEintraegeLoeschen,
                         schalter.chkPause, schalter.chkTaskleiste, schalter.chkKopiervorgangAnhalten})
        connect(c, &QCheckBox::toggled, this, [this] {
            // One handler serves all five boxes, since AbhaengigeAbgleichen reads the state of
            // each box again instead of relying on the one that was clicked.
            OptionenDialogGeaendert();
            AbhaengigeAbgleichen();
        });
    // Needs all three font frames. They are spread over pages 1, 2 and 13, so this can run only
    // after those pages have been built.
    for (int i = 0; i < 3; ++i)
        schrift.txtBeispieltext[i]->setText(Q(probe));
    // Brings the dependent controls into line with the initial state of the boxes, because no
    // toggled signal has been sent for it.
    AbhaengigeAbgleichen();
}

// ---- Dependent controls ----

void frmOptionenTolvane::AbhaengigeAbgleichen() {
    // Gives each named control the check state of the box as its enabled state. The controls are
    // looked up by object name within the whole window, and a name that is not found is skipped
    // silently. After renaming a control on its page, change the name here as well, or it will
    // stop following its box without any message.
    auto folgen = [this](QCheckBox* c, std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            if (QWidget* w = findChild<QWidget*>(n)) w->setEnabled(c->isChecked());
    };
    // The label after a number box is listed along with the box, so that "Tag(e)" is greyed out
    // together with the number.
    folgen(allgemein.chkNeueVersion, {"txtUpdateTage", "Label3(5)"});
    folgen(schalter.chkOptProtokollEintraegeLoeschen, {"txtTageProtokollLoeschen", "Label1(1)"});
    folgen(schalter.chkPause, {"txtPause", "Label1(26)", "Label1(10)"});
    folgen(schalter.chkTaskleiste, {"chkSymbolAnimieren"});
    folgen(schalter.chkKopiervorgangAnhalten, {"txtAnzahlFehler"});
    folgen(report.chkDateigroesseAnzeigen, {"cboFormatDateigroesse"});
}

// ---- Data folder and password areas ----

void frmOptionenTolvane::Init_Liste_Passwortbereich() {
    try {
        // The order of the areas is the row order of the list, so a row number identifies an area.
        // New areas belong at the end if the existing rows are to keep their meaning.
        const struct {
            int nr;
            const char* text;
        } bereiche[] = {{1906, "Tolvane"},
                        {1907, "Tolvane - Optionen"},
                        {1908, "Tolvane - Internet Update"},
                        {1909, "Scheduler"},
                        {1910, "Scheduler - Optionen"},
                        {1911, "Scheduler - Task bearbeiten/hinzufügen"},
                        {1912, "Tolvane Service Tool"},
                        {1913, "Profileigenschaften"}};
        // clear, the new items and their check states would send signals that mark the window
        // changed. The blocker holds them back until the method ends, also when an exception is
        // thrown.
        const QSignalBlocker still(sicherheit.lstPW);
        sicherheit.lstPW->clear();
        for (const auto& b : bereiche) {
            auto* e = new QListWidgetItem(Q(TL(b.nr, b.text)), sicherheit.lstPW);
            // Makes the item checkable by the user. A box is drawn once a check state is set,
            // which the next step does for the unchecked state too.
            e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
            e->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Liste_Passwortbereich", "frmOptionenTolvane", e);
    }
}

void frmOptionenTolvane::cmdBenutzerSpeicherpfad_Click(int index) {
    try {
        if (index != 1) return;
        // The path may contain system variables. They are replaced for opening the folder, while
        // the box keeps the text as it was typed.
        z_Filesystem::xExploreFolderW(
            z_System::ReplaceSystemvariablen(allgemein.txtBenutzerSpeicherort->text().toStdString(), true));
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdBenutzerSpeicherpfad_Click", "frmOptionenTolvane", e);
    }
}

// ---- Fonts and colours ----

void frmOptionenTolvane::SchriftprobeZeigen(int i) {
    // m_Schrift holds the chosen font and the box merely shows it, so this has to be called after
    // each change to an entry. The size is in hundredths of a point: 975 is drawn as 9.75.
    const Schriftprobe& p = m_Schrift[static_cast<size_t>(i)];
    schrift.txtBeispieltext[i]->setFont(Dialogstil::Schrift(p.Face, p.Size / 100.0, p.Bold));
}

void frmOptionenTolvane::cmdSchriftgroesse_Click(int i) {
    try {
        Schriftprobe& p = m_Schrift[static_cast<size_t>(i)];
        cCommonDialog dlg;
        cCommonDialog::Schrift s;
        // The dialog starts from the font the sample really uses, which can differ from the stored
        // name when the system had to substitute a missing font.
        const QFont jetzt = schrift.txtBeispieltext[i]->font();
        s.Name = jetzt.family().toStdString();
        // Qt returns -1 for the point size of a font that was set in pixels. The stored size is
        // used in that case.
        s.Size = jetzt.pointSizeF() > 0 ? jetzt.pointSizeF() : p.Size / 100.0;
        s.Bold = p.Bold;
        // If the dialog is cancelled, the stored font, the sample and the changed state all stay
        // as they were.
        if (!dlg.VBChooseFont(s, false, this)) return;
        p.Face = s.Name;
        // Rounded and not cut off, because a product such as 8.2 * 100 may come out slightly below
        // 820 and would then be stored as 819.
        p.Size = static_cast<int>(std::lround(s.Size * 100));
        p.Bold = s.Bold;
        SchriftprobeZeigen(i);
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdSchriftgroesse_Click", "frmOptionenTolvane", e);
    }
}

// Derives the visible look of a row from its data roles. The roles are the source and the brushes
// and font are the result, so every change to a role has to be followed by this call, as the
// handlers below do.
void frmOptionenTolvane::ZeileFaerben(QTreeWidgetItem* z) {
    z->setBackground(0, QBrush(Farbe(z->data(0, RBack).toLongLong())));
    z->setForeground(0, QBrush(Farbe(z->data(0, RFore).toLongLong())));
    QFont f = Dialogstil::Schrift(z->data(0, RFace).toString().toStdString(),
                                  z->data(0, RSize).toInt() / 100.0, z->data(0, RBold).toBool());
    f.setItalic(z->data(0, RItalic).toBool());
    f.setUnderline(z->data(0, RUnderline).toBool());
    f.setStrikeOut(z->data(0, RStrike).toBool());
    z->setFont(0, f);
}

namespace {
// The look a row has while [Farben] holds nothing for it.
void Vorgabe(QTreeWidgetItem* z) {
    // A default-constructed style supplies the values, so a new default in ReportStil takes effect
    // here without further changes. The roles are merely filled; the caller calls ZeileFaerben
    // afterwards.
    const ReportStil v;
    z->setData(0, RBack, qlonglong(v.Backcolor));
    z->setData(0, RFore, qlonglong(v.Frontcolor));
    z->setData(0, RFace, Q(v.Font));
    z->setData(0, RSize, v.Fontsize * 100);
    z->setData(0, RBold, v.Bold), z->setData(0, RItalic, v.Italic);
    z->setData(0, RUnderline, v.Underline), z->setData(0, RStrike, v.Strike);
}
// The selected rows in list order.
QList<QTreeWidgetItem*> Auswahl(QTreeWidget* t) {
    QList<QTreeWidgetItem*> out;
    // Walks the rows from top to bottom, because selectedItems makes no promise about its order.
    // The dialogs are preset from the first entry of the result, which is thus the topmost
    // selected row.
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->isSelected()) out << t->topLevelItem(i);
    return out;
}
} // namespace

void frmOptionenTolvane::cmdBackcolor_Click() {
    try {
        const auto zeilen = Auswahl(farben.tvwReport);
        // Without a selection there is nothing to preset the dialog from, so the click has no
        // effect.
        if (zeilen.isEmpty()) return;
        // The topmost selected row supplies the preset colour. If the dialog is confirmed, all
        // selected rows get the chosen colour, whatever they had before.
        long farbe = static_cast<long>(zeilen.first()->data(0, RBack).toLongLong());
        cCommonDialog dlg;
        if (!dlg.VBChooseColor(farbe, true, false, false, this)) return;
        for (QTreeWidgetItem* z : zeilen) {
            z->setData(0, RBack, qlonglong(farbe));
            ZeileFaerben(z);
        }
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdBackcolor_Click", "frmOptionenTolvane", e);
    }
}

void frmOptionenTolvane::cmdReportfarbenSchriftart_Click() {
    try {
        const auto zeilen = Auswahl(farben.tvwReport);
        if (zeilen.isEmpty()) return;
        // The dialog shows the font of the topmost selected row. Confirming it writes the complete
        // set of name, size, styles and text colour to all selected rows, so differences between
        // them in these values are lost; the background colours stay.
        QTreeWidgetItem* erste = zeilen.first();
        cCommonDialog::Schrift s;
        s.Name = erste->data(0, RFace).toString().toStdString();
        s.Size = erste->data(0, RSize).toInt() / 100.0;
        s.Bold = erste->data(0, RBold).toBool(), s.Italic = erste->data(0, RItalic).toBool();
        s.Underline = erste->data(0, RUnderline).toBool(), s.Strikethru = erste->data(0, RStrike).toBool();
        s.Color = static_cast<long>(erste->data(0, RFore).toLongLong());
        cCommonDialog dlg;
        // This dialog also offers the text colour, which is why the colour is preset above and
        // written back below. The font dialog of the sample boxes is opened with false and sets no
        // colour.
        if (!dlg.VBChooseFont(s, true, this)) return;
        for (QTreeWidgetItem* z : zeilen) {
            z->setData(0, RFace, Q(s.Name));
            // Back from points to hundredths, the unit of the role: 9.75 becomes 975.
            z->setData(0, RSize, static_cast<int>(std::lround(s.Size * 100)));
            z->setData(0, RBold, s.Bold), z->setData(0, RItalic, s.Italic);
            z->setData(0, RUnderline, s.Underline), z->setData(0, RStrike, s.Strikethru);
            z->setData(0, RFore, qlonglong(s.Color));
            ZeileFaerben(z);
        }
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdReportfarbenSchriftart_Click", "frmOptionenTolvane", e);
    }
}

// Resets the selected rows without asking, whereas cmdFarbenZuruecksetzen_Click asks first because
// it resets the complete list. With no selection the window is not marked changed.
void frmOptionenTolvane::cmdFarbeZuruecksetzen_Click() {
    const auto zeilen = Auswahl(farben.tvwReport);
    if (zeilen.isEmpty()) return;
    for (QTreeWidgetItem* z : zeilen) {
        Vorgabe(z);
        ZeileFaerben(z);
    }
    OptionenDialogGeaendert();
}

// Sets all rows to the default look, selected or not. It does not mark the window changed;
// cmdFarbenZuruecksetzen_Click does that itself after the call.
void frmOptionenTolvane::InitFarben() {
    for (int i = 0; i < farben.tvwReport->topLevelItemCount(); ++i) {
        Vorgabe(farben.tvwReport->topLevelItem(i));
        ZeileFaerben(farben.tvwReport->topLevelItem(i));
    }
}

void frmOptionenTolvane::cmdFarbenZuruecksetzen_Click() {
    try {
        // Anything but Yes, including closing the message box, leaves the colours alone.
        if (Unicode::MsgBoxW(TL(741, "Soll die Farbwahl für alle Einträge zurückgesetzt werden?"),
                             Unicode::vbYesNo | Unicode::vbQuestion, "", this) != Unicode::vbYes)
            return;
        InitFarben();
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdFarbenZuruecksetzen_Click", "frmOptionenTolvane", e);
    }
}

// Fills the sample with a chain of three nested folders, so that two steps of indentation can be
// seen. The old rows are cleared first, so a repeated call does not add a second chain.
void frmOptionenTolvane::Init_TVW_Abstand() {
    report.tvwAbstand->clear();
    auto* c = new QTreeWidgetItem(report.tvwAbstand, {"/"});
    c->setIcon(0, Bilder::Icon(Bilder::Liste::Haupt, 11));
    auto* w = new QTreeWidgetItem(c, {"usr"});
    w->setIcon(0, Bilder::Icon(Bilder::Liste::Haupt, 1));
    auto* s = new QTreeWidgetItem(w, {"share"});
    s->setIcon(0, Bilder::Icon(Bilder::Liste::Haupt, 1));
    // Follows after the rows have been added, because it expands just the rows that exist at this
    // moment.
    report.tvwAbstand->expandAll();
    // The slider's handler runs only when the value changes, so the indent for the current value
    // has to be set here once.
    report.tvwAbstand->setIndentation(Twips::ZuPixelX(report.HScroll1->value(), this));
}

// ---- Time formats ----

void frmOptionenTolvane::Init_Zeitformate() {
    // The order of both lists matches the button indices and the lists in
    // optDatumZeitFormat_Click. If they differed, a caption would show one format while the check
    // used another.
    const char* datum[] = {"Long Date", "Medium Date", "Short Date"};
    const char* zeit[] = {"Long Time", "Medium Time", "Short Time"};
    for (int i = 0; i < 3; ++i) {
        zeitformat.optSystemDatum[i]->setText(Q(VbFormat::FormatDateAnzeige(DateSerial::Now(), datum[i])));
        zeitformat.optSystemZeit[i]->setText(Q(VbFormat::FormatDateAnzeige(DateSerial::Now(), zeit[i])));
    }
}

void frmOptionenTolvane::FormatbeispieleZeigen() {
    // Stops the method while the labels do not all exist. They are created in index order, so the
    // last one stands for all three.
    if (!zeitformat.lblFormatbeispiel[2]) return;
    const QLineEdit* felder[] = {zeitformat.txtFormatDatumZeit, zeitformat.txtFormatDatum,
                                 zeitformat.txtFormatZeit};
    for (int i = 0; i < 3; ++i) {
        // An empty pattern is shown as "General Date", so the example still displays a date and
        // time instead of an empty text.
        const std::string muster = felder[i]->text().toStdString();
        zeitformat.lblFormatbeispiel[i]->setText(
            "= " +
            Q(VbFormat::FormatDateAnzeige(DateSerial::Now(), muster.empty() ? "General Date" : muster)));
    }
}

// Runs when a format button, a system format or the combined pattern changes. It determines the
// time-stamp format now in effect, lets Zeitformat_OK judge it, and enables the frames of the
// chosen kind while disabling the others. k is 0 for the system formats and 1 for the user's own.
void frmOptionenTolvane::optDatumZeitFormat_Click(int k) {
    if (!zeitformat.lblZeitformatOK) return; // the page is still being built
    try {
        const char* datum[] = {"Long Date", "Medium Date", "Short Date"};
        const char* zeit[] = {"Long Time", "Medium Time", "Short Time"};
        // Used when no button is checked: index 2 is the short date, index 0 the long time.
        // Together they give the format "Short Date Long Time".
        int d = 2, t = 0;
        for (int i = 0; i < 3; ++i) {
            if (zeitformat.optSystemDatum[i]->isChecked()) d = i;
            if (zeitformat.optSystemZeit[i]->isChecked()) t = i;
        }
        const bool system = zeitformat.optDatumZeitFormat[0]->isChecked();
        // The system formats are checked only if k asks for them and their button is really
        // checked. A system date or time toggled while the user's own format is in effect
        // therefore leads to a check of the own pattern.
        if (k != 0 || !system)
            Zeitformat_OK(VbFormat::FormatDateAnzeige(DateSerial::Now(),
                                                      zeitformat.txtFormatDatumZeit->text().toStdString()),
                          zeitformat.txtFormatDatumZeit->text().toStdString());
        else
            // The captions show the program language's form; the check needs the stored one.
            Zeitformat_OK(VbFormat::FormatDate(DateSerial::Now(), datum[d]) + " " +
                              VbFormat::FormatDate(DateSerial::Now(), zeit[t]),
                          std::string(datum[d]) + " " + zeit[t]);
        // Slots 9 and 10 hold the system time and date, slots 11 to 13 the three pattern boxes.
        // One of the two sets is enabled at a time.
        for (int i : {9, 10})
            qxFrame1[i]->SetEnabled(system);
        for (int i : {11, 12, 13})
            qxFrame1[i]->SetEnabled(!system);
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("optDatumZeitFormat_Click", "frmOptionenTolvane", e);
    }
}

// Tests whether a stamp written in the given format can be read back as a date, by parsing the
// sample that the caller has just formatted with it. The label tells the user the result; nothing
// is prevented if the answer is no.
void frmOptionenTolvane::Zeitformat_OK(const std::string& probe, const std::string& format) {
    // The log's trimming reads a line's stamp with the time-stamp format, then the date format and
    // the general forms.
    double datum = 0;
    bool ok = false;
    // One format that can read the sample is enough. An empty format is left out, and the two
    // general forms are still tried then.
    for (const std::string& f : {format, std::string("General Date"), std::string("Short Date")})
        if (!f.empty() && VbFormat::ParseDate(probe, f, datum)) ok = true;
    // The translated answer is put in capitals, so the German texts appear as JA or NEIN.
    zeitformat.lblZeitformatOK->setText(Q(ok ? TL(2565, "Ja") : TL(2566, "Nein")).toUpper());
}

// ---- Sounds ----

void frmOptionenTolvane::cmdSoundWaehlen_Click(int i) {
    try {
        // The dialog opens in the folder of the current sound. If the box is empty or its text has
        // no folder part, the system's sound folder is used.
        std::string start = Ordner(sounds.txtSound[i]->text().toStdString());
        if (start.empty()) start = "/usr/share/sounds";
        std::string datei;
        cCommonDialog dlg;
        // When the dialog is cancelled, the handler ends before the box is touched, so the earlier
        // path remains.
        if (!dlg.VBGetOpenFileName(datei, nullptr, true, false, false, true,
                                   TL(1530, "Klang (*.wav)|*.wav") + "|Ogg Vorbis (*.oga, *.ogg)|*.oga;*.ogg",
                                   nullptr, start, "", "", this))
            return;
        sounds.txtSound[i]->setText(Q(datei));
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdSoundWaehlen_Click", "frmOptionenTolvane", e);
    }
}

void frmOptionenTolvane::cmdSoundAbspielen_Click(int i) {
    // Plays what stands in the box at this moment, so a newly chosen sound can be heard before the
    // options are saved. An empty box plays nothing.
    if (!sounds.txtSound[i]->text().isEmpty())
        z_Sound::PlayWaveSound(sounds.txtSound[i]->text().toStdString(), false);
}

// ---- Test mail ----

void frmOptionenTolvane::cmdTestmail_Click() {
    try {
        // Sender and server are the minimum for a message. Without them a notice appears before
        // the user is asked for a recipient.
        if (email.txtEmailSender->text().isEmpty() || email.txtSMTPserver->text().isEmpty()) {
            Unicode::MsgBoxW(
                TL(3617,
                   "Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"),
                Unicode::vbInformation, "", this);
            return;
        }
        // The sender's own address is suggested as recipient, so a test to oneself needs just a
        // confirmation.
        const std::string an =
            Unicode::InputBoxW(TL(3040, "Empfänger:"), "", email.txtEmailSender->text().toStdString(), this);
        // An empty recipient, whether cancelled or cleared, ends the test without a message.
        if (an.empty()) return;
        bool zahl = false;
        const int port = email.txtPortSMTP->text().toInt(&zahl);
        // toInt reports failure for an empty box, for example. The exception goes to the handler
        // below and is logged there, at a point where the program options have not been touched
        // yet.
        if (!zahl) throw std::invalid_argument("SMTPserverPort");
        // The window sends with the program options; what was stored comes back afterwards.
        ProgramOptions::MailOptionen& mail = Ctx().Options.Mail;
        // A full copy, while mail itself is a reference into the program options. With a reference
        // here as well there would be nothing left to restore.
        const ProgramOptions::MailOptionen vorher = mail;
        // From here on the options carry the values on the page, saved or not, so the test covers
        // exactly what the user sees.
        mail.Empfaenger = an;
        mail.POP3Passwort = email.txtPOP3Passwort->text().toStdString();
        mail.POP3Username = email.txtPOP3Username->text().toStdString();
        mail.Sender = email.txtEmailSender->text().toStdString();
        mail.SenderName = email.txtEmailAbsenderName->text().toStdString();
        mail.SMTPserver = email.txtSMTPserver->text().toStdString();
        mail.SMTPserverPort = port;
        mail.EmailSSL = email.chkSSL->isChecked() ? 1 : 0;
        {
            // exec returns when the window is closed, and the inner block destroys the window
            // before the stored values come back. The window thus works with the test values for
            // its whole life.
            frmEmailSendenFenster fenster(this);
            fenster.exec();
        }
        mail = vorher;
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdTestmail_Click", "frmOptionenTolvane", e);
    }
}

// ---- ZIP folder and compare program ----

void frmOptionenTolvane::cmdZipordner_Click() {
    try {
        // System variables in the box are replaced so that the folder dialog can start in the real
        // folder.
        const std::string start =
            z_System::ReplaceSystemvariablen(oberflaeche.txtZipordner->text().toStdString(), true);
        std::string ordner = z_Filesystem::xBrowseForFolder(start, "", true, this);
        // An empty result means no folder was chosen, and the box keeps its text.
        if (ordner.empty()) return;
        // Drops the slash at the end, so "/tmp/" is stored as "/tmp". The root folder "/" consists
        // of the slash alone and is kept, because removing it would leave an empty path.
        if (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
        // Checked after the slash has been removed, so a path that exceeds the limit only through
        // that slash is still accepted. A path that is too long leaves the box unchanged.
        if (ordner.size() > 255) {
            Unicode::MsgBoxW(TL(739, "Der Ordnerpfad darf nicht länger als 255 Zeichen sein!"),
                             Unicode::vbInformation, "", this);
            return;
        }
        oberflaeche.txtZipordner->setText(Q(ordner));
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdZipordner_Click", "frmOptionenTolvane", e);
    }
}

// Stores a complete command line and not just the program path: choosing /opt/my tools/cmp gives
// `"/opt/my tools/cmp" %1 %2`, with two placeholders for the two files to compare. At the next
// click Ordner takes the folder back out of the quoted part, so the dialog opens where the program
// was found.
void frmOptionenTolvane::cmdPrgVergleich_Click() {
    try {
        std::string datei;
        cCommonDialog dlg;
        if (!dlg.VBGetOpenFileName(datei, nullptr, true, false, false, true,
                                   TL(20063, "Alle Dateien (*.*)|*"), nullptr,
                                   Ordner(vorschau.txtPrgVergleich->text().toStdString()), "", "", this))
            return;
        // In quotes, so that a blank in the path does not split it.
        vorschau.txtPrgVergleich->setText(Q("\"" + datei + "\" %1 %2"));
        OptionenDialogGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdPrgVergleich_Click", "frmOptionenTolvane", e);
    }
}

// ---- Key filter of the three pattern boxes ----

bool frmOptionenTolvane::MusterTaste(QKeyEvent* e) {
    const QString t = e->text();
    // Keys that type nothing pass: editing and moving in the box, leaving it, and the dialog's own
    // keys (Esc closes it, Enter confirms it).
    switch (e->key()) {
    // These keys must be tested by key code, since several of them, such as Backspace, Tab and
    // Enter, do carry a control character as text and would be rejected as unprintable further
    // down.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        break;
    }
    // Arrow keys, Home, End and the modifier keys on their own produce no text and pass through.
    if (t.isEmpty()) return false;
    const QChar c = t.at(0);
    // Blanks separate the parts of a pattern, as between date and time, and pass together with the
    // quote before the list of permitted characters is consulted.
    if (c == ' ' || c == '"') return false;
    // The typed letter is lowered before the comparison, so a capital M is looked up as m and
    // passes. Letters without a place in the list, such as x, and digits are refused with a beep.
    if (!c.isPrint() || !QString("-:/.CdDwmqyhnstAMPMampm").contains(c.toLower(), Qt::CaseSensitive)) {
        QApplication::beep();
        return true;
    }
    return false;
}
