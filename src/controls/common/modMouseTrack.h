#pragma once
// Tells an object when the mouse pointer has left a widget. One widget per thread is watched at a
// time; starting to watch another one silently ends the first watch. A leave while the pointer is
// still inside the widget's rectangle and the widget is the active window is looked at again
// 100 ms later (the pointer may only have crossed onto a popup or a child).
#include <QPoint>

#include <functional>

class QWidget;

namespace qxControls {

class IMouseTrack {
  public:
    virtual ~IMouseTrack() = default;
    virtual void MouseLeave() = 0;
};

namespace modMouseTrack {

void StartTracking(IMouseTrack* owner, QWidget* window);
// Stops watching without telling the owner.
void StopTracking();
// The widget watched on this thread, or nullptr.
QWidget* TrackedWindow();

// Where the pointer is and which window is active (tests replace them; empty restores).
void SetCursorSource(std::function<QPoint()> source);
void SetActiveWindowSource(std::function<QWidget*()> source);

} // namespace modMouseTrack
} // namespace qxControls
