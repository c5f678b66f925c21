// Page 13 "Laufwerke verbinden": folders and shares linked to a drive letter while the profile
// runs. "Verbinden" and "Trennen" try a link at once, through the same layer a run uses; a link
// made here never outlasts its row, the profile shown or the editor.
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_Network.h"
#include "platform/z_System.h"
#include "runsupport/ExterneAktionen.h"
#include "ui/profileeditor/PEExternModel.h"
#include "ui/profileeditor/frmLW.h"
#include "ui/profileeditor/pages/PEExternAnordnung.h"
#include "ui/profileeditor/pages/PESeitenExtern.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using z_Translate::TL;
using namespace PEExtern;

namespace {

// A share is linked as a network drive, anything else as a local link.
bool IstFreigabe(const std::string& pfad) {
    // rfind with position 0 matches only at the very start, while "://" may stand anywhere. So
    // "//srv/daten" is a share and "D:\Daten" is not. Connecting and disconnecting must both use
    // this test, because each kind of link is made and removed by a different layer.
    return pfad.rfind("\\\\", 0) == 0 || pfad.rfind("//", 0) == 0 || pfad.find("://") != std::string::npos;
}

// Works byte by byte and turns "x:" into "X:". The cast to unsigned char is needed because toupper
// is undefined for negative values, which a signed char gives for bytes above 127.
std::string Gross(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Builds the page around the model m_LW, which holds one row for each link. ListeLaden fills it
// from the profile, LWFragen changes rows through the dialog, and ListeSammeln writes them back.
// The model also remembers the drive letter of a link made from a row, and both ways of removing a
// link work from that note. While code changes rows, m_bIntern is set so that itemChanged does not
// count as an edit by the user.
void PESeiteLaufwerke::Erstellen() {
    m_LW = new PELaufwerkModel(this);
    Anordnung b(m_pe, 13);
    b.Zweck(31, 945, "Bindet einen Netzwerkordner für die Dauer des Profils ein");
    qxFrame* f = b.Rahmen(83, 0, "");
    f->SetShowFrame(false);
    QWidget* alt = Listenfeld(13);
    b.Platziert(alt); // replaced by the grid view
    tvwLW = Gitter(m_pe, alt, "tvwLW", m_LW);
    auto* z = new QHBoxLayout;
    z->addWidget(tvwLW, 1);
    auto* knoepfe = new QVBoxLayout;
    // Listed in display order. The first number is the button's index and also picks its method
    // from befehl, so "Neu" stands at the top although its index is 2.
    const std::pair<int, std::pair<int, const char*>> kn[] = {
        {2, {944, "Neu"}}, {3, {943, "Bearbeiten"}}, {4, {942, "Löschen"}}, {0, {941, "Verbinden"}}, {1, {940, "Trennen"}}};
    // Indexed by button number, not by the position in kn: entry 2 is LWhinzufuegen. A further
    // button needs a matching place in both tables.
    void (PESeiteLaufwerke::*befehl[5])() = {&PESeiteLaufwerke::LWverbinden, &PESeiteLaufwerke::LWtrennen,
                                             &PESeiteLaufwerke::LWhinzufuegen, &PESeiteLaufwerke::LWbearbeiten,
                                             &PESeiteLaufwerke::LWloeschen};
    for (const auto& [i, t] : kn) {
        QPushButton* k = b.Knopf("cmdLW", i, t.first, t.second);
        // The half-height gap sets the two buttons that try a link apart from the three that edit
        // the list.
        if (i == 0) knoepfe->addSpacing(k->sizeHint().height() / 2);
        knoepfe->addWidget(k);
        // The method pointer is copied into the lambda, because the local table befehl is gone by
        // the time a button is clicked.
        connect(k, &QPushButton::clicked, this, [this, f = befehl[i]] { (this->*f)(); });
    }
    knoepfe->addStretch(1);
    z->addLayout(knoepfe);
    Anordnung::L(f)->setContentsMargins(0, 0, 0, 0);
    Anordnung::L(f)->addLayout(z);
    b.Haupt()->addWidget(f, 1);
    qxFrame* opt = b.Rahmen(52, 2912, "Optionen");
    opt->SetShowHelpButton(true);
    connect(opt, &qxFrame::HelpButtonClick, this, [this] { m_pe.qxFrame1_HelpButtonClick(52); });
    auto* klartext = m_Klartext =
        b.Neu(new QCheckBox(Q(TL(2588, "Passwörter im Klartext anzeigen")), opt), "chkLW_PasswortKlartext");
    Anordnung::L(opt)->addWidget(klartext);
    Anordnung::L(opt)->addWidget(b.Nimm(PE_FELD(Netzlaufwerk.LWPabbrechen), 2894,
                                        "Profil abbrechen, wenn ein Laufwerk nicht verbunden werden konnte"));
    auto* sek = b.Sekunden(PE_FELD(Netzlaufwerk.LWseconds), 999);
    Anordnung::Zeile(Anordnung::L(opt),
                     {sek, b.Label(62, 3797, "Sekunden warten, nachdem die Laufwerke verbunden wurden")});
    b.Haupt()->addWidget(opt);
    b.Fertig();
    // Done after Fertig, as the index is taken from the number of entries present at this point.
    // The last entry gets no stretch, which leaves the spare height to the grid.
    b.Haupt()->setStretch(b.Haupt()->count() - 1, 0);
    connect(klartext, &QCheckBox::clicked, this, [this] { chkLW_PasswortKlartext_Click(); });
    connect(tvwLW, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) LWbearbeiten();
    });
    // Column 0 carries the check box, so a tick set by the user marks the profile as changed.
    // Changes in other columns come from the dialog, which reports them itself.
    connect(m_LW, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
        if (!m_bIntern && i->column() == 0) m_pe.ProfilGeaendert();
    });
    Init_Listview_LW();
}

void PESeiteLaufwerke::Geladen() {
    // Passwords are never shown in plain text while the program forbids it.
    if (QCheckBox* k = m_Klartext; k && Ctx().Options.Passwortschutz.SPWD == 1) {
        k->setChecked(false);
        k->setEnabled(false);
    }
}

void PESeiteLaufwerke::Init_Listview_LW() {
    Ereignis("Init_Listview_LW", [this] {
        m_LW->Leeren();
        QHeaderView* h = tvwLW->header();
        h->setStretchLastSection(false);
        for (int c = 0; c < m_LW->columnCount(); ++c)
            h->setSectionResizeMode(c, QHeaderView::Interactive);
        // The automatic widths come first; the fixed widths of columns 0 and 2 set below would
        // otherwise be overwritten. They are given in twips, 1440 to the inch: at 96 dpi 510 twips
        // are 34 pixels and 5355 are 357.
        LW_List_AutosizeColumn();
        h->resizeSection(0, std::max(Twips::ZuPixelX(510, tvwLW), h->sectionSizeHint(0) + 24));
        h->resizeSection(2, Twips::ZuPixelX(5355, tvwLW));
    });
}

void PESeiteLaufwerke::LW_List_AutosizeColumn() {
    Ereignis("LW_List_AutosizeColumn", [this] {
        // Painting is held back until the last width is set, so the grid is not redrawn for each
        // column.
        tvwLW->setUpdatesEnabled(false);
        for (int c = 0; c < m_LW->columnCount(); ++c)
            tvwLW->resizeColumnToContents(c);
        // The check box of column 1 beside its number.
        tvwLW->header()->resizeSection(0, std::max(tvwLW->header()->sectionSize(0), Twips::ZuPixelX(510, tvwLW)));
        tvwLW->setUpdatesEnabled(true);
    });
}

void PESeiteLaufwerke::ListeLaden(const std::string&, const profiles::ProfilEinstellungen& p) {
    // A link made for the profile shown so far is not left behind.
    LW_VerknuepfungEntfernen(-1);
    // Covers the clearing and the appending. Without it, an itemChanged raised while filling would
    // mark a profile as changed that has only just been loaded.
    m_bIntern = true;
    m_LW->Leeren();
    // The profile's lists count from 1, the grid from 0: entry 1 becomes row 0.
    for (int n = 1; n <= p.Netzlaufwerk.LWAnzahl; ++n)
        m_LW->Anhaengen({At(p.Netzlaufwerk.LW, n), At(p.Netzlaufwerk.LWOrdner, n),
                         At(p.Netzlaufwerk.LWBenutzer, n), At(p.Netzlaufwerk.LWPW, n),
                         static_cast<bool>(At(p.Netzlaufwerk.LWCheck, n))});
    m_bIntern = false;
    if (m_Klartext) m_Klartext->setChecked(false);
    LW_List_AutosizeColumn();
}

void PESeiteLaufwerke::ListeSammeln(const std::string&, profiles::ProfilEinstellungen& q) {
    const int n = m_LW->rowCount();
    // Each list gets n + 1 elements because index 0 is only a filler. Three rows give lists of
    // four with the data at 1 to 3; an empty grid gives lists of one element and a count of 0.
    q.Netzlaufwerk.LW.assign(n + 1, ""), q.Netzlaufwerk.LWCheck.assign(n + 1, false),
        q.Netzlaufwerk.LWVerbunden.assign(n + 1, false);
    q.Netzlaufwerk.LWOrdner.assign(n + 1, ""), q.Netzlaufwerk.LWBenutzer.assign(n + 1, ""),
        q.Netzlaufwerk.LWPW.assign(n + 1, "");
    for (int r = 0; r < n; ++r) {
        const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
        q.Netzlaufwerk.LW[r + 1] = e.Lwb, q.Netzlaufwerk.LWCheck[r + 1] = e.Aktiv,
                              q.Netzlaufwerk.LWOrdner[r + 1] = e.Pfad;
        q.Netzlaufwerk.LWBenutzer[r + 1] = e.User, q.Netzlaufwerk.LWPW[r + 1] = e.Pw;
    }
    q.Netzlaufwerk.LWAnzahl = static_cast<int16_t>(n);
}

void PESeiteLaufwerke::LWhinzufuegen() {
    Ereignis("LWhinzufügen", [this] { LWFragen(-1); });
}

void PESeiteLaufwerke::LWbearbeiten() {
    Ereignis("LWbearbeiten", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r >= 0) LWFragen(r);
    });
}

// Asks for one entry and stores it; a negative row means a new one. Until the dialog has been
// confirmed, neither the row nor its link is touched.
void PESeiteLaufwerke::LWFragen(int r) {
    const bool neu = r < 0;
    const PELaufwerkModel::Eintrag alt = neu ? PELaufwerkModel::Eintrag{} : m_LW->Zeile(r);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmLW d(&m_pe);
    d.setWindowTitle(Q(neu ? TL(982, "Netzlaufwerk hinzufügen") : TL(981, "Netzlaufwerk bearbeiten")));
    d.m_LW = alt.Lwb;
    d.txtOrdner->setText(Q(alt.Pfad));
    d.txtLogin->setText(Q(alt.User));
    d.txtPW->setText(Q(alt.Pw));
    d.exec();
    // The wait cursor is taken off only if it is still set when the dialog closes.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (!d.SPEICHERN) return;
    // The dialog does not ask for the tick, so it is carried over from the old entry; a new row
    // takes the default of Eintrag.
    const PELaufwerkModel::Eintrag e{d.Laufwerk(), S(d.txtOrdner->text()), S(d.txtLogin->text()),
                                     S(d.txtPW->text()), alt.Aktiv};
    // A link made for the old values would no longer be known to the entry.
    if (!neu) LW_VerknuepfungEntfernen(r);
    m_bIntern = true;
    if (neu)
        r = m_LW->Anhaengen(e);
    else
        m_LW->Setzen(r, e);
    m_bIntern = false;
    Waehlen(tvwLW, r);
    LW_List_AutosizeColumn();
    m_pe.ProfilGeaendert();
}

void PESeiteLaufwerke::LWloeschen() {
    Ereignis("LWlöschen", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return;
        // Must run while the row still exists, since the drive letter of the link is noted there
        // and nowhere else on the page.
        LW_VerknuepfungEntfernen(r);
        m_bIntern = true;
        m_LW->Entfernen(r);
        m_bIntern = false;
        LW_List_AutosizeColumn();
        m_pe.ProfilGeaendert();
    });
}

void PESeiteLaufwerke::LWverbinden() {
    Ereignis("LWverbinden", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return Info(TL(987, "Kein Eintrag in der Liste ausgewählt."), &m_pe);
        const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
        // An entry holds one link of the page at a time; a second one could never be removed.
        if (const std::string schon = m_LW->Verknuepft(r); !schon.empty())
            return Info(TL(989, "Der Ordner '%1' wurde mit dem Laufwerk '%2' verknüpft.", e.Pfad, schon), &m_pe);
        // A text of more than two characters is not a plain drive such as "x:", so a free letter
        // is looked up instead. A short one is only put in capitals. An empty result is caught
        // just below, before any link is tried.
        std::string name = e.Lwb.size() > 2 ? modGlobalFunctions::LaufwerkGetFreeLetter() : Gross(e.Lwb);
        std::string fehler;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (name.empty()) {
            fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
        } else if (IstFreigabe(e.Pfad)) {
            // Placeholders are expanded in the user name only. The password is passed on as
            // entered.
            fehler = z_Network::ConnectNetworkDrive(e.Pfad, name, z_System::ReplaceSystemvariablen(e.User, true), e.Pw,
                                                    false);
        } else {
            // For a local link the letter is checked before the folder, so a taken letter is
            // reported even if the folder is missing too.
            const std::vector<std::string> belegt = modExtern::Laufwerke().Belegt();
            if (std::find(belegt.begin(), belegt.end(), name) != belegt.end())
                fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
            else if (z_Filesystem::xExistFolder_W(e.Pfad))
                fehler = modExtern::Laufwerke().Anlegen(name, e.Pfad);
            else
                fehler = z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::ERROR_PATH_NOT_FOUND);
        }
        QApplication::restoreOverrideCursor();
        if (!fehler.empty())
            return Info(TL(988, "Der Ordner '%1' konnte nicht mit dem Laufwerk '%2' verknüpft werden:%!%!%3", e.Pfad,
                           name, fehler),
                        &m_pe);
        // Noted only after success. LWtrennen and LW_VerknuepfungEntfernen go by this note alone,
        // so a link missing here would stay behind when the row or the profile goes.
        m_LW->SetVerknuepft(r, name);
        Info(TL(989, "Der Ordner '%1' wurde mit dem Laufwerk '%2' verknüpft.", e.Pfad, name), &m_pe);
    });
}

void PESeiteLaufwerke::LWtrennen() {
    Ereignis("LWtrennen", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return Info(TL(983, "Kein Eintrag in der Liste ausgewählt."), &m_pe);
        // The noted letter is used and not the one in the entry, as LWverbinden may have picked a
        // free one.
        const std::string name = m_LW->Verknuepft(r);
        if (name.empty()) return;
        const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
        const bool freigabe = IstFreigabe(e.Pfad);
        // The link may have been removed outside the editor since it was made, so each layer is
        // first asked whether the letter still leads anywhere.
        const bool da =
            freigabe ? !z_Network::GetUNCFromMappedDrive(name).empty() : !modExtern::Laufwerke().Ziel(name).empty();
        if (!da) return Info(TL(984, "Das Laufwerk '%1' konnte nicht gefunden werden.", name), &m_pe);
        std::string fehler;
        if (freigabe)
            fehler = z_Network::DisconnectNetworkDrive(name);
        else if (modExtern::Laufwerke().Ziel(name) != e.Pfad)
            // Only the link onto this very folder is taken away.
            fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
        else
            fehler = modExtern::Laufwerke().Entfernen(name);
        if (!fehler.empty())
            return Info(TL(985, "Das verknüpfte Laufwerk '%1' konnte nicht entfernt werden: %2", name, fehler), &m_pe);
        m_LW->SetVerknuepft(r, "");
        Info(TL(986, "Das verknüpfte Laufwerk '%1' wurde getrennt.", name), &m_pe);
    });
}

// Removes the link of one row, or of all rows if zeile is negative, and returns whether no removal
// failed. Without a model there is nothing to remove, which counts as success.
bool PESeiteLaufwerke::LW_VerknuepfungEntfernen(int zeile) {
    bool alle = true;
    if (!m_LW) return true;
    // With three rows, -1 runs from 0 to 2, while 1 runs over row 1 alone.
    for (int r = zeile < 0 ? 0 : zeile; r < (zeile < 0 ? m_LW->rowCount() : zeile + 1); ++r) {
        const std::string name = m_LW->Verknuepft(r);
        if (name.empty()) continue;
        try {
            const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
            std::string fehler;
            // A share that is no longer mapped, or a letter that now leads to another folder, is
            // left alone. The error text stays empty then, and the row's note is cleared as if the
            // link had been removed.
            if (IstFreigabe(e.Pfad)) {
                if (!z_Network::GetUNCFromMappedDrive(name).empty()) fehler = z_Network::DisconnectNetworkDrive(name);
            } else if (modExtern::Laufwerke().Ziel(name) == e.Pfad) {
                fehler = modExtern::Laufwerke().Entfernen(name);
            }
            if (!fehler.empty()) {
                alle = false;
                Info(TL(985, "Das verknüpfte Laufwerk '%1' konnte nicht entfernt werden: %2", name, fehler), &m_pe);
                // The row keeps its note, so a later call can try again, and the remaining rows
                // still get their turn. The try block inside the loop does the same for
                // exceptions.
                continue;
            }
            m_LW->SetVerknuepft(r, "");
        } catch (const std::exception& ex) {
            alle = false;
            modMain::FehlerReport("LW_VerknuepfungEntfernen", kModul, ex, {name});
        }
    }
    return alle;
}

void PESeiteLaufwerke::chkLW_PasswortKlartext_Click() {
    Ereignis("chkLW_PasswortKlartext_Click", [this] {
        QCheckBox* k = m_Klartext;
        m_bIntern = true;
        // The program option is asked again here, so passwords stay hidden while it forbids plain
        // text, even if the box is ticked. The flag is set because rewriting the shown texts may
        // raise itemChanged.
        m_LW->Klartext(k && k->isChecked() && Ctx().Options.Passwortschutz.SPWD != 1);
        m_bIntern = false;
        LW_List_AutosizeColumn();
    });
}
