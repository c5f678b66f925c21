// Page 4, the file options: the copy method with its packet parameters and speed test, the
// comparison after copying, the size watch, the retry rules and the attributes set on copies.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "platform/Programmoptionen.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <string>

using PEKopiermodus::Feldliste;
using PEKopiermodus::Fokusverlust;
using PEKopiermodus::kModul;
using PEKopiermodus::Regeln;
using PEKopiermodus::Steuerliste;
using z_Translate::TL;

namespace {

// The extended retry rules as the box holds them: cleaned of spaces and of line breaks before
// the first and after the last rule (the box takes the cleaned text); valid when empty or groups
// of four whole numbers: code 1-15999, attempts 1-99, wait 1-99, action 0-2.
bool KopierversucheGueltig(QString& text) {
    // The text is cleaned in place, even when it then proves invalid, and Kopierversuche_Pruefen
    // writes the result back into the box.
    text.remove(' ');
    // With a single kind of line break, the trimming and the split below need to look for '\n'
    // alone.
    text.replace("\r\n", "\n");
    while (text.startsWith('\n'))
        text.remove(0, 1);
    while (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty()) return true;
    // Splitting works on a copy, so the caller's text keeps its line breaks. A break counts like a
    // comma: "5,3,10,1\n32,2,1,0" gives 8 fields, two rules. A blank line between them adds an
    // empty ninth field, and 9 % 4 is not 0.
    const QStringList felder = QString(text).replace('\n', ',').split(',');
    if (felder.size() % 4 != 0) return false;
    static const int kGrenzen[4][2] = {{1, 15999}, {1, 99}, {1, 99}, {0, 2}};
    for (int i = 0; i < felder.size(); ++i) {
        const QString& f = felder[i];
        // At most nine digits keep the value within int (999999999 at the most). isDigit() also
        // accepts digits of other scripts, which the comparison with '9' rules out; a sign is no
        // digit, so negative numbers fail too.
        if (f.isEmpty() || f.size() > 9 ||
            std::any_of(f.begin(), f.end(), [](QChar c) { return !c.isDigit() || c.unicode() > '9'; }))
            return false;
        const int v = f.toInt();
        // The position within the group picks the limits: field 6 gives 6 % 4 = 2, the wait, so 0
        // or 100 is refused there.
        if (v < kGrenzen[i % 4][0] || v > kGrenzen[i % 4][1]) return false;
    }
    return true;
}

} // namespace

PESeiteDateioptionen::PESeiteDateioptionen(frmPE& pe, PESeitenKopiermodus& alle)
    : Seite(pe, 4, alle), m_Teile(pe.Teile.Dateioptionen),
      m_MethodeAuto(Steuer<QCheckBox>(PE_FELD(Kopierroutine.AUTO))),
      m_MethodeD(FeldSteuer(PE_FELD(Kopierroutine.D))),
      m_Vergleich(Steuer<QCheckBox>(PE_FELD(Binaervergleich.Aktiv))),
      m_VergleichAuto(Steuer<QCheckBox>(PE_FELD(Binaervergleich.AUTO))),
      m_VergleichGrenze(Steuer<QCheckBox>(PE_FELD(Binaervergleich.MaxSize))),
      m_VergleichGrenzwert(FeldSteuer(PE_FELD(Binaervergleich.MaxSizeValue))),
      m_GroesseUeberwachen(Steuer<QCheckBox>(PE_FELD(Dateioptionen.DateigroesseUeberwachen))),
      m_GroesseAbstand(FeldSteuer(PE_FELD(Dateioptionen.DateigroesseUeberwachenAbstand))),
      m_DatumUebertragen(Steuer<QCheckBox>(PE_FELD(Dateioptionen.DatumUbertragenDatei))),
      m_Fortsetzen(Steuer<QCheckBox>(PE_FELD(Kopierversuche.VorgangFortsetzen))),
      m_Versuche(Steuer<QPlainTextEdit>(PE_FELD(Kopierversuche.Regeln))) {}

// Only the reactions are connected here; Geladen brings the enabling in line with the loaded
// values.
void PESeiteDateioptionen::Erstellen() {
    Verbinden_Methode();
    Verbinden_Anzeigen();
}

void PESeiteDateioptionen::Verbinden_Methode() {
    Gruppe(PE_FELD(Kopierroutine.Art), [this](int i) { optKopierroutine_Click(i); });
    Gruppe(PE_FELD(ZieldateiBehandeln.Kopierregel_BinaervergleichMethode),
           [this](int) { EnableDisable_DatentranferParameter(); });
    // The fastest method found by the run: no method of the user's; without it method B.
    Box(m_MethodeAuto, [this](const Regeln& r, bool an) {
        // The controls of method 3 are locked either way: with the box ticked no method is chosen,
        // and without it the choice falls on method 1.
        r.Frei(m_MethodeD, false);
        for (int i = 0; i < 4; ++i)
            r.Frei(r.W(PE_FELD(Kopierroutine.Art), i), !an);
        if (an)
            r.Keine(PE_FELD(Kopierroutine.Art));
        else
            r.Waehle(PE_FELD(Kopierroutine.Art), 1);
        // The ticked state of this box is one of the conditions read there.
        EnableDisable_DatentranferParameter();
    });
    // The comparison after copying: its size limit only with it.
    Box(m_Vergleich, [this](const Regeln& r, bool an) {
        for (QWidget* n :
             Steuerliste{m_VergleichGrenze, m_VergleichGrenzwert, static_cast<QWidget*>(m_Teile.Megabyte)})
            r.Frei(n, an);
        // The comparison after copying is one of the reasons for needing a comparison method, so
        // that frame is worked out again.
        EnableDisable_Methode_Inhaltsvergleich();
    });
    Box(m_VergleichAuto, [this](const Regeln&, bool) { EnableDisable_Methode_Inhaltsvergleich(); });
    Box(m_GroesseUeberwachen, [this](const Regeln& r, bool an) {
        for (QWidget* n : Steuerliste{static_cast<QWidget*>(m_Teile.Zeitabstand[0]),
                                      static_cast<QWidget*>(m_Teile.Zeitabstand[1]), m_GroesseAbstand})
            r.Frei(n, an);
    });
    // The two boxes of an attribute pair exclude each other.
    // (set and clear of read-only, hidden and archive, of the source and of the target)
    for (auto [setzen, loeschen] : {std::pair<Regeln::Feld, Regeln::Feld>{PE_FELD(Dateiattribute.QuelleSet),
                                                                          PE_FELD(Dateiattribute.QuelleDel)},
                                    {PE_FELD(Dateiattribute.ZielSet), PE_FELD(Dateiattribute.ZielDel)}})
        for (int bit : {1, 2, 32}) {
            const std::array<QCheckBox*, 2> paar = {Steuer<QCheckBox>(setzen, bit),
                                                    Steuer<QCheckBox>(loeschen, bit)};
            // Ticking one box unticks its partner. The partner's own handler then runs with an ==
            // false and does nothing, so the two cannot keep triggering each other.
            for (size_t i = 0; i < 2; ++i)
                Box(paar[i], [paar, i](const Regeln& r, bool an) {
                    if (an) r.An(paar[1 - i], false);
                });
        }
    // Leaving the box with invalid rules puts the focus back into it, after Kopierversuche_Pruefen
    // has shown its message.
    if (auto* versuche = m_Versuche)
        new Fokusverlust(versuche, [this, versuche] {
            if (!Kopierversuche_Pruefen()) versuche->setFocus();
        });
    if (QPushButton* k = m_Teile.Speedtest) {
        frmPE::Oeffner* liste = R().Oeffner();
        // The button can be used only if the form has an opener and that opener offers a speed
        // test; cmdTesttool_Click asks for the opener again.
        k->setEnabled(liste && liste->HatSpeedtest());
        connect(k, &QPushButton::clicked, this, [this] { cmdTesttool_Click(); });
    }
}

void PESeiteDateioptionen::Verbinden_Anzeigen() {
    // The packet size and the speed limit tell their value in KB, MB and GB.
    for (Regeln::Feld f : Feldliste{PE_FELD(Kopierroutine.Cbytes), PE_FELD(Kopierroutine.CLimitKBs)})
        if (auto* st = Steuer<SpinTextbox>(f))
            connect(st, &SpinTextbox::Change, this, [st] {
                bool zahl = false;
                const double v = st->Text().trimmed().toDouble(&zahl);
                // Text that is no number, such as an empty box, leaves the last tooltip standing.
                if (!zahl) return;
                std::string t;
                // The same value is formatted for units 1, 2 and 3 and joined into one line of the
                // form "x = y = z".
                for (int f = 1; f <= 3; ++f)
                    t += (f > 1 ? " = " : "") + modGlobalFunctions::FormatBytes(f, v, true);
                st->setToolTip(Q(t));
            });
}

void PESeiteDateioptionen::Geladen() {
    const Regeln r = R();
    // With the automatic choice no method is checked and checkedId() is -1; the page is then set
    // up as for method 0.
    if (QButtonGroup* g = Optionsgruppe(PE_FELD(Kopierroutine.Art)))
        optKopierroutine_Click(std::max(0, g->checkedId()));
    // Called after the method's handler, once the loaded values are in the controls, because it
    // reads its conditions from them.
    EnableDisable_Methode_Inhaltsvergleich();
    // The size limit of the comparison follows its box alone.
    if (auto* c = m_Vergleich)
        for (QWidget* n :
             Steuerliste{m_VergleichGrenze, m_VergleichGrenzwert, static_cast<QWidget*>(m_Teile.Megabyte)})
            r.Frei(n, c->isChecked());
    if (auto* c = m_GroesseUeberwachen)
        for (QWidget* n : Steuerliste{static_cast<QWidget*>(m_Teile.Zeitabstand[0]),
                                      static_cast<QWidget*>(m_Teile.Zeitabstand[1]), m_GroesseAbstand})
            r.Frei(n, c->isChecked());
}

bool PESeiteDateioptionen::Pruefen() {
    // Rules typed since the load are checked; a stored list is saved as it came.
    auto* versuche = m_Versuche;
    // isModified() is asked first, so an untouched list is neither checked nor rewritten.
    if (versuche && versuche->document()->isModified() && !Kopierversuche_Pruefen()) {
        R().Zeigen(m_nummer);
        versuche->setFocus();
        return false;
    }
    return true;
}

// Cleans and checks the rules and reports an error itself, so callers merely handle the focus. A
// missing box counts as valid.
bool PESeiteDateioptionen::Kopierversuche_Pruefen() {
    auto* t = m_Versuche;
    if (!t) return true;
    QString text = t->toPlainText();
    const bool ok = KopierversucheGueltig(text);
    // Written only on a difference, since setPlainText also resets the cursor and the undo
    // history.
    if (text != t->toPlainText()) t->setPlainText(text);
    if (!ok) {
        // The message takes the focus away; that must not raise it a second time.
        static bool offen = false;
        // The losing of focus calls this method again through Fokusverlust while the message is
        // still open. That inner call reports the rules as invalid without a second message.
        if (offen) return false;
        offen = true;
        Unicode::MsgBoxW(TL(2411,
                            "Das Format der erweiterten Regeln der Kopierversuche ist nicht korrekt. Bitte "
                            "überprüfen!"),
                         Unicode::vbExclamation);
        offen = false;
    }
    return ok;
}

// Runs on a click and again from Geladen with the loaded method, so the dependent controls follow
// the method in both cases.
void PESeiteDateioptionen::optKopierroutine_Click(int i) {
    try {
        const Regeln r = R();
        m_pe.ProfilGeaendert();
        EnableDisable_DatentranferParameter();
        // Method 2 does not go together with carrying over the file date; the other methods free
        // that box again.
        if (i == 2)
            r.Aus(m_DatumUebertragen, false);
        else
            r.Frei(m_DatumUebertragen, true);
        // The speed limit and the two controls around it belong to method 2.
        for (QWidget* n :
             Steuerliste{static_cast<QWidget*>(m_Teile.Grenze[0]), r.W(PE_FELD(Kopierroutine.CLimitKBs)),
                         static_cast<QWidget*>(m_Teile.Grenze[1])})
            r.Frei(n, i == 2);
        r.Frei(m_MethodeD, i == 3);
        // Methods 1 and 2 free the box for continuing a copy and tick it as well; methods 0 and 3
        // turn it off. The comma puts both calls under the one if.
        if (i == 1 || i == 2)
            r.Frei(m_Fortsetzen, true), r.An(m_Fortsetzen, true);
        else
            r.Aus(m_Fortsetzen, false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("optKopierroutine_Click", kModul, e, {std::to_string(i)});
    }
}

// The packet parameters serve the copy method and the content comparison alike. They are free if
// the comparison uses method 0, copying uses method 2, or the automatic choice is on. All three
// are read from the controls, so any handler can call this without arguments.
void PESeiteDateioptionen::EnableDisable_DatentranferParameter() {
    const Regeln r = R();
    r.Frei(m_Teile.MethodeC, r.Ist(PE_FELD(ZieldateiBehandeln.Kopierregel_BinaervergleichMethode), 0) ||
                                 r.Ist(PE_FELD(Kopierroutine.Art), 2) || r.Ist(m_MethodeAuto));
}

void PESeiteDateioptionen::EnableDisable_Methode_Inhaltsvergleich() {
    const Regeln r = R();
    // A content comparison is needed for the additional option of kind 0 or 1, for target file
    // handling 5, or for the check after copying. One of these is enough.
    const bool noetig = (r.Ist(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv)) &&
                         (r.Ist(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), 0) ||
                          r.Ist(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), 1))) ||
                        r.Ist(PE_FELD(ZieldateiBehandeln.Art), 5) || r.Ist(m_Vergleich);
    r.Frei(m_Teile.Vergleich, noetig);
    // With the frame free, the automatic choice still locks the four single methods. With it
    // locked, their own state is left as it was.
    if (noetig)
        for (int i = 0; i < 4; ++i)
            r.Frei(r.W(PE_FELD(ZieldateiBehandeln.Kopierregel_BinaervergleichMethode), i),
                   !r.Ist(m_VergleichAuto));
}

void PESeiteDateioptionen::cmdTesttool_Click() {
    try {
        frmPE::Oeffner* liste = R().Oeffner();
        if (!liste) return;
        const profiles::ProfilEinstellungen p = m_pe.MitOrdnernDerSeite();
        // The test takes the first source and the first target folder; an empty list yields an
        // empty path.
        auto erste = [](const auto& ordner) { return ordner.Anzahl > 0 ? ordner.Pfad[0] : std::string(); };
        liste->Speedtest(erste(p.Quellordner), erste(p.Zielordner));
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdTesttool_Click", kModul, e);
    }
}
