/*
 * Puts commands on a main window's menu bar and toolbars and reports their use by id. AddControl
 * turns a description into a QAction whose "Id" property is what the searches go by, so entries
 * are found in the widgets themselves and not in a second register. A click reaches the set
 * through Ausloesen, a key through a window shortcut that emits Execute. The set also wraps its
 * toolbars into rows as the host's width changes, marking its own breaks with the property
 * "Umbruch" to tell them from breaks made elsewhere.
 */
#include "ui/common/CommandBars.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "ui/common/Dialogstil.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <stdexcept>

// The host is also the QObject parent, so the set is deleted with its window and m_host stays
// valid for the set's life.
cCommandBars::cCommandBars(QMainWindow* host, const QString& name, Bilder::Liste bilder,
                           std::span<const Befehlstabelle::Befehlsname> namen)
    : QObject(host), m_host(host), m_bilder(bilder), m_namen(namen) {
    setObjectName(name);
}

// Asks for menuWidget() because QMainWindow::menuBar() would create an empty bar where there is
// none; the result may be nullptr.
QMenuBar* cCommandBars::MenuBar() const { return qobject_cast<QMenuBar*>(m_host->menuWidget()); }

QToolBar* cCommandBars::AddToolBar(const QString& title, const QString& objectName) {
    auto* bar = new QToolBar(title, m_host);
    // saveState and restoreState recognise a toolbar by its object name, so it must be unique in
    // the window and stay the same between runs.
    bar->setObjectName(objectName);
    m_host->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

namespace {
// Bar and BarCount number the toolbars by this list; direct children only, so a toolbar inside a
// page of the window doesn't count.
QList<QToolBar*> Toolbars(const QMainWindow* host) {
    return host->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
}

// Depth first: an entry is tested before the rows of its popup. isValid() matters because a
// missing property reads as 0 and would match id 0.
QAction* Suche(const QList<QAction*>& actions, int id) {
    for (QAction* a : actions) {
        if (!a->isSeparator() && a->property("Id").isValid() && a->property("Id").toInt() == id) return a;
        if (a->menu())
            if (QAction* found = Suche(a->menu()->actions(), id)) return found;
    }
    return nullptr;
}

void SucheAlle(const QList<QAction*>& actions, int id, std::vector<QAction*>& out) {
    for (QAction* a : actions) {
        if (!a->isSeparator() && a->property("Id").isValid() && a->property("Id").toInt() == id) out.push_back(a);
        if (a->menu()) SucheAlle(a->menu()->actions(), id, out);
    }
}

// Function keys arrive as 112 to 123 and are shifted to Qt's range: 116 is Key_F1 + 4, Key_F5.
Qt::Key QtKey(int keyCode) {
    if (keyCode >= 112 && keyCode <= 123) return Qt::Key(Qt::Key_F1 + (keyCode - 112));
    return Qt::Key(keyCode);  // upper-case letters and digits share their codes with Qt
}

QKeyCombination Kombination(int modifier, int keyCode) {
    Qt::KeyboardModifiers mods;
    if (modifier & 4) mods |= Qt::ShiftModifier;
    if (modifier & 8) mods |= Qt::ControlModifier;
    if (modifier & 16) mods |= Qt::AltModifier;
    return QKeyCombination(mods, QtKey(keyCode));
}
} // namespace

// Index 1 is the menu bar, 2 the first toolbar. An index out of range gives nullptr, and so does 1
// while the host has no menu bar; BarCount counts that place all the same, so loops must expect a
// null bar.
QWidget* cCommandBars::Bar(int index) const {
    if (index == 1) return MenuBar();
    const auto bars = Toolbars(m_host);
    return index >= 2 && index - 2 < bars.size() ? bars[index - 2] : nullptr;
}

int cCommandBars::BarCount() const { return 1 + int(Toolbars(m_host).size()); }

QAction* cCommandBars::FindControl(int id) const {
    for (int i = 1; i <= BarCount(); ++i)
        if (QAction* a = FindControl(Bar(i), id)) return a;
    return nullptr;
}

// Width of the widest row. With wrapping on, each bar counts as a row of its own, since it can be
// moved there; otherwise bars add up until a break. Bars of 300 and 400 need 400 with wrapping,
// 700 without.
int cCommandBars::LeistenBreite() const {
    int breite = 0, reihe = 0;
    for (int i = 2; i <= BarCount(); ++i) {
        auto* leiste = qobject_cast<QToolBar*>(Bar(i));
        if (!leiste || leiste->isHidden() || leiste->orientation() != Qt::Horizontal) continue;
        if (m_umbrechen || m_host->toolBarBreak(leiste)) reihe = 0;
        reihe += leiste->sizeHint().width();
        breite = std::max(breite, reihe);
    }
    if (const QMenuBar* menu = MenuBar(); menu && !menu->isHidden()) breite = std::max(breite, menu->sizeHint().width());
    return breite;
}

void cCommandBars::ZeilenUmbrechen() {
    if (m_umbrechen) return;
    m_umbrechen = true;
    m_host->installEventFilter(this);
    Umbrechen();
}

// The set's own breaks depend on the current width, so they are taken out while the state is saved
// and put back afterwards; only the breaks made elsewhere reach the saved layout.
QByteArray cCommandBars::Layout() const {
    std::vector<QToolBar*> umbrochen;
    for (QToolBar* leiste : Toolbars(m_host))
        if (leiste->property("Umbruch").toBool()) {
            m_host->removeToolBarBreak(leiste);
            umbrochen.push_back(leiste);
        }
    const QByteArray layout = m_host->saveState();
    for (QToolBar* leiste : umbrochen) m_host->insertToolBarBreak(leiste);
    return layout;
}

void cCommandBars::LayoutLaden(const QByteArray& layout) {
    m_host->restoreState(layout);
    // The restored state replaces the breaks, so the old marks no longer describe them. Left in
    // place, they would make Umbrechen treat a break from the layout as its own and remove it.
    for (QToolBar* leiste : Toolbars(m_host)) leiste->setProperty("Umbruch", QVariant());
    if (m_umbrechen) Umbrechen();
}

bool cCommandBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Umbrechen();
    // The event is passed on, so the host still handles its own resize and show.
    return QObject::eventFilter(watched, event);
}

void cCommandBars::Umbrechen() {
    // Breaks this set made carry "Umbruch"; the others (a row the program or a saved layout
    // asked for) stay.
    const int frei = m_host->width();
    if (frei <= 0) return;
    bool geaendert = false;
    int reihe = 0;
    for (int i = 2; i <= BarCount(); ++i) {
        auto* leiste = qobject_cast<QToolBar*>(Bar(i));
        if (!leiste || leiste->isHidden() || m_host->toolBarArea(leiste) != Qt::TopToolBarArea) continue;
        const bool eigener = leiste->property("Umbruch").toBool();
        if (m_host->toolBarBreak(leiste) && !eigener) reihe = 0;
        const int breite = leiste->sizeHint().width();
        // A bar breaks only when something already stands in its row, so one wider than the window
        // doesn't break again. At width 800, bars of 300, 400 and 200 reach 300, 700 and 900: the
        // third breaks and starts its row at 200.
        const bool noetig = reihe > 0 && reihe + breite > frei;
        // Only a difference touches the host, which keeps repeated resize events from rebuilding
        // its layout and from emitting Umbrochen.
        if (noetig != eigener) {
            if (noetig)
                m_host->insertToolBarBreak(leiste);
            else
                m_host->removeToolBarBreak(leiste);
            leiste->setProperty("Umbruch", noetig);
            geaendert = true;
        }
        reihe = (noetig ? 0 : reihe) + breite;
    }
    if (geaendert) emit Umbrochen();
}

void cCommandBars::HostAnLeistenAnpassen() {
    const int noetig = LeistenBreite();
    if (noetig <= m_host->width()) return;
    // As wide as the bars, but never wider than the screen's free area less the window's frame
    // (there the rest of a bar is in its "››" menu); moved left where it would reach beyond the
    // screen's right edge.
    const QScreen* bildschirm = m_host->screen();
    QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect();
    const QRect rahmen = m_host->frameGeometry(), innen = m_host->geometry();
    frei.adjust(innen.left() - rahmen.left(), innen.top() - rahmen.top(), innen.right() - rahmen.right(),
                innen.bottom() - rahmen.bottom());
    QRect r = innen;
    // Never narrower than now: a window of 900 that needs 1500 on a free width of 1200 becomes
    // 1200.
    r.setWidth(frei.isValid() ? std::max(innen.width(), std::min(noetig, frei.width())) : noetig);
    if (frei.isValid() && r.right() > frei.right()) r.moveRight(frei.right());
    // Checked after the right edge, so the left edge wins if both can't fit.
    if (frei.isValid() && r.left() < frei.left()) r.moveLeft(frei.left());
    m_host->setGeometry(r);
}

QAction* cCommandBars::FindControl(const QWidget* bar, int id) { return bar ? Suche(bar->actions(), id) : nullptr; }

std::vector<QAction*> cCommandBars::FindAll(int id) const {
    std::vector<QAction*> out;
    for (int i = 1; i <= BarCount(); ++i)
        if (QWidget* bar = Bar(i)) SucheAlle(bar->actions(), id, out);
    return out;
}

void cCommandBars::AddKeyBinding(int modifier, int keyCode, int id) {
    // A key bound twice to the same command (a bar entry and its menu twin) stays one binding:
    // two equal shortcuts in a window would cancel each other.
    for (const KeyBinding& k : m_keys)
        if (k.Modifier == modifier && k.KeyCode == keyCode && k.Id == id) return;
    auto* shortcut = new QShortcut(QKeySequence(Kombination(modifier, keyCode)), m_host);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id] {
        // The assignment yields m_perTaste itself, which the reference binds to; the destructor
        // clears it after Execute, even when a slot throws.
        struct Taste {
            bool& an;
            ~Taste() { an = false; }
        } taste{m_perTaste = true};
        emit Execute(id);
    });
    m_keys.push_back({modifier, keyCode, id, shortcut});
}

namespace modGlobalFunctions {

// "F5" gives 116. Anything else gives its first character in upper case, so "F" or "F13" is the
// letter F (70), and empty text gives 0. Upper case is needed: a small "p" is 112, the code of F1.
int KeyCodeFromText(const std::string& keyText) {
    if (keyText.size() >= 2 && (keyText[0] == 'F' || keyText[0] == 'f')) {
        try {
            const int n = std::stoi(keyText.substr(1));
            if (n >= 1 && n <= 12) return 111 + n;
        } catch (const std::exception&) {
        }
    }
    return keyText.empty() ? 0 : std::toupper(static_cast<unsigned char>(keyText[0]));
}

void SetChecked(QAction* entry, bool checked) {
    if (!entry) return;
    entry->setCheckable(true);
    entry->setChecked(checked);
}

// Builds one entry at the end of the bar. An exception on the way is reported and gives nullptr,
// so callers must check the result.
QAction* AddControl(cCommandBars& set, QWidget* bar, const Befehlseintrag& e) {
    try {
        if (!bar) throw std::invalid_argument("no bar");
        const QString caption = QString::fromStdString(e.Caption);
        QString tooltip = QString::fromStdString(e.Tooltip);
        // The caption serves without its mnemonic mark: "&Neu" becomes "Neu".
        if (tooltip.isEmpty() && e.CaptionAsTooltip) tooltip = QString(caption).remove('&');
        auto* menu = qobject_cast<QMenu*>(bar);
        auto* toolBar = qobject_cast<QToolBar*>(bar);
        if (e.BeginGroup) {
            if (menu) menu->addSeparator();
            else if (toolBar) toolBar->addSeparator();
        }
        QAction* a = nullptr;
        // A popup is represented by its menu's own action, which gets no triggered connection:
        // opening it runs nothing.
        if (e.Art == 2 || e.Art == 3) {
            auto* popup = new QMenu(caption, bar);
            popup->setObjectName(QString("Popup%1").arg(e.Id));
            a = popup->menuAction();
            bar->addAction(a);
        } else {
            a = new QAction(caption, bar);
            bar->addAction(a);
            const int id = e.Id;
            QObject::connect(a, &QAction::triggered, &set, [&set, a, id] {
                // Check marks follow the program's state, not the click.
                if (a->isCheckable()) a->setChecked(!a->isChecked());
                set.Ausloesen(id);
            });
        }
        // Suche and SucheAlle find the entry by this property; separators carry none.
        a->setProperty("Id", e.Id);
        a->setProperty("IconNr", e.Icon);
        a->setProperty("BeginGroup", e.BeginGroup);
        a->setProperty("Category", "Controls");
        if (e.CaptionNr) a->setProperty("tlTag", e.CaptionNr);
        if (e.TooltipNr) a->setProperty("tlTagTooltip", e.TooltipNr);
        a->setToolTip(tooltip);
        a->setStatusTip(tooltip);
        if (e.Art != 2) {
            const QIcon bild = Bilder::Icon(set.Bilderliste(), e.Icon);
            if (!bild.isNull()) a->setIcon(bild);
        }
        if (!e.KeyText.empty()) {
            const int code = KeyCodeFromText(e.KeyText);
            set.AddKeyBinding(e.KeyModifier, code, e.Id);
            // The menu shows the key beside the caption; the binding itself is the set's.
            const QKeySequence seq(QKeyCombination(Kombination(e.KeyModifier, code)));
            a->setText(caption + "\t" + seq.toString(QKeySequence::NativeText));
            a->setProperty("Key", seq.toString(QKeySequence::PortableText));
        }
        a->setEnabled(e.Enabled);
        a->setVisible(e.Visible);
        if (e.Checked) SetChecked(a, true);
        return a;
    } catch (const std::exception& ex) {
        modMain::FehlerReport("AddControl", "modGlobalFunctions", ex, {std::to_string(e.Id), e.Caption});
        return nullptr;
    }
}

} // namespace modGlobalFunctions

namespace modThemes {

// A negative number means the theme from the options. A theme without a background colour leaves
// both sheets empty, and setting an empty sheet removes the one of the theme before.
void ChangeTheme(int theme, const std::vector<cCommandBars*>& sets) {
    if (theme < 0) theme = Ctx().Options.ToolbarTheme;
    const Dialogstil::Leistenfarben p = Dialogstil::Leistenthema(theme);
    QString menuSheet, barSheet;
    if (!p.Hintergrund.isEmpty()) {
        menuSheet = QString("QMenuBar { background: %1; color: %2; } QMenuBar::item:selected { background: %3; }")
                        .arg(p.Hintergrund, p.Text, p.Markiert);
        barSheet = QString("QToolBar { background: %1; border: none; } QToolButton { color: %2; }"
                           " QToolButton:hover { background: %3; }")
                       .arg(p.Hintergrund, p.Text, p.Markiert);
    }
    for (cCommandBars* set : sets) {
        if (!set) continue;
        set->setProperty("Theme", theme);
        if (QMenuBar* menuBar = set->MenuBar()) menuBar->setStyleSheet(menuSheet);
        for (QToolBar* bar : Toolbars(set->Host())) bar->setStyleSheet(barSheet);
    }
}

} // namespace modThemes
