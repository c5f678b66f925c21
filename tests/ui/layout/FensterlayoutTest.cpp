// The layout of every window at its opening size, on all its pages, in German and in English: a
// text wider than the control that shows it, a text whose line is cut in height (the dots of
// capital umlauts), a control beyond the window's edge or a page that needs a horizontal scroll
// bar, and bar buttons pushed into a tool bar's "››" menu; a short caption of a check box or label
// that wraps onto a second line, a short label that stands above or below the field it belongs to
// instead of beside it, a column that runs out of its view at the right where the view cannot
// scroll to it, and a frame that holds no control.
#include "Englisch.h"
#include "Fensterliste.h"
#include "WindowTest.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Dialogstil.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <map>
#include <set>
#include <vector>

namespace {

// The windows that fail today, one line each with the reason; their owners mend them and strike
// the line. A marked window that passes fails the test, so that a mended window loses its mark.
struct Bekannt {
    const char* fenster;
    const char* sprache; // "de", "en" or "" for both
    const char* grund;
};
const std::vector<Bekannt> kBekannt = {};

QString OhneKuerzel(QString t) {
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), "&");
    return t;
}

int Textbreite(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& zeile : text.split('\n'))
        w = std::max(w, fm.horizontalAdvance(zeile));
    return w;
}

// A caption up to this width is meant for one line: wrapped, it reads as two broken halves
// ("Copy / run").
constexpr int kEinzeilig = 300;

// The controls a user works with (what a frame is there to hold).
bool Bedienelement(const QWidget* w) {
    for (const char* k : {"QAbstractButton", "QAbstractSlider", "QComboBox", "QLineEdit", "QAbstractSpinBox",
                          "QAbstractItemView", "QTextEdit", "QPlainTextEdit", "SpinTextbox", "DateTimerPicker"})
        if (w->inherits(k)) return true;
    return false;
}
// A field a short label may belong to ("Tag(e)" after a number field).
bool Eingabefeld(const QWidget* w) {
    for (const char* k : {"QComboBox", "QLineEdit", "QAbstractSpinBox", "SpinTextbox", "DateTimerPicker"})
        if (w->inherits(k)) return true;
    return false;
}

class Pruefung {
  public:
    Pruefung(QWidget* fenster, QString name) : fenster_(fenster), name_(std::move(name)) {}
    void Seite(const QString& seite) {
        seite_ = seite;
        for (QWidget* w : fenster_->findChildren<QWidget*>())
            if (w->isVisibleTo(fenster_) && w->width() > 0) Widget(w);
        Beschriftungen();
        Einheiten();
        Titel();
    }
    const std::set<std::string>& Fehler() const { return fehler_; }

  private:
    void Melden(QWidget* w, const QString& text, const QString& was) {
        QString ort = name_;
        if (!seite_.isEmpty()) ort += " [" + seite_ + "]";
        fehler_.insert((ort + ": " + w->metaObject()->className() + " '" + w->objectName() + "' \"" +
                        text.left(80) + "\": " + was)
                           .toStdString());
    }
    void Breite(QWidget* w, const QString& text, int noetig, int hat) {
        if (noetig > hat) Melden(w, text, QString("needs %1 px, has %2").arg(noetig).arg(hat));
    }
    void Hoehe(QWidget* w, const QString& text, int zeile, int hat) {
        if (zeile > hat) Melden(w, text, QString("line %1 px high, has %2").arg(zeile).arg(hat));
    }
    void Widget(QWidget* w) {
        const QFontMetrics fm = w->fontMetrics();
        QStyle* st = w->style();
        Rand(w);
        if (auto* l = qobject_cast<QLabel*>(w)) return Label(l, fm);
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            const QString t = OhneKuerzel(b->text());
            if (t.isEmpty()) return;
            // A box whose caption wraps needs the height its width gives it, not one line's width.
            if (b->hasHeightForWidth()) {
                if (b->heightForWidth(b->width()) > b->height())
                    Melden(w, t,
                           QString("its wrapped caption needs %1 px, has %2")
                               .arg(b->heightForWidth(b->width()))
                               .arg(b->height()));
                else if (b->heightForWidth(b->width()) > b->heightForWidth(100000) && Textbreite(fm, t) <= kEinzeilig)
                    Melden(w, t, QString("a one-line caption (%1 px) wraps in %2 px").arg(Textbreite(fm, t)).arg(b->width()));
                return;
            }
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            const QStyle::ContentsType art = qobject_cast<QCheckBox*>(w)      ? QStyle::CT_CheckBox
                                             : qobject_cast<QRadioButton*>(w) ? QStyle::CT_RadioButton
                                                                              : QStyle::CT_PushButton;
            int inhalt = Textbreite(fm, t);
            if (!b->icon().isNull()) inhalt += b->iconSize().width() + 4;
            // A push button's margins without the style's least width of a dialog button.
            const int noetig = art == QStyle::CT_PushButton
                                   ? inhalt + st->pixelMetric(QStyle::PM_ButtonMargin, &opt, w) +
                                         2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w)
                                   : st->sizeFromContents(art, &opt, QSize(inhalt, fm.height()), w).width();
            Breite(w, t, noetig, w->width());
            Hoehe(w, t, fm.height(), w->height());
            return;
        }
        if (auto* f = qobject_cast<qxFrame*>(w)) {
            const QString t = f->Caption();
            if (t.isEmpty()) return;
            OhneBedienelement(f, t);
            const auto& p = f->Painting();
            const int noetig = std::max<int>(p.LeftMargin, int(p.CaptionRect.Left)) + p.CheckBoxSize +
                               QFontMetrics(f->Font()).horizontalAdvance(t) + p.Spacing;
            Breite(w, t, noetig, w->width());
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString t = OhneKuerzel(g->title());
            if (t.isEmpty()) return;
            if (!g->isCheckable()) OhneBedienelement(g, t);
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls =
                QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
            opt.lineWidth = 1;
            const QRect r = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            Breite(w, t, r.left() + Textbreite(fm, t), g->width());
            return;
        }
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                const QString text = OhneKuerzel(t->tabText(i));
                int noetig = Textbreite(fm, text) + st->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
                if (!t->tabIcon(i).isNull()) noetig += t->iconSize().width() + 4;
                Breite(w, text, noetig, t->tabRect(i).width());
            }
            return;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            const QString t = c->currentText();
            if (t.isEmpty() || c->isEditable()) return;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.frame = c->hasFrame();
            opt.currentText = t;
            const QRect feld = st->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            int noetig = Textbreite(fm, t) + 2;
            if (!c->itemIcon(c->currentIndex()).isNull()) noetig += c->iconSize().width() + 4;
            Breite(w, t, noetig, feld.width());
            return;
        }
        if (auto* h = qobject_cast<QHeaderView*>(w)) return Kopf(h, fm);
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) return Zeilen(v);
        if (auto* leiste = qobject_cast<QToolBar*>(w)) return Leiste(leiste);
    }
    void Label(QLabel* l, const QFontMetrics& fm) {
        const QString t = l->text();
        if (t.isEmpty() || !l->pixmap().isNull()) return;
        const QRect innen = l->contentsRect();
        const bool reich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
        if (l->wordWrap()) {
            Hoehe(l, t, l->heightForWidth(l->width()), l->height());
            const int breit = reich ? 0 : Textbreite(fm, OhneKuerzel(t));
            if (!reich && !t.contains('\n') && breit <= kEinzeilig && l->heightForWidth(l->width()) > l->heightForWidth(100000))
                Melden(l, t, QString("a one-line text (%1 px) wraps in %2 px").arg(breit).arg(innen.width()));
            return;
        }
        const int rand = 2 * l->margin() + (l->indent() > 0 ? l->indent() : 0);
        int noetig;
        if (reich) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setDocumentMargin(0);
            d.setHtml(t);
            noetig = int(std::ceil(d.idealWidth()));
        } else {
            noetig = Textbreite(fm, OhneKuerzel(t));
        }
        Breite(l, t, noetig + rand, innen.width());
        if (!reich) Hoehe(l, t, fm.height() * int(t.count('\n') + 1), innen.height());
    }
    // A column title in its section, and the rows: a line of the view's font in every row.
    void Kopf(QHeaderView* h, const QFontMetrics& fm) {
        if (h->orientation() != Qt::Horizontal || !h->model()) return;
        const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) == 0) continue;
            const QString t = h->model()->headerData(s, Qt::Horizontal).toString();
            if (t.isEmpty()) continue;
            int noetig = Textbreite(fm, t) + rand;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
                noetig += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + rand / 2;
            // A column that runs out of the view at the right, with no way to it: the user sees it
            // cut. Columns fitted to their rows may be wider together than the view; its horizontal
            // scroll bar then shows that there is more, and scrolling brings each column whole.
            const int rechts = h->sectionViewportPosition(s) + h->sectionSize(s);
            const int ueber = rechts - h->viewport()->width();
            const auto* sicht = qobject_cast<const QAbstractScrollArea*>(h->parentWidget());
            const bool erreichbar = sicht && sicht->horizontalScrollBar()->isVisible() &&
                                    sicht->horizontalScrollBar()->maximum() - sicht->horizontalScrollBar()->value() >= ueber &&
                                    h->sectionSize(s) <= h->viewport()->width();
            if (h->sectionViewportPosition(s) < h->viewport()->width() && ueber > 1 && !erreichbar)
                Melden(h, t, QString("column runs %1 px out of its view at the right").arg(ueber));
            // A title may be cut where its section gives way to the last one stretched, and in a
            // narrow column whose tooltip says what it holds (a column of check boxes).
            if (s == h->count() - 1 && h->stretchLastSection()) continue;
            if (h->sectionResizeMode(s) == QHeaderView::Fixed &&
                !h->model()->headerData(s, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty())
                continue;
            Breite(h, t, noetig, h->sectionSize(s));
        }
    }
    // Every row shown: a line of its font in its height, its text in each column's width.
    void Zeilen(QAbstractItemView* v) {
        const QAbstractItemModel* m = v->model();
        if (!m) return;
        QStyle* st = v->style();
        const int rand = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        std::vector<QModelIndex> offen{QModelIndex()};
        for (int n = 0; !offen.empty() && n < 400;) {
            const QModelIndex eltern = offen.back();
            offen.pop_back();
            for (int r = 0; r < m->rowCount(eltern) && n < 400; ++r, ++n)
                for (int s = 0; s < m->columnCount(eltern); ++s) {
                    const QModelIndex i = m->index(r, s, eltern);
                    const QRect feld = v->visualRect(i);
                    if (feld.isEmpty() || !v->viewport()->rect().intersects(feld)) continue;
                    if (s == 0 && m->hasChildren(i)) offen.push_back(i);
                    const QString t = i.data().toString();
                    if (t.isEmpty()) continue;
                    QFont schrift = v->font();
                    if (const QVariant f = i.data(Qt::FontRole); f.isValid()) schrift = f.value<QFont>();
                    const QFontMetrics fm(schrift);
                    Hoehe(v, t, fm.height(), feld.height());
                    Tinte(v, i, t, schrift, feld);
                    if (v->textElideMode() == Qt::ElideNone || t.contains('\n')) continue;
                    int noetig = Textbreite(fm, t) + rand;
                    if (!i.data(Qt::DecorationRole).isNull())
                        noetig += v->iconSize().isValid() ? v->iconSize().width() + 4 : 20;
                    if (i.data(Qt::CheckStateRole).isValid())
                        noetig += st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, v) + 4;
                    // The last column of a tree that stretches to the view runs out under the scroll bar;
                    // its width is the view's. One fitted to its contents has its own width.
                    if (auto* baum = qobject_cast<QTreeView*>(v);
                        baum && s == baum->header()->count() - 1 && baum->header()->stretchLastSection())
                        continue;
                    Breite(v, t, noetig, feld.width());
                }
        }
    }
    // A frame with a caption is there for what it holds: a control, or what it shows (a text, a
    // picture, a bar); an empty frame is a control that went missing.
    void OhneBedienelement(QWidget* rahmen, const QString& t) {
        for (QWidget* k : rahmen->findChildren<QWidget*>()) {
            if (!k->isVisibleTo(fenster_) || k->width() <= 1 || k->height() <= 1 || k->objectName() == "chkFrameControl")
                continue;
            if (auto* l = qobject_cast<QLabel*>(k); l && l->text().isEmpty() && l->pixmap().isNull()) continue;
            if (Bedienelement(k) || qobject_cast<QLabel*>(k) || k->inherits("QProgressBar") ||
                k->inherits("UnicodeLabel") || k->testAttribute(Qt::WA_OpaquePaintEvent) ||
                k->metaObject()->className() != QByteArray("QWidget"))
                return;
        }
        Melden(rahmen, t, "a frame without a control");
    }
    // A unit beside a field ("Tag(e)", "Zeile(n)") belongs on the field's line: standing above or
    // below its nearest field, it reads as belonging to another.
    void Einheiten() {
        for (QLabel* l : fenster_->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(fenster_) || !l->pixmap().isNull() || Qt::mightBeRichText(l->text())) continue;
            const QString t = OhneKuerzel(l->text()).trimmed();
            if (t.isEmpty() || t.size() > 16 || t.endsWith(':') || !l->parentWidget()) continue;
            // A unit or a word that goes on with the field's line ("Tag(e)", "ms", "bis"), not a
            // caption set above its field ("Dienstname").
            if (!t.contains('(') && !t.at(0).isLower()) continue;
            const QRect lr(l->mapTo(fenster_, QPoint(0, 0)), l->size());
            const int zeile = l->fontMetrics().height();
            QWidget* naechstes = nullptr;
            int abstand = 0;
            bool daneben = false;
            for (QWidget* f : fenster_->findChildren<QWidget*>()) {
                if (f == l || !f->isVisibleTo(fenster_) || !Eingabefeld(f) ||
                    (f->parentWidget() && Eingabefeld(f->parentWidget())))
                    continue;
                const QRect fr(f->mapTo(fenster_, QPoint(0, 0)), f->size());
                const int dx = std::max({0, fr.left() - lr.right(), lr.left() - fr.right()});
                const int dy = std::max({0, fr.top() - lr.bottom(), lr.top() - fr.bottom()});
                const int ueber = std::min(fr.bottom(), lr.bottom()) - std::max(fr.top(), lr.top());
                if (ueber >= std::min(fr.height(), lr.height()) / 2 && dx <= 3 * zeile) {
                    daneben = true;
                    // A unit with its "(e)" reads after its number ("30 Tag(e)"): standing
                    // before the field, at the page's left edge, it reads as the field's caption.
                    if (t.contains('(') && !t.startsWith('(') && lr.right() < fr.left() &&
                        fr.left() - lr.right() <= 3 * zeile)
                        Melden(l, t, QString("stands before its field '%1' instead of after it").arg(f->objectName()));
                }
                if (!naechstes || dx + dy < abstand) naechstes = f, abstand = dx + dy;
            }
            if (daneben || !naechstes || abstand > zeile) continue;
            const QRect fr(naechstes->mapTo(fenster_, QPoint(0, 0)), naechstes->size());
            Melden(l, t, QString("stands %1 its field '%2' instead of beside it")
                             .arg(lr.center().y() < fr.center().y() ? "above" : "below")
                             .arg(naechstes->objectName()));
        }
    }
    // A window's title whole in its title bar: a window narrower than that shows it cut.
    void Titel() {
        if (!fenster_->isWindow()) return;
        const QString t = fenster_->windowTitle();
        const int noetig = Dialogstil::Titelbreite(t);
        if (noetig > fenster_->width())
            Melden(fenster_, t, QString("title needs %1 px, the window has %2").arg(noetig).arg(fenster_->width()));
    }
    // Where a label's text runs, in the window's coordinates (one line, as its alignment puts it).
    QRect Textlage(QLabel* l) const {
        const QRect innen = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
        const int breite = Textbreite(l->fontMetrics(), OhneKuerzel(l->text()));
        int links = innen.left() + std::max(0, l->indent());
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignRight)
            links = innen.right() + 1 - breite;
        else if (a & Qt::AlignHCenter)
            links = innen.left() + (innen.width() - breite) / 2;
        const QPoint p = l->mapTo(fenster_, QPoint(links, innen.top()));
        return {p.x(), p.y(), breite, innen.height()};
    }
    // A caption ("…:") and the value beside it: the caption ends in ":" with no blank before it,
    // and its text keeps a gap to the value's text on its right (a value's text that starts
    // under the caption's runs the two into one: "Datei/Ordner :Datei 092.txt").
    void Beschriftungen() {
        std::vector<QLabel*> labels;
        for (QLabel* l : fenster_->findChildren<QLabel*>())
            if (l->isVisibleTo(fenster_) && !l->text().isEmpty() && l->pixmap().isNull() && !l->wordWrap() &&
                !Qt::mightBeRichText(l->text()))
                labels.push_back(l);
        for (QLabel* c : labels) {
            const QString t = OhneKuerzel(c->text()).trimmed();
            if (!t.endsWith(':')) continue;
            const QRect ct = Textlage(c);
            QLabel* wert = nullptr;
            QRect wt;
            for (QLabel* v : labels) {
                if (v == c) continue;
                const QRect r = Textlage(v);
                const int ueber = std::min(r.bottom(), ct.bottom()) - std::max(r.top(), ct.top());
                if (ueber < std::min(r.height(), ct.height()) / 2 || r.right() <= ct.right()) continue;
                if (r.left() < ct.left()) continue;
                if (!wert || r.left() < wt.left()) wert = v, wt = r;
            }
            if (wert && wt.left() - ct.right() - 1 < 3)
                Melden(c, t,
                       QString("touches its value \"%1\" (%2 px apart)")
                           .arg(wert->text().left(40))
                           .arg(wt.left() - ct.right() - 1));
        }
    }
    // The ink of a row's text inside the row: the style lays the text's lines into the row's text
    // rectangle (aligned as the row asks) and clips to the row. A row exactly one line high puts
    // the line at its top, and where the font's ascent is smaller than a capital umlaut (the dots
    // of "Ö" above the ascent), the dots are cut although the line's height fits.
    void Tinte(QAbstractItemView* v, const QModelIndex& i, const QString& t, const QFont& schrift,
               const QRect& feld) {
        const QFontMetrics fm(schrift);
        const bool umbruch = v->property("wordWrap").toBool(); // tree, table and list views alike
        QStyleOptionViewItem o;
        o.initFrom(v);
        o.rect = feld;
        o.font = schrift;
        o.fontMetrics = fm;
        o.text = t;
        o.features = QStyleOptionViewItem::HasDisplay;
        if (umbruch) o.features |= QStyleOptionViewItem::WrapText;
        if (!i.data(Qt::DecorationRole).isNull()) {
            o.features |= QStyleOptionViewItem::HasDecoration;
            o.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
        }
        if (i.data(Qt::CheckStateRole).isValid()) o.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QVariant ausrichtung = i.data(Qt::TextAlignmentRole);
        o.displayAlignment =
            ausrichtung.isValid() ? Qt::Alignment(ausrichtung.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
        const QRect textfeld = v->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, v);
        const int fluss = umbruch ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
        const int block = fm.boundingRect(textfeld, fluss, t).height();
        int oben = textfeld.top();
        if (o.displayAlignment & Qt::AlignVCenter)
            oben += (textfeld.height() - block) / 2;
        else if (o.displayAlignment & Qt::AlignBottom)
            oben += textfeld.height() - block;
        // The first line's ink above its baseline, the last line's below.
        const QString erste = t.section('\n', 0, 0), letzte = t.section('\n', -1);
        const int tinteOben = oben + fm.ascent() + fm.boundingRect(erste).top();
        const int tinteUnten = oben + block - fm.descent() + fm.boundingRect(letzte).bottom();
        if (block > feld.height())
            Melden(v, t,
                   QString("its lines need %1 px, the row has %2 (a column too narrow for its text)")
                       .arg(block)
                       .arg(feld.height()));
        else if (tinteOben < feld.top())
            Melden(v, t,
                   QString("letters cut at the top by %1 px (a capital umlaut's dots above the font's ascent "
                           "of %2 px "
                           "in a row %3 px high)")
                       .arg(feld.top() - tinteOben)
                       .arg(fm.ascent())
                       .arg(feld.height()));
        else if (tinteUnten > feld.bottom())
            Melden(v, t, QString("letters cut at the bottom by %1 px").arg(tinteUnten - feld.bottom()));
    }
    void Leiste(QToolBar* leiste) {
        QStringList versteckt;
        int knoepfe = 0;
        for (QAction* a : leiste->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            ++knoepfe;
            QWidget* k = leiste->widgetForAction(a);
            if (!k || !k->isVisible()) versteckt << OhneKuerzel(a->text());
        }
        if (!versteckt.isEmpty())
            Melden(leiste, versteckt.join(", "),
                   QString("%1 of %2 bar buttons in the \"››\" menu (needs %3 px, has %4)").arg(versteckt.size()).arg(knoepfe).arg(leiste->sizeHint().width()).arg(leiste->width()));
    }
    // A control beyond the window's edge, or beyond its scroll area's right edge (the page needs
    // a horizontal scroll bar); a horizontal scroll bar on a page.
    void Rand(QWidget* w) {
        if (auto* sa = qobject_cast<QAbstractScrollArea*>(w); sa && !qobject_cast<QAbstractItemView*>(w) &&
                                                              sa->horizontalScrollBar()->isVisible() &&
                                                              sa->horizontalScrollBar()->maximum() > 0)
            Melden(w, "",
                   QString("needs a horizontal scroll bar (%1 px more)")
                       .arg(sa->horizontalScrollBar()->maximum()));
        QWidget* rahmen = fenster_;
        for (QWidget* p = w->parentWidget(); p && p != fenster_; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(p)) return; // an editor or widget of a view's row
            if (auto* sa = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); sa && sa->viewport() == p) {
                rahmen = p;
                break;
            }
        }
        if (qobject_cast<QToolBar*>(w->parentWidget()) || w->inherits("QScrollBar")) return;
        // Only the controls that show something: a bare container may reach under a neighbour.
        if (Text(w).isEmpty() && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
            !w->inherits("QLineEdit") && !w->inherits("QAbstractSpinBox"))
            return;
        const int rechts = w->mapTo(rahmen, QPoint(w->width(), 0)).x();
        if (rechts > rahmen->width() + 1)
            Melden(w, Text(w),
                   rahmen == fenster_
                       ? QString("ends %1 px beyond the window's edge").arg(rechts - rahmen->width())
                       : QString("ends %1 px beyond the visible page (a horizontal scroll bar)")
                             .arg(rechts - rahmen->width()));
    }
    static QString Text(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return OhneKuerzel(b->text());
        return {};
    }
    QWidget* fenster_;
    QString name_, seite_;
    std::set<std::string> fehler_;
};

class FensterlayoutTest : public Fensterumgebung {
  protected:
    void AllePruefen(const char* sprache) {
        std::set<std::string> markiert;
        for (const Bekannt& b : kBekannt)
            if (!*b.sprache || std::string(b.sprache) == sprache) markiert.insert(b.fenster);
        for (const fensterliste::Fenster& f : fensterliste::Alle()) {
            SCOPED_TRACE(f.name);
            std::unique_ptr<QWidget> w = f.bauen();
            ASSERT_TRUE(w) << f.name;
            Pruefung p(w.get(), f.name);
            fensterliste::JedeSeite(w.get(), f, [&](const QString& seite) { p.Seite(seite); }, true);
            testsupport::Screenshot(w.get(), QString("layout-%1-%2").arg(f.name, sprache));
            std::string alle;
            for (const std::string& z : p.Fehler())
                alle += "\n  " + z;
            if (markiert.count(f.name)) {
                EXPECT_FALSE(alle.empty())
                    << f.name << " is marked as failing but passes (" << sprache << "): strike its line";
                if (!alle.empty())
                    std::cout << "[ known   ] " << f.name << " (" << sprache << "):" << alle << "\n";
            } else {
                EXPECT_TRUE(alle.empty()) << f.name << " (" << sprache << "):" << alle;
            }
            w.reset();
            QApplication::processEvents();
        }
    }
};

TEST_F(FensterlayoutTest, JedesFensterDeutsch) {
    AllePruefen("de");
}

TEST_F(FensterlayoutTest, JedesFensterEnglisch) {
    testsupport::EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    ASSERT_TRUE(sprache.geladen);
    AllePruefen("en");
}

} // namespace
