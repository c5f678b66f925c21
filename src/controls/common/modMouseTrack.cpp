#include "controls/common/modMouseTrack.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace qxControls::modMouseTrack {
namespace {

std::function<QPoint()> g_cursor;
std::function<QWidget*()> g_active;

QPoint CursorPos() {
    return g_cursor ? g_cursor() : QCursor::pos();
}
QWidget* ActiveWindow() {
    return g_active ? g_active() : QApplication::activeWindow();
}

// Watches one widget's events in place of its window procedure.
class TrackFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QTimer rearm;
};

struct State {
    QPointer<QWidget> TrackedWindow;
    std::unique_ptr<TrackFilter> Filter;
    IMouseTrack* TrackOwner = nullptr;
    QPointer<QObject> OwnerAlive; // set when the owner is a QObject: it may go away meanwhile
    bool OwnerIsObject = false;
};

State& S() {
    thread_local State state;
    return state;
}

void Notify() {
    State& s = S();
    IMouseTrack* owner = s.TrackOwner;
    const bool alive = !s.OwnerIsObject || s.OwnerAlive;
    s.TrackOwner = nullptr;
    s.OwnerAlive = nullptr;
    if (owner && alive) owner->MouseLeave();
}

bool TrackFilter::eventFilter(QObject* watched, QEvent* event) {
    State& s = S();
    if (watched != s.TrackedWindow || event->type() != QEvent::Leave) return false;
    QWidget* w = s.TrackedWindow;
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QPoint c = CursorPos();
    // Edges included: left ≤ x ≤ right and top ≤ y ≤ bottom, right and bottom one past the last pixel.
    const bool inside = c.x() >= r.left() && c.x() <= r.left() + r.width() && c.y() >= r.top() &&
                        c.y() <= r.top() + r.height();
    if (ActiveWindow() == w && inside) {
        rearm.start(100);
        return true;
    }
    StopTracking();
    Notify();
    return false;
}

} // namespace

void StartTracking(IMouseTrack* owner, QWidget* window) {
    StopTracking();
    State& s = S();
    s.TrackOwner = owner;
    auto* obj = dynamic_cast<QObject*>(owner);
    s.OwnerIsObject = obj != nullptr;
    s.OwnerAlive = obj;
    if (!window) return;
    s.Filter = std::make_unique<TrackFilter>();
    s.Filter->rearm.setSingleShot(true);
    QObject::connect(&s.Filter->rearm, &QTimer::timeout, [] {
        State& st = S();
        IMouseTrack* owner = st.OwnerIsObject && !st.OwnerAlive ? nullptr : st.TrackOwner;
        if (QWidget* w = st.TrackedWindow) StartTracking(owner, w);
    });
    s.TrackedWindow = window;
    window->installEventFilter(s.Filter.get());
    window->setAttribute(Qt::WA_Hover); // leave events also while no button is down
}

void StopTracking() {
    State& s = S();
    if (s.Filter) {
        if (s.TrackedWindow) s.TrackedWindow->removeEventFilter(s.Filter.get());
        s.Filter->rearm.stop();
        // A stop from inside the filter's own handler must not delete the object under it.
        s.Filter.release()->deleteLater();
    }
    s.TrackedWindow = nullptr;
}

QWidget* TrackedWindow() {
    return S().TrackedWindow;
}

void SetCursorSource(std::function<QPoint()> source) {
    g_cursor = std::move(source);
}
void SetActiveWindowSource(std::function<QWidget*()> source) {
    g_active = std::move(source);
}

} // namespace qxControls::modMouseTrack
