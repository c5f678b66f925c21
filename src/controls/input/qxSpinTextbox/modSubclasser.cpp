#include "controls/input/qxSpinTextbox/modSubclasser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace qxSpinTextbox::modSubclasser {
namespace {

struct Owner {
    ISubclassEvent* owner;
    QString key;
};

// One filter per subclassed widget, holding its owners in the order they subclassed it.
class Subclass : public QObject {
  public:
    explicit Subclass(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~Subclass() override {
        if (m_widget) m_widget->removeEventFilter(this);
    }

    std::vector<Owner> owners;

    void Release() {
        if (m_widget) m_widget->removeEventFilter(this);
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_delivering || watched != m_widget) return false;
        const std::vector<Owner> asked(owners.rbegin(), owners.rend());
        for (const Owner& o : asked) {
            if (!Holds(o.owner)) continue;
            enumSubclassActions action = scevForwardMessage;
            bool wantReturn = false;
            o.owner->ProcessMessage(o.key, m_widget, event, action, wantReturn, 0);
            if (action == scevDoNotForwardEvent) return true;
            if (wantReturn) {
                const long accepted = Deliver(event) ? 1 : 0;
                if (m_widget && Holds(o.owner)) {
                    action = scevForwardMessage;
                    wantReturn = false;
                    o.owner->ProcessMessage(o.key, m_widget, event, action, wantReturn, accepted);
                }
                return true;
            }
            if (action != scevForwardMessage) return false;
        }
        return false;
    }

  private:
    bool Holds(ISubclassEvent* owner) const {
        return std::any_of(owners.begin(), owners.end(), [owner](const Owner& o) { return o.owner == owner; });
    }
    // Hands the event to the widget's own handling now, without asking the owners again.
    bool Deliver(QEvent* event) {
        m_delivering = true;
        event->setAccepted(true);
        const bool handled = QCoreApplication::sendEvent(m_widget, event);
        m_delivering = false;
        return handled && event->isAccepted();
    }

    QPointer<QWidget> m_widget;
    bool m_delivering = false;
};

// The registry of subclassed widgets. Widgets are subclassed only by their own thread.
thread_local std::map<QWidget*, Subclass*> t_registry;

} // namespace

bool SubclassWindow(QWidget* hWnd, ISubclassEvent* owner, const QString& key) {
    if (!hWnd || !owner || hWnd->thread() != QThread::currentThread()) return false;
    auto it = t_registry.find(hWnd);
    if (it == t_registry.end()) {
        auto* sc = new Subclass(hWnd);
        it = t_registry.emplace(hWnd, sc).first;
        QObject::connect(hWnd, &QObject::destroyed, sc, [hWnd] {
            const auto found = t_registry.find(hWnd);
            if (found == t_registry.end()) return;
            found->second->deleteLater();
            t_registry.erase(found);
        });
    }
    auto& owners = it->second->owners;
    if (std::any_of(owners.begin(), owners.end(), [owner](const Owner& o) { return o.owner == owner; })) return false;
    owners.push_back({owner, key});
    return true;
}

bool UnsubclassWindow(QWidget* hWnd, ISubclassEvent* owner) {
    const auto it = t_registry.find(hWnd);
    if (it == t_registry.end()) return false;
    auto& owners = it->second->owners;
    const auto o = std::find_if(owners.begin(), owners.end(), [owner](const Owner& x) { return x.owner == owner; });
    if (o == owners.end()) return false;
    owners.erase(o);
    if (owners.empty()) {
        // Deleted later: an owner may unsubclass from inside the filter's own dispatch.
        it->second->Release();
        t_registry.erase(it);
    }
    return true;
}

} // namespace qxSpinTextbox::modSubclasser
