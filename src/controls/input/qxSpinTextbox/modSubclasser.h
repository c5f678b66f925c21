#pragma once
// The spin text box library's own window subclassing: an owner sees every event of a widget
// before the widget handles it and decides whether and how the widget still gets it. Several
// owners may watch one widget; the one that subclassed last is asked first.
#include <QString>

class QEvent;
class QWidget;

namespace qxSpinTextbox {

enum enumSubclassActions { scevForwardMessage = 0, scevSendToOriginalProc = 1, scevDoNotForwardEvent = -1 };

class ISubclassEvent {
  public:
    virtual ~ISubclassEvent() = default;
    // Called for every event of a subclassed widget with Action scevForwardMessage and
    // WantReturnMsg false. Afterwards the event goes on as Action says: scevForwardMessage to the
    // next owner and then the widget, scevSendToOriginalProc straight to the widget,
    // scevDoNotForwardEvent nowhere. An owner that sets WantReturnMsg is called once more after
    // the widget handled the event, with ReturnValue 1 when the widget accepted it, else 0.
    virtual long ProcessMessage(const QString& Key, QWidget* hWnd, QEvent* Message, enumSubclassActions& Action,
                                bool& WantReturnMsg, long ReturnValue) = 0;
};

namespace modSubclasser {

// False, and nothing installed, for no widget, no owner, a widget of another thread or an owner
// that already subclasses the widget. A destroyed widget leaves the registry by itself.
bool SubclassWindow(QWidget* hWnd, ISubclassEvent* owner, const QString& key);
// False when the owner does not subclass the widget.
bool UnsubclassWindow(QWidget* hWnd, ISubclassEvent* owner);

} // namespace modSubclasser
} // namespace qxSpinTextbox
