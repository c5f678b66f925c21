// The data safety page: what becomes of deleted, overwritten and moved data (delete, Trash or a
// backup folder), the enabling of its frames, the preview of the backup folder and the test that
// keeps the backup folder out of every ticked source and target folder.
#include "ui/profileeditor/pages/PESeiteDatensicherheit.h"
#include "backup/BackupNamen.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "profiles/ProfilDatei.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PEAnordnung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>

using z_Translate::TL;

namespace {

const char* kModul = "frmPE";

// "%P%" in any case replaced by the profile's name.
std::string ReplaceP(const std::string& text, const std::string& name) {
    // The text is copied in a single pass and the inserted name is not searched again, so a
    // profile name that itself contains "%P%" cannot lead to endless replacing. "/b/%p%/x" with
    // the name "Foto" becomes "/b/Foto/x".
    std::string aus;
    for (size_t k = 0; k < text.size(); ++k) {
        // The length test comes first, so a "%" or "%P" at the end of the text is copied as it
        // stands and nothing is read past the end.
        if (text[k] == '%' && k + 2 < text.size() && (text[k + 1] == 'P' || text[k + 1] == 'p') &&
            text[k + 2] == '%') {
            aus += name;
            // Together with the loop's own step this passes over the three characters of the
            // placeholder.
            k += 2;
        } else {
            aus += text[k];
        }
    }
    return aus;
}

using PESeiten::AusFormNehmen;

// A frame without check box that holds controls below its caption.
qxFrame* Rahmen(QWidget* seite, int index, int text, const char* deutsch) {
    auto* f = new qxFrame(seite);
    f->setObjectName(QString("qxFrame1(%1)").arg(index));
    f->setProperty("Index", index);
    f->SetCaption(Q(TL(text, deutsch)));
    auto* l = new QVBoxLayout(f);
    // The top margin is one line of text plus 8 pixels, which leaves the caption its room above
    // the first control.
    l->setContentsMargins(10, f->fontMetrics().height() + 8, 10, 8);
    return f;
}

} // namespace

// The arrays turn field values into positions that the rest of the class relies on: m_Loeschen
// holds the values 0 to 2 in order, while m_Welche[0] to [3] stand for the bits 1, 2, 4 and 8. A
// control may be null, hence the checks at its uses.
PESeiteDatensicherheit::PESeiteDatensicherheit(frmPE& pe)
    : PESeite(pe, 9), m_Loeschen{Steuer<QRadioButton>(PE_FELD(Backup.DatenLoeschen), 0),
                                 Steuer<QRadioButton>(PE_FELD(Backup.DatenLoeschen), 1),
                                 Steuer<QRadioButton>(PE_FELD(Backup.DatenLoeschen), 2)},
      m_Welche{Steuer<QCheckBox>(PE_FELD(Backup.OrdnerWasSichern), 1),
               Steuer<QCheckBox>(PE_FELD(Backup.OrdnerWasSichern), 2),
               Steuer<QCheckBox>(PE_FELD(Backup.OrdnerWasSichern), 4),
               Steuer<QCheckBox>(PE_FELD(Backup.OrdnerWasSichern), 8)},
      m_Ordner(Steuer<QLineEdit>(PE_FELD(Backup.Ordner))),
      m_Login(Steuer<QLineEdit>(PE_FELD(Backup.OrdnerLogin))),
      m_Passwort(Steuer<QLineEdit>(PE_FELD(Backup.OrdnerPW))),
      m_Unterordner(Steuer<qxFrame>(PE_FELD(Backup.OrdnerUnterordner))),
      m_Zip(Steuer<qxFrame>(PE_FELD(Backup.Zippen))),
      m_Generationen(Steuer<qxFrame>(PE_FELD(Backup.Generationen.Aktiv))),
      m_Unterordnername(Steuer<QComboBox>(PE_FELD(Backup.OrdnerUnterordnerText))),
      m_Zipname(Steuer<QComboBox>(PE_FELD(Backup.ZippenDateiname))),
      m_GenerationenArt{Steuer<QRadioButton>(PE_FELD(Backup.Generationen.Typ), 0),
                        Steuer<QRadioButton>(PE_FELD(Backup.Generationen.Typ), 1)},
      m_GenerationenZahl{FeldSteuer(PE_FELD(Backup.Generationen.Anzahl)),
                         FeldSteuer(PE_FELD(Backup.Generationen.AnzahlTage))} {}

// The fields' controls already sit in the page's form; this method moves them into frames and adds
// the buttons, labels and preview around them. Without the form layout or the folder box it stops
// before building anything, and nothing is connected either.
void PESeiteDatensicherheit::Erstellen() {
    QWidget* seite = Seite();
    auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
    QLineEdit* txt = m_Ordner;
    if (!form || !txt) return;

    // Captions of the page's own controls.
    const std::pair<int, const char*> optionen[] = {
        {913, "Daten löschen"},
        {912, "lokale Daten in den Papierkorb verschieben"},
        {911, "Daten in einen Backupordner verschieben"}};
    for (size_t i = 0; i < 3; ++i)
        if (QRadioButton* o = m_Loeschen[i]) o->setText(Q(TL(optionen[i].first, optionen[i].second)));
    const std::pair<int, const char*> welche[] = {{2613, "Daten die gelöscht werden"},
                                                  {2614, "Daten die überschrieben werden"},
                                                  {2615, "Daten die verschoben werden"},
                                                  {3159, "Sicherungsgenerationen"}};
    auto* f23 = m_Welcherahmen = Rahmen(seite, 23, 2616, "Welche Daten sollen gesichert werden?");
    for (size_t i = 0; i < 4; ++i)
        if (QCheckBox* c = m_Welche[i]) {
            // AusFormNehmen takes the control out of the form before the frame's layout gets it,
            // so it does not belong to two layouts.
            c->setText(Q(TL(welche[i].first, welche[i].second)));
            f23->layout()->addWidget(AusFormNehmen(form, c));
        }
    const std::tuple<qxFrame*, int, const char*> rahmen[] = {
        {m_Unterordner, 2848, "Unterordner im Backupordner erstellen"},
        {m_Zip, 908, "gesicherte Dateien in eine Zipdatei komprimieren"},
        {m_Generationen, 909, "Generationen"}};
    // Each frame gets its grid here, before inRahmen and the unit labels cast the frame's layout
    // to QGridLayout.
    for (const auto& [f, t, d] : rahmen)
        if (f) {
            f->SetCaption(Q(TL(t, d)));
            auto* l = new QGridLayout(f);
            l->setContentsMargins(10, f->fontMetrics().height() + 8, 10, 8);
        }
    // Each frame holds its own controls.
    auto inRahmen = [&](qxFrame* f, QWidget* w, int zeile, int spalte) {
        if (f && w) static_cast<QGridLayout*>(f->layout())->addWidget(AusFormNehmen(form, w), zeile, spalte);
    };
    inRahmen(m_Unterordner, m_Unterordnername, 0, 0);
    inRahmen(m_Zip, m_Zipname, 0, 0);
    // The grid has one row for each kind of generations, by number above and by days below, with
    // the choice in column 0, the number in column 1 and the unit in column 2.
    inRahmen(m_Generationen, m_GenerationenArt[0], 0, 0);
    inRahmen(m_Generationen, m_GenerationenZahl[0], 0, 1);
    inRahmen(m_Generationen, m_GenerationenArt[1], 1, 0);
    inRahmen(m_Generationen, m_GenerationenZahl[1], 1, 1);
    if (qxFrame* f70 = m_Generationen) {
        const std::tuple<int, int, const char*> einheiten[] = {{0, 2784, "Backups"}, {14, 3649, "Tage"}};
        // z is the grid row and the place in m_Einheiten, while i is the label's Index property.
        // The second label therefore has Index 14 but sits in row 1.
        int z = 0;
        for (const auto& [i, t, d] : einheiten) {
            auto* l = m_Einheiten[static_cast<size_t>(z)] = new QLabel(Q(TL(t, d)), f70);
            l->setObjectName(QString("Label1(%1)").arg(i));
            l->setProperty("Index", i);
            static_cast<QGridLayout*>(f70->layout())->addWidget(l, z++, 2);
            m_pe.Registrieren(l);
        }
        for (QRadioButton* o : m_GenerationenArt)
            if (o) {
                // The number and the unit in the same row say what the choice means, so the button
                // carries no text of its own.
                o->setText({});
                Seitenbau::Fokusmarke(o);
            }
        static_cast<QGridLayout*>(f70->layout())->setColumnStretch(1, 1);
    }
    auto* f39 = m_Ordnerrahmen = Rahmen(seite, 39, 2847, "Backupordner");
    m_pe.Registrieren(f23);
    m_pe.Registrieren(f39);

    // The folder box: the chooser, the file manager and the preview beside and below it.
    auto* zeile = new QWidget(f39);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare width to the path and leaves the two buttons at their own size.
    zl->addWidget(AusFormNehmen(form, txt), 1);
    auto* waehlen = m_Waehlen = new QPushButton("...", zeile);
    waehlen->setObjectName("cmdBackupOrdner");
    waehlen->setToolTip(Q(TL(1568, "Ordner auswählen")));
    auto* oeffnen = m_Oeffnen = new QPushButton(zeile);
    oeffnen->setObjectName("cmdBackupordnerExplorer");
    oeffnen->setIcon(QIcon::fromTheme("folder-open"));
    oeffnen->setToolTip(Q(TL(1569, "Ordner öffnen")));
    zl->addWidget(waehlen);
    zl->addWidget(oeffnen);
    f39->layout()->addWidget(zeile);
    auto* anmeldung = new QWidget(f39);
    auto* al = new QFormLayout(anmeldung);
    al->setContentsMargins(0, 0, 0, 0);
    if (m_Login) al->addRow(Q(TL(3077, "Benutzer:")), AusFormNehmen(form, m_Login));
    if (m_Passwort) al->addRow(Q(TL(3076, "Passwort:")), AusFormNehmen(form, m_Passwort));
    auto* klartext = new QCheckBox(Q(TL(3073, "Passwort im Klartext anzeigen")), f39);
    klartext->setObjectName("chkPasswortKlartext(2)");
    klartext->setProperty("Index", 2);
    al->addRow(QString(), klartext);
    Klartextschalter(klartext, PE_FELD(Backup.OrdnerPW));
    f39->layout()->addWidget(anmeldung);
    // The dash stands until ShowBackupordner writes the first preview.
    auto* vorschau = m_Vorschau = new QLabel("-", f39);
    vorschau->setObjectName("Label1(82)");
    vorschau->setProperty("Index", 82);
    vorschau->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f39->layout()->addWidget(vorschau);
    auto* papierkorb = m_Papierkorb = new QPushButton(Q(TL(1689, "&Eigenschaften")), seite);
    papierkorb->setObjectName("cmdPapierkorbEigenschaften");
    // Heading, the three choices with the Trash's button, then the two frames.
    auto* kopf =
        new QLabel(Q(TL(914, "Sicherung von Daten die bei einem Kopiervorgang gelöscht, verschoben oder "
                             "überschrieben werden")),
                   seite);
    kopf->setObjectName("Label1(23)");
    kopf->setWordWrap(true);
    // n counts the rows placed so far from the top of the form. It advances only for controls that
    // exist, so a missing one leaves no gap, and rows not moved here slide below.
    int n = 0;
    form->insertRow(n++, kopf);
    for (QRadioButton* o : m_Loeschen)
        if (o) form->insertRow(n++, AusFormNehmen(form, o));
    form->insertRow(n++, papierkorb);
    form->insertRow(n++, f23);
    form->insertRow(n++, f39);
    for (qxFrame* f : {m_Unterordner, m_Zip, m_Generationen})
        if (f) form->insertRow(n++, AusFormNehmen(form, f));
    m_pe.Registrieren(waehlen);
    m_pe.Registrieren(oeffnen);
    m_pe.Registrieren(vorschau);
    m_pe.Registrieren(papierkorb);

    // Connected last, because Verbinden needs the buttons made above and gives up if one of them
    // is null.
    Verbinden();
}

void PESeiteDatensicherheit::Verbinden() {
    QLineEdit* txt = m_Ordner;
    QPushButton* waehlen = m_Waehlen;
    QPushButton* oeffnen = m_Oeffnen;
    QPushButton* papierkorb = m_Papierkorb;
    if (!txt || !waehlen || !oeffnen || !papierkorb) return;
    // A folder path: no wildcard, redirection or quote characters.
    txt->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([^*?<>|"]*)"), txt));
    for (QComboBox* c : {m_Unterordnername, m_Zipname})
        if (c) {
            // These texts are the name of a single folder or file, so slash, backslash and colon
            // are kept out as well, unlike in the path above.
            c->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([^\\/:*?<>|]*)"), c));
            // The preview contains both names, so it is formed again on each change of the text.
            QObject::connect(c, &QComboBox::currentTextChanged, this, [this] { ShowBackupordner(); });
        }

    for (int i = 0; i < 3; ++i)
        if (QRadioButton* o = m_Loeschen[static_cast<size_t>(i)])
            QObject::connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
                // toggled also fires for the option that loses its mark; only the newly chosen one
                // is handled, so a change is processed once.
                if (an) optDatenLoeschen_Click(i);
            });
    for (qxFrame* f : {m_Unterordner, m_Zip, m_Generationen})
        if (f)
            QObject::connect(f, &qxFrame::Click, this, [this, f] {
                // The enabling depends on all three frames, but the generations do not appear in
                // the preview, so it is redone just for the other two.
                const bool generationen = f == m_Generationen;
                SetBackupordnerOptionen();
                if (!generationen) ShowBackupordner();
                // Generations delete old backups: only the program's own data may lie there.
                if (generationen && f->Value() == 1 && !Laedt())
                    Unicode::MsgBoxW(TL(3235,
                                        "Achten Sie darauf, dass sich innerhalb des festgelegten Backupordners nur "
                                        "Sicherungsdaten von Tolvane befinden,%!da andere Daten ansonsten gelöscht "
                                        "werden können."),
                                     Unicode::vbInformation, TL(3236, "WICHTIGER HINWEIS"));
            });
    // textChanged also fires when the path is set by code, so the preview follows a folder from
    // the chooser as well as a typed one.
    QObject::connect(txt, &QLineEdit::textChanged, this, [this] { ShowBackupordner(); });
    // Leaving the box with a folder that overlaps a source or target keeps the focus in it.
    QObject::connect(txt, &QLineEdit::editingFinished, this, [this, txt] {
        // isModified() is true only after typing; setText clears it. A folder set by the chooser,
        // which has tested it already, is thus not tested again here.
        if (Laedt() || !txt->isModified()) return;
        // Cleared before the test, because the message box takes the focus away and can raise
        // editingFinished again. The second call then ends at the check above.
        txt->setModified(false);
        if (IsBackupordnerOK(S(txt->text()))) return;
        // A click on OK or Apply that moved the focus out of the box does not tell it twice.
        txt->setProperty("Abgelehnt", txt->text());
        txt->setProperty("AbgelehntUm", QDateTime::currentMSecsSinceEpoch());
        txt->setFocus();
    });

    QObject::connect(waehlen, &QPushButton::clicked, this, [this, txt] {
        try {
            frmFileFolderDialog d(&m_pe);
            // The dialog starts in the folder the text stands for, with system variables and "%P%"
            // replaced, since the raw text may not name a real path.
            d.m_Ordnervorgabe =
                ReplaceP(z_System::ReplaceSystemvariablen(S(txt->text()), true), Profilname());
            d.m_IniDatei = Ctx().IniDatei;
            if (d.exec() != QDialog::Accepted || d.m_Items.Count() == 0) return;
            // Item counts from 1, so this is the first selected folder.
            const std::string gewaehlt = d.m_Items.Item(1);
            // IsBackupordnerOK shows the reason itself; the box keeps its former text.
            if (gewaehlt.empty() || !IsBackupordnerOK(gewaehlt)) return;
            txt->setText(Q(gewaehlt));
            m_pe.ProfilGeaendert();
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdBackupordner_Click", kModul, e);
        }
    });
    QObject::connect(oeffnen, &QPushButton::clicked, this, [this, txt] {
        try {
            const std::string ordner =
                ReplaceP(z_System::ReplaceSystemvariablen(S(txt->text()), true), Profilname());
            // An empty path has no folder to open and is passed over without a message.
            if (ordner.empty()) return;
            // A folder the first run makes is not there yet: said, rather than nothing happening.
            if (!z_Filesystem::xExistFolder_W(ordner)) {
                Unicode::MsgBoxW(TL(20055, "Der Ordner '%1' ist nicht vorhanden.", ordner), Unicode::vbInformation, {},
                                 &m_pe);
                return;
            }
            z_Filesystem::xExploreFolderW(ordner);
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdBackupordnerExplorer_Click", kModul, e);
        }
    });
    // The desktop's Trash.
    QObject::connect(papierkorb, &QPushButton::clicked, this, [] {
        try {
            z_Filesystem::xShellExecuteW("open", "trash:///", "", "", 1, false);
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdPapierkorbEigenschaften_Click", kModul, e);
        }
    });
}

// Index 0 deletes, 1 moves to the Trash, 2 moves to a backup folder. On a user's choice this sets
// both the enabling and sensible values; during loading it sets only the enabling, so the values
// of the file are not overwritten.
void PESeiteDatensicherheit::optDatenLoeschen_Click(int index) {
    try {
        auto an = [](QWidget* w, bool wert) {
            if (w) w->setEnabled(wert);
        };
        // While loading, the values come from the file; only the enabling follows them.
        const bool laden = Laedt();
        an(m_Welcherahmen, index != 0);
        for (int i = 0; i < 4; ++i) {
            QCheckBox* c = m_Welche[static_cast<size_t>(i)];
            if (!c) continue;
            // Index 0 frees none of the four boxes, index 2 frees them all, and index 1 frees all
            // but box 2, the moved data.
            c->setEnabled(index == 2 || (index == 1 && i != 2));
            if (laden) continue;
            // A box that no longer applies is also unticked, so that no hidden choice remains: all
            // four at index 0, the moved data at index 1.
            if (index == 0 || (index == 1 && i == 2)) c->setChecked(false);
            // Choosing the Trash or the backup folder ticks deleted and overwritten data as the
            // starting point. Going from 0 to 1, for example, boxes 0 and 1 become ticked, 2 is
            // cleared and 3 keeps its state.
            if (index != 0 && i < 2) c->setChecked(true);
        }
        const bool b = index == 2;
        for (QWidget* w : std::initializer_list<QWidget*>{m_Ordner, m_Login, m_Passwort, m_Waehlen, m_Oeffnen,
                                                          m_Unterordner, m_Vorschau, m_Ordnerrahmen,
                                                          m_Generationen, m_Zip})
            an(w, b);
        // Away from the backup folder the three frames are switched off and not merely locked, so
        // subfolder, ZIP file and generations do not stay set.
        if (!b && !laden)
            for (qxFrame* f : {m_Unterordner, m_Zip, m_Generationen})
                if (f) f->SetValue(0);
        an(m_Papierkorb, index == 1);
        // Has to follow the lines above, because it reads the enabled state and the value of the
        // frames they have just changed.
        SetBackupordnerOptionen();
        if (laden) return;
        m_pe.Controls_Ueberpruefen();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("optDatenLoeschen_Click", kModul, e, {std::to_string(index)});
    }
}

// Brings the controls inside the three frames in line with the frames. It reads everything from
// the controls and takes no arguments, so it can run after any change to them.
void PESeiteDatensicherheit::SetBackupordnerOptionen() {
    try {
        auto gesetzt = [](const qxFrame* f) { return f && f->Value() != 0; };
        auto frei = [](const qxFrame* f) { return f && f->isEnabled(); };
        auto an = [](QWidget* w, bool wert) {
            if (w) w->setEnabled(wert);
        };
        QRadioButton* backup = m_Loeschen[2];
        // The name can be edited only if its frame is free and switched on and the backup folder
        // is the chosen option.
        an(m_Unterordnername, frei(m_Unterordner) && gesetzt(m_Unterordner) && backup && backup->isChecked());
        an(m_Zipname, frei(m_Zip) && gesetzt(m_Zip));
        const bool g = gesetzt(m_Generationen);
        // First both kinds of generations follow the frame; the block below then takes the one by
        // age away again where it cannot be used.
        for (QWidget* w :
             {m_GenerationenZahl[0], m_GenerationenZahl[1], static_cast<QWidget*>(m_Einheiten[0]),
              static_cast<QWidget*>(m_Einheiten[1]), static_cast<QWidget*>(m_GenerationenArt[0]),
              static_cast<QWidget*>(m_GenerationenArt[1])})
            an(w, g);
        // With generations on but neither ZIP file nor subfolder, the choice moves to the number
        // of backups before the row for days is locked. Otherwise a locked option could remain the
        // chosen one.
        if (g && !gesetzt(m_Zip) && !gesetzt(m_Unterordner)) {
            // Generations by age need a folder or a ZIP file per run.
            if (QRadioButton* o = m_GenerationenArt[0]) o->setChecked(true);
            for (QWidget* w : {static_cast<QWidget*>(m_GenerationenArt[1]),
                               static_cast<QWidget*>(m_Einheiten[1]), m_GenerationenZahl[1]})
                an(w, false);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("SetBackupordnerOptionen", kModul, e);
    }
}

// The preview is built from what the controls show now, not from the saved profile.
void PESeiteDatensicherheit::ShowBackupordner() {
    try {
        QLabel* l = m_Vorschau;
        QLineEdit* txt = m_Ordner;
        if (!l || !txt) return;
        qxFrame* f68 = m_Unterordner;
        qxFrame* f69 = m_Zip;
        QComboBox* unter = m_Unterordnername;
        QComboBox* zip = m_Zipname;
        // An empty pattern stands for no ZIP file, so a name left in the box does not show up
        // while its frame is switched off.
        const std::string zipMuster = f69 && f69->Value() != 0 && zip ? S(zip->currentText()) : std::string();
        l->setText(Q(modGlobalFunctions::BuildBackupordner(
            Profilname(), S(txt->text()), static_cast<uint8_t>(f68 && f68->Value() != 0 ? 1 : 0),
            unter ? S(unter->currentText()) : std::string(), zipMuster)));
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowBackupordner", kModul, e);
    }
}

// Returns true if the folder may be used. On an overlap it shows the message itself, so callers
// need only deal with the focus or the page.
bool PESeiteDatensicherheit::IsBackupordnerOK(const std::string& pfad) {
    try {
        // A path of nothing but spaces and tabs cannot overlap with another folder and raises no
        // message here.
        if (pfad.find_first_not_of(" \t") == std::string::npos) return true;
        // The folder as the run forms it: placeholders expanded, "%P%" the profile's name.
        const std::string ordner = modGlobalFunctions::BuildBackupordner(Profilname(), pfad, 0, "", "");
        // Nothing left to compare (the run itself refuses a folder it cannot form).
        if (ordner.empty()) return true;
        const profiles::ProfilEinstellungen p = m_pe.Stand();
        auto zeilen = [](const auto& liste) {
            std::vector<modGlobalFunctions::OrdnerZeile> z;
            // The loop stops at the smaller of Anzahl and the size of Pfad, so a count larger than
            // the list does not read past its paths. The tick travels along with each path.
            for (int r = 0; r < liste.Anzahl && r < static_cast<int>(liste.Pfad.size()); ++r)
                z.push_back({liste.Pfad[r], static_cast<bool>(liste.Check[r])});
            return z;
        };
        std::string treffer =
            modGlobalFunctions::CheckForDoublePath(zeilen(p.Quellordner), -1, ordner, true, false, -1, false);
        // The target folders are looked at only if no source folder matched, so the message names
        // a single folder.
        if (treffer.empty()) {
            // With the source folder made inside the target, a backup folder inside it is fine.
            treffer = modGlobalFunctions::CheckForDoublePath(zeilen(p.Zielordner), -1, ordner, true,
                                                             p.Ordneroptionen.QuelleImZielErstellen == 1, -1,
                                                             false);
        }
        if (treffer.empty()) return true;
        // The message shows the path as the user typed it, with its placeholders, next to the
        // folder it collides with.
        Unicode::MsgBoxW(TL(1706,
                            "Der Backupordner '%1' überschneidet sich mit dem Quell- oder Zielordner '%2'!",
                            pfad, treffer),
                         Unicode::vbInformation, {}, &m_pe);
        return false;
    } catch (const std::exception& e) {
        modMain::FehlerReport("IsBackupordnerOK", kModul, e, {pfad});
        // If the test itself fails with an exception, the folder counts as refused rather than as
        // free of overlaps.
        return false;
    }
}

// The check before the profile is accepted. It concerns only the backup folder option; with
// another option chosen the path plays no part and true is returned. On a refusal the page is
// brought up and the folder box gets the focus.
bool PESeiteDatensicherheit::Backupordner_Pruefen() {
    QRadioButton* backup = m_Loeschen[2];
    QLineEdit* txt = m_Ordner;
    if (!backup || !txt || !backup->isChecked()) return true;
    // True if the same text was refused less than 1000 ms ago. Refused at 5000 and asked at 5300,
    // the difference is 300 and the message is not repeated; at 6200 the folder is tested anew.
    // Without an earlier refusal the stored time reads as 0, so the difference is far too large.
    const bool gemeldet =
        txt->property("Abgelehnt").toString() == txt->text() &&
        QDateTime::currentMSecsSinceEpoch() - txt->property("AbgelehntUm").toLongLong() < 1000;
    // The mark serves once: the next attempt tests the folder again and shows the message, however
    // soon it comes.
    txt->setProperty("Abgelehnt", QVariant());
    // A refusal already reported skips the test and its message but still ends in false, as the
    // folder has not changed.
    if (!gemeldet && IsBackupordnerOK(S(txt->text()))) return true;
    m_pe.GeheZuSeite(m_nummer);
    txt->setFocus();
    return false;
}

// Loading may leave the chosen option as it was, and then toggled does not fire. Calling the
// handler directly brings the enabling in line with the loaded values in that case too.
void PESeiteDatensicherheit::Geladen() {
    for (int i = 0; i < 3; ++i)
        if (QRadioButton* o = m_Loeschen[static_cast<size_t>(i)]; o && o->isChecked())
            optDatenLoeschen_Click(i);
}
