// The filter pages: the file and folder filter lists (typed through the history dialog, chosen,
// dropped, edited, removed), the check of a filter text with the run's own matcher, the filter
// wizard, and the lists and boxes the filter windows use (PEFilterSeite).
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "runsupport/modFilter.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/common/z_Controls.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmFilter.h"
#include "ui/profileeditor/frmFilterHinzufuegen.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteFilter.h"
#include "ui/profileeditor/pages/PESeitenExtern.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <filesystem>

using z_Translate::TL;

namespace {

const char* kModul = "frmPE";

// Drops of local files and folders on a filter list.
class Ablage final : public QObject {
  public:
    Ablage(PESeiteFilter& seite, int liste, QListWidget* l) : QObject(l), m_seite(seite), m_liste(liste) {
        l->setAcceptDrops(true);
        l->viewport()->setAcceptDrops(true);
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* l = qobject_cast<QListWidget*>(parent());
        if (!l) return false; // the list is going
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasUrls()) return false;
            d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasUrls()) return false;
            std::vector<std::string> pfade;
            for (const QUrl& u : d->mimeData()->urls())
                if (u.isLocalFile()) pfade.push_back(S(u.toLocalFile()));
            d->acceptProposedAction();
            Ablegen(pfade);
            return true;
        }
        if (o == l && e->type() == QEvent::KeyRelease) {
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste == Qt::Key_F2) m_seite.cmdFiltertextBearbeiten_Click(m_liste);
            if (taste == Qt::Key_Delete) m_seite.cmdFiltertextLoeschen_Click(m_liste);
        }
        if (o == l->viewport() && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && l->count() > 0) {
            if (QListWidgetItem* i = l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
                l->setCurrentItem(i);
            m_seite.cmdFiltertextBearbeiten_Click(m_liste);
            return true;
        }
        if (o == l->viewport() && e->type() == QEvent::MouseMove)
            z_Controls::ListboxShowToolTipText(l, static_cast<QMouseEvent*>(e)->position().toPoint());
        return false;
    }
    void Ablegen(const std::vector<std::string>& pfade) {
        try {
            for (const std::string& pfad : pfade) {
                std::error_code ec;
                const bool passt = m_liste == 0 ? std::filesystem::is_regular_file(pfad, ec)
                                                : std::filesystem::is_directory(pfad, ec);
                if (!passt) continue;
                const std::string frage =
                    m_liste == 0
                        ? TL(1043,
                             "Soll die Datei '%1' mit dem kompletten Pfad zur Filterliste hinzugefügt "
                             "werden?",
                             pfad)
                        : TL(1044,
                             "Soll der Ordner '%1' als kompletter Pfad zur Filterliste hinzugefügt werden?",
                             pfad);
                const int a = Unicode::MsgBoxW(frage, Unicode::vbYesNoCancel, {},
                                               static_cast<QWidget*>(parent())->window());
                if (a == Unicode::vbCancel) continue;
                std::string text = pfad;
                if (a == Unicode::vbNo) {
                    std::string p = pfad;
                    while (p.size() > 1 && p.back() == '/')
                        p.pop_back();
                    text = p.substr(p.rfind('/') + 1);
                    if (m_liste != 0) text += '/';
                }
                m_seite.FiltertextHinzufügen(static_cast<uint8_t>(m_liste), text);
            }
        } catch (const std::exception& e) {
            modMain::FehlerReport("lstFilter_OLEDragDrop", kModul, e);
        }
    }

  private:
    PESeiteFilter& m_seite;
    int m_liste;
};

} // namespace

// ------------------------------------------------------------------------------------------------
// The editor as the filter wizard and the history dialog see it

std::vector<PEFilterSeite::Eintrag> PESeiteFilter::lvwOrdner(int index) const {
    std::vector<Eintrag> z;
    const profiles::ProfilEinstellungen p = m_pe.MitOrdnernDerSeite();
    auto lesen = [&z](const auto& ordner) {
        for (int r = 0; r < ordner.Anzahl; ++r)
            z.push_back({ordner.Pfad[r], static_cast<bool>(ordner.Check[r])});
    };
    if (index == 0)
        lesen(p.Quellordner);
    else
        lesen(p.Zielordner);
    return z;
}

std::vector<PEFilterSeite::Eintrag> PESeiteFilter::lstFilterOrdner() const {
    std::vector<Eintrag> z;
    if (QListWidget* l = Liste(1))
        for (int r = 0; r < l->count(); ++r)
            z.push_back({S(l->item(r)->text()), l->item(r)->checkState() == Qt::Checked});
    return z;
}

void PESeiteFilter::FilterOrdnerAnhaken(int i) {
    QListWidget* l = Liste(1);
    if (l && i >= 0 && i < l->count()) l->item(i)->setCheckState(Qt::Checked);
}

void PESeiteFilter::FilterOrdnerAnhaengen(const std::string& text) {
    QListWidget* l = Liste(1);
    if (!l) return;
    auto* item = new QListWidgetItem(Q(text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    l->addItem(item);
    item->setCheckState(Qt::Checked); // the text is checked like a ticked entry
    m_pe.ProfilGeaendert();
}

void PESeiteFilter::FilterOrdnerLeeren() {
    if (QListWidget* l = Liste(1)) l->clear();
    m_pe.ProfilGeaendert();
}

bool PESeiteFilter::chkOptPrgStartenBei(int index) const {
    return (index == 6 || index == 7) && m_pe.Extern().Programme().BeimFilterwizard(index == 7);
}

std::string PESeiteFilter::txtPrgStart() const {
    return m_pe.Extern().Programme().Programm(false);
}

std::string PESeiteFilter::txtPrgEnde() const {
    return m_pe.Extern().Programme().Programm(true);
}

// ------------------------------------------------------------------------------------------------
// The pages

PESeiteFilter::PESeiteFilter(frmPE& pe)
    : PESeite(pe, 6, {6, 7}), m_Listen{qobject_cast<QListWidget*>(Listenfeld(6)),
                                       qobject_cast<QListWidget*>(Listenfeld(7))},
      m_Platzhalter{Steuer<QCheckBox>(PE_FELD(FilterDateien.DateiPlatzhalter)),
                    Steuer<QCheckBox>(PE_FELD(FilterOrdner.OrdnerPlatzhalter))},
      m_Schreibweise{Steuer<QCheckBox>(PE_FELD(FilterDateien.DateiGrossKleinschreibung)),
                     Steuer<QCheckBox>(PE_FELD(FilterOrdner.OrdnerGrossKleinschreibung))} {}

void PESeiteFilter::Erstellen() {
    for (int liste = 0; liste < 2; ++liste) {
        QListWidget* l = Liste(liste);
        QWidget* seite = m_pe.picPE[liste == 0 ? 6 : 7];
        auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
        if (!l || !form) continue;
        l->setSortingEnabled(true);
        l->setMouseTracking(true);
        l->setContextMenuPolicy(Qt::NoContextMenu);
        new Ablage(*this, liste, l);
        connect(l, &QListWidget::itemChanged, this,
                [this, liste](QListWidgetItem* i) { lstFilter_ItemCheck(liste, i); });

        auto* knoepfe = new QWidget(seite);
        knoepfe->setObjectName(liste == 0 ? "Filterknoepfe(0)" : "Filterknoepfe(1)");
        auto* kl = new QGridLayout(knoepfe);
        kl->setContentsMargins(0, 0, 0, 0);
        struct Knopf {
            const char* name;
            int index;
            int text;
            const char* deutsch;
            int tipp;
            const char* tippDeutsch;
        };
        const std::vector<Knopf> knoepfeListe =
            liste == 0
                ? std::vector<Knopf>{{"cmdFilterPhraseNEU", 0, 2023, "Texteingabe", 827,
                                      "Filter per Texteingabe hinzufügen"},
                                     {"cmdFiltertextNeu", 0, 2021, "Hinzufügen", 2022,
                                      "Filter per Dateiauswahl hinzufügen"},
                                     {"cmdFiltertextBearbeiten", 0, 2020, "Bearbeiten", 829,
                                      "Filter bearbeiten"},
                                     {"cmdFiltertextLoeschen", 0, 2019, "Entfernen", 830, "Filter entfernen"},
                                     {"cmdFiltertextAlleEntfernen", 1, 3104, "Alle Entfernen", 0, ""}}
                : std::vector<Knopf>{
                      {"cmdFilterPhraseNEU", 1, 2014, "Texteingabe", 922,
                       "Filter per Texteingabe hinzufügen"},
                      {"cmdfilterwizard", -1, 2013, "Filterwizard", 923, "Filterwizard anzeigen"},
                      {"cmdFiltertextNeu", 1, 2012, "Hinzufügen", 924, "Filter per Ordnerauswahl hinzufügen"},
                      {"cmdFiltertextLoeschen", 1, 2011, "Entfernen", 925, "Filter entfernen"},
                      {"cmdFiltertextBearbeiten", 1, 2010, "Bearbeiten", 926, "Filter bearbeiten"},
                      {"cmdFiltertextAlleEntfernen", 0, 3103, "Alle Entfernen", 0, ""}};
        int n = 0;
        for (const Knopf& k : knoepfeListe) {
            auto* b = new QPushButton(Q(TL(k.text, k.deutsch)), knoepfe);
            if (k.index >= 0)
                z_Controls::Indexiert(b, k.name, k.index);
            else
                b->setObjectName(k.name);
            if (k.tipp) b->setToolTip(Q(TL(k.tipp, k.tippDeutsch)));
            b->setAutoDefault(false);
            kl->addWidget(b, n / 3, n % 3);
            ++n;
            m_pe.Registrieren(b);
            const QString name = k.name;
            connect(b, &QPushButton::clicked, this, [this, name, liste] {
                if (name == "cmdFilterPhraseNEU")
                    cmdFilterPhraseNEU_Click(liste);
                else if (name == "cmdfilterwizard")
                    cmdfilterwizard_Click();
                else if (name == "cmdFiltertextNeu")
                    cmdFiltertextNeu_Click(liste);
                else if (name == "cmdFiltertextBearbeiten")
                    cmdFiltertextBearbeiten_Click(liste);
                else if (name == "cmdFiltertextLoeschen")
                    cmdFiltertextLoeschen_Click(liste);
                else
                    cmdFiltertextAlleEntfernen_Click(liste == 0 ? 1 : 0);
            });
        }
        // The buttons right below their list.
        int zeile = 0;
        QFormLayout::ItemRole rolle;
        form->getWidgetPosition(l, &zeile, &rolle);
        form->insertRow(zeile + 1, QString(), knoepfe);
    }
    // Captions of the pages' switches and options; the rows lose their name labels.
    const std::pair<QWidget*, std::pair<int, const char*>> texte[] = {
        {FeldSteuer(PE_FELD(FilterDateien.DateiInkEx), 0),
         {2017, "Inklusive - Nur solche Dateien bearbeiten, welche mit einem Filtertext übereinstimmen."}},
        {FeldSteuer(PE_FELD(FilterDateien.DateiInkEx), 1),
         {2018, "Exklusive - Keine Dateien bearbeiten, welche mit einem Filtertext übereinstimmen"}},
        {m_Platzhalter[0], {1684, "Platzhalter im Filtertext ignorieren (wie normalen Text behandeln)"}},
        {m_Schreibweise[0], {1683, "Groß- und Kleinschreibung der Filtertexte berücksichtigen"}},
        {FeldSteuer(PE_FELD(FilterOrdner.OrdnerInkEx), 0),
         {2009, "Inklusive - Nur solche Ordner durchsuchen, welche mit einem Filtertext übereinstimmen."}},
        {FeldSteuer(PE_FELD(FilterOrdner.OrdnerInkEx), 1),
         {2008, "Exklusive - Keine Ordner durchsuchen, welche mit einem Filtertext übereinstimmen"}},
        {m_Platzhalter[1], {1687, "Platzhalter im Filtertext ignorieren (wie normalen Text behandeln)"}},
        {m_Schreibweise[1], {1686, "Groß- und Kleinschreibung der Filtertexte berücksichtigen"}},
        {FeldSteuer(PE_FELD(FilterOrdner.Unterordner)), {1565, "Unterordner nicht filtern"}},
        {FeldSteuer(PE_FELD(FilterOrdner.OrdnerScannen)),
         {930, "Inhalt von gefilterten Ordnern im Report der Kopiervorschau anzeigen"}},
        {FeldSteuer(PE_FELD(FilterOrdner.OrdnerZielAnwenden)),
         {2439, "Filter zusätzlich auf alle Zielordner anwenden, welche in der Quelle nicht vorhanden sind"}},
    };
    for (const auto& [w, text] : texte) {
        if (!w || !w->parentWidget()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Q(TL(text.first, text.second)));
        if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
            if (auto* l = qobject_cast<QLabel*>(form->labelForField(w)))
                l->setText(qobject_cast<QAbstractButton*>(w) ? QString() : Q(TL(text.first, text.second)));
    }
    // The lists' captions are their frames' (below).
    for (QListWidget* l : m_Listen)
        if (l && l->parentWidget())
            if (auto* form = qobject_cast<QFormLayout*>(l->parentWidget()->layout()))
                if (auto* b = qobject_cast<QLabel*>(form->labelForField(l))) b->setText({});

    Rahmen_Erstellen();

    // "Exklusive" leaves no room for "Unterordner nicht filtern".
    for (int i = 0; i < 2; ++i)
        if (auto* o = Steuer<QRadioButton>(PE_FELD(FilterOrdner.OrdnerInkEx), i))
            connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
                if (!an) return;
                if (auto* c = Steuer<QCheckBox>(PE_FELD(FilterOrdner.Unterordner))) {
                    c->setEnabled(i == 0);
                    if (i == 1) c->setChecked(false);
                }
            });
}

void PESeiteFilter::Rahmen_Erstellen() {
    // Each page: its hint, then the list with its buttons, the kind of filter and the options,
    // each in its frame with the frame's help.
    struct Teil {
        int index, nr;
        const char* text;
        std::vector<QWidget*> inhalt;
    };
    for (int liste = 0; liste < 2; ++liste) {
        QWidget* seite = m_pe.picPE[liste == 0 ? 6 : 7];
        auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
        QListWidget* l = Liste(liste);
        if (!form || !l) continue;
        QWidget* knoepfe = seite->findChild<QWidget*>(liste == 0 ? "Filterknoepfe(0)" : "Filterknoepfe(1)");
        const PEBindung::Feld art = liste == 0 ? PE_FELD(FilterDateien.DateiInkEx) : PE_FELD(FilterOrdner.OrdnerInkEx);
        std::vector<Teil> teile =
            liste == 0
                ? std::vector<Teil>{{55, 3451, "Filterliste", {l, knoepfe}},
                                    {13, 2845, "Filterart", {FeldSteuer(art, 0), FeldSteuer(art, 1)}},
                                    {14, 2844, "Optionen", {m_Platzhalter[0], m_Schreibweise[0]}}}
                : std::vector<Teil>{{36, 3450, "Filterliste", {l, knoepfe}},
                                    {12, 2839, "Filterart", {FeldSteuer(art, 0), FeldSteuer(art, 1)}},
                                    {11, 2840, "Optionen",
                                     {m_Platzhalter[1], m_Schreibweise[1], FeldSteuer(PE_FELD(FilterOrdner.Unterordner)),
                                      FeldSteuer(PE_FELD(FilterOrdner.OrdnerScannen)),
                                      FeldSteuer(PE_FELD(FilterOrdner.OrdnerZielAnwenden))}}};
        int zeile = 0;
        QFormLayout::ItemRole rolle;
        form->getWidgetPosition(l, &zeile, &rolle);
        if (zeile < 0) continue;
        QLabel* hinweis = liste == 0 ? new QLabel(Q(TL(2610, "Ermöglicht das Filtern von Dateien")), seite)
                                     : new QLabel(Q(TL(2589, "Ermöglicht das Filtern von Ordnern")), seite);
        hinweis->setObjectName(liste == 0 ? "Label1(35)" : "Label1(74)");
        hinweis->setWordWrap(true);
        Seitenbau::Tag(hinweis, liste == 0 ? 2610 : 2589);
        form->insertRow(zeile, hinweis);
        for (const Teil& t : teile)
            if (qxFrame* f = Formrahmen(seite, t.index, t.nr, t.text, t.inhalt); f && (t.index == 55 || t.index == 36))
                if (auto* g = qobject_cast<QGridLayout*>(f->layout())) g->setRowStretch(0, 1);
    }
}

std::string PESeiteFilter::Filtertext_Ueberpruefen(const std::string& text, bool ordner) const {
    QCheckBox* ohne = m_Platzhalter[ordner ? 1 : 0];
    if (ohne && ohne->isChecked()) return {};
    if (modFilter::MusterGueltig(text)) return {};
    return TL(3321,
              "Die Platzhalter im Filtertext wurden nicht korrekt angewendet! Bitte korrigieren oder die "
              "Verwendung von Platzhalter deaktivieren.");
}

void PESeiteFilter::lstFilter_ItemCheck(int liste, QListWidgetItem* item) {
    try {
        QListWidget* l = Liste(liste);
        if (!l || !item || l->count() == 0 || Laedt()) return;
        if (item->checkState() == Qt::Checked) {
            const std::string meldung = Filtertext_Ueberpruefen(S(item->text()), liste != 0);
            if (!meldung.empty()) {
                item->setCheckState(Qt::Unchecked);
                Unicode::MsgBoxW(meldung, Unicode::vbExclamation, {}, &m_pe);
            }
        }
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("lstFilter_ItemCheck", kModul, e, {std::to_string(liste)});
    }
}

void PESeiteFilter::FiltertextHinzufügen(uint8_t liste, const std::string& text) {
    try {
        const int k = liste == 0 ? 0 : 1;
        QListWidget* l = Liste(k);
        if (!l) return;
        QCheckBox* gross = m_Schreibweise[static_cast<size_t>(k)];
        const bool exakt = gross && gross->isChecked();
        const QString t = Q(text);
        for (int r = 0; r < l->count(); ++r) {
            QListWidgetItem* i = l->item(r);
            if (exakt ? i->text() == t : i->text().toLower() == t.toLower()) {
                i->setCheckState(Qt::Checked);
                return;
            }
        }
        auto* neu = new QListWidgetItem(t);
        neu->setFlags(neu->flags() | Qt::ItemIsUserCheckable);
        neu->setCheckState(Qt::Unchecked);
        l->addItem(neu);
        neu->setCheckState(Qt::Checked);
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("FiltertextHinzufügen", kModul, e, {std::to_string(liste), text});
    }
}

void PESeiteFilter::cmdFilterPhraseNEU_Click(int index) {
    try {
        frmFilterHinzufuegen d(*this, &m_pe);
        d.WelcherButton = static_cast<uint8_t>(index);
        d.exec();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdFilterPhraseNEU_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteFilter::cmdfilterwizard_Click() {
    try {
        // The wizard works on the values as they stand in the window.
        if (!m_pe.Profil_SpeichernGetAllValues()) return;
        frmFilter d(*this, &m_pe);
        d.Profilpfad = m_pe.m_sProfilpfad;
        d.exec();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdfilterwizard_Click", kModul, e);
    }
}

void PESeiteFilter::cmdFiltertextNeu_Click(int index) {
    try {
        frmFileFolderDialog d(&m_pe);
        d.m_Checkboxes = true;
        d.m_ShowFiles = index == 0;
        d.m_CreateFoldersAllowed = false;
        d.m_IniDatei = Ctx().IniDatei;
        bool gewaehlt = false;
        const profiles::ProfilEinstellungen p = m_pe.MitOrdnernDerSeite();
        if (p.Quellordner.Anzahl > 0) {
            auto waehlen = [&](const auto& ordner) {
                for (int r = 0; r < ordner.Anzahl; ++r)
                    if (ordner.Check[r]) {
                        d.SelectNode(ordner.Pfad[r], true);
                        gewaehlt = true;
                    }
            };
            waehlen(p.Quellordner);
            waehlen(p.Zielordner);
            if (!gewaehlt) d.SelectFirstItem();
        } else {
            d.m_Ordnervorgabe = Ctx().SystemDrive;
        }
        if (d.exec() != QDialog::Accepted) return;
        std::vector<std::string> pfade;
        for (long i = 1; i <= d.m_Items.Count(); ++i)
            pfade.push_back(d.m_Items.Item(i));
        for (const std::string& p : pfade)
            FiltertextHinzufügen(static_cast<uint8_t>(index), p);
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdFiltertextNeu_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteFilter::cmdFiltertextBearbeiten_Click(int index) {
    try {
        QListWidget* l = Liste(index == 0 ? 0 : 1);
        if (!l || l->count() == 0 || !l->currentItem()) return;
        QListWidgetItem* item = l->currentItem();
        const std::string titel =
            index == 0 ? TL(1033, "Filtertext bearbeiten") : TL(1034, "Filtertext bearbeiten");
        std::string vorgabe = S(item->text());
        bool gemeldet = false;
        for (;;) {
            const std::string antwort = Unicode::InputBoxW("", titel, vorgabe, &m_pe);
            if (antwort.empty()) {
                if (gemeldet) item->setCheckState(Qt::Unchecked);
                return;
            }
            vorgabe = antwort;
            std::string meldung = Filtertext_Ueberpruefen(antwort, index != 0);
            if (meldung.empty())
                for (int r = 0; r < l->count() && meldung.empty(); ++r)
                    if (l->item(r) != item && S(l->item(r)->text()) == antwort)
                        meldung = index == 0 ? TL(3338, "Der Filtertext '%1' ist schon vorhanden!", antwort)
                                             : TL(3339, "Der Filtertext '%1' ist schon vorhanden!", antwort);
            if (!meldung.empty()) {
                gemeldet = true;
                Unicode::MsgBoxW(meldung, Unicode::vbExclamation, {}, &m_pe);
                continue;
            }
            item->setText(Q(antwort));
            item->setCheckState(Qt::Checked);
            m_pe.ProfilGeaendert();
            return;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdFiltertextBearbeiten_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteFilter::cmdFiltertextLoeschen_Click(int index) {
    try {
        QListWidget* l = Liste(index == 0 ? 0 : 1);
        if (!l || l->count() == 0 || !l->currentItem()) return;
        const int r = l->currentRow();
        delete l->takeItem(r);
        if (l->count() > 0 && r > 0)
            l->setCurrentRow(r - 1);
        else
            l->setCurrentRow(-1);
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdFiltertextLoeschen_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteFilter::cmdFiltertextAlleEntfernen_Click(int index) {
    // Index 1 stands on the file page, index 0 on the folder page.
    if (QListWidget* l = Liste(index == 1 ? 0 : 1)) l->clear();
    m_pe.ProfilGeaendert();
}

// ------------------------------------------------------------------------------------------------
// The filter lists from the profile and back

void PESeiteFilter::ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) {
    const bool dateien = name == "lstFilterDateien";
    QListWidget* l = Liste(dateien ? 0 : 1);
    if (!l) return;
    const auto& f = dateien ? p.FilterDateien.Text : p.FilterOrdner.Text;
    const auto& c = dateien ? p.FilterDateien.Check : p.FilterOrdner.Check;
    const int anzahl = dateien ? p.FilterDateien.Anzahl : p.FilterOrdner.Anzahl;
    for (int n = 0; n < anzahl; ++n) {
        const size_t i = static_cast<size_t>(n);
        auto* e = new QListWidgetItem(Q(i < f.size() ? f[i] : std::string()), l);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(i < c.size() && c[i] ? Qt::Checked : Qt::Unchecked);
    }
}

void PESeiteFilter::ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) {
    const bool dateien = name == "lstFilterDateien";
    QListWidget* l = Liste(dateien ? 0 : 1);
    if (!l) return;
    const int n = l->count();
    auto& text = dateien ? q.FilterDateien.Text : q.FilterOrdner.Text;
    auto& check = dateien ? q.FilterDateien.Check : q.FilterOrdner.Check;
    auto& typ = dateien ? q.FilterDateien.Typ : q.FilterOrdner.Typ;
    const uint8_t platzhalter = dateien ? q.FilterDateien.DateiPlatzhalter : q.FilterOrdner.OrdnerPlatzhalter;
    text.assign(std::max(n, 1), ""), check.assign(std::max(n, 1), false), typ.assign(std::max(n, 1), 0);
    int aktiv = 0;
    for (int r = 0; r < n; ++r) {
        text[r] = S(l->item(r)->text());
        check[r] = l->item(r)->checkState() == Qt::Checked;
        typ[r] = modFilter::FilterTyp_Festlegen(text[r], platzhalter);
        if (check[r]) ++aktiv;
    }
    (dateien ? q.FilterDateien.Anzahl : q.FilterOrdner.Anzahl) = static_cast<int16_t>(n);
    (dateien ? q.FilterDateien.Aktiv : q.FilterOrdner.Aktiv) = static_cast<int16_t>(aktiv);
}
