/*
 * Lays out eight of the profile editor's pages (0, 1, 3, 4, 8, 10, 16 and 17) in captioned frames.
 * Each SeiteN function builds an Anordnung, which first has the plain builder make the page, then
 * takes the controls out by profile field or by object name, puts them into frames, rows and
 * grids, and returns what Fertig() hands back. A control that cannot be had comes back as null,
 * and the placing helpers here accept that. Buttons, labels and frames that are needed after
 * building are stored in pe.Teile along the way. Nothing here connects signals or reads profile
 * values: it is construction and placement, run in the order in which things appear on the page.
 */
#include "ui/profileeditor/pages/PESeitenGeordnet.h"

#include "controls/input/qxDateTimePicker2/DateTimerPicker.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PEAnordnung.h"
#include "ui/profileeditor/pages/PESeiten.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <set>

using z_Translate::TL;

namespace PESeiten {

namespace {

// Arranges one page made by the plain builder (Seitenanordnung), with this file's ways of placing.
class Anordnung : public Seitenanordnung {
  public:
    // The plain page is built inside the base class's constructor argument, so its controls exist
    // before the body of a SeiteN function asks for the first one.
    Anordnung(int n, frmPE& pe, QWidget* eltern) : Seitenanordnung(pe, Einfach(n, pe, eltern)) {}

    // The table's frame of field `feld`, with its caption box.
    qxFrame* Rahmen(PEBindung::Feld feld, int textnr, const char* text, QLayout* in) {
        // The frame may not be there; then a new one is set up with the same caption, so the
        // caller gets a usable frame either way. That new frame has no object name and no "Index",
        // and the call that passes its state on to its contents is not made for it.
        auto* f = Nimm<qxFrame>(feld);
        if (!f) return Einrichten(new qxFrame(m_seite), textnr, text, in);
        // A switch frame passes its state on to what it holds.
        f->SetDisableAllControls(true);
        return Einrichten(f, textnr, text, in);
    }
    // A new frame `qxFrame1(index)` without a caption box.
    qxFrame* Rahmen(int index, int textnr, const char* text, QLayout* in) {
        auto* f = new qxFrame(m_seite);
        f->setObjectName(QString("qxFrame1(%1)").arg(index));
        // The number is kept twice, in the object name and as the property "Index", and both must
        // agree: frame 54 is "qxFrame1(54)" with Index 54. The pictures and the hand-made frame 82
        // follow the same scheme.
        f->setProperty("Index", index);
        // A frame without a caption box greys its contents through the window, so each
        // control keeps its own state.
        f->SetDisableAllControls(false);
        return Einrichten(f, textnr, text, in);
    }
    // All frames made or taken by the two Rahmen calls pass through here. A null `in` leaves the
    // frame set up but unplaced. The same pointer is returned, so a caller can store it in
    // pe.Teile and go on filling it in one statement.
    qxFrame* Einrichten(qxFrame* f, int textnr, const char* text, QLayout* in) {
        f->SetCaption(Q(TL(textnr, text)));
        Seitenbau::Tag(f, textnr);
        Spalte(f);
        if (in) in->addWidget(f);
        return f;
    }
    static QVBoxLayout* L(qxFrame* f) { return Seitenbau::L(f); }

    // The label gets its parent and text here but no place: the caller has to add it to a layout.
    // Handing it back also lets the caller keep it in pe.Teile.
    QLabel* Beschriftung(QWidget* eltern, const char* name, int textnr, const char* text) {
        return m_bau.Text(eltern, name, textnr, text);
    }
    const Seitenbau& Bau() const { return m_bau; }
    // A button of these pages: as the common builder makes it, but like any button of the
    // dialog it may become the default while it has the focus.
    QPushButton* Knopf(QWidget* eltern, const char* name, int textnr, const char* text) const {
        QPushButton* k = m_bau.Knopf(eltern, name, textnr, text);
        k->setAutoDefault(true);
        return k;
    }

    // A label and a control in a row.
    void Paar(QBoxLayout* in, QWidget* links, QWidget* rechts, int einzug = 0) {
        // Either side may be null, so a field that is not there simply leaves the other control
        // alone in the row. The stretch at the end keeps both at their natural width on the left.
        // `einzug` is in pixels here, unlike the levels that Einzug() counts: 40 here lines up
        // with level 2 there.
        auto* h = new QHBoxLayout;
        h->setContentsMargins(einzug, 0, 0, 0);
        if (links) h->addWidget(links);
        if (rechts) h->addWidget(rechts);
        h->addStretch(1);
        in->addLayout(h);
    }
    // One level is 20 pixels, so the default puts a dependent option 20 pixels in and level 2 puts
    // it at 40. A null widget adds no row at all, which lets callers pass the result of Nimm
    // directly. The stretch factor gives the widget the whole remaining width, which long captions
    // need.
    void Einzug(QBoxLayout* in, QWidget* w, int stufe = 1) {
        if (!w) return;
        auto* h = new QHBoxLayout;
        h->setContentsMargins(stufe * 20, 0, 0, 0);
        h->addWidget(w, 1);
        in->addLayout(h);
    }

    // The options of a group with their captions, one below the other.
    void Optionen(QBoxLayout* in, PEBindung::Feld gruppe,
                  std::initializer_list<std::pair<int, const char*>> texte, int einzug = 0) {
        // The place in `texte` is the index of the option within its group, not the text number.
        // In the copy mode list, 794 stands before 793, so "Benutzerdefiniert" labels option 2 and
        // "Synchronisieren" option 3. Sorting such a list by number would put captions on the
        // wrong options.
        int i = 0;
        for (auto [nr, text] : texte) {
            // The index is advanced before the null test, so a missing option uses up its caption
            // and the following ones still match their buttons.
            QWidget* w = m_pe.Steuerelement(gruppe, i++);
            if (!w) continue;
            // The option is fetched straight from the editor and not through Nimm, so it has to be
            // reported as placed by hand.
            Platziert(w);
            // The cast is unchecked: the controls of a group passed to Optionen must be buttons,
            // such as radio buttons or check boxes.
            static_cast<QAbstractButton*>(w)->setText(Q(TL(nr, text)));
            Seitenbau::Tag(w, nr);
            // `einzug` is passed on as a level, not as pixels. With 0 the option still gets a row
            // of its own, without a margin.
            Einzug(in, w, einzug);
        }
    }

  private:
    Seitenbau m_bau;
};

// "Passwort im Klartext anzeigen" of a password box; not part of the profile.
// Made without a parent: the grid it goes to takes it.
QCheckBox* Klartext(const Seitenbau& bau, int index) {
    // The index tells the two boxes apart: 0 belongs to the password of the backup's zip file on
    // page 3, 1 to the password of the single zipped files on page 16. Until it is added to a
    // layout that sits in a widget, nothing owns the box, so the caller must place it.
    return bau.Einrichten(new QCheckBox, QString("chkPasswortKlartext(%1)").arg(index), 2604,
                          "Passwort im Klartext anzeigen", false);
}

// `groesse` is the size asked for; an icon theme may deliver a smaller pixmap, and the centred
// alignment keeps that in the middle of its cell. Indexes 0, 1 and 3 are made here, while 2 is the
// pair of arrows that Seite0 assembles itself.
QLabel* Bild(QWidget* eltern, int index, const QIcon& icon, int groesse) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QString("imgKopierrichtung(%1)").arg(index));
    l->setProperty("Index", index);
    l->setPixmap(icon.pixmap(groesse, groesse));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Page 0 has the modes and the direction picture side by side at the top, the description of the
// mode below them and the copy template last. The description boxes and the template list get no
// content here; they are handed over through pe.Teile.Kopiermodus.
QWidget* Seite0(frmPE& pe, QWidget* eltern) {
    Anordnung a(0, pe, eltern);
    QWidget* s = a.Seite();
    auto* oben = new QHBoxLayout;
    a.Haupt()->addLayout(oben);
    qxFrame* modi = a.Rahmen(54, 2837, "Kopiermodus", oben);
    a.Optionen(Anordnung::L(modi), PE_FELD(Kopiermodus),
               {{791, "1:1 Kopie"},
                {792, "Aktualisieren"},
                {794, "Benutzerdefiniert"},
                {793, "Synchronisieren"},
                {795, "Auffüllen"},
                {796, "Sicherung"}});
    Anordnung::L(modi)->addStretch(1);

    qxFrame* richtung = a.Rahmen(50, 3050, "Kopierrichtung", oben);
    auto* g = new QGridLayout;
    Anordnung::L(richtung)->addLayout(g);
    const QIcon ordner = Bilder::Thema("folder");
    g->addWidget(Bild(richtung, 0, ordner, 48), 0, 0);
    g->addWidget(Bild(richtung, 1, ordner, 48), 0, 2);
    // Between the two folders stand two alternatives in one grid cell: a pair of arrows for both
    // directions and a single arrow for one. A hidden widget takes no room in a layout, so
    // whichever is shown has the cell to itself. Showing both at once would stack them.
    auto* pfeile = new QWidget(richtung);
    auto* pl = new QVBoxLayout(pfeile);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    auto* zwei = new QWidget(pfeile);
    zwei->setObjectName("imgKopierrichtung(2)");
    zwei->setProperty("Index", 2);
    auto* zl = new QVBoxLayout(zwei);
    zl->setContentsMargins(0, 0, 0, 0);
    for (const char* n : {"go-previous", "go-next"}) {
        auto* p = new QLabel(zwei);
        p->setPixmap(Bilder::Thema(n).pixmap(24, 24));
        p->setAlignment(Qt::AlignCenter);
        zl->addWidget(p);
    }
    pl->addWidget(zwei);
    QLabel* einweg = Bild(pfeile, 3, Bilder::Thema("go-next"), 32);
    pl->addWidget(einweg);
    // The picture starts with the single arrow. A widget hidden explicitly stays hidden when the
    // page is shown, so the pair appears only after a call that shows it.
    zwei->hide();
    g->addWidget(pfeile, 0, 1);
    auto* q = a.Beschriftung(richtung, "Label1(48)", 2572, "Quelle");
    auto* z = a.Beschriftung(richtung, "Label1(49)", 2870, "Ziel");
    q->setAlignment(Qt::AlignCenter);
    z->setAlignment(Qt::AlignCenter);
    g->addWidget(q, 1, 0);
    g->addWidget(z, 1, 2);
    // The arrows are asked for at 24 and 32 pixels, both narrower than 64. With this minimum the
    // folders keep their distance when one kind of arrow is swapped for the other.
    g->setColumnMinimumWidth(1, 64);
    Anordnung::L(richtung)->addStretch(1);

    qxFrame* beschreibung = a.Rahmen(2, 3051, "Beschreibung", a.Haupt());
    auto* text = new QPlainTextEdit(beschreibung);
    text->setObjectName("txtVorlageBeschreibung(1)");
    text->setProperty("Index", 1);
    text->setReadOnly(true);
    // The height is counted in text lines, so it follows the font: nine lines plus 12 pixels for
    // border and margins. With a line spacing of 16 that is 9 * 16 + 12 = 156 pixels. The
    // template's text further down gets six lines by the same sum.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 9 + 12);
    Anordnung::L(beschreibung)->addWidget(text);

    // The copy templates of this page are chosen and applied by their own handling.
    qxFrame* vorlage = a.Rahmen(29, 2838, "Kopiervorlage", a.Haupt());
    QComboBox* wahl = a.Bau().Liste(vorlage, "cboStandard(0)", {}, false);
    Seitenbau::Benennen(wahl, "cboStandard(0)");
    auto* vb = new QPlainTextEdit(vorlage);
    vb->setObjectName("txtVorlageBeschreibung(0)");
    vb->setProperty("Index", 0);
    vb->setReadOnly(true);
    vb->setFixedHeight(vb->fontMetrics().lineSpacing() * 6 + 12);
    QPushButton* knopf = a.Knopf(vorlage, "cmdVorlageUebernehmen", 920, "Übernehmen");
    // The button starts out disabled and nothing in this function enables it; that is left to
    // whoever handles the choice of a template.
    knopf->setEnabled(false);
    auto* vl = new QHBoxLayout;
    vl->addWidget(wahl, 1);
    vl->addWidget(knopf);
    Anordnung::L(vorlage)->addLayout(vl);
    Anordnung::L(vorlage)->addWidget(vb);
    // The structure is filled by position, so this order has to follow the order of its members.
    // `text` and `vb` have the same type, and swapping them would compile while the two
    // descriptions traded places.
    pe.Teile.Kopiermodus = {zwei, einweg, text, wahl, vb, knopf};
    (void)s;
    return a.Fertig();
}

// Page 1 consists of three frames: file conflicts, structure conflicts (deletions since the last
// synchronisation) and the master folder. Indentation shows what depends on what, and the widgets
// needed later are passed on together at the end.
QWidget* Seite1(frmPE& pe, QWidget* eltern) {
    Anordnung a(1, pe, eltern);
    QWidget* s = a.Seite();
    qxFrame* datei = a.Rahmen(3, 819, "Dateikonflikt", a.Haupt());
    QVBoxLayout* d = Anordnung::L(datei);
    d->addWidget(a.Nimm(PE_FELD(Dateikonflikt.DateiDatumskonflikt), 826,
                        "Bei einem Dateikonflikt folgende Aktion durchführen:"));
    a.Optionen(
        d, PE_FELD(Dateikonflikt.QuelleZielBehandeln),
        {{823, "Keine Aktion durchführen"},
         {822, "Die Quelldatei über die Zieldatei kopieren"},
         {821, "Die Zieldatei über die Quelldatei kopieren"},
         {824, "Eine Kopie der beiden Dateien im gegenüberliegenden Ordner erstellen"},
         {3495, "Quell- und Zieldatei umbenennen und eine Kopie im gegenüberliegenden Ordner erstellen"},
         {3494, "Quell- und Zieldatei umbenennen"}},
        1);
    a.Einzug(d,
             a.Nimm(PE_FELD(Dateikonflikt.KopieImmerUeberschreiben), 820,
                    "Vorhandene Dateien mit der Kopie überschreiben"),
             2);
    // Row i belongs to KopieDateiendung[i], to musterNamen[i] and to muster[i]. A new or moved row
    // has to be changed in all of these together, or a pattern would stand beside the example of
    // another one.
    struct Endung {
        PEBindung::Feld feld;
        int nr;
        const char* text;
    } endungen[] = {
        {PE_FELD(Dateikonflikt.KopieDateiendung[0]), 825, "Formatausdruck für den Dateinamen der Kopien:"},
        {PE_FELD(Dateikonflikt.KopieDateiendung[1]), 3497,
         "Formatausdruck für den Namen der Quelldatei und der Kopie im Zielordner:"},
        {PE_FELD(Dateikonflikt.KopieDateiendung[2]), 3498,
         "Formatausdruck für den Namen der Zieldatei und der Kopie im Quellordner:"},
        {PE_FELD(Dateikonflikt.KopieDateiendung[3]), 3542,
         "Formatausdruck für den Namen der Quell- und Zieldatei:"}};
    auto* eg = new QVBoxLayout;
    eg->setContentsMargins(40, 0, 0, 0);
    // Beside each pattern the name it gives a file "data.txt".
    const char* const musterNamen[4] = {"Label1(39)", "Label1(6)", "Label1(8)", "Label1(9)"};
    // The braces set all four pointers to null. A slot is filled only when its pattern field could
    // be taken, so whoever uses the array from pe.Teile.Konflikte has to expect null in it.
    std::array<QLabel*, 4> muster{};
    for (size_t i = 0; i < std::size(endungen); ++i) {
        const Endung& e = endungen[i];
        if (QWidget* w = a.Nimm(e.feld)) {
            eg->addWidget(a.Bau().Text(datei, QString(), e.nr, e.text));
            auto* zeile = new QHBoxLayout;
            // The field and its example both have stretch 1 and so share the row evenly, however
            // long the example text gets.
            zeile->addWidget(w, 1);
            muster[i] = new QLabel(datei);
            muster[i]->setObjectName(musterNamen[i]);
            zeile->addWidget(muster[i], 1);
            eg->addLayout(zeile);
        }
    }
    d->addLayout(eg);
    d->addWidget(
        a.Nimm(PE_FELD(Dateikonflikt.QuelleZielKopierenNachfragen), 1771,
               "Dateikonflikt-Dialog anzeigen und nachfragen welche Aktion durchgeführt werden soll"));
    // Rahmen adds its frame to the given layout by itself, so Einzug() cannot be used to indent
    // it. A row with a left margin of 20 pixels is passed instead; the frame with the occasions
    // for the dialog is indented in the same way.
    auto* timeout = new QHBoxLayout;
    timeout->setContentsMargins(20, 0, 0, 0);
    d->addLayout(timeout);
    qxFrame* f72 =
        a.Rahmen(PE_FELD(Dateikonflikt.QuelleZielKopierenNachfragenTimeout), 3486, "Timeout", timeout);
    QLabel* sekunden = a.Beschriftung(f72, "Label1(53)", 3201, "Sekunden");
    a.Paar(Anordnung::L(f72), a.Nimm(PE_FELD(Dateikonflikt.QuelleZielKopierenNachfragenTimeoutSekunden)),
           sekunden);
    auto* grenze = new QHBoxLayout;
    grenze->setContentsMargins(20, 0, 0, 0);
    if (QWidget* w = a.Nimm(PE_FELD(Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen), 3487,
                            "Dateikonflikt-Dialog nicht mehr anzeigen nach"))
        grenze->addWidget(w);
    if (QWidget* w = a.Nimm(PE_FELD(Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl)))
        grenze->addWidget(w);
    QLabel* zeitueberschreitungen = a.Beschriftung(datei, "Label1(12)", 3488, "Zeitüberschreitungen");
    grenze->addWidget(zeitueberschreitungen);
    grenze->addStretch(1);
    d->addLayout(grenze);
    auto* wannRahmen = new QHBoxLayout;
    wannRahmen->setContentsMargins(20, 0, 0, 0);
    qxFrame* f60 = a.Rahmen(60, 3489, "Dateikonflikt-Dialog anzeigen bei:", wannRahmen);
    auto* wann = new QHBoxLayout;
    Anordnung::L(f60)->addLayout(wann);
    const std::pair<int, const char*> wanntexte[] = {{3490, "Kopiervorgang"},
                                                     {3491, "Kopiervorschau abarbeiten"},
                                                     {3492, "Scheduler"},
                                                     {3493, "Kommandozeile"}};
    // The four boxes are bits of one number: 1 for the copy run, 2 for working off the preview, 4
    // for the scheduler and 8 for the command line. Scheduler and command line ticked together
    // make 4 + 8 = 12. The order of wanntexte therefore decides which bit a caption stands for and
    // must not be changed freely.
    for (int i = 0; i < 4; ++i) {
        if (QWidget* w = a.NimmOption(PE_FELD(Dateikonflikt.QuelleZielKopierenNachfragenWann),
                                      int64_t(1) << i, wanntexte[i].first, wanntexte[i].second))
            wann->addWidget(w);
    }
    wann->addStretch(1);
    d->addLayout(wannRahmen);
    d->addWidget(
        a.Nimm(PE_FELD(Dateikonflikt.SyncInhaltCheck), 3496,
               "Inhalt der Quell- und Zieldatei vergleichen, wenn kein Dateikonflikt erkannt wurde"));
    d->addWidget(
        a.Nimm(PE_FELD(Dateikonflikt.SyncGroesseCheck), 4090,
               "Dateigröße der Quell- und Zieldatei vergleichen, wenn kein Dateikonflikt erkannt wurde"));

    qxFrame* struktur = a.Rahmen(4, 810, "Strukturkonflikt", a.Haupt());
    QVBoxLayout* st = Anordnung::L(struktur);
    st->addWidget(a.Nimm(PE_FELD(Strukturkonflikt.Aktiv), 2867, "Löschen von Dateien und Ordnern"));
    a.Einzug(st,
             a.Nimm(PE_FELD(Strukturkonflikt.GegenueberLoeschen), 811,
                    "Alle Dateien löschen, die nach der letzten Synchronisation im gegenüberliegenden Ordner "
                    "gelöscht, verschoben oder umbenannt wurden"));
    // The list belongs to the box above it, which stands 20 pixels in, so it gets 40. It has no
    // label, hence the null on the right. The folder rule below repeats the pattern.
    a.Paar(st, a.Nimm(PE_FELD(Strukturkonflikt.GegenueberLoeschenWO)), nullptr, 40);
    a.Einzug(st,
             a.Nimm(PE_FELD(Strukturkonflikt.OrdnerGegenueberLoeschen), 812,
                    "Alle Ordner löschen, die nach der letzten Synchronisation im gegenüberliegenden Ordner "
                    "gelöscht, verschoben oder umbenannt wurden"));
    a.Paar(st, a.Nimm(PE_FELD(Strukturkonflikt.OrdnerGegenueberLoeschenWO)), nullptr, 40);
    // Plain command button that belongs to no profile field, so it is made here and not taken from
    // the builder's page. It is handed over in pe.Teile.Konflikte.
    QPushButton* zurueck =
        a.Knopf(struktur, "cmdReferenzlisteZuruecksetzen", 2239, "Referenzliste zurücksetzen");
    zurueck->setToolTip(Q(TL(20072, "Referenzliste der letzten Synchronisation zurücksetzen")));
    a.Paar(st, zurueck, nullptr);

    qxFrame* master = a.Rahmen(5, 2851, "Master", a.Haupt());
    QVBoxLayout* m = Anordnung::L(master);
    m->addWidget(
        a.Nimm(PE_FELD(Strukturkonflikt.MasterDatenLoeschen), 2863, "Löschen von Dateien und Ordnern"));
    auto* mg = new QGridLayout;
    mg->setContentsMargins(20, 0, 0, 0);
    QLabel* verzeichnis = a.Beschriftung(master, "Label1(70)", 2271, "Masterverzeichnis:");
    QLabel* anwenden = a.Beschriftung(master, "Label1(71)", 2270, "Anwenden bei:");
    mg->addWidget(verzeichnis, 0, 0);
    mg->addWidget(a.Nimm(PE_FELD(Strukturkonflikt.Master)), 0, 1);
    mg->addWidget(anwenden, 1, 0);
    mg->addWidget(a.Nimm(PE_FELD(Strukturkonflikt.MasterDateiOrdner)), 1, 1);
    // Column 2 is empty and takes the surplus width, so labels and lists stay close together on
    // the left. The other grids in these pages use a spare last column for the same purpose.
    mg->setColumnStretch(2, 1);
    m->addLayout(mg);
    // Filled by position like the other collections: the three frames, the reset button, the two
    // master labels, the labels for seconds and for timeouts, then the examples. Several of these
    // are pointers of the same type, so an exchange would go unnoticed by the compiler.
    pe.Teile.Konflikte = {{datei, struktur, master}, zurueck, {verzeichnis, anwenden}, sekunden,
                          zeitueberschreitungen, muster};
    (void)s;
    return a.Fertig();
}

// Page 3 stores its parts in pe.Teile.Sicherung one by one while building, by assignments inside
// the placing calls. `teile` is a reference; as a copy it would lose them. The zip frame at the
// end nests further frames, and several of those are switches of their own.
QWidget* Seite3(frmPE& pe, QWidget* eltern) {
    Anordnung a(3, pe, eltern);
    auto& teile = pe.Teile.Sicherung;
    // The row joins its parent layout at once and is filled afterwards. The order of the calls to
    // zeile() therefore fixes the order from top to bottom, whatever is added to the rows later.
    auto zeile = [](QBoxLayout* in) {
        auto* h = new QHBoxLayout;
        in->addLayout(h);
        return h;
    };
    // Small button for choosing a folder beside a path field. Its width is the width of the dots
    // plus 24 pixels, so it stays narrow and the path field with its stretch gets the rest of the
    // row. Text number 0 is passed here for a caption made of punctuation.
    auto knopf = [&a](QWidget* eltern, const char* name) {
        QPushButton* k = a.Knopf(eltern, name, 0, "...");
        k->setFixedWidth(k->fontMetrics().horizontalAdvance("...") + 24);
        return k;
    };
    qxFrame* optionen = teile.Optionen = a.Rahmen(48, 2841, "Optionen", a.Haupt());
    QVBoxLayout* o = Anordnung::L(optionen);
    o->addWidget(
        a.Nimm(PE_FELD(Sicherung.NurBeiArchivAttr), 1960,
               "Sicherung nur dann durchführen, wenn bei mindestens einer Quelldatei das Archivattribut "
               "vorhanden ist"));
    o->addWidget(a.Nimm(PE_FELD(Sicherung.Differenziell.Aktiv), 2779,
                        "Differenzielle Sicherung anhand einer Vollsicherung erstellen"));
    QHBoxLayout* voll = zeile(o);
    voll->setContentsMargins(20, 0, 0, 0);
    voll->addWidget(teile.Vollsicherung = a.Beschriftung(optionen, "Label1(94)", 2780, "Vollsicherung:"));
    voll->addWidget(a.Nimm(PE_FELD(Sicherung.Differenziell.Pfad)), 1);
    voll->addWidget(teile.Vollsicherungsordner = knopf(optionen, "cmdSicherungPfadVollsicherung"));
    a.Einzug(o, a.Nimm(PE_FELD(Sicherung.Differenziell.Hardlink), 2778, "Hardlinks erstellen"));
    o->addWidget(
        a.Nimm(PE_FELD(Sicherung.LogdateiKopieren), 2606, "Protokolldatei in den Sicherungsordner kopieren"));

    qxFrame* ordner =
        a.Rahmen(PE_FELD(Sicherung.Ordner), 801, "Sicherungsordner im Ziel erstellen", a.Haupt());
    QVBoxLayout* so = Anordnung::L(ordner);
    so->addWidget(a.Nimm(PE_FELD(Sicherung.OrdnerProQuelleNeuErstellen), 3953,
                         "Für jeden Quellordner einen neuen Sicherungsordner erstellen"));
    QHBoxLayout* folge = zeile(so);
    folge->addWidget(teile.Reihenfolge = a.Beschriftung(ordner, "Label1(22)", 1557, "Reihenfolge:"));
    const std::pair<int, const char*> folgen[] = {{799, "Quellordner › Sicherungsordner"},
                                                  {800, "Sicherungsordner › Quellordner"}};
    // The loop counter is the stored value of the option: 0 puts the source folder first and the
    // backup folder below it, 1 the other way round. Here NimmOption gets values to choose from,
    // not bits to combine as in the occasions on page 1.
    for (int i = 0; i < 2; ++i) {
        if (QWidget* w =
                a.NimmOption(PE_FELD(Sicherung.OrdnerReihenfolge), i, folgen[i].first, folgen[i].second))
            folge->addWidget(w);
    }
    folge->addStretch(1);
    qxFrame* name = teile.Ordnername =
        a.Rahmen(8, 2862, "Formatausdruck für den Namen des Sicherungsordners", so);
    // Frames inside a switch frame follow it with what they hold.
    name->SetDisableAllControls(true);
    QHBoxLayout* nz = zeile(Anordnung::L(name));
    nz->addWidget(a.Nimm(PE_FELD(Sicherung.Name)), 1);
    // Taken by object name, since this preview of the folder name is a label and no profile field.
    // The preview of the zip file's name is fetched in the same way.
    nz->addWidget(teile.Ordnervorschau = a.Nimm<QLabel>("Label1(63)"), 1);

    qxFrame* gen = a.Rahmen(PE_FELD(Sicherung.Generationen.Aktiv), 805, "Generationen", a.Haupt());
    QVBoxLayout* g = Anordnung::L(gen);
    const struct {
        int nr;
        const char* text;
        const char* label;
    } anzahl[] = {{1858, "Sicherungen", "Label1(37)"}, {3648, "Tage", "Label1(54)"}};
    // Each pass makes one line, such as an option button, a number and "Sicherungen" or "Tage".
    // The counter is at once the value of the option, the choice of the number field and the index
    // for text and label, so the two entries of `anzahl` must keep their order.
    for (int i = 0; i < 2; ++i) {
        QHBoxLayout* h = zeile(g);
        // The button's own caption is removed because the label after the number completes the
        // line. The comma joins both calls into the one statement that the `if` guards; a
        // semicolon in its place would run the second call on a null button as well.
        if (auto* b = a.NimmOption<QAbstractButton>(PE_FELD(Sicherung.Generationen.Typ), i))
            b->setText({}), h->addWidget(b);
        // The explicit type on the first branch gives the choice between the two fields a definite
        // common type. The width fits five digits plus 24 pixels, so the numbers of both lines
        // look alike.
        if (QWidget* w = a.Nimm(i == 0 ? PEBindung::Feld(PE_FELD(Sicherung.Generationen.Anzahl))
                                       : PE_FELD(Sicherung.Generationen.AnzahlTage)))
            w->setFixedWidth(w->fontMetrics().horizontalAdvance("99999") + 24), h->addWidget(w);
        h->addWidget(teile.Generationen[static_cast<size_t>(i)] =
                         a.Beschriftung(gen, anzahl[i].label, anzahl[i].nr, anzahl[i].text));
        h->addStretch(1);
    }
    g->addWidget(
        a.Nimm(PE_FELD(Sicherung.Generationen.AlteDatenVerwenden), 2370,
               "Beim Löschen von alten Sicherungen, den Datenbestand in die neue Sicherung übernehmen"));

    qxFrame* zip = a.Rahmen(PE_FELD(Zip.Sichern), 803, "Dateien komprimieren", a.Haupt());
    QVBoxLayout* z = Anordnung::L(zip);
    qxFrame* zo = teile.Zipoptionen = a.Rahmen(44, 1767, "Optionen", z);
    // Numbered frames are created with this turned off. It is turned on again here so that
    // switching off the compression reaches the controls inside. The frames for the temporary
    // folder, the password and the splitting are taken by field, and Rahmen has already done it
    // for them.
    zo->SetDisableAllControls(true);
    auto* zg = new QGridLayout;
    Anordnung::L(zo)->addLayout(zg);
    const struct {
        const char* label;
        int nr;
        const char* text;
        PEBindung::Feld feld;
    } listen[] = {{"Label1(47)", 2603, "Kompressionsgrad:", PE_FELD(Zip.SichernKompression)},
                  {"Label1(84)", 804, "Kompressionsmethode:", PE_FELD(Zip.SichernKompressionVerfahren)},
                  {"Label1(68)", 1949, "Dateipfade:", PE_FELD(Zip.PfadSichern)}};
    // `r` is both the grid row and the index into teile.Ziplisten. It is advanced in the second
    // call, after the label has used it, so label and list share a row. A further entry in
    // `listen` also needs a slot in teile.Ziplisten.
    int r = 0;
    for (const auto& l : listen) {
        zg->addWidget(teile.Ziplisten[static_cast<size_t>(r)] = a.Beschriftung(zo, l.label, l.nr, l.text), r,
                      0);
        zg->addWidget(a.Nimm(l.feld), r++, 1);
    }
    zg->setColumnStretch(2, 1);
    Anordnung::L(zo)->addWidget(a.Nimm(PE_FELD(Zip.DateiLoeschen), 2602, "vorhandene Zipdatei löschen"));
    Anordnung::L(zo)->addWidget(
        a.Nimm(PE_FELD(Sicherung.DateiberechtigungenSpeichern), 3627, "Dateiberechtigungen speichern"));
    Anordnung::L(zo)->addWidget(a.Nimm(PE_FELD(Zip.AlleQuellenInEineZipdatei), 3790,
                                       "Dateien von allen Quellordnern in eine Zipdatei sichern"));
    qxFrame* zn = teile.Zipname = a.Rahmen(35, 2860, "Formatausdruck für den Namen der Zipdatei", z);
    zn->SetDisableAllControls(true);
    QHBoxLayout* znz = zeile(Anordnung::L(zn));
    znz->addWidget(a.Nimm(PE_FELD(Zip.DateiName)), 1);
    znz->addWidget(teile.Zipvorschau = a.Nimm<QLabel>("Label1(64)"), 1);
    qxFrame* temp = a.Rahmen(PE_FELD(Sicherung.TempordnerAktiv), 1879,
                             "Folgenden Ordner für die temporäre Erstellung der Zipdatei verwenden", z);
    QHBoxLayout* tz = zeile(Anordnung::L(temp));
    tz->addWidget(a.Nimm(PE_FELD(Sicherung.Tempordner)), 1);
    tz->addWidget(teile.Tempordner = knopf(temp, "cmdZipTempordner"));
    qxFrame* pw = a.Rahmen(PE_FELD(Zip.SichernPWaktiv), 802, "Zipdatei verschlüsseln", z);
    auto* pg = new QGridLayout;
    Anordnung::L(pw)->addLayout(pg);
    pg->addWidget(teile.Passwort[0] = a.Beschriftung(pw, "Label1(73)", 2287, "Passwort:"), 0, 0);
    // A line edit with a maximum length also cuts text that is set by code, not just what is
    // typed. Here that means 79 characters for the password; the archive size below is held to 10.
    if (auto* t = a.Nimm<QLineEdit>(PE_FELD(Zip.SichernPW))) t->setMaxLength(79), pg->addWidget(t, 0, 1);
    pg->addWidget(teile.Passwort[1] = a.Beschriftung(pw, "Label1(85)", 2605, "Verschlüsselung:"), 1, 0);
    pg->addWidget(a.Nimm(PE_FELD(Zip.SichernPWcrypt)), 1, 1);
    pg->addWidget(teile.Klartext = Klartext(a.Bau(), 0), 2, 1);
    pg->setColumnStretch(2, 1);
    qxFrame* archive = a.Rahmen(PE_FELD(Zip.Splitten), 2861, "Zipdatei in mehrere Archive aufteilen", z);
    QHBoxLayout* tl = zeile(Anordnung::L(archive));
    tl->addWidget(a.Beschriftung(archive, "Label1(65)", 1880, "Größe:"));
    if (auto* t = a.Nimm<QLineEdit>(PE_FELD(Zip.SplittenGroesse))) t->setMaxLength(10), tl->addWidget(t);
    tl->addWidget(a.Nimm(PE_FELD(Zip.SplittenEinheit)));
    tl->addStretch(1);
    return a.Fertig();
}

// Page 4 collects the options for handling single files: the copy method and its tuning, the check
// after copying, general options, retries and attributes. Parts needed later go into
// pe.Teile.Dateioptionen.
QWidget* Seite4(frmPE& pe, QWidget* eltern) {
    Anordnung a(4, pe, eltern);
    auto std_ = [&a](PEBindung::Feld f, int nr, const char* text) { return a.Nimm(f, nr, text); };
    // A spin box with its labels before and after it.
    auto zahl = [&a](QBoxLayout* in, QWidget* eltern, PEBindung::Feld feld, const char* l1, int n1,
                     const char* t1, const char* l2 = nullptr, int n2 = 0, const char* t2 = nullptr,
                     int einzug = 0) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(einzug, 0, 0, 0);
        // Both pointers start as null and stay so for a label that was not asked for. The labels
        // are made even when the number field is missing. Callers that keep the pair can treat the
        // texts together with their field; for the two rows of method C the result is dropped, as
        // their whole frame is stored.
        std::array<QLabel*, 2> labels{};
        if (l1) h->addWidget(labels[0] = a.Beschriftung(eltern, l1, n1, t1));
        if (QWidget* w = a.Nimm(feld)) {
            // Room for eight digits plus 30 pixels for the arrows and the border. It is a minimum,
            // so a wider control is not squeezed.
            w->setMinimumWidth(w->fontMetrics().horizontalAdvance("99999999") + 30);
            h->addWidget(w);
        }
        if (l2) h->addWidget(labels[1] = a.Beschriftung(eltern, l2, n2, t2));
        h->addStretch(1);
        in->addLayout(h);
        return labels;
    };
    auto& teile = pe.Teile.Dateioptionen;
    QVBoxLayout* oben = a.Haupt();
    qxFrame* methode = a.Rahmen(31, 853, "Kopiermethode", oben);
    QVBoxLayout* m = Anordnung::L(methode);
    a.Optionen(m, PE_FELD(Kopierroutine.Art),
               {{856, "Kopiermethode A"},
                {855, "Kopiermethode B"},
                {854, "Kopiermethode C"},
                {2102, "Kopiermethode D"}});
    // The field for method D follows the four options directly, so it stands under the one it
    // belongs to. Its tooltip explains the placeholders to the user; %1, %2 and %3 must stay in
    // the text as they are, so it must not go through QString::arg.
    if (auto* d = a.Nimm(PE_FELD(Kopierroutine.D))) {
        d->setToolTip(QString::fromStdString(TL(20073, "%1 = Quelldatei, %2 = Zieldatei, %3 = Zielordner")));
        a.Einzug(m, d);
    }
    m->addWidget(
        std_(PE_FELD(Kopierroutine.AUTO), 3452, "Automatisch die schnellste Kopiermethode ermitteln"));
    teile.Grenze = zahl(m, methode, PE_FELD(Kopierroutine.CLimitKBs), "Label1(79)", 4091,
                        "Kopiergeschwindigkeit begrenzen:", "Label1(75)", 3792, "Bytes pro Sekunde");
    // Enabled when the window that opened the editor offers the speed test.
    QPushButton* test = teile.Speedtest = a.Knopf(methode, "cmdTesttool", 3547, "Speed-Test");
    test->setEnabled(false);
    a.Paar(m, test, nullptr);

    qxFrame* c = teile.MethodeC = a.Rahmen(40, 3546, "Kopiermethode C und Inhaltsvergleich", oben);
    zahl(Anordnung::L(c), c, PE_FELD(Kopierroutine.Cbytes), "Label1(60)", 1742, "Datenpaket:", "Label1(57)",
         1745, "Bytes");
    zahl(Anordnung::L(c), c, PE_FELD(Kopierroutine.Cpause), "Label1(59)", 1743, "Pause:", "Label1(58)", 1744,
         "ms");
    Anordnung::L(c)->addStretch(1);

    qxFrame* sicher = a.Rahmen(33, 860, "Sicherheitsüberprüfung", a.Haupt());
    QVBoxLayout* s = Anordnung::L(sicher);
    s->addWidget(
        std_(PE_FELD(Binaervergleich.Aktiv), 861, "Nach dem Kopieren den Inhalt der Dateien vergleichen"));
    auto* grenze = new QHBoxLayout;
    grenze->setContentsMargins(20, 0, 0, 0);
    grenze->addWidget(
        std_(PE_FELD(Binaervergleich.MaxSize), 2936, "Keinen Vergleich durchführen ab einer Dateigröße von"));
    if (QWidget* w = a.Nimm(PE_FELD(Binaervergleich.MaxSizeValue))) grenze->addWidget(w);
    grenze->addWidget(teile.Megabyte = a.Beschriftung(sicher, "Label1(10)", 2937, "MB"));
    grenze->addStretch(1);
    s->addLayout(grenze);
    qxFrame* vergleich = teile.Vergleich = a.Rahmen(7, 2835, "Methode für den inhaltlichen Vergleich", s);
    auto* vz = new QHBoxLayout;
    Anordnung::L(vergleich)->addLayout(vz);
    // The options go into a horizontal row, so they stand side by side. The position again sets
    // the option: 0 byte by byte, 1 CRC32, 2 MD5, 3 SHA.
    a.Optionen(vz, PE_FELD(ZieldateiBehandeln.Kopierregel_BinaervergleichMethode),
               {{2567, "Byte für Byte"}, {21400, "CRC32 (32-Bit)"}, {21401, "MD5 (128-Bit)"}, {21402, "SHA (160-Bit)"}});
    Anordnung::L(vergleich)->addWidget(
        std_(PE_FELD(Binaervergleich.AUTO), 3483, "Automatisch die optimale Methode ermitteln"));

    qxFrame* opt = a.Rahmen(53, 2891, "Optionen", a.Haupt());
    QVBoxLayout* o = Anordnung::L(opt);
    o->addWidget(std_(PE_FELD(Dateioptionen.ZieldateiLoeschenBeiFehlermeldungen), 3554,
                      "Zieldatei löschen, wenn die Quelldatei nicht fehlerfrei kopiert werden konnte"));
    o->addWidget(std_(PE_FELD(Dateioptionen.DateigroesseUeberwachen), 3138,
                      "Vor dem Kopieren einer Datei die Dateigröße auf Änderung überwachen"));
    // Indented by 20 pixels under the box for watching the file size, whose interval this is. The
    // returned pair of labels is kept along with the rest of the page's parts.
    teile.Zeitabstand = zahl(o, opt, PE_FELD(Dateioptionen.DateigroesseUeberwachenAbstand), "Label1(19)",
                             3140, "Zeitabstand:", "Label1(20)", 3139, "Sekunde(n)", 20);
    o->addWidget(
        std_(PE_FELD(Dateioptionen.DatumUbertragenDatei), 2240, "Dateidatum nach dem Kopieren übertragen"));
    o->addWidget(std_(PE_FELD(Dateioptionen.DateiAttributeKopieren), 2892,
                      "Attribute der Quelldateien auf vorhandene Zieldateien übertragen"));
    o->addWidget(std_(PE_FELD(Dateioptionen.DateiSchreibweiseKopieren), 2893,
                      "Groß- und Kleinschreibung der Quelldateien auf vorhandene Zieldateien übertragen"));
    o->addWidget(std_(PE_FELD(Dateioptionen.VSS), 3677,
                      "Schnappschuss des Laufwerks zum Kopieren von geöffneten Dateien verwenden"));

    qxFrame* versuche = a.Rahmen(32, 2295, "Kopierversuche", a.Haupt());
    QVBoxLayout* v = Anordnung::L(versuche);
    v->addWidget(std_(PE_FELD(Kopierversuche.VorgangFortsetzen), 3151,
                      "abgebrochenen Kopiervorgang einer Datei fortsetzen"));
    auto* vz2 = new QHBoxLayout;
    vz2->addWidget(a.Beschriftung(versuche, "Label1(76)", 2298, "Anzahl:"));
    if (QWidget* w = a.Nimm(PE_FELD(Kopierversuche.Anzahl))) vz2->addWidget(w);
    vz2->addSpacing(20);
    vz2->addWidget(a.Beschriftung(versuche, "Label1(77)", 2297, "Zeitabstand:"));
    if (QWidget* w = a.Nimm(PE_FELD(Kopierversuche.Abstand))) vz2->addWidget(w);
    vz2->addWidget(a.Beschriftung(versuche, "Label1(78)", 2296, "Sekunde(n)"));
    vz2->addStretch(1);
    v->addLayout(vz2);
    v->addWidget(a.Beschriftung(versuche, "Label1(81)", 2410, "Erweiterte Regeln:"));
    if (QWidget* w = a.Nimm(PE_FELD(Kopierversuche.Regeln))) {
        // Four text lines and 12 pixels for the border; with a line spacing of 16 this makes 76
        // pixels. The fixed height keeps the rules field from growing with the page.
        w->setFixedHeight(w->fontMetrics().lineSpacing() * 4 + 12);
        v->addWidget(w);
    }

    qxFrame* attr = a.Rahmen(34, 865, "Attribute", a.Haupt());
    auto* az = new QHBoxLayout;
    Anordnung::L(attr)->addLayout(az);
    // One entry describes the frame for the source or the target file. `labels`, `nummern` and
    // `texte` run in step: places 0 and 1 are the column heads, 2 to 4 the rows. The numbers
    // follow no ascending order, so they have to be matched by place and not by size.
    const struct {
        PEBindung::Feld rahmen;
        int nr;
        const char* text;
        PEBindung::Feld masken[2]; // set, clear
        const char* labels[5];     // Setzen, Löschen, Schreibgeschützt, Versteckt, Archiv
        int nummern[5];
    } seiten[] = {{PE_FELD(Dateiattribute.Quelle),
                   866,
                   "Attribute der Quelldatei ändern",
                   {PE_FELD(Dateiattribute.QuelleSet), PE_FELD(Dateiattribute.QuelleDel)},
                   {"Label1(45)", "Label1(44)", "Label1(43)", "Label1(42)", "Label1(41)"},
                   {868, 869, 870, 871, 872}},
                  {PE_FELD(Dateiattribute.Ziel),
                   867,
                   "Attribute der Zieldatei ändern",
                   {PE_FELD(Dateiattribute.ZielSet), PE_FELD(Dateiattribute.ZielDel)},
                   {"Label1(25)", "Label1(26)", "Label1(24)", "Label1(27)", "Label1(28)"},
                   {876, 875, 877, 874, 873}}};
    const char* texte[5] = {"Setzen", "Löschen", "Schreibgeschützt", "Versteckt", "Archiv"};
    for (const auto& sd : seiten) {
        qxFrame* f = a.Rahmen(sd.rahmen, sd.nr, sd.text, az);
        auto* g = new QGridLayout;
        Anordnung::L(f)->addLayout(g);
        g->addWidget(a.Beschriftung(f, sd.labels[0], sd.nummern[0], texte[0]), 0, 1, Qt::AlignCenter);
        g->addWidget(a.Beschriftung(f, sd.labels[1], sd.nummern[1], texte[1]), 0, 2, Qt::AlignCenter);
        // The order must follow the last three entries of `texte`, because row z takes its caption
        // from texte[2 + z] and its bit from here.
        const int64_t attribute[3] = {1, 2, 32}; // read-only, hidden, archive
        for (int z = 0; z < 3; ++z) {
            g->addWidget(a.Beschriftung(f, sd.labels[2 + z], sd.nummern[2 + z], texte[2 + z]), z + 1, 0);
            // Column 0 works on the mask of attributes to set, column 1 on the mask of those to
            // clear. For "Versteckt" under "Löschen", z is 1 and sp is 1, so the box stands for
            // bit 2 in masken[1] and goes into grid row 2, column 2. Row 0 and column 0 hold the
            // captions.
            for (int sp = 0; sp < 2; ++sp) {
                if (auto* b = a.NimmOption<QAbstractButton>(sd.masken[sp], attribute[z])) {
                    // The heads of row and column already say what the box means, so its own text
                    // is taken away and it can sit centred in its cell.
                    b->setText({});
                    g->addWidget(b, z + 1, sp + 1, Qt::AlignCenter);
                }
            }
        }
        g->setColumnStretch(3, 1);
    }
    return a.Fertig();
}

// Page 16 has three frames: rules for overwriting, for copying and for deleting. The additional
// rule and both time tolerances stand inside the first one as switch frames of their own, and the
// zip settings hang below their box in a frame without a border.
QWidget* Seite16(frmPE& pe, QWidget* eltern) {
    Anordnung a(16, pe, eltern);
    auto regel = [&a](PEBindung::Feld f, int nr, const char* text) { return a.Nimm(f, nr, text); };
    qxFrame* ueber = a.Rahmen(1, 782, "Regeln für das Überschreiben von Dateien", a.Haupt());
    QVBoxLayout* zeile = Anordnung::L(ueber);
    qxFrame* haupt = pe.Teile.Kopierregeln.Hauptregel = a.Rahmen(6, 2833, "Hauptregel", zeile);
    // The digits are part of the captions and count from 1, while the options count from 0: "3.
    // wenn das Änderungsdatum ... aktueller ist" is option 2 of the group.
    a.Optionen(Anordnung::L(haupt), PE_FELD(ZieldateiBehandeln.Art),
               {{779, "1. niemals überschreiben"},
                {780, "2. immer überschreiben"},
                {781, "3. wenn das Änderungsdatum der zu kopierenden Datei aktueller ist"},
                {778, "4. wenn das Änderungsdatum der beiden Dateien unterschiedlich ist"},
                {2170, "5. wenn die Größe der beiden Dateien unterschiedlich ist"},
                {2171, "6. wenn der Inhalt der beiden Dateien unterschiedlich ist"}});
    qxFrame* zusatz = a.Rahmen(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv), 2834, "Zusatzregel", zeile);
    a.Optionen(Anordnung::L(zusatz), PE_FELD(ZieldateiBehandeln.ZusatzoptionArt),
               {{2172, "oder der Inhalt der Dateien unterschiedlich ist"},
                {2173, "und der Inhalt der Dateien unterschiedlich ist"},
                {2174, "oder die Größe der Dateien unterschiedlich ist"},
                {2175, "und die Größe der Dateien unterschiedlich ist"}});
    Anordnung::L(zusatz)->addStretch(1);
    // Two tolerances of the same build, one for an exact difference and one for a difference up to
    // a limit. The closing words "als gleich behandeln" are the same for both, but each has its
    // own label name and text number.
    const struct {
        PEBindung::Feld rahmen;
        int nr;
        const char* text;
        PEBindung::Feld picker;
        const char* label;
        int labelnr;
    } toleranz[] = {{PE_FELD(ZieldateiBehandeln.ZeitunterschiedIgnorieren), 2244,
                     "Dateien mit einem unterschiedlichen Änderungsdatum von exakt",
                     PE_FELD(ZieldateiBehandeln.ZeitunterschiedIgnorierenZeit), "Label1(52)", 2245},
                    {PE_FELD(ZieldateiBehandeln.Zeitdifferenz), 1573,
                     "Dateien mit einem unterschiedlichen Änderungsdatum von bis zu",
                     PE_FELD(ZieldateiBehandeln.ZeitdifferenzSekunden), "Label1(1)", 1576}};
    for (const auto& t : toleranz) {
        qxFrame* f = a.Rahmen(t.rahmen, t.nr, t.text, Anordnung::L(ueber));
        auto* p = a.Nimm<DateTimerPicker>(t.picker);
        // The picker is used for a length of time, so it shows hours, minutes and seconds and no
        // date; two seconds read as 00:00:02. If the picker is missing, Paar() gets null and the
        // frame holds just the label.
        if (p) {
            p->setParent(f);
            p->SetCustomFormat("HH:mm:ss");
            p->setToolTip(Q(TL(4092, "Stunden:Minuten:Sekunden")));
        }
        a.Paar(Anordnung::L(f), p, a.Beschriftung(f, t.label, t.labelnr, "als gleich behandeln"));
    }

    qxFrame* kopieren = a.Rahmen(0, 2859, "Regeln für das Kopieren von Dateien und Ordnern", a.Haupt());
    QVBoxLayout* k = Anordnung::L(kopieren);
    k->addWidget(regel(PE_FELD(Kopierregeln.NichtvorhandeneDatenKopieren), 787,
                       "Nicht vorhandene Dateien und Ordner kopieren"));
    k->addWidget(
        regel(PE_FELD(Kopierregeln.NTFSabzweigungspunkte), 2972,
              "Keine Ordner (Verknüpfungen auf Ordner) durchsuchen, welche auf den Inhalt eines anderen "
              "Ordners verweisen"));
    k->addWidget(
        regel(PE_FELD(DateiZippen.Aktiv), 788, "Quelldatei als komprimierte Zipdatei im Ziel speichern"));
    // Made by hand and not through Rahmen, because it has no caption and no border and uses the
    // grid itself as its layout. Its purpose is to hold the zip settings as one unit, so that they
    // can be handled through a single pointer in pe.Teile.Kopierregeln.
    auto* zip = pe.Teile.Kopierregeln.Zip = new qxFrame(kopieren);
    zip->setObjectName("qxFrame1(82)");
    zip->setProperty("Index", 82);
    zip->SetShowFrame(false);
    auto* zg = new QGridLayout(zip);
    zg->setContentsMargins(20, 0, 0, 0);
    const struct {
        PEBindung::Feld feld;
        int nr;
        const char* text;
    } zipfelder[] = {{PE_FELD(DateiZippen.Kompression), 2603, "Kompressionsgrad:"},
                     {PE_FELD(DateiZippen.KompressionVerfahren), 804, "Kompressionsmethode:"},
                     {PE_FELD(DateiZippen.PWvmethode), 2605, "Verschlüsselung:"},
                     {PE_FELD(DateiZippen.PW), 2287, "Passwort:"}};
    // The row advances only when a field was really placed, so a missing one leaves no gap. With
    // all four fields the box for the plain password lands in row 4, with three of them in row 3.
    int r = 0;
    for (const auto& z : zipfelder)
        if (QWidget* w = a.Nimm(z.feld)) {
            zg->addWidget(a.Bau().Text(zip, QString(), z.nr, z.text), r, 0);
            zg->addWidget(w, r++, 1);
        }
    zg->addWidget(pe.Teile.Kopierregeln.Klartext = Klartext(a.Bau(), 1), r, 1);
    zg->setColumnStretch(2, 1);
    k->addWidget(zip);
    k->addWidget(regel(PE_FELD(Kopierregeln.DatenInQuelleLoeschen), 790,
                       "Quelldateien in den Zielordner verschieben"));
    // The indented boxes depend on the one above them. The same goes for the archive attribute and
    // for the access rights further down, where the message about the owner stands one level
    // deeper, under the box for the owner.
    a.Einzug(k, regel(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschen), 2243,
                      "Alle Quellordner löschen, die nach dem Verschieben leer sind"));
    a.Einzug(k, regel(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle), 3337,
                      "Alle Quellordner löschen, die schon vor dem Verschieben leer waren"));
    k->addWidget(regel(PE_FELD(Kopierregeln.DateiArchivKopieren), 784,
                       "Nur Dateien mit vorhandenem Archivattribut kopieren"));
    a.Einzug(k, regel(PE_FELD(Kopierregeln.DateiArchivKopierenFiltern), 3940,
                      "Dateien ohne Archivattribut filtern"));
    k->addWidget(regel(PE_FELD(Dateiberechtigungen.Aktiv), 863,
                       "Zugriffsberechtigungen von Dateien und Ordnern übertragen"));
    a.Einzug(k, regel(PE_FELD(Dateiberechtigungen.Neuanlegen), 864,
                      "nur beim Neuanlegen und Kopieren von Dateien und Ordnern"));
    a.Einzug(k, regel(PE_FELD(Dateiberechtigungen.Besitzer), 3924, "Dateibesitzer übertragen"));
    a.Einzug(k,
             regel(PE_FELD(Dateiberechtigungen.BesitzerShowNoError), 3928,
                   "Keine Fehlermeldung anzeigen, wenn der Dateibesitzer nicht ermittelt werden konnte"),
             2);
    k->addWidget(regel(PE_FELD(Backup.OrdnerCopyNTFS), 3941,
                       "Zugriffsberechtigungen auch bei Datensicherheit / Backupordner übertragen"));
    k->addWidget(regel(PE_FELD(Kopierregeln.DateiInZielKopierenOhneUntVerz), 4084,
                       "Alle Quelldateien im Zielordner ohne Ordnerstruktur speichern"));
    k->addWidget(regel(PE_FELD(Kopierregeln.WOW64deactivate), 4108,
                       "64-Bit-Dateisystemweiterleitung deaktivieren (unter Linux ohne Wirkung)"));

    qxFrame* loeschen = a.Rahmen(49, 1667, "Regeln für das Löschen von Dateien und Ordnern", a.Haupt());
    QVBoxLayout* l = Anordnung::L(loeschen);
    l->addWidget(regel(PE_FELD(Kopierregeln.DatenImZielLoeschen), 786,
                       "Daten im Ziel löschen, die in der Quelle nicht vorhanden sind"));
    // The label is stored and placed in one expression. Index 0 belongs to data missing in the
    // source, index 1 in the next pair to data filtered there. The 20 pixels bring the pair under
    // its box.
    a.Paar(l, pe.Teile.Kopierregeln.Welche[0] = a.Beschriftung(loeschen, "Label1(32)", 2890, "Anwenden bei:"),
           a.Nimm(PE_FELD(Kopierregeln.DatenImZielLoeschenWelche)), 20);
    l->addWidget(regel(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen), 785,
                       "Daten im Ziel löschen, die in der Quelle gefiltert sind"));
    a.Paar(l, pe.Teile.Kopierregeln.Welche[1] = a.Beschriftung(loeschen, "Label1(36)", 2889, "Anwenden bei:"),
           a.Nimm(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche)), 20);
    return a.Fertig();
}

// Page 8 is a plain list of boxes, placed directly in the page's main column without frames. The
// two indented ones refine the folder statistics named above them.
QWidget* Seite8(frmPE& pe, QWidget* eltern) {
    Anordnung a(8, pe, eltern);
    QVBoxLayout* h = a.Haupt();
    auto box = [&a](PEBindung::Feld f, int nr, const char* text) { return a.Nimm(f, nr, text); };
    h->addWidget(box(PE_FELD(Fortschritt.Fortschrittsanzeige), 901,
                     "Fortschritt zwischen einem Quell- und Zielordner in Prozent anzeigen"));
    h->addWidget(box(PE_FELD(Fortschritt.KeineAktionenReportfenster), 899,
                     "Keine Aktionen nach einem direkten Kopiervorgang im Reportfenster anzeigen"));
    h->addWidget(box(PE_FELD(Fortschritt.OrdnergroesseErmitteln), 903,
                     "Ordnerstatistik von Quelle und Ziel nach einem Kopiervorgang ermitteln"));
    a.Einzug(h, box(PE_FELD(Fortschritt.OrdnergroesseErmittelnFehlerAusgeben), 3342,
                    "Fehler im Protokoll ausgeben wenn Ordnerstatistik unterschiedlich ist"));
    a.Einzug(h, box(PE_FELD(Fortschritt.Opt_OrdnergroesseErmittelnFilterVerwenden), 4105,
                    "Datei- und Ordnerfilter beim Ermitteln der Ordnerstatistik verwenden"));
    h->addWidget(box(PE_FELD(Fortschritt.FreienSpeicherplatzErmitteln), 2197,
                     "Freien Speicherplatz von Quell- und Ziellaufwerk nach einem Vorgang ermitteln"));
    h->addWidget(box(PE_FELD(Ordneroptionen.OrdnerHardware), 2895,
                     "Hardware nach dem Kopiervorgang sicher entfernen"));
    return a.Fertig();
}

// Page 10 has one frame for folder options and a switch frame for testing whether source and
// target can be reached, with the number of attempts and the pause between them.
QWidget* Seite10(frmPE& pe, QWidget* eltern) {
    Anordnung a(10, pe, eltern);
    qxFrame* optionen = a.Rahmen(42, 2852, "Optionen", a.Haupt());
    QVBoxLayout* o = Anordnung::L(optionen);
    o->addWidget(a.Nimm(PE_FELD(Ordneroptionen.KeineLeerenOrdnerErstellen), 789,
                        "Keine leeren Ordner im Quell- und Zielordner erstellen"));
    o->addWidget(a.Nimm(PE_FELD(Ordneroptionen.DatumUbertragenOrdner), 2241,
                        "Ordnerdatum nach dem Erstellen übertragen"));
    o->addWidget(a.Nimm(PE_FELD(Ordneroptionen.OrdnerAttributeKopieren), 2897,
                        "Attribute der Quellordner auf vorhandene Zielordner übertragen"));
    o->addWidget(a.Nimm(PE_FELD(Ordneroptionen.OrdnerSchreibweiseKopieren), 2896,
                        "Groß- und Kleinschreibung der Quellordner auf vorhandene Zielordner übertragen"));

    qxFrame* pruefen = a.Rahmen(PE_FELD(QuelleZielUeberpruefen.Aktiv), 900,
                                "Quell- und Zielordner auf Erreichbarkeit prüfen", a.Haupt());
    QVBoxLayout* p = Anordnung::L(pruefen);
    const std::tuple<PEBindung::Feld, int, const char*> pruefungen[] = {
        {PE_FELD(QuelleZielUeberpruefen.QUeberpruefen), 2617, "Quellordner überprüfen"},
        {PE_FELD(QuelleZielUeberpruefen.ZUeberpruefen), 2618, "Zielordner überprüfen"},
        {PE_FELD(QuelleZielUeberpruefen.OhneKVS), 3942,
         "Keine Überprüfung bei der Kopiervorschau durchführen"},
        {PE_FELD(QuelleZielUeberpruefen.BeimProfilstart), 4111,
         "Überprüfung beim Start des Kopiervorgangs durchführen"}};
    // Level 0 adds no margin. Going through Einzug() still has a use: it skips a field that is
    // missing, where adding it to the layout directly would pass on a null.
    for (const auto& [feld, nr, text] : pruefungen)
        a.Einzug(p, a.Nimm(feld, nr, text), 0);
    auto* g = new QGridLayout;
    p->addLayout(g);
    // Both fields are taken before the grid is filled, since the loop below prepares them in the
    // same way and the grid then needs them again for placing.
    auto* versuche = a.Nimm<QLineEdit>(PE_FELD(QuelleZielUeberpruefen.Versuche));
    auto* abstand = a.Nimm<QLineEdit>(PE_FELD(QuelleZielUeberpruefen.Zeitabstand));
    // Whole numbers only: 1-999 attempts, a pause of 100-9999 ms.
    for (auto [feld, stellen] : {std::pair{versuche, 3}, std::pair{abstand, 4}})
        if (feld) {
            feld->setParent(pruefen);
            // The pattern looks at digits and their count, not at the value: with 3 places "12"
            // and "999" fit, "1000" and "-5" do not. It acts on what the user enters; setText() is
            // not held back by a validator. The field is the validator's parent and deletes it
            // along with itself.
            feld->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QString("^[0-9]{0,%1}$").arg(stellen)), feld));
            feld->setFixedWidth(feld->fontMetrics().horizontalAdvance("99999") + 16);
        }
    g->addWidget(a.Beschriftung(pruefen, "Label1(33)", 906, "Anzahl der Überprüfungen:"), 0, 0);
    g->addWidget(versuche, 0, 1);
    g->addWidget(a.Beschriftung(pruefen, "Label1(34)", 905, "Zeitabstand:"), 1, 0);
    g->addWidget(abstand, 1, 1);
    g->addWidget(a.Beschriftung(pruefen, "Label1(17)", 2619, "ms"), 1, 2);
    g->setColumnStretch(3, 1);
    return a.Fertig();
}

// Page 17 builds the same set of rules twice, first for files and then for folders, from parallel
// tables of fields. The size rule exists for files alone.
QWidget* Seite17(frmPE& pe, QWidget* eltern) {
    Anordnung a(17, pe, eltern);
    QWidget* s = a.Seite();
    auto* hinweis = a.Beschriftung(
        s, "Label1(80)", 2317, "Ermöglicht das Ausschließen von Ordnern und Dateien anhand Ihrer Eigenschaften");
    hinweis->setWordWrap(true);
    a.Haupt()->addWidget(hinweis);
    // An attribute: its bit in the mask, the texts for files and folders (0: files only).
    struct Attribut {
        // The bits are those of the Windows file attributes and may be combined: read-only and
        // hidden together give 1 + 2 = 3. They are stored in the profile's mask, so the order of
        // the table can change, but not the number next to a caption.
        int64_t bit;
        int nrDatei, nrOrdner;
        const char* text;
    };
    const Attribut attribute[] = {
        {128, 835, 1825, "Keine"},     {1, 836, 1824, "Schreibgeschützt"},
        {2, 837, 1823, "Versteckt"},   {32, 838, 1822, "Archiv"},
        {4, 839, 1821, "System"},      {1024, 2600, 2593, "Symbolischer Link"},
        {256, 2601, 2594, "Temporär"}, {2048, 2599, 2592, "Komprimiert"},
        {4096, 2598, 2591, "Offline"}, {16384, 2597, 2590, "Verschlüsselt"},
        {512, 2596, 0, "Sparse"},      {8192, 2595, 0, "Index"},
    };
    // The fields of the files' (0) and the folders' (1) rules.
    using F = PEBindung::Feld;
    // In all the arrays that follow, place 0 is the field for files and place 1 the one for
    // folders. The loop picks both its fields and its texts with the same index, so a swapped pair
    // would let a folder control write into the rule for files.
    const F schalter[2] = {PE_FELD(FilterDateien.AttributeFiltern.Aktiv),
                           PE_FELD(FilterOrdner.AttributeFiltern.Aktiv)};
    const F pruefung[2] = {PE_FELD(FilterDateien.AttributeFiltern.CheckType),
                           PE_FELD(FilterOrdner.AttributeFiltern.CheckType)};
    const F maske[2] = {PE_FELD(FilterDateien.AttributeFiltern.Set),
                        PE_FELD(FilterOrdner.AttributeFiltern.Set)};
    const F alter[2] = {PE_FELD(FilterDateien.Tage.Filtern), PE_FELD(FilterOrdner.Tage.Filtern)};
    const F alterArt[2] = {PE_FELD(FilterDateien.Tage.FilternArt), PE_FELD(FilterOrdner.Tage.FilternArt)};
    const F alterAnzahl[2] = {PE_FELD(FilterDateien.Tage.Anzahl), PE_FELD(FilterOrdner.Tage.Anzahl)};
    const F alterZeitart[2] = {PE_FELD(FilterDateien.Tage.FilternZeitart),
                               PE_FELD(FilterOrdner.Tage.FilternZeitart)};
    const F alterDatum[2] = {PE_FELD(FilterDateien.Tage.Vergleichsdatum),
                             PE_FELD(FilterOrdner.Tage.Vergleichsdatum)};
    const F zeitraum[2] = {PE_FELD(FilterDateien.Zeitraum.Aktiv), PE_FELD(FilterOrdner.Zeitraum.Aktiv)};
    const F zeitraumArt[2] = {PE_FELD(FilterDateien.Zeitraum.Art), PE_FELD(FilterOrdner.Zeitraum.Art)};
    const F von[2] = {PE_FELD(FilterDateien.Zeitraum.Datum1), PE_FELD(FilterOrdner.Zeitraum.Datum1)};
    const F bis[2] = {PE_FELD(FilterDateien.Zeitraum.Datum2), PE_FELD(FilterOrdner.Zeitraum.Datum2)};
    const F zeitraumDatum[2] = {PE_FELD(FilterDateien.Zeitraum.Vergleichsdatum),
                                PE_FELD(FilterOrdner.Zeitraum.Vergleichsdatum)};
    for (int i = 0; i < 2; ++i) {
        qxFrame* f = i == 0 ? a.Rahmen(9, 1670, "Filter für Dateieigenschaften", a.Haupt())
                            : a.Rahmen(10, 931, "Filter für Ordnereigenschaften", a.Haupt());
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(f->fontMetrics().height() / 2);
        Anordnung::L(f)->addLayout(g);
        // The next free row of this frame's grid. The lambda below and the block of attribute
        // boxes both advance it, so a rule's place follows from the order of the calls. The lambda
        // holds it by reference and is valid only within this pass of the loop.
        int zeile = 0;
        // A rule: its switch in the first column, what it governs beside it.
        auto regel = [&](QWidget* schalter, std::initializer_list<QWidget*> rest) {
            // The switch sits at the top of its cell, level with the first line of what it
            // governs. Without a switch the row is still made and its first column stays empty.
            if (schalter) g->addWidget(schalter, zeile, 0, Qt::AlignTop);
            auto* h = new QHBoxLayout;
            for (QWidget* w : rest)
                if (w) h->addWidget(w);
            h->addStretch(1);
            g->addLayout(h, zeile++, 1);
        };
        regel(a.Nimm(schalter[i], i == 0 ? 840 : 1820, "Attribute:"), {a.Nimm(pruefung[i])});
        auto* boxen = new QGridLayout;
        // Counts the boxes placed, four to a row. The tenth one for files, "Verschlüsselt", has k
        // = 9 and goes into row 9 / 4 = 2, column 9 % 4 = 1. Because k moves on only after a box
        // was placed, an attribute that is left out leaves no hole.
        int k = 0;
        for (const Attribut& at : attribute) {
            // Text number 0 marks an attribute that folders do not offer. This drops "Sparse" and
            // "Index", so folders get at most ten boxes and files twelve.
            if (i == 1 && at.nrOrdner == 0) continue;
            if (QWidget* b = a.NimmOption(maske[i], at.bit, i == 0 ? at.nrDatei : at.nrOrdner, at.text))
                boxen->addWidget(b, k / 4, k % 4), ++k;
        }
        boxen->setColumnStretch(4, 1);
        // The boxes take a row of their own in the second column, under the list that says how
        // they are to be tested.
        g->addLayout(boxen, zeile++, 1);
        regel(a.Nimm(alter[i], i == 0 ? 842 : 2278, "Alter:"),
              {a.Nimm(alterArt[i]), a.Nimm(alterAnzahl[i]), a.Nimm(alterZeitart[i]), a.Nimm(alterDatum[i])});
        // The dash between the two dates is kept in pe.Teile so that it can be treated together
        // with them. It has to exist before the rule is put together, as it stands in the middle
        // of that row.
        QLabel* strich = pe.Teile.Zeitraumstriche[static_cast<size_t>(i)] =
            a.Beschriftung(f, i == 0 ? "Label1(5)" : "Label1(72)", 0, "-");
        regel(a.Nimm(zeitraum[i], i == 0 ? 841 : 2277, "Zeitraum:"),
              {a.Nimm(zeitraumArt[i]), a.Nimm(von[i]), strich, a.Nimm(bis[i]), a.Nimm(zeitraumDatum[i])});
        if (i == 0) {
            // Taken beforehand because its width has to be set before it joins the row. The sample
            // text leaves room for six digits, a comma and four decimals.
            auto* groesse = a.Nimm<QLineEdit>(PE_FELD(FilterDateien.Dateigroesse));
            if (groesse) groesse->setFixedWidth(groesse->fontMetrics().horizontalAdvance("999999,9999") + 16);
            regel(a.Nimm(PE_FELD(FilterDateien.DateigroesseFiltern), 843, "Größe:"),
                  {a.Nimm(PE_FELD(FilterDateien.DateigroesseArt)), groesse,
                   a.Nimm(PE_FELD(FilterDateien.DateigroesseTyp))});
        }
        // The second column gets the spare width, so the switches in the first stay as narrow as
        // their captions and the rules beside them start at one edge.
        g->setColumnStretch(1, 1);
    }
    return a.Fertig();
}

} // namespace PESeiten
