// The pages of what happens around a run: 11 "Profilverkettung" (the profile that runs next), 12
// "Programme starten" and 18 "Visual Basic Skripte starten" (a program and a script before and
// after the profile), 13 "Laufwerke verbinden" (drive links), 14 "DFÜ-Verbindung" (dial-up), 20
// "Dienste" (services at start and end) and 21 "Extern" (the order of these kinds at start and
// end). The commands act through the layers of the external actions, so they do what a run does.
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/Programmlog.h"
#include "platform/RunContext.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_Network.h"
#include "platform/z_RAS.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "profiles/ProfilDatei.h"
#include "runsupport/ExterneAktionen.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/common/z_Controls.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEExternModel.h"
#include "ui/profileeditor/PEFenster.h"
#include "ui/profileeditor/frmLW.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PEAnordnung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

using z_Translate::TL;

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

const char* kModul = "frmPE";

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

template <class F> void Ereignis(const char* name, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        modMain::FehlerReport(name, kModul, e);
    }
}

void Info(const std::string& text, QWidget* owner) {
    Unicode::MsgBoxW(text, Unicode::vbInformation, "", owner);
}

// A share is linked as a network drive, anything else as a local link.
bool IstFreigabe(const std::string& pfad) {
    return pfad.rfind("\\\\", 0) == 0 || pfad.rfind("//", 0) == 0 || pfad.find("://") != std::string::npos;
}

std::string Gross(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A dial-up entry that the system does not offer (any more): kept, so saving stores it, and
// shown as not found.
constexpr int RolleNichtGefunden = Qt::UserRole + 7;

// Arranges one page of the plain builder anew (PESeiten::Seitenanordnung), with these pages' ways
// of placing.
class Seitenbau : public PESeiten::Seitenanordnung {
  public:
    Seitenbau(frmPE& pe, int n) : Seitenanordnung(pe, pe.picPE[n]) {
        const int h = m_seite->fontMetrics().height();
        m_haupt->setContentsMargins(h, h, h, h);
        m_haupt->setSpacing(h / 2);
    }

    // A control made here, named and registered with the editor.
    template <class W> W* Neu(W* w, const QString& name, int index = -1) {
        if (index >= 0)
            z_Controls::Indexiert(w, name, index);
        else
            w->setObjectName(name);
        m_pe.Registrieren(w);
        Platziert(w);
        return w;
    }
    QPushButton* Knopf(const QString& name, int index, int nr, const char* text) {
        auto* k = Neu(new QPushButton(Q(TL(nr, text)), m_seite), name, index);
        k->setAutoDefault(false);
        k->setMinimumWidth(std::max(Twips::ZuPixelX(1215, k), k->sizeHint().width()));
        return k;
    }
    QPushButton* Pfeil(const QString& name, int index, bool hoch) {
        auto* k = Neu(new QPushButton(m_seite), name, index);
        k->setIcon(Bilder::Thema(hoch ? "go-up" : "go-down"));
        k->setAutoDefault(false);
        return k;
    }
    // The page's line that says what it is for.
    QLabel* Zweck(int labelIndex, int nr, const char* text) {
        auto* l = Neu(new QLabel(Q(TL(nr, text)), m_seite), "Label1", labelIndex);
        l->setWordWrap(true);
        m_haupt->addWidget(l);
        return l;
    }
    QLabel* Label(int index, int nr, const char* text) {
        auto* l = new QLabel(Q(TL(nr, text)), m_seite);
        if (index >= 0) Neu(l, "Label1", index);
        return l;
    }
    // A frame: the table's one (with its caption box) or a new one.
    qxFrame* Rahmen(int index, int nr, const char* text) {
        const QString name = QString("qxFrame1(%1)").arg(index);
        auto* f = index >= 0 ? qobject_cast<qxFrame*>(m_pe.Steuerelement(name)) : nullptr;
        if (f) {
            Platziert(f);
        } else {
            f = new qxFrame(m_seite);
            if (index >= 0) Neu(f, "qxFrame1", index);
        }
        f->SetDisableAllControls(false);
        f->SetCaption(Q(TL(nr, text)));
        auto* l = new QVBoxLayout(f);
        const int h = f->fontMetrics().height();
        l->setContentsMargins(h / 2 + 4, h + h / 2, h / 2 + 4, h / 2);
        l->setSpacing(h / 3);
        return f;
    }
    static QVBoxLayout* L(QWidget* f) { return static_cast<QVBoxLayout*>(f->layout()); }
    static QHBoxLayout* Zeile(QBoxLayout* in, std::initializer_list<QWidget*> w, bool dehnen = true) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            if (x) h->addWidget(x);
        if (dehnen) h->addStretch(1);
        in->addLayout(h);
        return h;
    }
};

// A grid view in place of the plain builder's widget of the same name.
QTreeView* Gitter(frmPE& pe, const QString& name, QAbstractItemModel* model) {
    QWidget* alt = pe.Steuerelement(name);
    QWidget* eltern = alt ? alt->parentWidget() : nullptr;
    auto* v = new QTreeView(eltern);
    v->setObjectName(name);
    const int k = name.indexOf('(');
    if (k > 0) v->setProperty("Index", name.mid(k + 1, name.size() - k - 2).toInt());
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setModel(model);
    v->header()->setStretchLastSection(true);
    v->header()->setSectionsMovable(false);
    v->setMinimumHeight(v->fontMetrics().height() * 7);
    delete alt;
    pe.Registrieren(v);
    return v;
}

int ErsteAuswahl(const QTreeView* v) {
    if (!v || !v->selectionModel()) return -1;
    const QModelIndexList z = v->selectionModel()->selectedRows();
    int r = -1;
    for (const QModelIndex& i : z)
        if (r < 0 || i.row() < r) r = i.row();
    return r;
}

// A file dropped on a program field: the field takes the path of the first file; other drops
// are refused.
class Dateiablage : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* feld = qobject_cast<QLineEdit*>(watched);
        if (!feld) return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(event);
            if (!Datei(d->mimeData()).isEmpty()) {
                d->acceptProposedAction();
                return true;
            }
            d->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            const QString pfad = Datei(d->mimeData());
            if (!pfad.isEmpty()) {
                feld->setText(pfad);
                d->acceptProposedAction();
            }
            return true;
        }
        return false;
    }

  private:
    static QString Datei(const QMimeData* m) {
        if (!m || !m->hasUrls()) return {};
        for (const QUrl& u : m->urls())
            if (u.isLocalFile()) return u.toLocalFile();
        return {};
    }
};

void Waehlen(QTreeView* v, int r) {
    const QModelIndex i = v->model()->index(r, 0);
    v->setCurrentIndex(i);
    v->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Building the pages

void frmPE::Erstellen_Extern() {
    // Nothing is changed while the pages are built.
    const bool laden = m_bProfilWirdGeladen;
    m_bProfilWirdGeladen = true;
    m_LW = new PELaufwerkModel(this);
    for (int p = 0; p < 2; ++p)
        m_Dienst[p] = new PEDienstModel(m_sDienstAktionen, this);

    // ---- Page 11: the profile that runs next ----
    {
        Seitenbau b(*this, 11);
        b.Zweck(-1, 850,
                "Ermöglicht das automatische Starten von mehreren Profilen in einer bestimmten Reihenfolge");
        qxFrame* profil = b.Rahmen(-1, 852, "Profil");
        auto* txt = b.Nimm<QLineEdit>("txtProfilAusfuehren");
        // The successor is chosen in the chaining window; the field shows it.
        if (txt) txt->setReadOnly(true);
        QPushButton* bearbeiten = b.Knopf("Command1", -1, 847, "Bearbeiten");
        auto* z = new QHBoxLayout;
        z->addWidget(txt, 1);
        z->addWidget(bearbeiten);
        Seitenbau::L(profil)->addLayout(z);
        Seitenbau::L(profil)->addWidget(b.Nimm("chkProfilverkettungNichtStarten", 1795,
                                               "Das verkettete Profil nur dann starten, wenn dieses Profil "
                                               "gestartet werden konnte"));
        b.Haupt()->addWidget(profil);
        qxFrame* bei = b.Rahmen(-1, 851, "Bei welchem Vorgang soll das Profil gestartet werden?");
        const std::pair<int, const char*> kinds[] = {
            {849, "Kopiervorgang"}, {1711, "Kopiervorschau"}, {848, "Scheduler"}, {846, "Kommandozeile"}};
        for (int i = 0; i < 4; ++i)
            Seitenbau::L(bei)->addWidget(
                b.Nimm(QString("chkVerkettungStartenBei(%1)").arg(i), kinds[i].first, kinds[i].second));
        b.Haupt()->addWidget(bei);
        b.Fertig();
        connect(bearbeiten, &QPushButton::clicked, this, [this] { Command1_Click(); });
    }

    // ---- Page 12: programs before and after ----
    {
        Seitenbau b(*this, 12);
        b.Zweck(-1, 897, "Ermöglicht das Starten von Programmen bei Start und Ende eines Profils");
        const char* felder[2] = {"txtPrgStart", "txtPrgEnde"};
        const std::pair<int, const char*> rahmen[2] = {{896, "Programm Profilstart"},
                                                       {898, "Programm Profilende"}};
        const int knopfNr[2][3] = {{2783, 1953, 1951}, {1955, 2781, 2782}};
        const std::pair<int, const char*> bei[2][5] = {{{2094, "Kopiervorgang"},
                                                        {2095, "Kopiervorschau"},
                                                        {2096, "Kopiervorschau abarbeiten"},
                                                        {2097, "Filterwizard"},
                                                        {2938, "Kommandozeile"}},
                                                       {{2098, "Kopiervorgang"},
                                                        {2099, "Kopiervorschau"},
                                                        {2100, "Kopiervorschau abarbeiten"},
                                                        {2101, "Filterwizard"},
                                                        {2939, "Kommandozeile"}}};
        for (int i = 0; i < 2; ++i) {
            qxFrame* f = b.Rahmen(-1, rahmen[i].first, rahmen[i].second);
            auto* feld = b.Nimm<QLineEdit>(felder[i]);
            QPushButton* ordner = b.Neu(new QPushButton(f), "cmdOrdnerOffnen", i);
            ordner->setIcon(Bilder::Thema("document-open-folder"));
            ordner->setToolTip(Q(i == 0 ? TL(3160, "Ordner öffnen") : TL(3161, "Ordner öffnen")));
            ordner->setAutoDefault(false);
            auto* z = new QHBoxLayout;
            z->addWidget(feld, 1);
            z->addWidget(ordner);
            Seitenbau::L(f)->addLayout(z);
            QPushButton* waehlen = b.Knopf("cmdPrgTextHinzufuegen", i, knopfNr[i][0], "Auswählen");
            QPushButton* entfernen = b.Knopf("cmdPrgTextLoeschen", i, knopfNr[i][1], "Entfernen");
            QPushButton* testen = b.Knopf("cmdPrgTextStarten", i, knopfNr[i][2], "Testen");
            Seitenbau::Zeile(Seitenbau::L(f), {waehlen, entfernen, testen});
            auto* unten = new QHBoxLayout;
            qxFrame* fokus = b.Rahmen(-1, i == 0 ? 3484 : 3485, "Fensterfokus");
            Seitenbau::L(fokus)->addWidget(b.Nimm(QString("cboStandard(%1)").arg(4 + i)));
            Seitenbau::L(fokus)->addStretch(1);
            qxFrame* starten = b.Rahmen(-1, i == 0 ? 1957 : 1956, "Programm starten bei:");
            auto* g = new QGridLayout;
            for (int k = 0; k < 5; ++k)
                g->addWidget(b.Nimm(QString("chkOptPrgStartenBei(%1)").arg(2 * k + i), bei[i][k].first,
                                    bei[i][k].second),
                             k / 2, k % 2);
            Seitenbau::L(starten)->addLayout(g);
            unten->addWidget(fokus);
            unten->addWidget(starten, 1);
            Seitenbau::L(f)->addLayout(unten);
            b.Haupt()->addWidget(f);
            connect(waehlen, &QPushButton::clicked, this, [this, i] { cmdPrgTextHinzufuegen_Click(i); });
            connect(entfernen, &QPushButton::clicked, this, [this, i] { cmdPrgTextLoeschen_Click(i); });
            connect(testen, &QPushButton::clicked, this, [this, i] { cmdPrgTextStarten_Click(i); });
            connect(ordner, &QPushButton::clicked, this, [this, i] { cmdOrdnerOffnen_Click(i); });
        }
        qxFrame* opt = b.Rahmen(-1, 1958, "Optionen");
        Seitenbau::L(opt)->addWidget(
            b.Nimm("chkOptStandard(27)", 881,
                   "Profil abbrechen, wenn das Programm für den Profilstart nicht gestartet werden kann"));
        Seitenbau::L(opt)->addWidget(
            b.Nimm("chkOptStandard(28)", 2611,
                   "Programm für Profilende nicht starten, wenn während des Kopiervorgang Fehler auftreten"));
        auto* warten =
            b.Nimm("chkOptStandard(30)", 895,
                   "Profil fortsetzen, wenn das Programm nach der folgenden Sekundenanzahl noch nicht "
                   "beendet ist:");
        auto* sek = b.Nimm<SpinTextbox>("stbAlle(9)");
        if (sek) sek->SetMin(0), sek->SetMax(999), sek->setFixedWidth(Twips::ZuPixelX(1000, sek));
        // The seconds and "Programm beenden" below the box they belong to.
        Seitenbau::L(opt)->addWidget(warten);
        auto* e = new QGridLayout;
        e->setContentsMargins(20, 0, 0, 0);
        e->addWidget(sek, 0, 0);
        e->addWidget(b.Label(-1, 1959, "Sekunde(n)"), 0, 1);
        e->addWidget(b.Nimm("chkOptStandard(29)", 2612, "Programm beenden"), 1, 0, 1, 2);
        e->setColumnStretch(2, 1);
        Seitenbau::L(opt)->addLayout(e);
        b.Haupt()->addWidget(opt);
        b.Fertig();
    }

    // ---- Page 13: drive links ----
    {
        Seitenbau b(*this, 13);
        b.Zweck(31, 945, "Ermöglicht ein Verzeichnis temporär mit einem Laufwerksbuchstaben zu verknüpfen");
        qxFrame* f = b.Rahmen(83, 0, "");
        f->SetShowFrame(false);
        b.Nimm("tvwLW"); // replaced by the grid view
        tvwLW = Gitter(*this, "tvwLW", m_LW);
        auto* z = new QHBoxLayout;
        z->addWidget(tvwLW, 1);
        auto* knoepfe = new QVBoxLayout;
        const std::pair<int, std::pair<int, const char*>> kn[] = {{2, {944, "Neu"}},
                                                                  {3, {943, "Bearbeiten"}},
                                                                  {4, {942, "Löschen"}},
                                                                  {0, {941, "Verbinden"}},
                                                                  {1, {940, "Trennen"}}};
        for (const auto& [i, t] : kn) {
            QPushButton* k = b.Knopf("cmdLW", i, t.first, t.second);
            if (i == 0) knoepfe->addSpacing(k->sizeHint().height() / 2);
            knoepfe->addWidget(k);
            connect(k, &QPushButton::clicked, this, [this, i] {
                switch (i) {
                case 0:
                    return LWverbinden();
                case 1:
                    return LWtrennen();
                case 2:
                    return LWhinzufuegen();
                case 3:
                    return LWbearbeiten();
                default:
                    return LWloeschen();
                }
            });
        }
        knoepfe->addStretch(1);
        z->addLayout(knoepfe);
        Seitenbau::L(f)->setContentsMargins(0, 0, 0, 0);
        Seitenbau::L(f)->addLayout(z);
        b.Haupt()->addWidget(f, 1);
        qxFrame* opt = b.Rahmen(52, 2912, "Optionen");
        opt->SetShowHelpButton(true);
        connect(opt, &qxFrame::HelpButtonClick, this, [this] { qxFrame1_HelpButtonClick(52); });
        auto* klartext = b.Neu(new QCheckBox(Q(TL(2588, "Passwörter im Klartext anzeigen")), opt),
                               "chkLW_PasswortKlartext");
        Seitenbau::L(opt)->addWidget(klartext);
        Seitenbau::L(opt)->addWidget(
            b.Nimm("chkLW_ProfilAbbrechen", 2894,
                   "Profil abbrechen, wenn ein Laufwerk nicht verbunden werden konnte"));
        auto* sek = b.Nimm<SpinTextbox>("stbAlle(13)");
        if (sek) sek->SetMin(0), sek->SetMax(999), sek->setFixedWidth(Twips::ZuPixelX(1000, sek));
        Seitenbau::Zeile(Seitenbau::L(opt),
                         {sek, b.Label(62, 3797, "Sekunden warten, nachdem die Laufwerke verbunden wurden")});
        b.Haupt()->addWidget(opt);
        b.Fertig();
        b.Haupt()->setStretch(b.Haupt()->count() - 1, 0);
        connect(klartext, &QCheckBox::clicked, this, [this] { chkLW_PasswortKlartext_Click(); });
        connect(tvwLW, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
            if (i.isValid()) LWbearbeiten();
        });
        connect(m_LW, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
            if (!m_bExternIntern && i->column() == 0) ProfilGeaendert();
        });
        Init_Listview_LW();
    }

    // ---- Page 14: dial-up ----
    {
        Seitenbau b(*this, 14);
        b.Zweck(-1, 880, "Ermöglicht das Herstellen einer DFÜ-Verbindung zu einem anderen Computer");
        qxFrame* f = b.Rahmen(71, 878, "DFÜ-Verbindung herstellen");
        auto* liste = b.Nimm<QComboBox>("cboStandard(3)");
        if (liste)
            liste->setMinimumContentsLength(30), liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        Seitenbau::Zeile(Seitenbau::L(f), {liste});
        const std::pair<int, const char*> kn[] = {{2301, "Neu"},     {2302, "Eigenschaften"},
                                                  {2622, "Löschen"}, {2304, "Verbinden"},
                                                  {2303, "Trennen"}, {2300, "Aktualisieren"}};
        auto* z = new QHBoxLayout;
        for (int i = 0; i < 6; ++i) {
            QPushButton* k = b.Knopf("cmdDFU", i, kn[i].first, kn[i].second);
            if (i == 3 || i == 5) z->addSpacing(k->sizeHint().height() / 2);
            z->addWidget(k);
            connect(k, &QPushButton::clicked, this, [this, i] { cmdDFU_Click(i); });
        }
        z->addStretch(1);
        Seitenbau::L(f)->addLayout(z);
        auto* sek = b.Nimm<SpinTextbox>("stbAlle(8)");
        if (sek) sek->SetMin(0), sek->SetMax(9999), sek->setFixedWidth(Twips::ZuPixelX(1000, sek));
        Seitenbau::Zeile(
            Seitenbau::L(f),
            {sek, b.Label(50, 879, "Sekunden warten, nachdem die DFÜ-Verbindung aufgebaut wurde")});
        b.Haupt()->addWidget(f);
        b.Fertig();
        connect(f, &qxFrame::Click, this, [this] { qxFrame71_Click(); });
        Init_DFU();
    }

    // ---- Page 18: scripts before and after ----
    {
        Seitenbau b(*this, 18);
        b.Zweck(-1, 2227, "Ermöglicht das Ausführen eines JavaScript-Skripts");
        // Index i of the new/edit buttons, the field's index of the choose/remove/test buttons.
        const struct {
            const char* feld;
            int prg;
            int rahmen;
            const char* text;
            int nr[5];
            int bei;
            int beiNr[5];
        } seiten[2] = {{"txtSkriptStart",
                        3,
                        2226,
                        "Skript Profilstart",
                        {2206, 2208, 2209, 2211, 2213},
                        2229,
                        {2222, 2221, 2220, 2219, 2940}},
                       {"txtSkriptEnde",
                        2,
                        2228,
                        "Skript Profilende",
                        {2205, 2207, 2210, 2212, 2214},
                        2230,
                        {2218, 2217, 2216, 2215, 2941}}};
        const char* beiText[5] = {"Kopiervorgang", "Kopiervorschau", "Kopiervorschau abarbeiten",
                                  "Filterwizard", "Kommandozeile"};
        for (int i = 0; i < 2; ++i) {
            const auto& s = seiten[i];
            qxFrame* f = b.Rahmen(-1, s.rahmen, s.text);
            Seitenbau::L(f)->addWidget(b.Nimm(s.feld));
            QPushButton* neu = b.Knopf("cmdSkriptNEU", i, s.nr[0], "Neu");
            QPushButton* bearbeiten = b.Knopf("cmdSkriptBearbeiten", i, s.nr[1], "Bearbeiten");
            QPushButton* waehlen = b.Knopf("cmdPrgTextHinzufuegen", s.prg, s.nr[2], "Auswählen");
            QPushButton* entfernen = b.Knopf("cmdPrgTextLoeschen", s.prg, s.nr[3], "Entfernen");
            QPushButton* testen = b.Knopf("cmdPrgTextStarten", s.prg, s.nr[4], "Testen");
            Seitenbau::Zeile(Seitenbau::L(f), {neu, bearbeiten, waehlen, entfernen, testen});
            qxFrame* starten = b.Rahmen(-1, s.bei, "Skript starten bei:");
            auto* g = new QGridLayout;
            for (int k = 0; k < 5; ++k)
                g->addWidget(
                    b.Nimm(QString("chkOptScriptStartenBei(%1)").arg(2 * k + i), s.beiNr[k], beiText[k]),
                    k / 3, k % 3);
            Seitenbau::L(starten)->addLayout(g);
            Seitenbau::L(f)->addWidget(starten);
            b.Haupt()->addWidget(f);
            const int prg = s.prg;
            connect(neu, &QPushButton::clicked, this, [this, i] { cmdSkriptNEU_Click(i); });
            connect(bearbeiten, &QPushButton::clicked, this, [this, i] { cmdSkriptBearbeiten_Click(i); });
            connect(waehlen, &QPushButton::clicked, this, [this, prg] { cmdPrgTextHinzufuegen_Click(prg); });
            connect(entfernen, &QPushButton::clicked, this, [this, prg] { cmdPrgTextLoeschen_Click(prg); });
            connect(testen, &QPushButton::clicked, this, [this, prg] { cmdPrgTextStarten_Click(prg); });
        }
        qxFrame* opt = b.Rahmen(-1, 2225, "Optionen");
        auto* ende = b.Nimm("chkOptStandard(31)", 2223,
                            "Skript nach der folgenden Anzahl von Sekunden automatisch beenden:");
        auto* sek = b.Nimm<SpinTextbox>("stbAlle(10)");
        // A stored value is shown as it is, 0 included, so saving never changes it unasked.
        if (sek) sek->SetMin(0), sek->SetMax(999), sek->setFixedWidth(Twips::ZuPixelX(1000, sek));
        Seitenbau::Zeile(Seitenbau::L(opt), {ende, sek, b.Label(-1, 2224, "Sekunde(n)")});
        Seitenbau::L(opt)->addWidget(
            b.Nimm("chkOptStandard(33)", 2204,
                   "Profil abbrechen, wenn ein Fehler im Skript auftritt oder das Skript "
                   "für den Profilstart nicht gestartet werden kann"));
        Seitenbau::L(opt)->addWidget(
            b.Nimm("chkOptStandard(32)", 2203,
                   "Skript darf Sprachelemente der Benutzeroberfläche verwenden (z.B. "
                   "MsgBox)"));
        b.Haupt()->addWidget(opt);
        b.Fertig();
    }

    // ---- Page 20: services at start and end ----
    {
        Seitenbau b(*this, 20);
        b.Zweck(-1, 2587, "Ermöglicht das Starten, Anhalten und Beenden von Diensten");
        const int rahmen[2] = {15, 56};
        const std::pair<int, const char*> titel[2] = {{2586, "Profilstart"}, {2585, "Profilende"}};
        const int nr[2][3] = {{2582, 2583, 2584}, {2581, 2580, 2579}};
        for (int p = 0; p < 2; ++p) {
            qxFrame* f = b.Rahmen(rahmen[p], titel[p].first, titel[p].second);
            f->SetShowHelpButton(true);
            const int ri = rahmen[p];
            connect(f, &qxFrame::HelpButtonClick, this, [this, ri] { qxFrame1_HelpButtonClick(ri); });
            b.Nimm(QString("lvwService(%1)").arg(p)); // replaced by the grid view
            lvwService[p] = Gitter(*this, QString("lvwService(%1)").arg(p), m_Dienst[p]);
            auto* z = new QHBoxLayout;
            z->addWidget(lvwService[p], 1);
            auto* knoepfe = new QVBoxLayout;
            QPushButton* neu = b.Knopf("cmdDienstHinzufuegen", p, nr[p][0], "Neu");
            QPushButton* bearbeiten = b.Knopf("cmdDienstBearbeiten", p, nr[p][1], "Bearbeiten");
            QPushButton* loeschen = b.Knopf("cmdDienstLoeschen", p, nr[p][2], "Löschen");
            QPushButton* hoch = b.Pfeil("cmdUpDienst", p, true);
            QPushButton* runter = b.Pfeil("cmdDownDienst", p, false);
            for (QPushButton* k : {neu, bearbeiten, loeschen})
                knoepfe->addWidget(k);
            Seitenbau::Zeile(knoepfe, {hoch, runter});
            knoepfe->addStretch(1);
            z->addLayout(knoepfe);
            Seitenbau::L(f)->addLayout(z);
            if (p == 0)
                Seitenbau::L(f)->addWidget(
                    b.Nimm("chkDienstBeiFehlerAbbrechen", 3141,
                           "Profil abbrechen, wenn ein Fehler beim Ändern des Status eines "
                           "Dienstes auftritt"));
            b.Haupt()->addWidget(f, 1);
            connect(neu, &QPushButton::clicked, this, [this, p] { cmdDienstHinzufuegen_Click(p); });
            connect(bearbeiten, &QPushButton::clicked, this, [this, p] { cmdDienstBearbeiten_Click(p); });
            connect(loeschen, &QPushButton::clicked, this, [this, p] { cmdDienstLoeschen_Click(p); });
            connect(hoch, &QPushButton::clicked, this, [this, p] { cmdUpDienst_Click(p); });
            connect(runter, &QPushButton::clicked, this, [this, p] { cmdDownDienst_Click(p); });
            connect(lvwService[p], &QTreeView::doubleClicked, this, [this, p](const QModelIndex& i) {
                if (i.isValid()) cmdDienstBearbeiten_Click(p);
            });
            connect(m_Dienst[p], &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
                if (!m_bExternIntern && i->column() == 0) ProfilGeaendert();
            });
        }
        b.Fertig();
        b.Haupt()->setStretch(b.Haupt()->count() - 1, 0);
        Init_Listview_Dienst();
    }

    // ---- Page 21: the order of the external actions ----
    {
        Seitenbau b(*this, 21);
        b.Zweck(-1, 2621, "Ermöglicht die Startreihenfolge der externen Optionen festzulegen");
        auto* z = new QHBoxLayout;
        const std::pair<int, const char*> titel[2] = {{2864, "Profilstart"}, {2305, "Profilende"}};
        for (int p = 0; p < 2; ++p) {
            qxFrame* f = b.Rahmen(16 + p, titel[p].first, titel[p].second);
            auto* liste = b.Nimm<QListWidget>(QString("lstExterneOptionen(%1)").arg(p));
            if (liste) {
                const int h = liste->fontMetrics().height();
                liste->setMinimumSize(liste->fontMetrics().horizontalAdvance("VB Skript") + 6 * h, 7 * h);
            }
            auto* innen = new QHBoxLayout;
            innen->addWidget(liste, 1);
            auto* knoepfe = new QVBoxLayout;
            QPushButton* hoch = b.Pfeil("cmdUpExtern", p, true);
            QPushButton* runter = b.Pfeil("cmdDownExtern", p, false);
            knoepfe->addWidget(hoch);
            knoepfe->addWidget(runter);
            knoepfe->addStretch(1);
            innen->addLayout(knoepfe);
            Seitenbau::L(f)->addLayout(innen);
            z->addWidget(f);
            connect(hoch, &QPushButton::clicked, this, [this, p] { cmdUpExtern_Click(p); });
            connect(runter, &QPushButton::clicked, this, [this, p] { cmdDownExtern_Click(p); });
        }
        z->addStretch(1);
        b.Haupt()->addLayout(z);
        b.Fertig();
    }

    // The path fields colour themselves whenever their text changes.
    for (const char* name : {"txtPrgStart", "txtPrgEnde", "txtSkriptStart", "txtSkriptEnde"})
        if (auto* feld = Steuer<QLineEdit>(name)) {
            connect(feld, &QLineEdit::textChanged, this, [this, feld] {
                ProfilGeaendert();
                ValidatePath(feld);
            });
            connect(feld, &QLineEdit::editingFinished, this, [this, feld] { ValidatePath(feld); });
        }
    auto* ablage = new Dateiablage(this);
    for (const char* name : {"txtPrgStart", "txtPrgEnde"})
        if (auto* feld = Steuer<QLineEdit>(name)) feld->installEventFilter(ablage);
    // Switches that free what depends on them.
    for (int i : {30, 31})
        if (auto* c = Steuer<QCheckBox>(QString("chkOptStandard(%1)").arg(i)))
            connect(c, &QCheckBox::toggled, this, [this] { Extern_NachLaden(); });
    m_bProfilWirdGeladen = laden;
}

void frmPE::Init_Listview_LW() {
    Ereignis("Init_Listview_LW", [this] {
        m_LW->Leeren();
        QHeaderView* h = tvwLW->header();
        h->setStretchLastSection(false);
        for (int c = 0; c < m_LW->columnCount(); ++c)
            h->setSectionResizeMode(c, QHeaderView::Interactive);
        LW_List_AutosizeColumn();
        h->resizeSection(0, std::max(Twips::ZuPixelX(510, tvwLW), h->sectionSizeHint(0) + 24));
        h->resizeSection(2, Twips::ZuPixelX(5355, tvwLW));
    });
}

void frmPE::Init_Listview_Dienst() {
    Ereignis("Init_Listview_Dienst", [this] {
        for (int p = 0; p < 2; ++p) {
            m_Dienst[p]->Leeren();
            lvwService[p]->header()->setStretchLastSection(false);
        }
        Dienstliste_Autosize();
    });
}

void frmPE::LW_List_AutosizeColumn() {
    Ereignis("LW_List_AutosizeColumn", [this] {
        tvwLW->setUpdatesEnabled(false);
        for (int c = 0; c < m_LW->columnCount(); ++c)
            tvwLW->resizeColumnToContents(c);
        // The check box of column 1 beside its number.
        tvwLW->header()->resizeSection(
            0, std::max(tvwLW->header()->sectionSize(0), Twips::ZuPixelX(510, tvwLW)));
        tvwLW->setUpdatesEnabled(true);
    });
}

void frmPE::Dienstliste_Autosize() {
    Ereignis("Dienstliste_Autosize", [this] {
        for (int p = 0; p < 2; ++p) {
            lvwService[p]->setUpdatesEnabled(false);
            for (int c = 0; c < m_Dienst[p]->columnCount(); ++c)
                lvwService[p]->resizeColumnToContents(c);
            lvwService[p]->setUpdatesEnabled(true);
        }
    });
}

// ------------------------------------------------------------------------------------------------
// Loading and collecting

bool frmPE::Extern_ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) {
    auto at = [](const auto& v, size_t i) {
        return i < v.size() ? v[i] : typename std::decay_t<decltype(v)>::value_type();
    };
    if (name == "tvwLW") {
        // A link made for the profile shown so far is not left behind.
        LW_VerknuepfungEntfernen(-1);
        m_bExternIntern = true;
        m_LW->Leeren();
        for (int n = 1; n <= p.LWAnzahl; ++n)
            m_LW->Anhaengen({at(p.LW, n), at(p.LWOrdner, n), at(p.LWBenutzer, n), at(p.LWPW, n),
                             static_cast<bool>(at(p.LWCheck, n))});
        m_bExternIntern = false;
        if (auto* k = Steuer<QCheckBox>("chkLW_PasswortKlartext")) k->setChecked(false);
        LW_List_AutosizeColumn();
        return true;
    }
    if (name == "lvwService(0)" || name == "lvwService(1)") {
        const int k = name == "lvwService(0)" ? 0 : 1;
        m_bExternIntern = true;
        m_Dienst[k]->Leeren();
        for (int n = 1; n <= p.DAnzahl[k]; ++n)
            m_Dienst[k]->Anhaengen({.Anzeige = at(p.DAname[k], n),
                                    .Computer = at(p.DComp[k], n),
                                    .Dienst = at(p.D[k], n),
                                    .User = at(p.DCuser[k], n),
                                    .Pw = at(p.DCPW[k], n),
                                    .Aktion = at(p.DAktion[k], n),
                                    .Vorgang = at(p.DVorgang[k], n),
                                    .Aktiv = static_cast<bool>(at(p.DCheck[k], n))});
        m_bExternIntern = false;
        Dienstliste_Autosize();
        return true;
    }
    return false;
}

bool frmPE::Extern_ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) {
    if (name == "tvwLW") {
        const int n = m_LW->rowCount();
        q.LW.assign(n + 1, ""), q.LWCheck.assign(n + 1, false), q.LWVerbunden.assign(n + 1, false);
        q.LWOrdner.assign(n + 1, ""), q.LWBenutzer.assign(n + 1, ""), q.LWPW.assign(n + 1, "");
        for (int r = 0; r < n; ++r) {
            const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
            q.LW[r + 1] = e.Lwb, q.LWCheck[r + 1] = e.Aktiv, q.LWOrdner[r + 1] = e.Pfad;
            q.LWBenutzer[r + 1] = e.User, q.LWPW[r + 1] = e.Pw;
        }
        q.LWAnzahl = static_cast<int16_t>(n);
        return true;
    }
    if (name == "lvwService(0)" || name == "lvwService(1)") {
        const int k = name == "lvwService(0)" ? 0 : 1;
        const int n = m_Dienst[k]->rowCount();
        q.DCheck[k].assign(n + 1, false), q.DAktion[k].assign(n + 1, 0), q.D[k].assign(n + 1, "");
        q.DAname[k].assign(n + 1, ""), q.DComp[k].assign(n + 1, ""), q.DCuser[k].assign(n + 1, "");
        q.DCPW[k].assign(n + 1, ""), q.DVorgang[k].assign(n + 1, "");
        for (int r = 0; r < n; ++r) {
            const PEDienstModel::Eintrag e = m_Dienst[k]->Zeile(r);
            q.DCheck[k][r + 1] = e.Aktiv, q.DAktion[k][r + 1] = e.Aktion, q.D[k][r + 1] = Trim(e.Dienst);
            q.DAname[k][r + 1] = e.Anzeige, q.DComp[k][r + 1] = Trim(e.Computer);
            q.DCuser[k][r + 1] = e.User, q.DCPW[k][r + 1] = e.Pw, q.DVorgang[k][r + 1] = e.Vorgang;
        }
        q.DAnzahl[k] = n;
        return true;
    }
    return false;
}

void frmPE::Extern_NachLaden() {
    Ereignis("Extern_NachLaden", [this] {
        // The stored dial-up entry: current when the system offers it, else kept and marked.
        if (auto* cbo = Steuer<QComboBox>("cboStandard(3)"); cbo && m_bProfilWirdGeladen) {
            const QSignalBlocker still(cbo);
            for (int i = cbo->count() - 1; i >= 0; --i)
                if (std::find(m_RasNamen.begin(), m_RasNamen.end(), S(cbo->itemText(i))) == m_RasNamen.end())
                    cbo->removeItem(i);
            const std::string name = m_Profil.RASeintrag;
            int i = cbo->findText(Q(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i < 0 && !name.empty() && name != "0") {
                cbo->addItem(Q(name));
                i = cbo->count() - 1;
                cbo->setItemData(i, true, RolleNichtGefunden);
                cbo->setItemData(i, QColor(Qt::red), Qt::ForegroundRole);
                cbo->setItemData(i, Q(TL(9560, "Die DFÜ-Verbindung '%1' wurde nicht gefunden.", name)),
                                 Qt::ToolTipRole);
            }
            cbo->setCurrentIndex(i >= 0 ? i : (cbo->count() ? 0 : -1));
        }
        if (!m_bRAS) {
            if (auto* f = Steuer<qxFrame>("qxFrame1(71)")) {
                f->SetValue(0);
                f->SetEnabled(false);
            }
            for (const QString& n : {QString("cboStandard(3)"), QString("stbAlle(8)")})
                if (QWidget* w = Steuerelement(n)) w->setEnabled(false);
            for (int i = 0; i < 6; ++i)
                if (QWidget* w = Steuerelement(QString("cmdDFU(%1)").arg(i))) w->setEnabled(false);
        }
        // Passwords are never shown in plain text while the program forbids it.
        if (auto* k = Steuer<QCheckBox>("chkLW_PasswortKlartext"); k && Ctx().Options.SPWD == 1) {
            k->setChecked(false);
            k->setEnabled(false);
        }
        auto an = [this](const char* name) {
            auto* c = Steuer<QCheckBox>(name);
            return c && c->isChecked();
        };
        if (QWidget* w = Steuerelement("stbAlle(9)")) w->setEnabled(an("chkOptStandard(30)"));
        if (QWidget* w = Steuerelement("chkOptStandard(29)")) w->setEnabled(an("chkOptStandard(30)"));
        if (QWidget* w = Steuerelement("stbAlle(10)")) w->setEnabled(an("chkOptStandard(31)"));
        for (const char* name : {"txtPrgStart", "txtPrgEnde", "txtSkriptStart", "txtSkriptEnde"})
            if (auto* feld = Steuer<QLineEdit>(name)) ValidatePath(feld);
    });
}

// ------------------------------------------------------------------------------------------------
// Drive links (page 13)

void frmPE::LWhinzufuegen() {
    Ereignis("LWhinzufügen", [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmLW d(this);
        d.setWindowTitle(Q(TL(982, "Netzlaufwerk hinzufügen")));
        d.m_LW.clear();
        d.exec();
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (!d.SPEICHERN) return;
        const int r = m_LW->Anhaengen(
            {d.Laufwerk(), S(d.txtOrdner->text()), S(d.txtLogin->text()), S(d.txtPW->text()), true});
        Waehlen(tvwLW, r);
        LW_List_AutosizeColumn();
        ProfilGeaendert();
    });
}

void frmPE::LWbearbeiten() {
    Ereignis("LWbearbeiten", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return;
        const PELaufwerkModel::Eintrag alt = m_LW->Zeile(r);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmLW d(this);
        d.setWindowTitle(Q(TL(981, "Netzlaufwerk bearbeiten")));
        d.m_LW = alt.Lwb;
        d.txtOrdner->setText(Q(alt.Pfad));
        d.txtLogin->setText(Q(alt.User));
        d.txtPW->setText(Q(alt.Pw));
        d.exec();
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (!d.SPEICHERN) return;
        // A link made for the old values would no longer be known to the entry.
        LW_VerknuepfungEntfernen(r);
        m_bExternIntern = true;
        m_LW->Setzen(
            r, {d.Laufwerk(), S(d.txtOrdner->text()), S(d.txtLogin->text()), S(d.txtPW->text()), alt.Aktiv});
        m_bExternIntern = false;
        Waehlen(tvwLW, r);
        LW_List_AutosizeColumn();
        ProfilGeaendert();
    });
}

void frmPE::LWloeschen() {
    Ereignis("LWlöschen", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return;
        LW_VerknuepfungEntfernen(r);
        m_bExternIntern = true;
        m_LW->Entfernen(r);
        m_bExternIntern = false;
        LW_List_AutosizeColumn();
        ProfilGeaendert();
    });
}

void frmPE::LWverbinden() {
    Ereignis("LWverbinden", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return Info(TL(987, "Kein Eintrag in der Liste ausgewählt."), this);
        const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
        // An entry holds one link of the page at a time; a second one could never be removed.
        if (const std::string schon = m_LW->Verknuepft(r); !schon.empty())
            return Info(TL(989, "Der Ordner '%1' wurde mit dem Laufwerk '%2' verknüpft.", e.Pfad, schon),
                        this);
        std::string name = e.Lwb.size() > 2 ? modGlobalFunctions::LaufwerkGetFreeLetter() : Gross(e.Lwb);
        std::string fehler;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (name.empty()) {
            fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
        } else if (IstFreigabe(e.Pfad)) {
            fehler = z_Network::ConnectNetworkDrive(
                e.Pfad, name, z_System::ReplaceSystemvariablen(e.User, true), e.Pw, false);
        } else {
            const std::vector<std::string> belegt = modExtern::Laufwerke().Belegt();
            if (std::find(belegt.begin(), belegt.end(), name) != belegt.end())
                fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
            else if (z_Filesystem::xExistFolder_W(e.Pfad))
                fehler = modExtern::Laufwerke().Anlegen(name, e.Pfad);
            else
                fehler = z_API_Helper_Functions::GetAPIErrorText(
                    true, z_API_Helper_Functions::ERROR_PATH_NOT_FOUND);
        }
        QApplication::restoreOverrideCursor();
        if (!fehler.empty())
            return Info(TL(988, "Der Ordner '%1' konnte nicht mit dem Laufwerk '%2' verknüpft werden:%!%!%3",
                           e.Pfad, name, fehler),
                        this);
        m_LW->SetVerknuepft(r, name);
        Info(TL(989, "Der Ordner '%1' wurde mit dem Laufwerk '%2' verknüpft.", e.Pfad, name), this);
    });
}

void frmPE::LWtrennen() {
    Ereignis("LWtrennen", [this] {
        const int r = ErsteAuswahl(tvwLW);
        if (r < 0) return Info(TL(983, "Kein Eintrag in der Liste ausgewählt."), this);
        const std::string name = m_LW->Verknuepft(r);
        if (name.empty()) return;
        const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
        const bool freigabe = IstFreigabe(e.Pfad);
        const bool da = freigabe ? !z_Network::GetUNCFromMappedDrive(name).empty()
                                 : !modExtern::Laufwerke().Ziel(name).empty();
        if (!da) return Info(TL(984, "Das Laufwerk '%1' konnte nicht gefunden werden.", name), this);
        std::string fehler;
        if (freigabe)
            fehler = z_Network::DisconnectNetworkDrive(name);
        else if (modExtern::Laufwerke().Ziel(name) != e.Pfad)
            // Only the link onto this very folder is taken away.
            fehler = z_API_Helper_Functions::GetAPIErrorText(true, 142);
        else
            fehler = modExtern::Laufwerke().Entfernen(name);
        if (!fehler.empty())
            return Info(
                TL(985, "Das verknüpfte Laufwerk '%1' konnte nicht entfernt werden: %2", name, fehler), this);
        m_LW->SetVerknuepft(r, "");
        Info(TL(986, "Das verknüpfte Laufwerk '%1' wurde getrennt.", name), this);
    });
}

bool frmPE::LW_VerknuepfungEntfernen(int zeile) {
    bool alle = true;
    if (!m_LW) return true;
    for (int r = zeile < 0 ? 0 : zeile; r < (zeile < 0 ? m_LW->rowCount() : zeile + 1); ++r) {
        const std::string name = m_LW->Verknuepft(r);
        if (name.empty()) continue;
        try {
            const PELaufwerkModel::Eintrag e = m_LW->Zeile(r);
            std::string fehler;
            if (IstFreigabe(e.Pfad)) {
                if (!z_Network::GetUNCFromMappedDrive(name).empty())
                    fehler = z_Network::DisconnectNetworkDrive(name);
            } else if (modExtern::Laufwerke().Ziel(name) == e.Pfad) {
                fehler = modExtern::Laufwerke().Entfernen(name);
            }
            if (!fehler.empty()) {
                alle = false;
                Info(TL(985, "Das verknüpfte Laufwerk '%1' konnte nicht entfernt werden: %2", name, fehler),
                     this);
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

void frmPE::chkLW_PasswortKlartext_Click() {
    Ereignis("chkLW_PasswortKlartext_Click", [this] {
        auto* k = Steuer<QCheckBox>("chkLW_PasswortKlartext");
        m_bExternIntern = true;
        m_LW->Klartext(k && k->isChecked() && Ctx().Options.SPWD != 1);
        m_bExternIntern = false;
        LW_List_AutosizeColumn();
    });
}

// ------------------------------------------------------------------------------------------------
// Dial-up (page 14)

void frmPE::Init_DFU() {
    Ereignis("Init_DFU", [this] {
        auto* cbo = Steuer<QComboBox>("cboStandard(3)");
        if (!cbo) return;
        const QString vorher = cbo->currentText();
        const bool vorherFehlte = cbo->currentIndex() >= 0 && cbo->currentData(RolleNichtGefunden).toBool();
        m_bRAS = modExtern::Dfue().Vorhanden();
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
                cbo->addItem(vorher);
                i = cbo->count() - 1;
                cbo->setItemData(i, true, RolleNichtGefunden);
                cbo->setItemData(i, QColor(Qt::red), Qt::ForegroundRole);
                cbo->setItemData(i, Q(TL(9560, "Die DFÜ-Verbindung '%1' wurde nicht gefunden.", S(vorher))),
                                 Qt::ToolTipRole);
            }
            cbo->setCurrentIndex(i >= 0 ? i : (cbo->count() ? 0 : -1));
        }
        if (cbo->currentText() != vorher && !vorher.isEmpty()) ProfilGeaendert();
        if (!m_bRAS) {
            if (auto* f = Steuer<qxFrame>("qxFrame1(71)")) {
                f->SetValue(0);
                f->SetEnabled(false);
            }
            cbo->setEnabled(false);
            for (int k = 0; k < 6; ++k)
                if (QWidget* w = Steuerelement(QString("cmdDFU(%1)").arg(k))) w->setEnabled(false);
        }
    });
}

void frmPE::qxFrame71_Click() {
    Ereignis("qxFrame1_Click", [this] {
        auto* f = Steuer<qxFrame>("qxFrame1(71)");
        auto* cbo = Steuer<QComboBox>("cboStandard(3)");
        if (!f || f->property("abgewiesen").toBool()) return;
        // Without a connection there is nothing to dial: the switch goes back, nothing changed.
        if (f->Value() != 0 && (!cbo || m_RasNamen.empty())) {
            if (!m_bProfilWirdGeladen) Info(TL(980, "Es ist keine DFÜ-Verbindung vorhanden!"), this);
            f->setProperty("abgewiesen", true);
            f->SetValue(0);
            f->setProperty("abgewiesen", false);
            return;
        }
        ProfilGeaendert();
    });
}

void frmPE::cmdDFU_Click(int index) {
    Ereignis("cmdDFU_Click", [this, index] {
        auto* cbo = Steuer<QComboBox>("cboStandard(3)");
        const std::string eintrag = cbo ? S(cbo->currentText()) : std::string();
        if (index >= 1 && index <= 4 && (!cbo || cbo->count() == 0)) return;
        switch (index) {
        case 0:
        case 1: {
            const std::string f = modExtern::Dfue().Verbindungseditor(index == 0 ? "" : eintrag);
            if (!f.empty()) Unicode::MsgBoxW(f, Unicode::vbOKOnly, "", this);
            return;
        }
        case 2: {
            // The connection editor asks its own question; the list is read again after it.
            const std::string f = modExtern::Dfue().Verbindungseditor(eintrag);
            if (!f.empty()) Unicode::MsgBoxW(f, Unicode::vbOKOnly, "", this);
            QTimer::singleShot(500, this, [this] { Init_DFU(); });
            return;
        }
        case 3: {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            std::string fehler;
            const bool ok = modExtern::Dfue().Waehlen(eintrag, fehler);
            QApplication::restoreOverrideCursor();
            Unicode::MsgBoxW(ok ? TL(3955, "Die Verbindung '%1' wurde hergestellt.", eintrag)
                                : TL(3954,
                                     "Es ist ein Fehler beim Herstellen der Verbindung '%1' aufgetreten: %2",
                                     eintrag, fehler),
                             Unicode::vbOKOnly, "", this);
            return;
        }
        case 4:
            Unicode::MsgBoxW(modExtern::Dfue().Auflegen(eintrag)
                                 ? TL(3957, "Die Verbindung '%1' wurde getrennt.", eintrag)
                                 : TL(3956, "Die Verbindung '%1' konnte nicht getrennt werden.", eintrag),
                             Unicode::vbOKOnly, "", this);
            return;
        case 5:
            Init_DFU();
            return;
        default:
            return;
        }
    });
}

// ------------------------------------------------------------------------------------------------
// Services (page 20)

namespace {

PEFenster::Dienstwahl Wahl(const std::array<std::string, 3>& aktionen) {
    PEFenster::Dienstwahl w;
    w.Aktionen.assign(aktionen.begin(), aktionen.end());
    return w;
}

PEDienstModel::Eintrag AusWahl(const PEFenster::Dienstwahl& w) {
    PEDienstModel::Eintrag e;
    e.Anzeige = w.Anzeige;
    if (w.Netzwerk) e.Computer = w.Computer, e.User = w.Benutzer, e.Pw = w.Passwort;
    e.Aktion = static_cast<uint8_t>(std::clamp(w.Aktion, 0, 2));
    e.Vorgang.clear();
    for (bool v : w.Vorgang)
        e.Vorgang += v ? '+' : '-';
    e.Dienst = w.Dienst;
    return e;
}

} // namespace

void frmPE::cmdDienstHinzufuegen_Click(int p) {
    Ereignis("cmdDienstHinzufuegen_Click", [this, p] {
        PEFenster::Dienstwahl w = Wahl(m_sDienstAktionen);
        const auto* f = Steuer<qxFrame>(QString("qxFrame1(%1)").arg(p == 0 ? 15 : 56));
        w.Titel = TL(2624, "Dienst für %1 hinzufügen",
                     f ? S(f->Caption()) : (p == 0 ? TL(2586, "Profilstart") : TL(2585, "Profilende")));
        bool ok = false;
        PEFenster::DienstWaehlen(this, w, ok);
        if (!ok) return;
        m_bExternIntern = true;
        const int r = m_Dienst[p]->Anhaengen(AusWahl(w));
        m_bExternIntern = false;
        Waehlen(lvwService[p], r);
        Dienstliste_Autosize();
        ProfilGeaendert();
    });
}

void frmPE::cmdDienstBearbeiten_Click(int p) {
    Ereignis("cmdDienstBearbeiten_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r < 0) return;
        const PEDienstModel::Eintrag alt = m_Dienst[p]->Zeile(r);
        PEFenster::Dienstwahl w = Wahl(m_sDienstAktionen);
        w.Titel = TL(2623, "Dienst bearbeiten");
        w.Dienst = Trim(alt.Dienst);
        w.Computer = alt.Computer, w.Benutzer = alt.User, w.Passwort = alt.Pw;
        w.Aktion = alt.Aktion;
        for (int i = 0; i < 5; ++i)
            w.Vorgang[i] = !(i < static_cast<int>(alt.Vorgang.size()) && alt.Vorgang[i] == '-');
        bool ok = false;
        PEFenster::DienstWaehlen(this, w, ok);
        if (!ok) return;
        m_bExternIntern = true;
        m_Dienst[p]->Setzen(r, AusWahl(w));
        m_bExternIntern = false;
        Waehlen(lvwService[p], r);
        Dienstliste_Autosize();
        ProfilGeaendert();
    });
}

void frmPE::cmdDienstLoeschen_Click(int p) {
    Ereignis("cmdDienstLoeschen_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r < 0) return;
        m_Dienst[p]->removeRow(r);
        ProfilGeaendert();
    });
}

void frmPE::cmdUpDienst_Click(int p) {
    Ereignis("cmdUpDienst_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r <= 0) return;
        m_bExternIntern = true;
        m_Dienst[p]->Tauschen(r, r - 1);
        m_bExternIntern = false;
        Waehlen(lvwService[p], r - 1);
        ProfilGeaendert();
    });
}

void frmPE::cmdDownDienst_Click(int p) {
    Ereignis("cmdDownDienst_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r < 0 || r + 1 >= m_Dienst[p]->rowCount()) return;
        m_bExternIntern = true;
        m_Dienst[p]->Tauschen(r, r + 1);
        m_bExternIntern = false;
        Waehlen(lvwService[p], r + 1);
        ProfilGeaendert();
    });
}

// ------------------------------------------------------------------------------------------------
// Programs and scripts (pages 12 and 18)

namespace {

const char* Feldname(int i) {
    static const char* namen[4] = {"txtPrgStart", "txtPrgEnde", "txtSkriptEnde", "txtSkriptStart"};
    return i >= 0 && i < 4 ? namen[i] : "";
}

} // namespace

void frmPE::cmdPrgTextHinzufuegen_Click(int i) {
    Ereignis("cmdPrgTextHinzufuegen_Click", [this, i] {
        auto* feld = Steuer<QLineEdit>(Feldname(i));
        if (!feld) return;
        const bool programm = i < 2;
        std::string start = z_Filesystem::xGetPath(S(feld->text()));
        if (start.empty()) start = programm ? std::string("/") : Ctx().ScriptOrdner;
        cCommonDialog dlg;
        std::string datei;
        long filter = 1;
        if (dlg.VBGetOpenFileName(datei, nullptr, true, false, false, false,
                                  programm ? "(*.*)|*" : "(*.js)|*.js", &filter, start, "", "", this))
            feld->setText(Q(datei));
        ProfilGeaendert();
    });
}

void frmPE::cmdPrgTextLoeschen_Click(int i) {
    Ereignis("cmdPrgTextLoeschen_Click", [this, i] {
        if (auto* feld = Steuer<QLineEdit>(Feldname(i))) feld->clear();
        ProfilGeaendert();
    });
}

void frmPE::cmdPrgTextStarten_Click(int i) {
    Ereignis("cmdPrgTextStarten_Click", [this, i] {
        auto* feld = Steuer<QLineEdit>(Feldname(i));
        if (!feld || feld->text().isEmpty()) return;
        if (i < 2) {
            // The program and its arguments as a vector: a path is never handed to a shell.
            const std::string befehl = z_System::ReplaceSystemvariablen(S(feld->text()), true);
            std::vector<std::string> argumente;
            if (befehl.find('"') == std::string::npos)
                argumente = {befehl};
            else if (!modExtern::ArgumenteTeilen(befehl, argumente))
                return (void)Unicode::MsgBoxW("87 - " +
                                                  TL(360, "Das Anführungszeichen wurde nicht geschlossen."),
                                              Unicode::vbOKOnly, "", this);
            auto* fenster = Steuer<QComboBox>(QString("cboStandard(%1)").arg(4 + i));
            const std::string f =
                modExtern::Programme().Starten(argumente, fenster ? std::max(0, fenster->currentIndex()) : 1);
            if (!f.empty()) Unicode::MsgBoxW(f, Unicode::vbOKOnly, "", this);
            return;
        }
        // A script: read, its placeholders filled from the profile as last loaded or saved, run.
        long limit = -1;
        auto* ende = Steuer<QCheckBox>("chkOptStandard(31)");
        auto* sek = Steuer<SpinTextbox>("stbAlle(10)");
        if (ende && ende->isChecked() && sek && !sek->Text().isEmpty())
            limit = std::lround(sek->Text().toDouble() * 1000);
        const std::string pfad = S(feld->text());
        std::string text, exitCode, fehler;
        bool ok = z_Filesystem::XGetFileContentW(pfad, text);
        if (!ok)
            fehler =
                text.empty() ? z_API_Helper_Functions::GetAPIErrorText(true, 2) + " (" + pfad + ")" : text;
        else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            text = modVorgang::SkriptPlatzhalter(m_Profil, text, 0, {});
            ok = modExtern::Skripte().Ausfuehren(text, limit, exitCode, fehler);
            QApplication::restoreOverrideCursor();
        }
        if (!ok)
            Unicode::MsgBoxW(fehler, Unicode::vbExclamation,
                             TL(2233, "Beim Starten des Skripts ist ein Fehler aufgetreten!"), this);
        else if (!exitCode.empty())
            // A script that ran and set its result is no failure of the test.
            Unicode::MsgBoxW(TL(9561, "Das Skript wurde ausgeführt. ExitCode: %1", exitCode),
                             Unicode::vbInformation, "", this);
    });
}

void frmPE::cmdOrdnerOffnen_Click(int i) {
    Ereignis("cmdOrdnerOffnen_Click", [this, i] {
        auto* feld = Steuer<QLineEdit>(Feldname(i));
        if (!feld) return;
        const std::string ordner = z_Filesystem::xGetPath(S(feld->text()));
        if (!ordner.empty() && z_Filesystem::xExistFolder_W(ordner)) z_Filesystem::xExploreFolderW(ordner);
    });
}

void frmPE::cmdSkriptNEU_Click(int i) {
    std::string name;
    try {
        name = Unicode::InputBoxW("", TL(2234, "Bitte den Namen für das neue Skript eingeben:"), "", this);
        // Cancel, or nothing typed.
        if (name.empty()) return;
        // The script is made in the scripts folder and nowhere else.
        if (Trim(name).empty() || name.find('/') != std::string::npos ||
            name.find('\0') != std::string::npos || name.find("..") != std::string::npos) {
            Info(TL(9562, "Der Name '%1' kann nicht als Name eines Skripts verwendet werden.", name), this);
            return;
        }
        std::string ordner = Ctx().ScriptOrdner;
        if (!ordner.empty() && ordner.back() != '/') ordner += '/';
        ::mkdir(ordner.c_str(), 0700);
        const std::string pfad = ordner + name + ".js";
        if (!z_Filesystem::xExistFile_W(pfad)) {
            const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                throw std::runtime_error(z_API_Helper_Functions::GetAPIErrorText(true, -1) + " (" + pfad +
                                         ")");
            ::close(fd);
        }
        if (auto* feld = Steuer<QLineEdit>(i == 0 ? "txtSkriptStart" : "txtSkriptEnde"))
            feld->setText(Q(pfad));
        PEFenster::TextBearbeiten(this, pfad);
        ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdSkriptNEU_Click", kModul, e, {name});
    }
}

void frmPE::cmdSkriptBearbeiten_Click(int i) {
    Ereignis("cmdSkriptBearbeiten_Click", [this, i] {
        auto* feld = Steuer<QLineEdit>(i == 0 ? "txtSkriptStart" : "txtSkriptEnde");
        if (feld && !feld->text().isEmpty()) PEFenster::TextBearbeiten(this, S(feld->text()));
    });
}

void frmPE::ValidatePath(QLineEdit* feld) {
    if (!feld) return;
    std::string s = Trim(S(feld->text()));
    try {
        if (!s.empty() && s[0] == '"') {
            const auto zu = s.find('"', 1);
            if (zu != std::string::npos) s = s.substr(1, zu - 1);
        }
        // A network path keeps its colours.
        if (s.rfind("\\\\", 0) == 0 || s.rfind("//", 0) == 0) return;
        const bool gueltig =
            s.empty() || z_Filesystem::xExistFile_W(z_System::ReplaceSystemvariablen(s, true));
        QPalette p = feld->parentWidget() ? feld->parentWidget()->palette() : QApplication::palette();
        if (!gueltig) {
            p.setColor(QPalette::Base, Qt::red);
            p.setColor(QPalette::Text, Qt::white);
        }
        feld->setPalette(p);
        feld->setProperty("Gueltig", gueltig);
    } catch (const std::exception& e) {
        modMain::FehlerReport("ValidatePath", kModul, e, {s, S(feld->objectName()), S(feld->text())});
    }
}

// ------------------------------------------------------------------------------------------------
// The order of the external actions (page 21) and the chain (page 11)

void frmPE::cmdUpExtern_Click(int p) {
    Ereignis("cmdUpExtern_Click", [this, p] {
        auto* l = Steuer<QListWidget>(QString("lstExterneOptionen(%1)").arg(p));
        if (!l || l->count() == 0) return;
        z_Controls::MoveLBItem(l, true);
        ProfilGeaendert();
    });
}

void frmPE::cmdDownExtern_Click(int p) {
    Ereignis("cmdDownExtern_Click", [this, p] {
        auto* l = Steuer<QListWidget>(QString("lstExterneOptionen(%1)").arg(p));
        if (!l || l->count() == 0) return;
        z_Controls::MoveLBItem(l, false);
        ProfilGeaendert();
    });
}

void frmPE::Command1_Click() {
    Ereignis("Command1_Click", [this] {
        profiles::ProfilEinstellungen vorher, nachher;
        modGlobalFunctions::LoadProfilVerkettung(m_sProfilpfad, vorher);
        if (!PEFenster::VerkettungZeigen(this, m_sProfilpfad)) return;
        modGlobalFunctions::LoadProfilVerkettung(m_sProfilpfad, nachher);
        // Only what the chaining window changed in the file is taken over; other unsaved changes
        // of the page stay, and the chain itself was saved by the window.
        profiles::ProfilEinstellungen& a = m_Profil;
        const bool laden = m_bProfilWirdGeladen;
        m_bProfilWirdGeladen = true;
        if (nachher.Profil != vorher.Profil) {
            a.Profil = nachher.Profil;
            if (auto* t = Steuer<QLineEdit>("txtProfilAusfuehren")) t->setText(Q(nachher.Profil));
        }
        const struct {
            uint8_t profiles::ProfilEinstellungen::*feld;
            const char* name;
        } haken[] = {{&profiles::ProfilEinstellungen::ProfilNichtStarten, "chkProfilverkettungNichtStarten"},
                     {&profiles::ProfilEinstellungen::Tolvane, "chkVerkettungStartenBei(0)"},
                     {&profiles::ProfilEinstellungen::Vorschau, "chkVerkettungStartenBei(1)"},
                     {&profiles::ProfilEinstellungen::Timer, "chkVerkettungStartenBei(2)"},
                     {&profiles::ProfilEinstellungen::Kzeile, "chkVerkettungStartenBei(3)"}};
        for (const auto& h : haken)
            if (nachher.*h.feld != vorher.*h.feld) {
                a.*h.feld = nachher.*h.feld;
                if (auto* c = Steuer<QCheckBox>(h.name)) c->setChecked(nachher.*h.feld == 1);
            }
        m_bProfilWirdGeladen = laden;
    });
}
