// Page 14 "DFÜ-Verbindung": the dial-up connection made before the profile runs, chosen from the
// connections the system offers; a stored one the system lacks stays, marked, so saving keeps it.
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "platform/z_RAS.h"
#include "runsupport/ExterneAktionen.h"
#include "ui/profileeditor/pages/PEExternAnordnung.h"
#include "ui/profileeditor/pages/PESeitenExtern.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

using z_Translate::TL;
using namespace PEExtern;

namespace {

// A dial-up entry that the system does not offer (any more): kept, so saving stores it, and
// shown as not found.
constexpr int RolleNichtGefunden = Qt::UserRole + 7;

// The entry goes to the end of the list, so a caller reaches it as count() - 1 right after the
// call. It carries a flag under RolleNichtGefunden, which Init_DFU reads back to tell a stored
// name the system lacks from a real connection.
void NichtGefunden(QComboBox* cbo, const QString& name) {
    cbo->addItem(name);
    const int i = cbo->count() - 1;
    cbo->setItemData(i, true, RolleNichtGefunden);
    cbo->setItemData(i, QColor(Qt::red), Qt::ForegroundRole);
    cbo->setItemData(i, Q(TL(9560, "Die DFÜ-Verbindung '%1' wurde nicht gefunden.", S(name))), Qt::ToolTipRole);
}

} // namespace

PESeiteDFU::PESeiteDFU(frmPE& pe)
    : PESeite(pe, 14), m_Waehlen(Steuer<qxFrame>(PE_FELD(RAS.Waehlen))),
      m_Eintrag(Steuer<QComboBox>(PE_FELD(RAS.Eintrag))), m_Sekunden(FeldSteuer(PE_FELD(RAS.Sekunden))) {}

// Init_DFU comes last because it fills the list and may disable the six buttons, which have to
// exist by then.
void PESeiteDFU::Erstellen() {
    Anordnung b(m_pe, 14);
    b.Zweck(-1, 880, "Ermöglicht das Herstellen einer DFÜ-Verbindung zu einem anderen Computer");
    qxFrame* f = b.Rahmen(PE_FELD(RAS.Waehlen), 878, "DFÜ-Verbindung herstellen");
    auto* liste = b.Nimm<QComboBox>(PE_FELD(RAS.Eintrag));
    if (liste) liste->setMinimumContentsLength(30), liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Anordnung::Zeile(Anordnung::L(f), {liste});
    // The position in this table is the index cmdDFU_Click switches on, so reordering the rows
    // means changing the cases there. The first number is the text's number, not an order.
    const std::pair<int, const char*> kn[] = {{2301, "Neu"},       {2302, "Eigenschaften"}, {2622, "Löschen"},
                                              {2304, "Verbinden"}, {2303, "Trennen"},       {2300, "Aktualisieren"}};
    auto* z = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        QPushButton* k = m_Knoepfe[static_cast<size_t>(i)] = b.Knopf("cmdDFU", i, kn[i].first, kn[i].second);
        // A gap before buttons 3 and 5 sets off three groups: editing (0 to 2), dialling and
        // hanging up (3 and 4), and reading the list again (5).
        if (i == 3 || i == 5) z->addSpacing(k->sizeHint().height() / 2);
        z->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, i] { cmdDFU_Click(i); });
    }
    z->addStretch(1);
    Anordnung::L(f)->addLayout(z);
    auto* sek = b.Sekunden(PE_FELD(RAS.Sekunden), 9999);
    Anordnung::Zeile(Anordnung::L(f),
                     {sek, b.Label(50, 879, "Sekunden warten, nachdem die DFÜ-Verbindung aufgebaut wurde")});
    b.Haupt()->addWidget(f);
    b.Fertig();
    connect(f, &qxFrame::Click, this, [this] { qxFrame71_Click(); });
    Init_DFU();
}

// Without NetworkManager the page offers nothing.
void PESeiteDFU::Sperren() {
    // m_bRAS comes from Init_DFU, which therefore has to run first. This method only switches off;
    // with m_bRAS set it leaves the controls as they are.
    if (m_bRAS) return;
    if (m_Waehlen) {
        m_Waehlen->SetValue(0);
        m_Waehlen->SetEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_Eintrag), m_Sekunden})
        if (w) w->setEnabled(false);
    for (QPushButton* k : m_Knoepfe)
        if (k) k->setEnabled(false);
}

void PESeiteDFU::Geladen() {
    if (auto* cbo = m_Eintrag; cbo && Laedt()) {
        // Rebuilding the selection must not reach listeners of the box as if the user had picked
        // another connection.
        const QSignalBlocker still(cbo);
        // Names outside m_RasNamen are leftovers of a profile loaded earlier. Counting down keeps
        // the indices still to be visited valid when an item is removed.
        for (int i = cbo->count() - 1; i >= 0; --i)
            if (std::find(m_RasNamen.begin(), m_RasNamen.end(), S(cbo->itemText(i))) == m_RasNamen.end())
                cbo->removeItem(i);
        const std::string name = m_pe.Profil().RAS.Eintrag;
        int i = cbo->findText(Q(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An empty name or "0" counts as no connection stored, so nothing is marked and the first
        // entry is selected below.
        if (i < 0 && !name.empty() && name != "0") {
            NichtGefunden(cbo, Q(name));
            i = cbo->count() - 1;
        }
        cbo->setCurrentIndex(i >= 0 ? i : (cbo->count() ? 0 : -1));
    }
    // This follows the load because the profile may have switched dialling on; without m_bRAS it
    // is set back to 0 here.
    Sperren();
}

// Reads the connections anew and keeps the selection by name, since positions can shift. Runs when
// the page is built, on button 5 and after a deletion.
void PESeiteDFU::Init_DFU() {
    Ereignis("Init_DFU", [this] {
        auto* cbo = m_Eintrag;
        if (!cbo) return;
        // Both values are taken before clear() discards the items along with their flag.
        const QString vorher = cbo->currentText();
        const bool vorherFehlte = cbo->currentIndex() >= 0 && cbo->currentData(RolleNichtGefunden).toBool();
        m_bRAS = modExtern::Dfue().Vorhanden();
        // Emptied first, so that without m_bRAS no old names remain and qxFrame71_Click refuses to
        // switch dialling on.
        m_RasNamen.clear();
        {
            const QSignalBlocker still(cbo);
            cbo->clear();
            if (m_bRAS && z_RAS::GetRASEntries(m_RasNamen) > 0) {
                for (const std::string& n : m_RasNamen)
                    cbo->addItem(Q(n));
                cbo->setEnabled(true);
            }
            int i = vorher.isEmpty() ? -1 : cbo->findText(vorher, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A stored entry the system does not offer stays what the profile names.
            if (i < 0 && vorherFehlte) {
                NichtGefunden(cbo, vorher);
                i = cbo->count() - 1;
            }
            // If "A" was selected and is no longer offered, it was not flagged before, so the
            // first entry takes its place, or -1 if the list is empty.
            cbo->setCurrentIndex(i >= 0 ? i : (cbo->count() ? 0 : -1));
        }
        // The signals were blocked, so a changed selection is reported by hand. An empty former
        // text, as on the first fill, is no change.
        if (cbo->currentText() != vorher && !vorher.isEmpty()) m_pe.ProfilGeaendert();
        if (!m_bRAS) {
            if (m_Waehlen) {
                m_Waehlen->SetValue(0);
                m_Waehlen->SetEnabled(false);
            }
            cbo->setEnabled(false);
            for (QPushButton* k : m_Knoepfe)
                if (k) k->setEnabled(false);
        }
    });
}

void PESeiteDFU::qxFrame71_Click() {
    Ereignis("qxFrame1_Click", [this] {
        auto* f = m_Waehlen;
        auto* cbo = m_Eintrag;
        // The property "abgewiesen" marks the reset below: a Click raised by SetValue(0) ends here
        // instead of being reported as a change.
        if (!f || f->property("abgewiesen").toBool()) return;
        // Without a connection there is nothing to dial: the switch goes back, nothing changed.
        if (f->Value() != 0 && (!cbo || m_RasNamen.empty())) {
            // While a profile loads the switch still goes back, but without the message.
            if (!Laedt()) Info(TL(980, "Es ist keine DFÜ-Verbindung vorhanden!"), &m_pe);
            f->setProperty("abgewiesen", true);
            f->SetValue(0);
            f->setProperty("abgewiesen", false);
            return;
        }
        m_pe.ProfilGeaendert();
    });
}

void PESeiteDFU::cmdDFU_Click(int index) {
    Ereignis("cmdDFU_Click", [this, index] {
        auto* cbo = m_Eintrag;
        const std::string eintrag = cbo ? S(cbo->currentText()) : std::string();
        // Buttons 1 to 4 act on the selected connection and need a list with entries; 0 and 5 also
        // work on an empty one.
        if (index >= 1 && index <= 4 && (!cbo || cbo->count() == 0)) return;
        switch (index) {
        case 0:
        case 1: {
            // Button 0 passes an empty name, button 1 the selected one. A text coming back is
            // shown to the user.
            const std::string f = modExtern::Dfue().Verbindungseditor(index == 0 ? "" : eintrag);
            if (!f.empty()) Unicode::MsgBoxW(f, Unicode::vbOKOnly, "", &m_pe);
            return;
        }
        case 2: {
            // The connection editor asks its own question; the list is read again after it.
            const std::string f = modExtern::Dfue().Verbindungseditor(eintrag);
            if (!f.empty()) Unicode::MsgBoxW(f, Unicode::vbOKOnly, "", &m_pe);
            // The page is the timer's context, so the call is dropped if the page is destroyed
            // within the 500 ms.
            QTimer::singleShot(500, this, [this] { Init_DFU(); });
            return;
        }
        case 3: {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            std::string fehler;
            const bool ok = modExtern::Dfue().Waehlen(eintrag, fehler);
            // The normal pointer is restored before the message box opens, or the box would appear
            // under the wait cursor.
            QApplication::restoreOverrideCursor();
            Unicode::MsgBoxW(ok ? TL(3955, "Die Verbindung '%1' wurde hergestellt.", eintrag)
                                : TL(3954, "Es ist ein Fehler beim Herstellen der Verbindung '%1' aufgetreten: %2",
                                     eintrag, fehler),
                             Unicode::vbOKOnly, "", &m_pe);
            return;
        }
        case 4:
            Unicode::MsgBoxW(modExtern::Dfue().Auflegen(eintrag)
                                 ? TL(3957, "Die Verbindung '%1' wurde getrennt.", eintrag)
                                 : TL(3956, "Die Verbindung '%1' konnte nicht getrennt werden.", eintrag),
                             Unicode::vbOKOnly, "", &m_pe);
            return;
        case 5:
            Init_DFU();
            return;
        default:
            return;
        }
    });
}
