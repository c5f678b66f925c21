#pragma once
// The common course of the property setters of the controls that tell their host of changes
// (those with a signal PropertyChanged): store the value, tell the host the property's name, then
// let the control show it. A control derives from PropertyHost<itself>.
#include <QString>

#include <utility>

namespace qxControls {

template <class Control> class PropertyHost {
  protected:
    // Tells the host that a property changed, by the property's name.
    void Notify(const char* name) {
        emit static_cast<Control*>(this)->PropertyChanged(QString::fromLatin1(name));
    }
    // Stores the value, tells the host, then runs apply (the control's repaint or layout), if any.
    template <class T, class V>
    void Store(T& field, V&& value, const char* name, void (Control::*apply)() = nullptr) {
        field = std::forward<V>(value);
        Notify(name);
        if (apply) (static_cast<Control*>(this)->*apply)();
    }
};

} // namespace qxControls
