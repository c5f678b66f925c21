#pragma once
// The program's icon in the desktop's notification area: one icon per process, behind a layer
// that tests replace with a recorder. A desktop without a notification area has no icon; callers
// then keep their windows reachable another way.
#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace z_Systray {

// The mouse messages the icon reports: a double click with the left button, the context request.
constexpr int kDoppelklick = 515, kKontext = 517;

class Tray {
  public:
    virtual ~Tray() = default;
    virtual bool Verfuegbar() const = 0;
    // Shows the icon; `maus` receives the mouse messages above.
    virtual void Zeigen(const QIcon& icon, const QString& tip, std::function<void(int)> maus) = 0;
    virtual void Entfernen() = 0;
    virtual bool Sichtbar() const = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    virtual QString ToolTip() const = 0;
    virtual void Sprechblase(const QString& titel, const QString& text, int ms) = 0;
};

// Calls `zeigen` once `lage` gives the icon's place on the screen: a desktop docks a new icon a
// moment after it was shown, and a balloon shown before points at the screen's corner. After
// `wartezeitMs` it is shown all the same; nothing is shown once `kontext` is gone.
void WennPlatziert(QObject* kontext, std::function<QRect()> lage, std::function<void()> zeigen,
                   int wartezeitMs = 2000);

// The layer in use; nullptr restores the desktop's.
void SetTray(std::shared_ptr<Tray> tray);
Tray& Aktuell();

// The icon with its tool tip (at most 128 characters).
void AddTaskbarIcon(const QIcon& icon, const std::string& tip, std::function<void(int)> maus);
void DeleteTaskbarIcon();
// Changes the tool tip only when it differs.
void SetTaskbarIconToolTip(const std::string& tip);
void ChangeTaskbarIcon(const QIcon& icon);

} // namespace z_Systray

namespace modGlobalFunctions {
// The balloon "Das Programm wurde hier abgelegt." under `titel`, only the first time in the
// process.
void TrayHinweis(const std::string& titel);
} // namespace modGlobalFunctions
