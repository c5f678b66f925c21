#pragma once
// What the program options window needs of the main window: applying saved options, showing a
// theme before it is saved, and the main window's 32-pixel pictures for the page tree.
#include <QIcon>

class OptionenHost {
  public:
    virtual ~OptionenHost() = default;
    // Reloads the program options from the settings and applies them to the main window.
    virtual void OptionenAnwenden() = 0;
    // Shows the command bars of the main window in this theme at once (not stored).
    virtual void ThemeVorschau(int theme) = 0;
    // Picture `nummer` of the main window's 32-pixel list.
    virtual QIcon Bild32(int nummer) const = 0;
};
