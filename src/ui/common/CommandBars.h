#pragma once
// Command-bar sets: a window's menu bar and toolbars whose entries are QActions carrying command
// numbers. Every entry of a set, and every key binding of the set, reaches the set's one
// dispatcher through Execute(id). Entries are made from the set's command table by
// Befehlstabelle (which calls modGlobalFunctions::AddControl).
#include "ui/common/Befehlstabelle.h"
#include "ui/common/Bilder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <span>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenuBar;
class QShortcut;
class QToolBar;
class QWidget;

class cCommandBars : public QObject {
    Q_OBJECT
  public:
    // `host` holds the set's menu bar and toolbars. `bilder` is the picture list of the entries'
    // picture numbers (Liste::Keine: the set has none). `namen` are the named ids of the set's
    // command table; its entries carry them as objectName.
    cCommandBars(QMainWindow* host, const QString& name, Bilder::Liste bilder,
                 std::span<const Befehlstabelle::Befehlsname> namen = {});

    QMainWindow* Host() const { return m_host; }
    Bilder::Liste Bilderliste() const { return m_bilder; }
    // The name of a command id of this set; nullptr when it has none.
    const char* Name(int id) const { return Befehlstabelle::NameVon(m_namen, id); }
    // Bar 1 is the menu bar (nullptr until the host made one), bars 2 … the toolbars in the
    // order they were added.
    QMenuBar* MenuBar() const;
    QToolBar* AddToolBar(const QString& title, const QString& objectName);
    QWidget* Bar(int index) const;
    int BarCount() const;
    // The first entry with this number in the whole set (menu bar first, sub-menus included,
    // then the toolbars), or in one bar; nullptr when there is none.
    QAction* FindControl(int id) const;
    static QAction* FindControl(const QWidget* bar, int id);
    // Every entry with this number in the set.
    std::vector<QAction*> FindAll(int id) const;

    // A key binding of the set: Windows accelerator flags (4 Shift, 8 Ctrl, 16 Alt) and a key
    // code (112-123 F1-F12, else an upper-case character). Bound keys work while the entries
    // are disabled; a focused text field gets its standard edit keys first.
    void AddKeyBinding(int modifier, int keyCode, int id);
    struct KeyBinding {
        int Modifier, KeyCode, Id;
        QShortcut* Shortcut;
    };
    const std::vector<KeyBinding>& KeyBindings() const { return m_keys; }
    // True while the dispatcher runs a command that a bound key sent (not a click).
    bool PerTaste() const { return m_perTaste; }

    // The width the host needs so that each toolbar and the menu bar show all their entries
    // (toolbars side by side in one row add up, unless the set wraps its rows).
    int LeistenBreite() const;
    // From now on a toolbar that does not fit beside the ones before it in its row starts a row
    // of its own, and goes back into the row when the host is wide enough again; Umbrochen()
    // tells when the rows changed.
    void ZeilenUmbrechen();
    // The layout of the host's bars to keep from one start to the next, without the rows the set
    // wrapped (those follow the host's width), and taking such a layout back.
    QByteArray Layout() const;
    void LayoutLaden(const QByteArray& layout);
    // Grows the host to that width, as far as its screen allows, and moves it left where it
    // would reach beyond the screen's right edge; a wider host stays as it is.
    void HostAnLeistenAnpassen();

    // Sends a command number to the dispatcher, as a click or a bound key does.
    void Ausloesen(int id) { emit Execute(id); }

  signals:
    void Execute(int id);
    void Umbrochen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMainWindow* m_host;
    Bilder::Liste m_bilder;
    std::span<const Befehlstabelle::Befehlsname> m_namen;
    std::vector<KeyBinding> m_keys;
    bool m_umbrechen = false;
    bool m_perTaste = false;
    void Umbrechen();
};

namespace modGlobalFunctions {

// One entry of a command bar, with the fields in the order the bars' tables give them.
struct Befehlseintrag {
    int Art = 1;          // 1 command, 2 popup, 3 popup with an icon of its own
    int Id = 0;           // MainCommandId
    std::string Caption;  // translated
    int CaptionNr = 0;    // its text number (kept as the entry's "tlTag")
    int Icon = -1;        // picture number; -1 or a number without a picture: no icon
    bool BeginGroup = false;
    std::string Tooltip;  // translated; "" with CaptionAsTooltip: the caption
    int TooltipNr = 0;
    bool CaptionAsTooltip = true;
    int KeyModifier = 0;  // 4 Shift, 8 Ctrl, 16 Alt
    std::string KeyText;  // "F1" … "F12" or a character
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

// Adds an entry at the end of `bar` (a QMenuBar, QMenu or QToolBar of `set`) and returns it; a
// popup's QAction carries its QMenu. The entry keeps its number ("Id"), picture number
// ("IconNr"), group start ("BeginGroup") and text numbers ("tlTag", "tlTagTooltip") as
// properties. A key text becomes a binding of the set. On an unexpected error it reports and
// returns nullptr.
QAction* AddControl(cCommandBars& set, QWidget* bar, const Befehlseintrag& e);
// Key text to key code: "F1" … "F12" give 112 … 123, anything else its first character in upper case.
int KeyCodeFromText(const std::string& keyText);

// Sets an entry's check mark; only the program changes it (a click does not).
void SetChecked(QAction* entry, bool checked);

} // namespace modGlobalFunctions

namespace modThemes {
// Applies the visual theme 0-21 to the given sets (-1: the option ToolbarTheme). Themes
// without colours of their own (Dialogstil::Leistenthema) get the desktop's look.
void ChangeTheme(int theme, const std::vector<cCommandBars*>& sets);
} // namespace modThemes
