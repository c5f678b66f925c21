#pragma once
// What the external-action pages share: their arrangement of a page (the plain builder's controls
// placed anew, the buttons made by the common page builder), the grid views in place of the plain
// builder's widgets, the row a command acts on and the handlers' error report.
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/Programmlog.h"
#include "platform/Trim.h"
#include "platform/z_Translate.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_Controls.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeite.h"
#include "ui/profileeditor/pages/PEAnordnung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>

namespace PEExtern {

inline constexpr const char* kModul = "frmPE";

using ::S;

using Trimmen::Leerzeichen::Trim;

// A handler: an error is reported under its name, the window stays.
template <class F> void Ereignis(const char* name, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        modMain::FehlerReport(name, kModul, e);
    }
}

inline void Info(const std::string& text, QWidget* owner) {
    Unicode::MsgBoxW(text, Unicode::vbInformation, "", owner);
}

// Arranges one page of the plain builder anew, with these pages' ways of placing.
class Anordnung : public PESeiten::Seitenanordnung {
  public:
    Anordnung(frmPE& pe, int n) : Seitenanordnung(pe, pe.picPE[static_cast<size_t>(n)]) {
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
        auto* k = Neu(m_bau.Knopf(m_seite, name, nr, text), name, index);
        k->setMinimumWidth(std::max(Twips::ZuPixelX(1215, k), k->sizeHint().width()));
        return k;
    }
    QPushButton* Pfeil(const QString& name, int index, bool hoch) {
        auto* k = Neu(m_bau.Knopf(m_seite, name, 0, ""), name, index);
        k->setIcon(Bilder::Thema(hoch ? "go-up" : "go-down"));
        return k;
    }
    // The page's line that says what it is for.
    QLabel* Zweck(int labelIndex, int nr, const char* text) {
        auto* l = Neu(m_bau.Text(m_seite, QString(), nr, text), "Label1", labelIndex);
        l->setWordWrap(true);
        m_haupt->addWidget(l);
        return l;
    }
    // A number field of the pages: 0 to `max` seconds, a stored value shown as it is, 0 included,
    // so saving never changes it unasked.
    SpinTextbox* Sekunden(PEBindung::Feld feld, int max) {
        auto* sek = Nimm<SpinTextbox>(feld);
        if (sek) sek->SetMin(0), sek->SetMax(max), sek->setFixedWidth(Twips::ZuPixelX(1000, sek));
        return sek;
    }
    QLabel* Label(int index, int nr, const char* text) {
        QLabel* l = m_bau.Text(m_seite, QString(), nr, text);
        if (index >= 0) Neu(l, "Label1", index);
        return l;
    }
    // The table's frame of field `feld`, with its caption box.
    qxFrame* Rahmen(PEBindung::Feld feld, int nr, const char* text) {
        auto* f = Nimm<qxFrame>(feld);
        return Einrichten(f ? f : new qxFrame(m_seite), nr, text);
    }
    // A new frame, `qxFrame1(index)` when `index` is not negative.
    qxFrame* Rahmen(int index, int nr, const char* text) {
        auto* f = new qxFrame(m_seite);
        if (index >= 0) Neu(f, "qxFrame1", index);
        return Einrichten(f, nr, text);
    }
    qxFrame* Einrichten(qxFrame* f, int nr, const char* text) {
        f->SetDisableAllControls(false);
        f->SetCaption(Q(z_Translate::TL(nr, text)));
        Seitenbau::Tag(f, nr);
        Spalte(f);
        return f;
    }
    static QVBoxLayout* L(QWidget* f) { return Seitenbau::L(f); }
    static QHBoxLayout* Zeile(QBoxLayout* in, std::initializer_list<QWidget*> w, bool dehnen = true) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            if (x) h->addWidget(x);
        if (dehnen) h->addStretch(1);
        in->addLayout(h);
        return h;
    }

  private:
    Seitenbau m_bau;
};

// A grid view in place of the plain builder's widget `alt` of list row `name`.
inline QTreeView* Gitter(frmPE& pe, QWidget* alt, const QString& name, QAbstractItemModel* model) {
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

// The first selected row of a grid (-1 none).
inline int ErsteAuswahl(const QTreeView* v) {
    if (!v || !v->selectionModel()) return -1;
    const QModelIndexList z = v->selectionModel()->selectedRows();
    int r = -1;
    for (const QModelIndex& i : z)
        if (r < 0 || i.row() < r) r = i.row();
    return r;
}

inline void Waehlen(QTreeView* v, int r) {
    const QModelIndex i = v->model()->index(r, 0);
    v->setCurrentIndex(i);
    v->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Entry `i` of a list, or an empty value past its end.
template <class V> typename V::value_type At(const V& v, size_t i) {
    return i < v.size() ? v[i] : typename V::value_type();
}

using ::Stillhalten;

} // namespace PEExtern
