// Page 3, the backup options: the backup folder, the ZIP file and the generations with their
// enabling, the names' previews and checks, the ZIP's parts and password, the differential
// backup's full backup and the folder buttons of the page.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

using PEKopiermodus::Feldliste;
using PEKopiermodus::Fokusverlust;
using PEKopiermodus::Regeln;
using z_Translate::TL;

void PESeiteSicherung::Erstellen() {
    Verbinden_Namen();
    Verbinden_Rahmen();
    Verbinden_Ordnerknoepfe();
    Klartextschalter("chkPasswortKlartext(0)", "txtSicherungZipPW(0)");
}

void PESeiteSicherung::Verbinden_Namen() {
    // The backup names: their previews follow the text; a result that cannot be a name is
    // refused when the box is left.
    for (auto [name, label] : {std::pair{"cboSicherungNameOrdner", "Label1(63)"},
                               std::pair{"cboSicherungNameZipdatei", "Label1(64)"}})
        if (auto* c = m_pe.Steuer<QComboBox>(name)) {
            connect(c, &QComboBox::editTextChanged, this, [this, c, label = QString(label)] {
                if (auto* l = qobject_cast<QLabel*>(m_pe.Steuerelement(label))) m_pe.ShowSicherungName(c, l);
            });
            new Fokusverlust(c, [this, c, label = QString(label)] {
                if (!CheckSicherungsname(c, label)) c->setFocus();
            });
        }
    // The split size: digits only, as many as the unit allows.
    if (auto* groesse = m_pe.Steuer<QLineEdit>(PE_FELD(Zip.SplittenGroesse))) {
        auto setzen = [this, groesse] {
            auto* e = m_pe.Steuer<QComboBox>(PE_FELD(Zip.SplittenEinheit));
            const int n = SplitStellen(e ? e->currentIndex() : 2);
            groesse->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString("^[0-9]{0,%1}$").arg(n)), groesse));
        };
        setzen();
        if (auto* e = m_pe.Steuer<QComboBox>(PE_FELD(Zip.SplittenEinheit)))
            connect(e, &QComboBox::currentIndexChanged, this, setzen);
    }
    // One ZIP file for all sources and splitting into parts exclude each other.
    Box(PE_FELD(Zip.AlleQuellenInEineZipdatei), [](const Regeln& r, bool an) {
        if (an) r.An(PE_FELD(Zip.Splitten), false);
        r.Frei(PE_FELD(Zip.Splitten), !an);
    });
}

void PESeiteSicherung::Verbinden_Rahmen() {
    // The backup frames: the page's enabling, then their own rules and warnings.
    Rahmen(73, [this](qxFrame*) {
        SetOptionSicherungsordnerErstellen();
        SetSicherungsoptionen();
    });
    Rahmen(74, [this](qxFrame* f74) {
        if (Laedt()) return;
        SetSicherungsoptionen();
        if (f74->Value() == 1)
            Unicode::MsgBoxW(
                TL(3237, "Alte Sicherungen werden beim Start eines Kopiervorgangs anhand des "
                         "Erstellungsdatums ermittelt und gelöscht.%!Achten Sie darauf, dass sich in "
                         "dem Zielordner keine anderen Ordner bzw. Zipdateien befinden, da diese sonst "
                         "gelöscht werden."),
                Unicode::vbInformation, TL(3238, "WICHTIGER HINWEIS"));
    });
    Rahmen(75, [this](qxFrame*) {
        SetSicherungsoptionen();
        const Regeln r = R();
        if (r.Ist(PE_FELD(Zip.AlleQuellenInEineZipdatei)))
            r.An(PE_FELD(Zip.Splitten), false), r.Frei(PE_FELD(Zip.Splitten), false);
    });
    Rahmen(76, [this](qxFrame* f76) {
        const Regeln r = R();
        if (f76->Value() == 1)
            r.Aus(PE_FELD(Zip.AlleQuellenInEineZipdatei), false);
        else
            r.Frei(PE_FELD(Zip.AlleQuellenInEineZipdatei), true);
    });
    // The ZIP password: shown plain only where the program allows it.
    Rahmen(77, [this](qxFrame* f77) {
        const Regeln r = R();
        const bool frei = f77->Value() == 1 && f77->Enabled();
        for (QWidget* n : {r.W(PE_FELD(Zip.SichernPW)), r.W("Label1(73)"), r.W(PE_FELD(Zip.SichernPWcrypt)),
                           r.W("Label1(85)")})
            r.Frei(n, frei);
        r.Frei("chkPasswortKlartext(0)", frei && Ctx().Options.Passwortschutz.SPWD != 1);
    });
    // The differential backup's full backup: its folder only with the box.
    Box(PE_FELD(Sicherung.Differenziell.Aktiv), [](const Regeln& r, bool an) {
        for (QWidget* n :
             {r.W("Label1(94)"), r.W(PE_FELD(Sicherung.Differenziell.Pfad)),
              r.W("cmdSicherungPfadVollsicherung"), r.W(PE_FELD(Sicherung.Differenziell.Hardlink))})
            r.Frei(n, an);
        if (!an) r.An(PE_FELD(Sicherung.Differenziell.Hardlink), false);
    });
}

void PESeiteSicherung::Verbinden_Ordnerknoepfe() {
    // The folder buttons of the page choose a folder for their field, starting at the field's
    // folder with its placeholders expanded; the ZIP files' temporary folder takes no path over
    // 255 characters.
    for (auto [knopf, feld] : {std::pair{"cmdSicherungPfadVollsicherung", "txtSicherungPfadVollsicherung"},
                               std::pair{"cmdZipTempordner", "txtZipTempordner"}})
        if (auto* k = m_pe.findChild<QPushButton*>(knopf))
            connect(k, &QPushButton::clicked, this, [this, feld = QString(feld)] {
                auto* t = m_pe.Steuer<QLineEdit>(feld);
                if (!t) return;
                frmFileFolderDialog d(&m_pe);
                d.m_IniDatei = Ctx().IniDatei;
                d.m_Ordnervorgabe = z_System::ReplaceSystemvariablen(t->text().toStdString());
                if (d.exec() != QDialog::Accepted || d.m_Items.Count() < 1) return;
                const std::string pfad = d.m_Items.Item(1);
                if (pfad.empty()) return;
                if (feld == "txtZipTempordner" && QString::fromStdString(pfad).size() > 255) {
                    Unicode::MsgBoxW(TL(2625, "Der Pfad darf nicht länger als 255 Zeichen sein!"),
                                     Unicode::vbInformation, {}, &m_pe);
                    return;
                }
                t->setText(Q(pfad));
                m_pe.ProfilGeaendert();
            });
}

int PESeiteSicherung::SplitStellen(int einheit) {
    static const int kStellen[] = {10, 7, 4, 1};
    return einheit >= 0 && einheit < 4 ? kStellen[einheit] : 10;
}

bool PESeiteSicherung::CheckSicherungsname(QComboBox* box, const QString& label) {
    auto* l = qobject_cast<QLabel*>(m_pe.Steuerelement(label));
    if (!box || !l) return true;
    m_pe.ShowSicherungName(box, l);
    if (z_Filesystem::xFileNameOK(l->text().toStdString())) return true;
    // The message takes the focus away; that must not raise it a second time.
    static bool offen = false;
    if (offen) return false;
    offen = true;
    Unicode::MsgBoxW(
        TL(2377,
           "Das Ergebnis des Formatausdrucks '%1' ist ungültig und kann nicht als Ordner- oder "
           "Dateiname verwendet werden!%!%!Folgende Zeichen dürfen im Ergebnis nicht enthalten sein: %2",
           box->currentText().toStdString(), std::string("\\ * ? \" < > | : /")),
        Unicode::vbExclamation);
    offen = false;
    return false;
}

bool PESeiteSicherung::Pruefen() {
    for (auto [name, label] : {std::pair{"cboSicherungNameOrdner", "Label1(63)"},
                               std::pair{"cboSicherungNameZipdatei", "Label1(64)"}}) {
        auto* c = m_pe.Steuer<QComboBox>(name);
        if (CheckSicherungsname(c, label)) continue;
        R().Zeigen(m_nummer);
        c->setFocus();
        return false;
    }
    auto* groesse = m_pe.Steuer<QLineEdit>(PE_FELD(Zip.SplittenGroesse));
    auto* einheit = m_pe.Steuer<QComboBox>(PE_FELD(Zip.SplittenEinheit));
    if (groesse && einheit && groesse->isModified()) {
        const QString t = groesse->text().trimmed();
        const int n = SplitStellen(einheit->currentIndex());
        if (t.size() > n || std::any_of(t.begin(), t.end(), [](QChar ch) { return ch < '0' || ch > '9'; })) {
            R().Zeigen(m_nummer);
            groesse->setFocus();
            Unicode::MsgBoxW(TL(20070,
                                "Die Größe der Teilarchive ist eine ganze Zahl von höchstens %1 Ziffern in "
                                "der gewählten Einheit.",
                                std::to_string(n)),
                             Unicode::vbExclamation);
            return false;
        }
    }
    return true;
}

void PESeiteSicherung::SetOptionSicherungsordnerErstellen() {
    const Regeln r = R();
    auto* f73 = m_pe.Steuer<qxFrame>(PE_FELD(Sicherung.Ordner));
    const bool frei =
        f73 && f73->Enabled() && f73->Value() == 1 && r.Ist(PE_FELD(Ordneroptionen.QuelleImZielErstellen));
    for (QWidget* n :
         {r.W(PE_FELD(Sicherung.OrdnerReihenfolge), 0), r.W(PE_FELD(Sicherung.OrdnerReihenfolge), 1),
          r.W("Label1(22)"), r.W(PE_FELD(Sicherung.OrdnerProQuelleNeuErstellen))})
        r.Frei(n, frei);
    if (!frei) r.An(PE_FELD(Sicherung.OrdnerProQuelleNeuErstellen), false);
}

void PESeiteSicherung::SetSicherungsoptionen() {
    const Regeln r = R();
    const bool ordner = r.Ist(PE_FELD(Sicherung.Ordner));
    for (QWidget* n : {r.W("qxFrame1(8)"), r.W(PE_FELD(Sicherung.Name)), r.W("Label1(63)"),
                       r.W(PE_FELD(Sicherung.LogdateiKopieren))})
        r.Frei(n, ordner);
    const bool zip = r.Ist(PE_FELD(Zip.Sichern));
    for (QWidget* n :
         {r.W("qxFrame1(35)"), r.W(PE_FELD(Zip.DateiName)), r.W("Label1(64)"), r.W("qxFrame1(44)"),
          r.W("Label1(47)"), r.W(PE_FELD(Zip.SichernKompression)), r.W("Label1(84)"),
          r.W(PE_FELD(Zip.SichernKompressionVerfahren)), r.W("Label1(68)"), r.W(PE_FELD(Zip.PfadSichern)),
          r.W(PE_FELD(Zip.DateiLoeschen)), r.W(PE_FELD(Sicherung.DateiberechtigungenSpeichern)),
          r.W(PE_FELD(Zip.SichernPWaktiv)), r.W(PE_FELD(Sicherung.TempordnerAktiv))})
        r.Frei(n, zip);
    // Splitting into parts and one ZIP for all sources exclude each other.
    r.Frei(PE_FELD(Zip.Splitten), zip && !r.Ist(PE_FELD(Zip.AlleQuellenInEineZipdatei)));
    r.Frei(PE_FELD(Zip.AlleQuellenInEineZipdatei), zip && !r.Ist(PE_FELD(Zip.Splitten)));
    if (zip)
        for (Regeln::Feld f : Feldliste{
                 PE_FELD(Dateiberechtigungen.Aktiv), PE_FELD(Dateiberechtigungen.Neuanlegen),
                 PE_FELD(Dateiberechtigungen.Besitzer), PE_FELD(Dateiberechtigungen.BesitzerShowNoError)})
            r.Aus(f, false);
    else {
        // Moving the source files keeps these locked (the dependent-enabling pass).
        const bool verschieben = r.Ist(PE_FELD(Kopierregeln.DatenInQuelleLoeschen));
        r.Frei(PE_FELD(Dateiberechtigungen.Aktiv), !verschieben);
        r.Frei(PE_FELD(Binaervergleich.Aktiv), !verschieben);
    }
    bool generationen = false;
    if (r.Ist(PE_FELD(Sicherung.Generationen.Aktiv))) {
        if (!zip && !ordner) r.An(PE_FELD(Sicherung.Ordner), true);
        if (zip)
            r.Aus(PE_FELD(Sicherung.Generationen.AlteDatenVerwenden), false);
        else
            r.Frei(PE_FELD(Sicherung.Generationen.AlteDatenVerwenden), true);
        generationen = true;
    } else
        r.Frei(PE_FELD(Sicherung.Generationen.AlteDatenVerwenden), false);
    for (QWidget* n :
         {r.W(PE_FELD(Sicherung.Generationen.Typ), 0), r.W(PE_FELD(Sicherung.Generationen.Typ), 1),
          r.W(PE_FELD(Sicherung.Generationen.Anzahl)), r.W("Label1(37)"),
          r.W(PE_FELD(Sicherung.Generationen.AnzahlTage)), r.W("Label1(54)")})
        r.Frei(n, generationen);
}
