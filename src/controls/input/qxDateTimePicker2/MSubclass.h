#pragma once
// Subclassing by widget properties: any number of clients each watch chosen events of chosen
// widgets, before or after the widget's own handling, with one event filter per widget. The
// bookkeeping lives in dynamic properties of the widget itself (named from the widget's address h
// and the event type m): "C"h the widget's attachments in all, h"#"m"C" the clients of event m,
// h"#"m"#"i the client in place i, dense and in order of attachment.
#include <QString>

#include <optional>

class QEvent;
class QWidget;

enum EMsgResponse { emrConsume = 0, emrPostProcess = 1, emrPreprocess = 2 };

// What a client implements. MsgResponse is read before and after its WindowProc: emrPreprocess
// lets the widget handle the event first, emrPostProcess last, emrConsume not at all (the client
// may call GSubclass::CallOldWindowProc itself).
class ISubclass {
  public:
    virtual ~ISubclass() = default;
    virtual EMsgResponse MsgResponse() const { return m_MsgResponse; }
    virtual void SetMsgResponse(EMsgResponse v) { m_MsgResponse = v; }
    // Handles one event of a watched widget; the result is the event's result.
    virtual long WindowProc(QWidget* hwnd, int iMsg, QEvent* event) {
        (void)hwnd, (void)iMsg, (void)event;
        return 0;
    }

  private:
    EMsgResponse m_MsgResponse = emrConsume;
};

namespace GSubclass {

// Attaches the client for events of type iMsg of the widget. The error, when it fails: 2 no
// widget, 3 a widget of another thread, 1 the client is already attached for this event, 0 the
// widget's own handling could not be hooked.
[[nodiscard]] std::optional<int> AttachMessage(ISubclass* iwp, QWidget* hwnd, int iMsg);
// Detaches it; a client that is not attached changes nothing. After the widget's last
// attachment has gone, the widget handles its events alone again.
void DetachMessage(ISubclass* iwp, QWidget* hwnd, int iMsg);
// The event type being dispatched on this thread (valid inside MsgResponse and WindowProc).
int CurrentMessage();
// The widget's own handling of the event, without the clients; 1 when the widget took it.
long CallOldWindowProc(QWidget* hwnd, QEvent* event);

} // namespace GSubclass
