#pragma once
// A log pane of the service tool: a read-only plain-text pane that the program only appends to.
// Lines are added at the end of the document (never by rewriting the whole text), so a long pane
// stays quick.
#include <QPlainTextEdit>

class qxRTFcontrol2 : public QPlainTextEdit {
  public:
    explicit qxRTFcontrol2(QWidget* parent = nullptr);

    // Drawing of the pane on or off.
    bool Redraw() const { return updatesEnabled(); }
    void SetRedraw(bool an) { setUpdatesEnabled(an); }
    int CharacterCount() const;
    // start = end = CharacterCount puts the caret at the end and scrolls there.
    void SetSelection(int start, int ende);
    // The lines, counting the empty one after the last line break.
    int LineCount() const;
    // 1 wraps lines at the pane's edge, 0 does not.
    int WrapMode() const { return lineWrapMode() == WidgetWidth ? 1 : 0; }
    void SetWrapMode(int modus);
    // Appends the line and a line break.
    void ZeileAnhaengen(const QString& zeile);
};
