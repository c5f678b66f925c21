// Page 20 "Dienste": the services started, paused or stopped at the start (list 0) and at the
// end (list 1) of a profile, each chosen in the service window.
#include "ui/profileeditor/PEExternModel.h"
#include "ui/profileeditor/PEFenster.h"
#include "ui/profileeditor/pages/PEExternAnordnung.h"
#include "ui/profileeditor/pages/PESeitenExtern.h"

#include <QCheckBox>

using z_Translate::TL;
using namespace PEExtern;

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

void PESeiteDienste::Erstellen() {
    m_sAktionen = {TL(2638, "Starten"), TL(2639, "Anhalten"), TL(2640, "Beenden")};
    for (int p = 0; p < 2; ++p)
        m_Dienst[p] = new PEDienstModel(m_sAktionen, this);
    Anordnung b(m_pe, 20);
    b.Zweck(-1, 2587, "Ermöglicht das Starten, Anhalten und Beenden von Diensten");
    const int rahmen[2] = {15, 56};
    const std::pair<int, const char*> titel[2] = {{2586, "Profilstart"}, {2585, "Profilende"}};
    const int nr[2][3] = {{2582, 2583, 2584}, {2581, 2580, 2579}};
    for (int p = 0; p < 2; ++p) {
        qxFrame* f = m_Rahmen[static_cast<size_t>(p)] = b.Rahmen(rahmen[p], titel[p].first, titel[p].second);
        f->SetShowHelpButton(true);
        const int ri = rahmen[p];
        connect(f, &qxFrame::HelpButtonClick, this, [this, ri] { m_pe.qxFrame1_HelpButtonClick(ri); });
        QWidget* alt = Listenfeld(20, p);
        b.Platziert(alt); // replaced by the grid view
        lvwService[p] = Gitter(m_pe, alt, QString("lvwService(%1)").arg(p), m_Dienst[p]);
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
        Anordnung::Zeile(knoepfe, {hoch, runter});
        knoepfe->addStretch(1);
        z->addLayout(knoepfe);
        Anordnung::L(f)->addLayout(z);
        if (p == 0)
            Anordnung::L(f)->addWidget(
                b.Nimm(PE_FELD(Dienste.ProfilAbbrechen), 3141,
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
            if (!m_bIntern && i->column() == 0) m_pe.ProfilGeaendert();
        });
    }
    b.Fertig();
    b.Haupt()->setStretch(b.Haupt()->count() - 1, 0);
    Ereignis("Init_Listview_Dienst", [this] {
        for (int p = 0; p < 2; ++p) {
            m_Dienst[p]->Leeren();
            lvwService[p]->header()->setStretchLastSection(false);
        }
        Dienstliste_Autosize();
    });
}

void PESeiteDienste::Dienstliste_Autosize() {
    Ereignis("Dienstliste_Autosize", [this] {
        for (int p = 0; p < 2; ++p) {
            lvwService[p]->setUpdatesEnabled(false);
            for (int c = 0; c < m_Dienst[p]->columnCount(); ++c)
                lvwService[p]->resizeColumnToContents(c);
            lvwService[p]->setUpdatesEnabled(true);
        }
    });
}

void PESeiteDienste::ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) {
    const size_t k = name == "lvwService(1)" ? 1 : 0;
    m_bIntern = true;
    m_Dienst[k]->Leeren();
    for (int n = 1; n <= p.Dienste.DAnzahl[k]; ++n)
        m_Dienst[k]->Anhaengen({.Anzeige = At(p.Dienste.DAname[k], n),
                                .Computer = At(p.Dienste.DComp[k], n),
                                .Dienst = At(p.Dienste.D[k], n),
                                .User = At(p.Dienste.DCuser[k], n),
                                .Pw = At(p.Dienste.DCPW[k], n),
                                .Aktion = At(p.Dienste.DAktion[k], n),
                                .Vorgang = At(p.Dienste.DVorgang[k], n),
                                .Aktiv = static_cast<bool>(At(p.Dienste.DCheck[k], n))});
    m_bIntern = false;
    Dienstliste_Autosize();
}

void PESeiteDienste::ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) {
    const size_t k = name == "lvwService(1)" ? 1 : 0;
    const int n = m_Dienst[k]->rowCount();
    q.Dienste.DCheck[k].assign(n + 1, false), q.Dienste.DAktion[k].assign(n + 1, 0),
        q.Dienste.D[k].assign(n + 1, "");
    q.Dienste.DAname[k].assign(n + 1, ""), q.Dienste.DComp[k].assign(n + 1, ""),
        q.Dienste.DCuser[k].assign(n + 1, "");
    q.Dienste.DCPW[k].assign(n + 1, ""), q.Dienste.DVorgang[k].assign(n + 1, "");
    for (int r = 0; r < n; ++r) {
        const PEDienstModel::Eintrag e = m_Dienst[k]->Zeile(r);
        q.Dienste.DCheck[k][r + 1] = e.Aktiv, q.Dienste.DAktion[k][r + 1] = e.Aktion,
                                q.Dienste.D[k][r + 1] = Trim(e.Dienst);
        q.Dienste.DAname[k][r + 1] = e.Anzeige, q.Dienste.DComp[k][r + 1] = Trim(e.Computer);
        q.Dienste.DCuser[k][r + 1] = e.User, q.Dienste.DCPW[k][r + 1] = e.Pw,
                                q.Dienste.DVorgang[k][r + 1] = e.Vorgang;
    }
    q.Dienste.DAnzahl[k] = n;
}

void PESeiteDienste::cmdDienstHinzufuegen_Click(int p) {
    Ereignis("cmdDienstHinzufuegen_Click", [this, p] {
        PEFenster::Dienstwahl w = Wahl(m_sAktionen);
        const qxFrame* f = m_Rahmen[static_cast<size_t>(p)];
        w.Titel = TL(2624, "Dienst für %1 hinzufügen",
                     f ? S(f->Caption()) : (p == 0 ? TL(2586, "Profilstart") : TL(2585, "Profilende")));
        DienstFragen(p, -1, w);
    });
}

void PESeiteDienste::cmdDienstBearbeiten_Click(int p) {
    Ereignis("cmdDienstBearbeiten_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r < 0) return;
        const PEDienstModel::Eintrag alt = m_Dienst[p]->Zeile(r);
        PEFenster::Dienstwahl w = Wahl(m_sAktionen);
        w.Titel = TL(2623, "Dienst bearbeiten");
        w.Dienst = Trim(alt.Dienst);
        w.Computer = alt.Computer, w.Benutzer = alt.User, w.Passwort = alt.Pw;
        w.Aktion = alt.Aktion;
        for (int i = 0; i < 5; ++i)
            w.Vorgang[i] = !(i < static_cast<int>(alt.Vorgang.size()) && alt.Vorgang[i] == '-');
        DienstFragen(p, r, w);
    });
}

void PESeiteDienste::DienstFragen(int p, int r, const PEFenster::Dienstwahl& vorlage) {
    PEFenster::Dienstwahl w = vorlage;
    bool ok = false;
    PEFenster::DienstWaehlen(&m_pe, w, ok);
    if (!ok) return;
    m_bIntern = true;
    if (r < 0)
        r = m_Dienst[p]->Anhaengen(AusWahl(w));
    else
        m_Dienst[p]->Setzen(r, AusWahl(w));
    m_bIntern = false;
    Waehlen(lvwService[p], r);
    Dienstliste_Autosize();
    m_pe.ProfilGeaendert();
}

void PESeiteDienste::cmdDienstLoeschen_Click(int p) {
    Ereignis("cmdDienstLoeschen_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r < 0) return;
        m_Dienst[p]->removeRow(r);
        m_pe.ProfilGeaendert();
    });
}

void PESeiteDienste::Verschieben(int p, int von, int nach) {
    m_bIntern = true;
    m_Dienst[p]->Tauschen(von, nach);
    m_bIntern = false;
    Waehlen(lvwService[p], nach);
    m_pe.ProfilGeaendert();
}

void PESeiteDienste::cmdUpDienst_Click(int p) {
    Ereignis("cmdUpDienst_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r > 0) Verschieben(p, r, r - 1);
    });
}

void PESeiteDienste::cmdDownDienst_Click(int p) {
    Ereignis("cmdDownDienst_Click", [this, p] {
        const int r = ErsteAuswahl(lvwService[p]);
        if (r >= 0 && r + 1 < m_Dienst[p]->rowCount()) Verschieben(p, r, r + 1);
    });
}
