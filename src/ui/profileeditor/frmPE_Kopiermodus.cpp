// The copy mode of the profile editor and the option rules that follow it: the value lists of
// the option pages, the mode's rule table Init_Kopiermodus (reset, forced values, locked and free
// controls, direction picture, page-tree colours), and the handlers of the controls it sets,
// which run whenever a value changes, from code as from a click.
#include "ui/profileeditor/frmPE.h"

#include "backup/BackupNamen.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/Programmoptionen.h"
#include "platform/z_Translate.h"
#include "platform/z_System.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEOrdnerModel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QFocusEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

using z_Translate::TL;

namespace {

constexpr const char* kModul = "frmPE";

// The rule table's view of the window: a missing control is skipped.
class Regeln {
  public:
    explicit Regeln(frmPE& pe) : m_pe(pe) {}

    QWidget* W(const QString& name) const {
        if (QWidget* w = m_pe.Steuerelement(name)) return w;
        return m_pe.findChild<QWidget*>(name);
    }
    // Ticks or unticks a box or a frame's box; its handler runs when the value changes.
    void An(const QString& name, bool an) const {
        QWidget* w = W(name);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(an);
        else if (auto* f = qobject_cast<qxFrame*>(w))
            f->SetValue(an ? 1 : 0);
    }
    bool Ist(const QString& name) const {
        QWidget* w = W(name);
        if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked();
        if (auto* f = qobject_cast<qxFrame*>(w)) return f->Value() == 1;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked();
        return false;
    }
    // Frees or locks a control; a frame through its own Enabled.
    void Frei(const QString& name, bool frei) const {
        QWidget* w = W(name);
        if (auto* f = qobject_cast<qxFrame*>(w)) {
            // A free frame with a cleared box keeps its contents as they are, also when it is
            // freed again (the frame itself would pass "free" on to them).
            if (frei && f->ShowCheckbox() && f->Value() == 0 && f->Enabled()) return;
            f->SetEnabled(frei);
            // A frame without a caption box greys what it holds.
            if (!f->ShowCheckbox()) f->setEnabled(frei);
        } else if (w)
            w->setEnabled(frei);
    }
    void Aus(const QString& name, bool frei) const { An(name, false), Frei(name, frei); }
    void Waehle(const QString& option) const {
        if (auto* b = qobject_cast<QAbstractButton*>(W(option))) b->setChecked(true);
    }
    // No option of the group chosen.
    void Keine(const char* gruppe) const {
        auto* g = m_pe.findChild<QButtonGroup*>(gruppe);
        if (!g) return;
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
    static QString R(int i) { return QString("chkOptKopierregeln(%1)").arg(i); }
    static QString F(int i) { return QString("qxFrame1(%1)").arg(i); }
    static QString N(const char* basis, int i) { return QString("%1(%2)").arg(basis).arg(i); }

  private:
    frmPE& m_pe;
};

// A switch frame's contents follow its box while the frame itself is free.
void Rahmenschalter(qxFrame* f) {
    if (!f->Enabled()) return;
    if (f->Value() != 1) f->SetEnabled(false);
    f->SetEnabled(true);
}

// A copy-name pattern must be usable as a file name.
bool KopiemusterOk(const QLineEdit* t) {
    return !t || z_Filesystem::xFileNameOK(t->text().toStdString());
}

void KopiemusterMeldung(QLineEdit* t) {
    // The message takes the focus away; that must not raise it a second time.
    static bool offen = false;
    if (offen) return;
    offen = true;
    Unicode::MsgBoxW(
        TL(3505, "Der Formatausdruck für den Dateinamen darf keine der folgenden Zeichen enthalten: %1",
           std::string("\\/:*?\"<>|")),
        Unicode::vbInformation);
    offen = false;
    t->setFocus();
}

// The extended retry rules as the box holds them: cleaned of spaces and of line breaks before
// the first and after the last rule (the box takes the cleaned text); valid when empty or groups
// of four whole numbers: code 1-15999, attempts 1-99, wait 1-99, action 0-2.
bool KopierversucheGueltig(QString& text) {
    text.remove(' ');
    text.replace("\r\n", "\n");
    while (text.startsWith('\n'))
        text.remove(0, 1);
    while (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty()) return true;
    const QStringList felder = QString(text).replace('\n', ',').split(',');
    if (felder.size() % 4 != 0) return false;
    static const int kGrenzen[4][2] = {{1, 15999}, {1, 99}, {1, 99}, {0, 2}};
    for (int i = 0; i < felder.size(); ++i) {
        const QString& f = felder[i];
        if (f.isEmpty() || f.size() > 9 ||
            std::any_of(f.begin(), f.end(), [](QChar c) { return !c.isDigit() || c.unicode() > '9'; }))
            return false;
        const int v = f.toInt();
        if (v < kGrenzen[i % 4][0] || v > kGrenzen[i % 4][1]) return false;
    }
    return true;
}

// Runs `pruefen` when the watched field loses the focus.
class Fokusverlust : public QObject {
  public:
    Fokusverlust(QWidget* feld, std::function<void()> pruefen)
        : QObject(feld), m_pruefen(std::move(pruefen)) {
        feld->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only when the user leaves the field (not when its page is switched or closed).
        auto* feld = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusOut && feld && feld->isVisible()) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                grund == Qt::MouseFocusReason || grund == Qt::ShortcutFocusReason)
                m_pruefen();
        }
        return QObject::eventFilter(o, e);
    }

  private:
    std::function<void()> m_pruefen;
};

} // namespace

// ------------------------------------------------------------------------------------------------
// Value lists

void frmPE::Init_Formatausdruck() {
    try {
        static const char* const kAusdruecke[] = {"%p% (yy_mm_dd hh_mm_ss)", "yy_mm_dd hh_mm_ss",
                                                  "yyyy-mm-dd - ddd hhmm", "yyyymmdd_hhmm"};
        for (const char* a : kAusdruecke)
            for (const char* box : {"cboSicherungNameOrdner", "cboSicherungNameZipdatei",
                                    "cboBackupordnerUnterordner", "cboBackupordnerZipdatei"})
                if (auto* c = Steuer<QComboBox>(box)) {
                    const QString text = c->currentText();
                    c->addItem(a);
                    c->setEditText(text);
                }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Formatausdruck", kModul, e);
    }
}

void frmPE::Init_Combobox_Values() {
    try {
        using Eintraege = std::vector<std::pair<int, const char*>>;
        auto fuellen = [this](const QString& name, const Eintraege& eintraege, int start) {
            auto* c = Steuer<QComboBox>(name);
            if (!c) return;
            c->clear();
            for (auto [nr, text] : eintraege)
                c->addItem(Q(TL(nr, text)));
            c->setCurrentIndex(start);
        };
        const Eintraege datum = {{2626, "Änderungsdatum überprüfen"},
                                 {2627, "Erstellungsdatum überprüfen"},
                                 {3056, "Zugriffsdatum überprüfen"}};
        for (int i = 0; i < 4; ++i)
            fuellen(Regeln::N("cboFilterVergeichsdatum", i), datum, i < 2 ? 1 : 0);
        for (int i = 0; i < 2; ++i) {
            fuellen(Regeln::N("cboFilterAttribute", i),
                    {{2628, "mind. ein Attribut muss vorhanden sein"},
                     {2629, "alle Attribute müssen vorhanden sein"}},
                    0);
            fuellen(Regeln::N("cboFilterAlter", i), {{994, "älter als"}, {995, "jünger als"}}, -1);
            fuellen(Regeln::N("cboFilterAlterArt", i),
                    {{1583, "Sekunde(n)"},
                     {1584, "Minute(n)"},
                     {1585, "Stunde(n)"},
                     {1586, "Tag(e)"},
                     {1587, "Woche(n)"},
                     {1588, "Monat(e)"},
                     {1589, "Quartal(e)"},
                     {1590, "Jahr(e)"}},
                    -1);
            fuellen(Regeln::N("cboFilterZeitraum", i), {{996, "innerhalb"}, {997, "außerhalb"}}, -1);
        }
        fuellen("cboFilterGroesse", {{998, "kleiner"}, {999, "größer"}}, -1);
        fuellen("cboSicherungZipPfad",
                {{1961, "kompletten Pfad speichern"},
                 {1962, "Pfad ohne Quellpfad speichern"},
                 {1963, "nur Dateinamen speichern"}},
                -1);
        fuellen("cboStrukturkonfliktDateien", {{2142, "Quelle und Ziel"}, {2143, "Quelle"}, {2144, "Ziel"}},
                0);
        fuellen("cboStrukturkonfliktOrdner", {{2145, "Quelle und Ziel"}, {2146, "Quelle"}, {2147, "Ziel"}},
                0);
        fuellen("cboSyncMaster", {{816, "Quelle"}, {815, "Ziel"}, {814, "Quelle und Ziel"}}, 0);
        const Eintraege dateiOrdner = {{2272, "Dateien und Ordner"}, {2273, "Dateien"}, {2274, "Ordner"}};
        fuellen("cboSyncMasterDateiOrdner", dateiOrdner, 0);
        fuellen("cboStandard(1)", dateiOrdner, 0);
        fuellen("cboStandard(2)", dateiOrdner, 0);
        for (int i = 0; i < 2; ++i) {
            if (auto* c = Steuer<QComboBox>(Regeln::N("cboSicherungKomprimierung", i))) {
                c->clear();
                const std::pair<int, const char*> stufen[] = {
                    {1026, "Keine"}, {1027, "Schnell"}, {1028, "Normal"}, {1029, "Maximal"}};
                for (int s = 0; s < 4; ++s)
                    c->addItem(Q(TL(stufen[s].first, stufen[s].second)), PEBindung::Stufen[s]);
                c->setCurrentIndex(2);
            }
            fuellen(Regeln::N("cboSicherungKomprimierungsverfahren", i),
                    {{0, "Deflate"}, {0, "Deflate64"}, {0, "BWT"}, {0, "LZMA"}}, 0);
        }
        fuellen("cboSicherungKomprimierungVerschluesselungsmethode(0)", {{2630, "Standard"}, {2631, "AES"}},
                0);
        fuellen("cboSicherungKomprimierungVerschluesselungsmethode(1)",
                {{3791, "Keine"}, {2630, "Standard"}, {2631, "AES"}}, 0);
        const Eintraege fenster = {{3499, "Versteckt"},           {3500, "Normal"},
                                   {3501, "Minimiert"},           {3502, "Maximiert"},
                                   {3503, "Normal (ohne Fokus)"}, {3504, "Minimiert (ohne Fokus)"}};
        fuellen("cboStandard(4)", fenster, 1);
        fuellen("cboStandard(5)", fenster, 1);
        fuellen("cboEmailRule",
                {{3639, "immer"},
                 {3640, "nur bei Fehler"},
                 {3641, "nur bei Änderungen"},
                 {3642, "nur bei Fehler und Änderungen"},
                 {3643, "nur bei Fehler oder Änderungen"}},
                0);
        for (const char* einheit : {"cboSicherungSplitEinheit", "cboFilterGroesseTyp"})
            fuellen(einheit, {{0, "Bytes"}, {0, "KB"}, {0, "MB"}, {0, "GB"}}, -1);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Combobox_Values", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// The handlers of the options the copy mode sets

int frmPE::Ordner_GetSelectCount(int liste) const {
    return liste >= 0 && liste < 2 && m_Ordner[liste] ? m_Ordner[liste]->AktivAnzahl() : 0;
}

void frmPE::ShowMessageQuelleZielErstellen() {
    const Regeln r(*this);
    if (m_bProfilWirdGeladen || r.Ist("chkOptStandard(1)")) return;
    Unicode::MsgBoxW(TL(2318,
                        "HINWEIS: Aus Gründen der Datensicherheit wurde die Ordneroption 'Quellordner im "
                        "Zielordner erstellen' aktiviert."),
                     Unicode::vbInformation);
}

void frmPE::Kopiermodus_Verbinden() {
    const Regeln r(*this);
    auto box = [this](const QString& name, auto regel) {
        if (auto* c = Steuer<QCheckBox>(name))
            connect(c, &QCheckBox::toggled, this, [this, regel](bool an) {
                try {
                    regel(Regeln(*this), an);
                } catch (const std::exception& e) {
                    modMain::FehlerReport("chkOpt_Click", kModul, e);
                }
            });
    };
    // Every switch frame: its contents follow its box; the rules below run after it.
    for (qxFrame* f : findChildren<qxFrame*>())
        if (f->ShowCheckbox()) connect(f, &qxFrame::Click, this, [f] { Rahmenschalter(f); });
    // Deleting in the target: box 10 and the lists beside 9 and 10 only with box 9.
    box(Regeln::R(9), [this](const Regeln& r, bool an) {
        try {
            // The lists beside the deleting rules are the user's only in the custom and backup modes.
            const bool eigen = r.Ist("optKopierModus(2)") || r.Ist("optKopierModus(5)");
            if (!an)
                r.Aus(Regeln::R(10), false);
            else
                r.Frei(Regeln::R(10), eigen);
            r.Frei("cboStandard(1)", an && eigen);
            r.Frei("Label1(32)", an && eigen);
            r.Frei("cboStandard(2)", an && eigen && r.Ist(Regeln::R(10)));
            r.Frei("Label1(36)", an && eigen && r.Ist(Regeln::R(10)));
            // Several sources into one target, not as subfolders: deleting there would remove
            // the other sources' data, so the sources are switched off.
            if (an && Ordner_GetSelectCount(0) > 1 && !r.Ist("chkOptStandard(1)") && !r.Ist("chkOptStandard(0)")) {
                const bool intern = m_bOrdnerIntern;
                m_bOrdnerIntern = true;
                for (int z = 0; z < m_Ordner[0]->rowCount(); ++z)
                    m_Ordner[0]->item(z, 0)->setCheckState(Qt::Unchecked);
                m_bOrdnerIntern = intern;
            }
        } catch (const std::exception& e) {
            modMain::FehlerReport("DatenImZielLoeschen_Click", kModul, e);
        }
    });
    box(Regeln::R(10), [](const Regeln& r, bool an) {
        r.Frei("cboStandard(2)", an);
        r.Frei("Label1(36)", an);
    });
    box(Regeln::R(2), [](const Regeln& r, bool an) {
        r.Frei("qxFrame1(82)", an);
        if (Ctx().Options.SPWD == 1) r.Frei("chkPasswortKlartext(1)", false);
    });
    // Moving the source files: the dependent-enabling pass sets what moving excludes.
    box(Regeln::R(3), [this](const Regeln&, bool) { Controls_Ueberpruefen(); });
    box(Regeln::R(7), [](const Regeln& r, bool an) {
        if (!an)
            for (int i : {8, 12, 13})
                r.Aus(Regeln::R(i), false);
        else {
            r.Frei(Regeln::R(8), an);
            r.Frei(Regeln::R(12), an);
            r.Frei(Regeln::R(13), an && r.Ist(Regeln::R(12)));
            r.Frei(Regeln::R(15), true);
        }
        if (!an) r.An(Regeln::R(15), false);
    });
    // Without folder structure: no ZIP copies, no moving, no deleting in the target.
    box(Regeln::R(11), [](const Regeln& r, bool an) {
        for (int i : {2, 3, 9, 10})
            if (an)
                r.Aus(Regeln::R(i), false);
            else
                r.Frei(Regeln::R(i), true);
    });
    box(Regeln::R(12), [](const Regeln& r, bool an) { r.Frei(Regeln::R(13), an && r.Ist(Regeln::R(7))); });
    // The synchronisation conflicts.
    box("chkOptDateidatumskonflikt", [this](const Regeln& r, bool an) {
        if (an) {
            r.Frei("cmdReferenzlisteZuruecksetzen", true);
            for (int i = 0; i < 6; ++i)
                r.Frei(Regeln::N("optQuelleZielBehandeln", i), true);
            r.Waehle("optQuelleZielBehandeln(0)");
            optQuelleZielBehandeln_Click(0);
            const bool frage = r.Ist("chkOptWelcheKopierenNachfragen");
            auto* g = findChild<QButtonGroup*>("optQuelleZielBehandeln");
            const int i = g ? g->checkedId() : 0;
            if (i == 3 || frage) r.Frei("txtKopieendung(0)", true);
            if (i == 4 || frage) r.Frei("txtKopieendung(1)", true), r.Frei("txtKopieendung(2)", true);
            if (i == 5 || frage) r.Frei("txtKopieendung(3)", true);
            r.Frei("chkOptDateidkonflikt_InhaltPruefen(0)", true);
            r.Frei("chkOptDateidkonflikt_InhaltPruefen(1)", true);
        } else {
            r.Frei("qxFrame1(72)", false);
            for (int i = 0; i < 6; ++i)
                r.Frei(Regeln::N("optQuelleZielBehandeln", i), false);
            r.Waehle("optQuelleZielBehandeln(0)");
            for (int i = 0; i < 4; ++i)
                r.Frei(Regeln::N("txtKopieendung", i), false);
            r.Frei("chkOptWelcheKopierenNachfragen", false);
            if (!r.Ist("chkOptStrukturkonflikt")) r.Frei("cmdReferenzlisteZuruecksetzen", false);
            r.Aus("chkOptDateidkonflikt_InhaltPruefen(0)", false);
            r.Aus("chkOptDateidkonflikt_InhaltPruefen(1)", false);
        }
    });
    if (auto* g = findChild<QButtonGroup*>("optQuelleZielBehandeln"))
        connect(g, &QButtonGroup::idToggled, this, [this](int i, bool an) {
            if (an) optQuelleZielBehandeln_Click(i);
        });
    box("chkOptWelcheKopierenNachfragen", [this](const Regeln&, bool) { Nachfragen_Regeln(); });
    box("chkZeitueberschreitungLimit", [](const Regeln& r, bool) {
        auto* c = qobject_cast<QCheckBox*>(r.W("chkZeitueberschreitungLimit"));
        const bool frei = c && c->isEnabled() && c->isChecked();
        r.Frei("Label1(12)", frei);
        r.Frei("txtDateikonfliktDialogZeitueberschreitung", frei);
    });
    if (auto* f72 = Steuer<qxFrame>("qxFrame1(72)"))
        connect(f72, &qxFrame::Click, this, [this] { Nachfragen_Regeln(); });
    box("chkOptStrukturkonflikt", [](const Regeln& r, bool an) {
        if (an) {
            r.Frei("cmdReferenzlisteZuruecksetzen", true);
            for (const char* n : {"chkOptDateiGegenueberLoeschen", "chkOptOrdnerGegenueberLoeschen"})
                r.Frei(n, true), r.An(n, true);
            r.An("chkOptMasterAktiv", false);
        } else {
            for (const char* n : {"chkOptDateiGegenueberLoeschen", "chkOptOrdnerGegenueberLoeschen"})
                r.Aus(n, false);
            if (!r.Ist("chkOptDateidatumskonflikt")) r.Frei("cmdReferenzlisteZuruecksetzen", false);
        }
    });
    box("chkOptDateiGegenueberLoeschen",
        [](const Regeln& r, bool an) { r.Frei("cboStrukturkonfliktDateien", an); });
    box("chkOptOrdnerGegenueberLoeschen",
        [](const Regeln& r, bool an) { r.Frei("cboStrukturkonfliktOrdner", an); });
    box("chkOptMasterAktiv", [this](const Regeln& r, bool an) {
        for (const char* n : {"cboSyncMaster", "cboSyncMasterDateiOrdner", "Label1(70)", "Label1(71)"})
            r.Frei(n, an);
        if (!an) return;
        for (const char* n : {"cboSyncMaster", "cboSyncMasterDateiOrdner"})
            if (auto* c = Steuer<QComboBox>(n)) c->setCurrentIndex(0);
        r.An("chkOptStrukturkonflikt", false);
    });
    // A copy-name pattern is checked when its field is left.
    for (int i = 0; i < 4; ++i)
        if (auto* t = Steuer<QLineEdit>(Regeln::N("txtKopieendung", i)))
            connect(t, &QLineEdit::editingFinished, this, [t] {
                if (!KopiemusterOk(t)) KopiemusterMeldung(t);
            });
    // The file options: copy method, packet parameters, comparison method, size watch.
    if (auto* g = findChild<QButtonGroup*>("optKopierroutine"))
        connect(g, &QButtonGroup::idToggled, this, [this](int i, bool an) {
            if (an) optKopierroutine_Click(i);
        });
    if (auto* g = findChild<QButtonGroup*>("optVergleichsmethodeRegel"))
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool an) {
            if (an) EnableDisable_DatentranferParameter();
        });
    for (const char* g : {"optKopierregel", "optKopierregelZusatz"})
        if (auto* b = findChild<QButtonGroup*>(g))
            connect(b, &QButtonGroup::idToggled, this, [this](int, bool an) {
                if (!an) return;
                Set_Kopierregeln();
                EnableDisable_Methode_Inhaltsvergleich();
            });
    if (auto* f65 = Steuer<qxFrame>("qxFrame1(65)"))
        connect(f65, &qxFrame::Click, this, [this] {
            Set_Kopierregeln();
            EnableDisable_Methode_Inhaltsvergleich();
        });
    // The fastest method found by the run: no method of the user's; without it method B.
    box("chkOptStandard(9)", [this](const Regeln& r, bool an) {
        r.Frei("txtKopierroutineD", false);
        for (int i = 0; i < 4; ++i)
            r.Frei(Regeln::N("optKopierroutine", i), !an);
        if (an)
            r.Keine("optKopierroutine");
        else
            r.Waehle("optKopierroutine(1)");
        EnableDisable_DatentranferParameter();
    });
    // The comparison after copying: its size limit only with it.
    box("chkOptStandard(10)", [this](const Regeln& r, bool an) {
        for (const char* n : {"chkOptStandard(11)", "stbAlle(3)", "Label1(10)"})
            r.Frei(n, an);
        EnableDisable_Methode_Inhaltsvergleich();
    });
    box("chkOptStandard(12)", [this](const Regeln&, bool) { EnableDisable_Methode_Inhaltsvergleich(); });
    box("chkOptStandard(17)", [](const Regeln& r, bool an) {
        for (const char* n : {"Label1(19)", "Label1(20)", "stbAlle(2)"})
            r.Frei(n, an);
    });
    // The two boxes of an attribute pair exclude each other.
    for (const char* paar : {"chk_DateiattributeQuelleReadOnly", "chk_DateiattributeQuelleHidden",
                             "chk_DateiattributeQuelleArchiv", "chk_DateiattributeZielReadOnly",
                             "chk_DateiattributeZielHidden", "chk_DateiattributeZielArchiv"})
        for (int i = 0; i < 2; ++i)
            box(Regeln::N(paar, i), [paar = QString(paar), i](const Regeln& r, bool an) {
                if (an) r.An(Regeln::N(paar.toUtf8().constData(), 1 - i), false);
            });
    if (auto* versuche = Steuer<QPlainTextEdit>("txtKopierversuche"))
        new Fokusverlust(versuche, [this, versuche] {
            if (!Kopierversuche_Pruefen()) versuche->setFocus();
        });

    // The backup names: their previews follow the text; a result that cannot be a name is
    // refused when the box is left.
    for (auto [name, label] : {std::pair{"cboSicherungNameOrdner", "Label1(63)"},
                               std::pair{"cboSicherungNameZipdatei", "Label1(64)"}})
        if (auto* c = Steuer<QComboBox>(name)) {
            connect(c, &QComboBox::editTextChanged, this, [this, c, label = QString(label)] {
                if (auto* l = qobject_cast<QLabel*>(Steuerelement(label))) ShowSicherungName(c, l);
            });
            new Fokusverlust(c, [this, c, label = QString(label)] {
                if (!CheckSicherungsname(c, label)) c->setFocus();
            });
        }
    // The split size: digits only, as many as the unit allows.
    if (auto* groesse = Steuer<QLineEdit>("txtSicherungSplitGroesse")) {
        auto setzen = [this, groesse] {
            auto* e = Steuer<QComboBox>("cboSicherungSplitEinheit");
            const int n = SplitStellen(e ? e->currentIndex() : 2);
            groesse->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString("^[0-9]{0,%1}$").arg(n)), groesse));
        };
        setzen();
        if (auto* e = Steuer<QComboBox>("cboSicherungSplitEinheit"))
            connect(e, &QComboBox::currentIndexChanged, this, setzen);
    }
    // One ZIP file for all sources and splitting into parts exclude each other.
    box("chkSicherungAlleQuellenInEineZipdatei", [](const Regeln& r, bool an) {
        if (an) r.An("qxFrame1(76)", false);
        r.Frei("qxFrame1(76)", !an);
    });
    // The backup frames: the page's enabling, then their own rules and warnings.
    if (auto* f73 = Steuer<qxFrame>("qxFrame1(73)"))
        connect(f73, &qxFrame::Click, this, [this] {
            SetOptionSicherungsordnerErstellen();
            SetSicherungsoptionen();
        });
    if (auto* f74 = Steuer<qxFrame>("qxFrame1(74)"))
        connect(f74, &qxFrame::Click, this, [this, f74] {
            if (m_bProfilWirdGeladen) return;
            SetSicherungsoptionen();
            if (f74->Value() == 1)
                Unicode::MsgBoxW(TL(3237,
                                    "Alte Sicherungen werden beim Start eines Kopiervorgangs anhand des "
                                    "Erstellungsdatums ermittelt und gelöscht.%!Achten Sie darauf, dass sich in "
                                    "dem Zielordner keine anderen Ordner bzw. Zipdateien befinden, da diese sonst "
                                    "gelöscht werden."),
                                 Unicode::vbInformation, TL(3238, "WICHTIGER HINWEIS"));
        });
    if (auto* f75 = Steuer<qxFrame>("qxFrame1(75)"))
        connect(f75, &qxFrame::Click, this, [this] {
            SetSicherungsoptionen();
            const Regeln r(*this);
            if (r.Ist("chkSicherungAlleQuellenInEineZipdatei"))
                r.An("qxFrame1(76)", false), r.Frei("qxFrame1(76)", false);
        });
    if (auto* f76 = Steuer<qxFrame>("qxFrame1(76)"))
        connect(f76, &qxFrame::Click, this, [this, f76] {
            const Regeln r(*this);
            if (f76->Value() == 1)
                r.Aus("chkSicherungAlleQuellenInEineZipdatei", false);
            else
                r.Frei("chkSicherungAlleQuellenInEineZipdatei", true);
        });
    // The backup folder's order options need the folder and the source folder in the target.
    box("chkOptStandard(1)", [this](const Regeln&, bool) { QuellordnerErstellen_Click(); });
    box("chkOptStandard(0)", [this](const Regeln&, bool) { Ordner1zu1Modus_Click(); });
    // The ZIP password: shown plain only where the program allows it.
    if (auto* f77 = Steuer<qxFrame>("qxFrame1(77)"))
        connect(f77, &qxFrame::Click, this, [this, f77] {
            const Regeln r(*this);
            const bool frei = f77->Value() == 1 && f77->Enabled();
            for (const char* n : {"txtSicherungZipPW(0)", "Label1(73)",
                                  "cboSicherungKomprimierungVerschluesselungsmethode(0)", "Label1(85)"})
                r.Frei(n, frei);
            r.Frei("chkPasswortKlartext(0)", frei && Ctx().Options.SPWD != 1);
        });
    // The reachability check: never on with neither side to test.
    if (auto* f81 = Steuer<qxFrame>("qxFrame1(81)"))
        connect(f81, &qxFrame::Click, this, [this, f81] {
            const Regeln r(*this);
            if (f81->Value() != 1) return;
            if (!r.Ist("chkOptQuelleZielUeberpruefen(0)") && !r.Ist("chkOptQuelleZielUeberpruefen(1)"))
                for (const char* n : {"chkOptQuelleZielUeberpruefen(0)", "chkOptQuelleZielUeberpruefen(1)"})
                    r.An(n, true);
        });
    for (int i = 0; i < 4; ++i)
        box(Regeln::N("chkOptQuelleZielUeberpruefen", i),
            [this, i](const Regeln&, bool) { chkOptQuelleZielUeberpruefen_Click(i); });
    // The folder statistics: its two options only with it.
    box("chkOptStandard(5)", [](const Regeln& r, bool an) {
        for (const char* n : {"chkOptStandard(6)", "chkOptStandard(34)"})
            if (an)
                r.Frei(n, true);
            else
                r.Aus(n, false);
    });

    // The differential backup's full backup: its folder only with the box.
    box("chkSicherungDifferenziell", [](const Regeln& r, bool an) {
        for (const char* n : {"Label1(94)", "txtSicherungPfadVollsicherung", "cmdSicherungPfadVollsicherung",
                              "chkSicherungDifferenziellHardlink"})
            r.Frei(n, an);
        if (!an) r.An("chkSicherungDifferenziellHardlink", false);
    });
    // The folder buttons of the backup page choose a folder for their field, starting at the
    // field's folder with its placeholders expanded; the ZIP files' temporary folder takes no path
    // over 255 characters.
    for (auto [knopf, feld] : {std::pair{"cmdSicherungPfadVollsicherung", "txtSicherungPfadVollsicherung"},
                               std::pair{"cmdZipTempordner", "txtZipTempordner"}})
        if (auto* k = findChild<QPushButton*>(knopf))
            connect(k, &QPushButton::clicked, this, [this, feld = QString(feld)] {
                auto* t = Steuer<QLineEdit>(feld);
                if (!t) return;
                frmFileFolderDialog d(this);
                d.m_IniDatei = Ctx().IniDatei;
                d.m_Ordnervorgabe = z_System::ReplaceSystemvariablen(t->text().toStdString());
                if (d.exec() != QDialog::Accepted || d.m_Items.Count() < 1) return;
                const std::string pfad = d.m_Items.Item(1);
                if (pfad.empty()) return;
                if (feld == "txtZipTempordner" && QString::fromStdString(pfad).size() > 255) {
                    Unicode::MsgBoxW(TL(2625, "Der Pfad darf nicht länger als 255 Zeichen sein!"),
                                     Unicode::vbInformation, {}, this);
                    return;
                }
                t->setText(Q(pfad));
                ProfilGeaendert();
            });
    Eigenschaftsfilter_Verbinden();
    // The packet size and the speed limit tell their value in KB, MB and GB.
    for (const char* n : {"stbAlle(4)", "stbAlle(14)"})
        if (auto* st = Steuer<SpinTextbox>(n))
            connect(st, &SpinTextbox::Change, this, [st] {
                bool zahl = false;
                const double v = st->Text().trimmed().toDouble(&zahl);
                if (!zahl) return;
                std::string t;
                for (int f = 1; f <= 3; ++f)
                    t += (f > 1 ? " = " : "") + modGlobalFunctions::FormatBytes(f, v, true);
                st->setToolTip(Q(t));
            });
    // A password shown plain, where the program allows it; the profile does not change.
    for (auto [i, feld] : {std::pair{0, "txtSicherungZipPW(0)"}, std::pair{1, "txtSicherungZipPW(1)"},
                           std::pair{2, "txtPW"}})
        if (auto* c = findChild<QCheckBox*>(Regeln::N("chkPasswortKlartext", i)))
            connect(c, &QCheckBox::toggled, this, [this, c, feld = QString(feld)](bool an) {
                if (Ctx().Options.SPWD == 1) {
                    const QSignalBlocker b(c);
                    c->setChecked(false);
                    return;
                }
                if (auto* t = Steuer<QLineEdit>(feld)) t->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
            });
    if (auto* k = findChild<QPushButton*>("cmdTesttool")) {
        k->setEnabled(m_liste && m_liste->HatSpeedtest());
        connect(k, &QPushButton::clicked, this, [this] { cmdTesttool_Click(); });
    }
    if (auto* k = findChild<QPushButton*>("cmdReferenzlisteZuruecksetzen"))
        connect(k, &QPushButton::clicked, this, [this] { cmdReferenzlisteZuruecksetzen_Click(); });
    (void)r;
}

void frmPE::Nachfragen_Regeln() {
    const Regeln r(*this);
    auto* frage = qobject_cast<QCheckBox*>(r.W("chkOptWelcheKopierenNachfragen"));
    auto* f72 = Steuer<qxFrame>("qxFrame1(72)");
    const bool frageFrei = frage && !frage->testAttribute(Qt::WA_ForceDisabled);
    r.Frei("qxFrame1(72)", frageFrei && frage->isChecked());
    const bool zeit = f72 && f72->Value() == 1 && f72->Enabled();
    r.Frei("txtNachfragenTimeout", zeit);
    r.Frei("Label1(53)", zeit);
    if (!zeit) r.An("chkZeitueberschreitungLimit", false);
    r.Frei("chkZeitueberschreitungLimit", zeit);
    r.Frei("qxFrame1(60)", f72 && f72->Enabled());
    auto* grenze = Steuer<QCheckBox>("chkZeitueberschreitungLimit");
    const bool anzahl = grenze && !grenze->testAttribute(Qt::WA_ForceDisabled) && grenze->isChecked();
    r.Frei("Label1(12)", anzahl);
    r.Frei("txtDateikonfliktDialogZeitueberschreitung", anzahl);
}

void frmPE::optQuelleZielBehandeln_Click(int i) {
    try {
        const Regeln r(*this);
        ProfilGeaendert();
        if (i != 0) r.An("chkOptWelcheKopierenNachfragen", false), r.An("qxFrame1(72)", false);
        r.Frei("chkOptWelcheKopierenNachfragen", r.Ist("chkOptDateidatumskonflikt") && i == 0);
        Nachfragen_Regeln();
        const bool frage = r.Ist("chkOptWelcheKopierenNachfragen");
        r.Frei("txtKopieendung(0)", i == 3 || frage);
        r.Frei("txtKopieendung(1)", i == 4 || frage);
        r.Frei("txtKopieendung(2)", i == 4 || frage);
        r.Frei("txtKopieendung(3)", i == 5 || frage);
        if (i == 3 || i == 4)
            r.Frei("chkOptKopieImmerUeberschreiben", true);
        else
            r.Aus("chkOptKopieImmerUeberschreiben", false);
        // An empty pattern of the chosen action gets its default.
        auto vorgabe = [this](const char* feld, int nr, const char* text) {
            if (auto* t = Steuer<QLineEdit>(feld); t && t->text().isEmpty()) t->setText(Q(TL(nr, text)));
        };
        if (i == 3) vorgabe("txtKopieendung(0)", 534, "%1.{KOPIE}.%2");
        if (i == 4)
            vorgabe("txtKopieendung(1)", 3472, "%1.{QUELLE}.%2"),
                vorgabe("txtKopieendung(2)", 3473, "%1.{ZIEL}.%2");
        if (i == 5) vorgabe("txtKopieendung(3)", 3474, "%1.{KONFLIKT}.%2");
    } catch (const std::exception& e) {
        modMain::FehlerReport("optQuelleZielBehandeln_Click", kModul, e, {std::to_string(i)});
    }
}

void frmPE::cmdReferenzlisteZuruecksetzen_Click() {
    try {
        if (Unicode::MsgBoxW(TL(2246, "Soll die Referenzliste der letzten Synchronisation gelöscht werden?"),
                             Unicode::vbYesNo) != Unicode::vbYes)
            return;
        if (m_sProfilpfad.size() < 4) return;
        const std::string liste = m_sProfilpfad.substr(0, m_sProfilpfad.size() - 4) + ".ar2";
        std::string fehler;
        // A list that stays would drive the next run's deletions: the user must know.
        if (!z_Filesystem::xDeleteFile_W(liste, true, fehler))
            Unicode::MsgBoxW(
                TL(20069, "Die Referenzliste '%1' konnte nicht gelöscht werden und wurde nicht zurückgesetzt:",
                   liste) +
                    "\r\n" + fehler,
                Unicode::vbCritical);
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdReferenzlisteZuruecksetzen_Click", kModul, e);
    }
}

bool frmPE::Kopierversuche_Pruefen() {
    auto* t = Steuer<QPlainTextEdit>("txtKopierversuche");
    if (!t) return true;
    QString text = t->toPlainText();
    const bool ok = KopierversucheGueltig(text);
    if (text != t->toPlainText()) t->setPlainText(text);
    if (!ok) {
        // The message takes the focus away; that must not raise it a second time.
        static bool offen = false;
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

void frmPE::optKopierroutine_Click(int i) {
    try {
        const Regeln r(*this);
        ProfilGeaendert();
        EnableDisable_DatentranferParameter();
        if (i == 2)
            r.Aus("chkOptStandard(16)", false);
        else
            r.Frei("chkOptStandard(16)", true);
        for (const char* n : {"Label1(79)", "stbAlle(14)", "Label1(75)"})
            r.Frei(n, i == 2);
        r.Frei("txtKopierroutineD", i == 3);
        if (i == 1 || i == 2)
            r.Frei("chkOptStandard(19)", true), r.An("chkOptStandard(19)", true);
        else
            r.Aus("chkOptStandard(19)", false);
    } catch (const std::exception& e) {
        modMain::FehlerReport("optKopierroutine_Click", kModul, e, {std::to_string(i)});
    }
}

void frmPE::EnableDisable_DatentranferParameter() {
    const Regeln r(*this);
    r.Frei("qxFrame1(40)", r.Ist("optVergleichsmethodeRegel(0)") || r.Ist("optKopierroutine(2)") ||
                               r.Ist("chkOptStandard(9)"));
}

void frmPE::EnableDisable_Methode_Inhaltsvergleich() {
    const Regeln r(*this);
    const bool noetig =
        (r.Ist("qxFrame1(65)") && (r.Ist("optKopierregelZusatz(0)") || r.Ist("optKopierregelZusatz(1)"))) ||
        r.Ist("optKopierregel(5)") || r.Ist("chkOptStandard(10)");
    r.Frei("qxFrame1(7)", noetig);
    if (noetig)
        for (int i = 0; i < 4; ++i)
            r.Frei(Regeln::N("optVergleichsmethodeRegel", i), !r.Ist("chkOptStandard(12)"));
}

int frmPE::SplitStellen(int einheit) {
    static const int kStellen[] = {10, 7, 4, 1};
    return einheit >= 0 && einheit < 4 ? kStellen[einheit] : 10;
}

void frmPE::ShowSicherungName(QComboBox* box, QLabel* label) {
    try {
        const auto& p = m_Profil;
        std::string quelle;
        for (const std::string& q : p.QuellordnerPfad)
            if (!q.empty()) {
                quelle = q;
                break;
            }
        label->setText(Q(modGlobalFunctions::BuildSicherungsnamen(box->currentText().toStdString(),
                                                                  m_sProfilname, quelle, 0)));
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowSicherungName", kModul, e);
    }
}

bool frmPE::CheckSicherungsname(QComboBox* box, const QString& label) {
    auto* l = qobject_cast<QLabel*>(Steuerelement(label));
    if (!box || !l) return true;
    ShowSicherungName(box, l);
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

void frmPE::SetOptionSicherungsordnerErstellen() {
    const Regeln r(*this);
    auto* f73 = Steuer<qxFrame>("qxFrame1(73)");
    const bool frei = f73 && f73->Enabled() && f73->Value() == 1 && r.Ist("chkOptStandard(1)");
    for (const char* n : {"optReihenfolgeSicherungsordner(0)", "optReihenfolgeSicherungsordner(1)",
                          "Label1(22)", "chkSicherungCreateNewBackupFolderForEachSource"})
        r.Frei(n, frei);
    if (!frei) r.An("chkSicherungCreateNewBackupFolderForEachSource", false);
}

void frmPE::SetSicherungsoptionen() {
    const Regeln r(*this);
    const bool ordner = r.Ist("qxFrame1(73)");
    for (const char* n : {"qxFrame1(8)", "cboSicherungNameOrdner", "Label1(63)", "chkSicherungLogdateiKopieren"})
        r.Frei(n, ordner);
    const bool zip = r.Ist("qxFrame1(75)");
    for (const char* n : {"qxFrame1(35)", "cboSicherungNameZipdatei", "Label1(64)", "qxFrame1(44)", "Label1(47)",
                          "cboSicherungKomprimierung(0)", "Label1(84)", "cboSicherungKomprimierungsverfahren(0)",
                          "Label1(68)", "cboSicherungZipPfad", "chkSicherungZipDateiLoeschen",
                          "chkSicherungDateiberechtigungenSpeichern", "qxFrame1(77)", "qxFrame1(78)"})
        r.Frei(n, zip);
    // Splitting into parts and one ZIP for all sources exclude each other.
    r.Frei("qxFrame1(76)", zip && !r.Ist("chkSicherungAlleQuellenInEineZipdatei"));
    r.Frei("chkSicherungAlleQuellenInEineZipdatei", zip && !r.Ist("qxFrame1(76)"));
    if (zip)
        for (int i : {7, 8, 12, 13})
            r.Aus(Regeln::R(i), false);
    else {
        // Moving the source files keeps these locked (the dependent-enabling pass).
        const bool verschieben = r.Ist(Regeln::R(3));
        r.Frei(Regeln::R(7), !verschieben);
        r.Frei("chkOptStandard(10)", !verschieben);
    }
    bool generationen = false;
    if (r.Ist("qxFrame1(74)")) {
        if (!zip && !ordner) r.An("qxFrame1(73)", true);
        if (zip)
            r.Aus("chkUseOldSicherungData", false);
        else
            r.Frei("chkUseOldSicherungData", true);
        generationen = true;
    } else
        r.Frei("chkUseOldSicherungData", false);
    for (const char* n : {"optSicherungGenerationen(0)", "optSicherungGenerationen(1)", "txtSicherungGenerationen(0)",
                          "Label1(37)", "txtSicherungGenerationen(1)", "Label1(54)"})
        r.Frei(n, generationen);
}

void frmPE::QuellordnerErstellen_Click() {
    int schritt = 1;
    try {
        const Regeln r(*this);
        if (r.Ist("chkOptStandard(1)")) {
            r.Waehle("optQuelleInZielErstellen(0)");
            for (const char* n : {"optQuelleInZielErstellen(0)", "optQuelleInZielErstellen(1)", "chkOptStandard(2)"})
                r.Frei(n, true);
        } else {
            schritt = 2;
            r.Keine("optQuelleInZielErstellen");
            r.Frei("optQuelleInZielErstellen(0)", false), r.Frei("optQuelleInZielErstellen(1)", false);
            r.Aus("chkOptStandard(2)", false);
            // Several sources into one target folder, not as subfolders: they would mix there.
            if (!m_bProfilWirdGeladen && Ordner_GetSelectCount(0) > 1 && !r.Ist("optKopierModus(5)") &&
                !r.Ist("chkOptStandard(0)")) {
                schritt = 3;
                const bool intern = m_bOrdnerIntern;
                m_bOrdnerIntern = true;
                for (int z = 0; z < m_Ordner[0]->rowCount(); ++z)
                    m_Ordner[0]->item(z, 0)->setCheckState(Qt::Unchecked);
                m_bOrdnerIntern = intern;
                Unicode::MsgBoxW(TL(2319, "HINWEIS: Aus Gründen der Datensicherheit wurden alle Quellordner "
                                          "deaktiviert. Bitte überprüfen Sie die Quellordnerliste."),
                                 Unicode::vbInformation);
                SeiteZeigen(5);
            }
        }
        schritt = 4;
        SetOptionSicherungsordnerErstellen();
        ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("QuellordnerErstellen_Click", kModul, e, {std::to_string(schritt)});
    }
}

void frmPE::Ordner1zu1Modus_Click() {
    int schritt = 1;
    try {
        if (m_bProfilWirdGeladen) return;
        const Regeln r(*this);
        const bool an = r.Ist("chkOptStandard(0)");
        // Pairing needs lists of the same length; switching it off always clears the ticks.
        if (!an || m_Ordner[0]->rowCount() != m_Ordner[1]->rowCount()) {
            schritt = 2;
            const bool intern = m_bOrdnerIntern;
            m_bOrdnerIntern = true;
            for (int liste = 0; liste < 2; ++liste) {
                for (int z = 0; z < m_Ordner[liste]->rowCount(); ++z)
                    m_Ordner[liste]->item(z, 0)->setCheckState(Qt::Unchecked);
                if (lvwOrdner[liste] && lvwOrdner[liste]->selectionModel())
                    lvwOrdner[liste]->selectionModel()->clearSelection();
            }
            m_bOrdnerIntern = intern;
        }
        schritt = 3;
        r.Frei("chkOptStandard(1)", an || !r.Ist("optKopierModus(3)"));
        ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordner1zu1Modus_Click", kModul, e, {std::to_string(schritt)});
    }
}

void frmPE::cmdTesttool_Click() {
    try {
        if (!m_liste) return;
        auto erste = [this](int liste) {
            return m_Ordner[liste] && m_Ordner[liste]->rowCount() > 0 ? m_Ordner[liste]->item(0, 0)->text().toStdString()
                                                                      : std::string();
        };
        m_liste->Speedtest(erste(0), erste(1));
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdTesttool_Click", kModul, e);
    }
}

void frmPE::Set_Kopierregeln() {
    int schritt = 0;
    try {
        const Regeln r(*this);
        const bool datum = r.Ist("optKopierregel(2)") || r.Ist("optKopierregel(3)");
        const bool eigen = r.Ist("optKopierModus(2)") || r.Ist("optKopierModus(5)");
        schritt = 1;
        if (eigen && datum) {
            for (int i = 0; i < 4; ++i)
                r.Frei(Regeln::N("optKopierregelZusatz", i), true);
            r.Frei("qxFrame1(65)", true);
        } else {
            schritt = 2;
            for (int i = 0; i < 4; ++i)
                r.Frei(Regeln::N("optKopierregelZusatz", i), false);
            r.Frei("qxFrame1(65)", false);
            if (!datum) r.An("qxFrame1(65)", false);
        }
        schritt = 3;
        for (const char* f : {"qxFrame1(66)", "qxFrame1(67)"}) {
            if (!datum) r.An(f, false);
            r.Frei(f, datum);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Set_Kopierregeln", kModul, e, {std::to_string(schritt)});
    }
}

void frmPE::chkOptQuelleZielUeberpruefen_Click(int) {
    const Regeln r(*this);
    if (!r.Ist("chkOptQuelleZielUeberpruefen(0)") && !r.Ist("chkOptQuelleZielUeberpruefen(1)"))
        r.An("qxFrame1(81)", false);
}

void frmPE::SeiteZeigen(int seite) {
    // The field's page, also when the tree of this mode has no node for it.
    if (QTreeWidgetItem* k = Knoten(seite)) tvwPE->setCurrentItem(k), m_Angezeigt = k;
    m_EigenschaftNr = static_cast<uint8_t>(seite);
    ShowEigenschaft();
}

bool frmPE::Eingaben_Pruefen() {
    for (auto [name, label, seite] : {std::tuple{"cboSicherungNameOrdner", "Label1(63)", 3},
                                      std::tuple{"cboSicherungNameZipdatei", "Label1(64)", 3}}) {
        auto* c = Steuer<QComboBox>(name);
        if (CheckSicherungsname(c, label)) continue;
        SeiteZeigen(seite);
        c->setFocus();
        return false;
    }
    auto* groesse = Steuer<QLineEdit>("txtSicherungSplitGroesse");
    auto* einheit = Steuer<QComboBox>("cboSicherungSplitEinheit");
    if (groesse && einheit && groesse->isModified()) {
        const QString t = groesse->text().trimmed();
        const int n = SplitStellen(einheit->currentIndex());
        if (t.size() > n || std::any_of(t.begin(), t.end(), [](QChar ch) { return ch < '0' || ch > '9'; })) {
            SeiteZeigen(3);
            groesse->setFocus();
            Unicode::MsgBoxW(TL(20070,
                                "Die Größe der Teilarchive ist eine ganze Zahl von höchstens %1 Ziffern in "
                                "der gewählten Einheit.",
                                std::to_string(n)),
                             Unicode::vbExclamation);
            return false;
        }
    }
    // Rules typed since the load are checked; a stored list is saved as it came.
    auto* versuche = Steuer<QPlainTextEdit>("txtKopierversuche");
    if (versuche && versuche->document()->isModified() && !Kopierversuche_Pruefen()) {
        SeiteZeigen(4);
        if (QWidget* t = Steuerelement("txtKopierversuche")) t->setFocus();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        auto* t = Steuer<QLineEdit>(Regeln::N("txtKopieendung", i));
        if (KopiemusterOk(t)) continue;
        SeiteZeigen(1);
        KopiemusterMeldung(t);
        return false;
    }
    return true;
}

void frmPE::Controls_Ueberpruefen() {
    // The pass runs as a load: nothing it sets marks the profile changed. The flag is given
    // back on every way out, also after an error.
    struct Laden {
        bool& flag;
        bool vorher;
        ~Laden() { flag = vorher; }
    } laden{m_bProfilWirdGeladen, m_bProfilWirdGeladen};
    m_bProfilWirdGeladen = true;
    try {
        for (qxFrame* f : findChildren<qxFrame*>())
            if (f->ShowCheckbox()) Rahmenschalter(f);
        const Regeln r(*this);
        auto R = Regeln::R;
        r.Frei("chkOptStandard(13)", true);
        // ZIP backups carry no permissions (their frame keeps the box locked).
        const bool zip = r.Ist("qxFrame1(75)");
        r.Frei(R(7), !zip);
        // Moving the source files: no verification, no permissions, no attribute changes.
        if (r.Ist(R(3))) {
            r.Frei(R(4), true), r.Frei(R(5), true);
            r.Aus("chkOptStandard(10)", false);
            r.Aus(R(7), false);
            for (const char* f : {"qxFrame1(63)", "qxFrame1(64)"})
                r.Frei(f, false), r.An(f, false);
        } else {
            r.Aus(R(4), false), r.Aus(R(5), false);
            r.Frei("chkOptStandard(10)", true);
            r.Frei(R(7), !zip);
            r.Frei("qxFrame1(63)", true), r.Frei("qxFrame1(64)", true);
        }
        r.Frei("qxFrame1(80)", true);
        Eigenschaftsfilter_Freigaben();
        for (const char* n : {"chkOptKopierregeln(9)", "chkOptKopierregeln(7)", "chkOptKopierregeln(2)",
                              "chkOptDateiGegenueberLoeschen", "chkOptOrdnerGegenueberLoeschen"})
            if (auto* c = Steuer<QCheckBox>(n); c && !c->testAttribute(Qt::WA_ForceDisabled)) {
                // The box's own rule, as its click runs it.
                c->blockSignals(true);
                c->setChecked(!c->isChecked());
                c->blockSignals(false);
                c->toggle();
            }
        if (auto* c = Steuer<QCheckBox>("chkOptMasterAktiv"); c && !c->testAttribute(Qt::WA_ForceDisabled))
            for (const char* n : {"cboSyncMaster", "cboSyncMasterDateiOrdner", "Label1(70)", "Label1(71)"})
                r.Frei(n, c->isChecked());
        Nachfragen_Regeln();
        SetOptionSicherungsordnerErstellen();
        // The ZIP settings of page 16 follow their box, also where the mode locks it.
        r.Frei("qxFrame1(82)", r.Ist("chkOptKopierregeln(2)"));
        if (r.Ist("chkSicherungAlleQuellenInEineZipdatei")) r.Frei("qxFrame1(76)", false);
        for (auto [name, label] : {std::pair{"cboSicherungNameOrdner", "Label1(63)"},
                                   std::pair{"cboSicherungNameZipdatei", "Label1(64)"}})
            if (auto* c = Steuer<QComboBox>(name))
                if (auto* l = qobject_cast<QLabel*>(Steuerelement(label))) ShowSicherungName(c, l);
        if (auto* g = findChild<QButtonGroup*>("optKopierroutine"))
            optKopierroutine_Click(std::max(0, g->checkedId()));
        EnableDisable_Methode_Inhaltsvergleich();
        if (auto* c = Steuer<QCheckBox>("chkOptStandard(17)"))
            for (const char* n : {"Label1(19)", "Label1(20)", "stbAlle(2)"})
                r.Frei(n, c->isChecked());
        if (r.Ist("chkOptDateidatumskonflikt"))
            if (auto* g = findChild<QButtonGroup*>("optQuelleZielBehandeln"))
                optQuelleZielBehandeln_Click(std::max(0, g->checkedId()));
    } catch (const std::exception& e) {
        modMain::FehlerReport("Controls_Ueberpruefen", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// The copy mode

void frmPE::optKopierModus_Click(int index) {
    try {
        const Regeln r(*this);
        r.Waehle(Regeln::N("optKopierModus", index));
        Init_Kopiermodus(index);
        ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("optKopierModus_Click", kModul, e, {std::to_string(index)});
    }
}

void frmPE::Init_Kopiermodus(int m) {
    int schritt = 0;
    try {
        const Regeln r(*this);
        auto R = Regeln::R;
        auto F = Regeln::F;
        // 1. The reset, the same for every mode.
        schritt = 1;
        // Box 11 first: unticking it frees the boxes the reset then locks.
        r.Aus(R(11), false);
        r.Aus(R(2), false);
        r.An(R(0), true), r.Frei(R(0), false);
        r.Aus(R(9), false);
        for (int i : {3, 4, 5, 10})
            r.Aus(R(i), false);
        r.Aus("chkOptStandard(26)", false);
        r.An(F(63), false), r.An(F(64), false);
        r.An(F(75), false), r.Frei(F(75), false);
        r.An(F(74), false), r.An(F(73), false);
        r.Aus(R(6), false), r.Aus(R(14), false);
        r.Aus("chkSicherungNurBeiArchivattribut", false);
        r.Aus("chkSicherungDifferenziell", false);
        for (const char* n : {"Label1(94)", "txtSicherungPfadVollsicherung", "cmdSicherungPfadVollsicherung"})
            r.Frei(n, false);
        r.Frei("chkSicherungDifferenziellHardlink", false), r.An("chkSicherungDifferenziellHardlink", false);
        for (int i : {76, 77, 78})
            r.Frei(F(i), false), r.An(F(i), false);
        for (int i : {7, 8, 12, 13})
            r.An(R(i), false);
        r.Frei(R(8), false), r.Frei(R(12), false), r.Frei(R(7), true);
        r.Waehle("optQuelleZielBehandeln(0)");
        r.Aus("chkOptKopieImmerUeberschreiben", false);
        r.Aus("chkOptDateiGegenueberLoeschen", false);
        r.Aus("chkOptOrdnerGegenueberLoeschen", false);
        r.Frei("chkOptWelcheKopierenNachfragen", false), r.An("chkOptWelcheKopierenNachfragen", false);
        for (const char* n : {"cmdReferenzlisteZuruecksetzen", "chkOptDateidkonflikt_InhaltPruefen(0)",
                              "chkOptDateidkonflikt_InhaltPruefen(1)"})
            r.Frei(n, false);
        r.Aus("chkOptMasterAktiv", false);
        for (const char* n : {"cboSyncMaster", "cboSyncMasterDateiOrdner", "Label1(70)", "Label1(71)",
                              "cboStrukturkonfliktDateien", "cboStrukturkonfliktOrdner"})
            r.Frei(n, false);
        r.Frei("chkOptStandard(0)", true), r.An("chkOptStandard(0)", false);

        // 2. The mode's own settings.
        schritt = 2;
        switch (m) {
        case 0:
            r.An(R(9), true), r.An(R(10), true);
            r.Waehle("optKopierregel(3)");
            r.An(F(65), true), r.Frei(F(65), false);
            r.Waehle("optKopierregelZusatz(2)");
            for (int i : {6, 14, 10})
                r.Frei(R(i), true);
            break;
        case 1:
            r.Waehle("optKopierregel(2)");
            r.An(F(65), true), r.Frei(F(65), false);
            r.Waehle("optKopierregelZusatz(2)");
            for (int i : {6, 14, 0})
                r.Frei(R(i), true);
            break;
        case 2:
            r.An(R(10), false);
            r.Waehle("optKopierregel(0)");
            r.An(F(65), false);
            for (int i : {6, 14, 2, 0, 9, 3, 4, 5, 10, 11})
                r.Frei(R(i), true);
            break;
        case 3:
            r.Waehle("optKopierregel(2)");
            r.Frei(R(0), true);
            r.Frei("chkOptMasterAktiv", true);
            r.An(F(65), false);
            break;
        case 4:
            r.Waehle("optKopierregel(0)");
            r.An(F(65), false);
            break;
        case 5:
            r.Waehle("optKopierregel(3)");
            r.An(F(65), true), r.Frei(F(65), true);
            r.Waehle("optKopierregelZusatz(2)"), r.Frei("optKopierregelZusatz(2)", true);
            r.An(R(9), false), r.Frei(R(9), true);
            r.Frei(R(6), true), r.Frei(R(14), true);
            r.Frei(F(75), true);
            for (int i : {3, 4, 5})
                r.Frei(R(i), true);
            r.Frei("chkSicherungNurBeiArchivattribut", true);
            r.Frei(R(10), true);
            r.Frei("chkSicherungDifferenziell", true);
            break;
        default:
            break;
        }

        // 3. The page tree, 4. the backup page, 5. the main rule.
        schritt = 3;
        Init_Menu_Off();
        for (int i : {73, 74, 75, 48})
            r.Frei(F(i), m == 5);
        r.Frei(F(6), m == 2 || m == 5);

        // 6. Direction and folder pairing.
        schritt = 6;
        const bool zweiWege = m == 3 || m == 4;
        if (QWidget* w = r.W("imgKopierrichtung(2)")) w->setVisible(zweiWege);
        if (QWidget* w = r.W("imgKopierrichtung(3)")) w->setVisible(!zweiWege);
        if (zweiWege) {
            if (Ordner_GetSelectCount(1) > 1 && !r.Ist("chkOptStandard(0)")) {
                // The mode's own change of the ticks, not a user's: no overlap check per row.
                const bool intern = m_bOrdnerIntern;
                m_bOrdnerIntern = true;
                for (int z = 0; z < m_Ordner[1]->rowCount(); ++z)
                    m_Ordner[1]->item(z, 0)->setCheckState(Qt::Unchecked);
                m_bOrdnerIntern = intern;
                ProfilGeaendert();
            }
            if (Ordner_GetSelectCount(0) > 1 && !r.Ist("chkOptStandard(0)")) {
                ShowMessageQuelleZielErstellen();
                r.An("chkOptStandard(1)", true), r.Frei("chkOptStandard(1)", false);
            } else
                r.Frei("chkOptStandard(1)", true);
        } else {
            r.Frei("chkOptStandard(1)", true);
            r.An("chkOptStandard(26)", true), r.Frei("chkOptStandard(26)", true);
        }

        // 7. The conflict pages.
        schritt = 7;
        for (int i : {3, 4, 5})
            r.Frei(F(i), m == 3);
        if (m == 3) {
            r.Frei("chkOptDateidatumskonflikt", true), r.An("chkOptDateidatumskonflikt", false);
            r.Frei("chkOptStrukturkonflikt", true), r.An("chkOptStrukturkonflikt", false);
            for (int i = 0; i < 6; ++i)
                r.Frei(Regeln::N("optQuelleZielBehandeln", i), false);
        } else {
            r.Frei("chkOptDateidatumskonflikt", false), r.An("chkOptDateidatumskonflikt", false);
            r.Frei("chkOptStrukturkonflikt", false), r.An("chkOptStrukturkonflikt", false);
            for (int i = 0; i < 6; ++i)
                r.Frei(Regeln::N("optQuelleZielBehandeln", i), false);
            r.Keine("optQuelleZielBehandeln");
        }

        // 9. The order of source and backup folder.
        SetOptionSicherungsordnerErstellen();
        // 8. The chosen mode's caption in bold.
        schritt = 8;
        for (int i = 0; i < 6; ++i)
            if (auto* b = qobject_cast<QAbstractButton*>(r.W(Regeln::N("optKopierModus", i)))) {
                QFont f = b->font();
                f.setBold(b->isChecked());
                b->setFont(f);
            }
        // The chosen mode's description.
        constexpr size_t kEintrag[6] = {1, 2, 15, 16, 4, 0};
        if (auto* t = qobject_cast<QPlainTextEdit*>(r.W("txtVorlageBeschreibung(1)")))
            t->setPlainText(m >= 0 && m < 6 && kEintrag[m] < m_sVorlagenbeschreibung.size()
                                ? Q(m_sVorlagenbeschreibung[kEintrag[m]])
                                : QString());
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Kopiermodus", kModul, e, {std::to_string(m), std::to_string(schritt)});
    }
}
