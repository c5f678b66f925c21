#include "ui/profileeditor/pages/PESeiteInfo.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"
#include "ui/common/z_Controls.h"
#include "ui/profileeditor/TasklisteModel.h"
#include "ui/profileeditor/frmPE.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using z_Translate::TL;

namespace PESeiten {

namespace {

// Files dropped on the icon box go to the editor.
class Symbolablage : public QObject {
  public:
    Symbolablage(frmPE& pe, QObject* eltern) : QObject(eltern), m_pe(pe) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            m_pe.picProfilsymbol_OLEDragDrop(d->mimeData());
            d->acceptProposedAction();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

  private:
    frmPE& m_pe;
};

qxFrame* Rahmen(frmPE& pe, QWidget* seite, int index, int textnr, const char* text) {
    auto* f = z_Controls::Indexiert(new qxFrame(seite), "qxFrame1", index);
    f->SetCaption(Q(TL(textnr, text)));
    f->SetDisableAllControls(false);
    f->SetShowHelpButton(true);
    QObject::connect(f, &qxFrame::HelpButtonClick, &pe, [&pe, index] { pe.qxFrame1_HelpButtonClick(index); });
    auto* l = new QVBoxLayout(f);
    const int h = f->fontMetrics().height();
    l->setContentsMargins(h / 2 + 4, h + h / 2, h / 2 + 4, h / 2);
    l->setSpacing(h / 3);
    return f;
}

QLabel* Beschriftung(QWidget* eltern, int index, int textnr, const char* text) {
    return z_Controls::Indexiert(new QLabel(Q(TL(textnr, text)), eltern), "Label1", index);
}

QPushButton* Knopf(QWidget* eltern, const QString& text, int tippNr, const char* tipp) {
    auto* k = new QPushButton(text, eltern);
    k->setToolTip(Q(TL(tippNr, tipp)));
    k->setAutoDefault(false);
    // As narrow as its caption allows, as high as the text boxes beside it.
    k->setFixedWidth(std::max(k->fontMetrics().horizontalAdvance(text) + 16, k->sizeHint().height()));
    return k;
}

} // namespace

QWidget* Seite2(frmPE& pe, QWidget* eltern) {
    auto* s = new QWidget(eltern);
    s->setObjectName("picPE(2)");
    s->setProperty("Index", 2);
    s->setAutoFillBackground(true);
    s->setBackgroundRole(QPalette::Base);
    s->hide();
    auto* haupt = new QVBoxLayout(s);

    // "Profil": file name, folder, icon.
    qxFrame* profil = Rahmen(pe, s, 47, 2842, "Profil");
    auto* g = new QGridLayout;
    static_cast<QVBoxLayout*>(profil->layout())->addLayout(g);
    auto* dateiname = new QLineEdit(profil);
    dateiname->setObjectName("txtProfildateiname");
    dateiname->setReadOnly(true);
    auto* ordner = new QLineEdit(profil);
    ordner->setObjectName("txtProfilordner");
    ordner->setReadOnly(true);
    auto* oeffnen = Knopf(profil, {}, 3195, "Ordner öffnen");
    oeffnen->setObjectName("cmdProfilordner");
    oeffnen->setIcon(Bilder::Thema("folder-open"));
    oeffnen->setFixedWidth(oeffnen->sizeHint().height() + 8);
    QObject::connect(oeffnen, &QPushButton::clicked, &pe, [&pe] { pe.cmdProfilordner_Click(); });
    pe.picProfilsymbol = new QLabel(profil);
    pe.picProfilsymbol->setObjectName("picProfilsymbol");
    // The 16 x 16 box (240 twips) with a thin border around it.
    pe.picProfilsymbol->setFixedSize(16 + 4, 16 + 4);
    pe.picProfilsymbol->setFrameShape(QFrame::Box);
    pe.picProfilsymbol->setAlignment(Qt::AlignCenter);
    pe.picProfilsymbol->setAcceptDrops(true);
    pe.picProfilsymbol->installEventFilter(new Symbolablage(pe, pe.picProfilsymbol));
    auto* symbole = new QHBoxLayout;
    symbole->addWidget(pe.picProfilsymbol);
    const std::pair<const char*, std::pair<int, const char*>> knoepfe[3] = {
        {"...", {3214, "Symbol auswählen"}},
        {"X", {3213, "Symbol zurücksetzen"}},
        {"...", {3214, "Symbol auswählen"}}};
    for (int i = 0; i < 3; ++i) {
        auto* k = z_Controls::Indexiert(
            Knopf(profil, knoepfe[i].first, knoepfe[i].second.first, knoepfe[i].second.second),
            "cmdProfilsymbol", i);
        QObject::connect(k, &QPushButton::clicked, &pe, [&pe, i] { pe.cmdProfilsymbol_Click(i); });
        symbole->addWidget(k);
    }
    symbole->addStretch(1);
    g->addWidget(Beschriftung(profil, 0, 2608, "Dateiname:"), 0, 0);
    g->addWidget(dateiname, 0, 1, 1, 2);
    g->addWidget(Beschriftung(profil, 1, 2609, "Ordner:"), 1, 0);
    g->addWidget(ordner, 1, 1);
    g->addWidget(oeffnen, 1, 2);
    g->addWidget(Beschriftung(profil, 2, 2607, "Symbol:"), 2, 0);
    g->addLayout(symbole, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);
    haupt->addWidget(profil);

    // "Notizen": the description.
    qxFrame* notizen = Rahmen(pe, s, 46, 2843, "Notizen");
    auto* beschreibung = new QTextEdit(notizen);
    beschreibung->setObjectName("txtBeschreibung");
    beschreibung->setAcceptRichText(false);
    beschreibung->setMinimumHeight(beschreibung->fontMetrics().lineSpacing() * 6 + 12);
    static_cast<QVBoxLayout*>(notizen->layout())->addWidget(beschreibung);
    haupt->addWidget(notizen, 1);

    // "Scheduler": the tasks that start this profile.
    qxFrame* scheduler = Rahmen(pe, s, 30, 2015, "Scheduler");
    pe.lvwTask1 = new QTreeView(scheduler);
    pe.lvwTask1->setObjectName("lvwTask1");
    pe.lvwTask1->setRootIsDecorated(false);
    pe.lvwTask1->setSelectionBehavior(QAbstractItemView::SelectRows);
    pe.lvwTask1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pe.lvwTask1->setMinimumHeight(pe.lvwTask1->fontMetrics().height() * 7);
    static_cast<QVBoxLayout*>(scheduler->layout())->addWidget(pe.lvwTask1);
    haupt->addWidget(scheduler, 1);
    haupt->addStretch(0);

    for (QWidget* w :
         std::initializer_list<QWidget*>{dateiname, ordner, pe.picProfilsymbol, beschreibung, pe.lvwTask1})
        pe.Registrieren(w);
    pe.Init_Tasklist();
    return s;
}

} // namespace PESeiten
