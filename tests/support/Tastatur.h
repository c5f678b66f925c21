#pragma once
// Typing as a real keyboard does: every key goes through the platform's input path to the
// focused window (shortcut override first, then the key), and a character that needs Shift on
// the layout comes with a press and a release of Shift of their own.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

enum class Tastenbelegung { Deutsch, US };

namespace tastatur_detail {

// Whether the layout types `c` with Shift.
inline bool MitShift(QChar c, Tastenbelegung b) {
    if (c.isLetter()) return c.isUpper();
    const QString deutsch = "!\"$%&/()=?:;_>*'", us = "!@#$%^&*()_+:\"<>?~{}|";
    return (b == Tastenbelegung::Deutsch ? deutsch : us).contains(c);
}

inline Qt::Key Taste(QChar c) {
    if (c.isLetter()) return Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
    return Qt::Key(c.unicode()); // digits and punctuation: the key codes are the characters
}

inline QWindow* Fenster() {
    QWidget* fokus = QApplication::focusWidget();
    return fokus ? fokus->window()->windowHandle() : nullptr;
}

inline void Senden(QTest::KeyAction art, Qt::Key key, const QString& text, Qt::KeyboardModifiers m) {
    if (QWindow* w = Fenster()) QTest::sendKeyEvent(art, w, key, text, m);
}

} // namespace tastatur_detail

// Types `text` into the focused widget key by key: press and release of each key, with Shift
// pressed before and released after each character that needs it (the press of a modifier
// already carries it, its release no longer does).
inline void Tippen(const QString& text, Tastenbelegung belegung) {
    using namespace tastatur_detail;
    for (QChar c : text) {
        const bool shift = MitShift(c, belegung);
        const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (shift) Senden(QTest::Press, Qt::Key_Shift, {}, Qt::ShiftModifier);
        Senden(QTest::Press, Taste(c), QString(c), m);
        Senden(QTest::Release, Taste(c), QString(c), m);
        if (shift) Senden(QTest::Release, Qt::Key_Shift, {}, Qt::NoModifier);
    }
}

// Ctrl (Strg) held, a letter key pressed and released, Ctrl let go: Ctrl+A selects all.
inline void StrgTaste(Qt::Key buchstabe) {
    using namespace tastatur_detail;
    const QString text(QChar(static_cast<char16_t>(buchstabe - Qt::Key_A + 1))); // the control character
    Senden(QTest::Press, Qt::Key_Control, {}, Qt::ControlModifier);
    Senden(QTest::Press, buchstabe, text, Qt::ControlModifier);
    Senden(QTest::Release, buchstabe, text, Qt::ControlModifier);
    Senden(QTest::Release, Qt::Key_Control, {}, Qt::NoModifier);
}

} // namespace testsupport
