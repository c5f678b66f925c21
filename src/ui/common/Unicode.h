#pragma once
// The one way every window shows a message box or asks for a line of text. Tests replace the
// boxes with a handler that records the call and gives the answer.
#include <functional>
#include <string>

class QWidget;

namespace Unicode {

// Buttons (low bits), icon and default-button flags as the program's callers pass them.
enum MsgBoxFlags : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// The pressed button.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxAufruf {
    std::string Text;
    int Buttons = vbOKOnly;
    std::string Title;  // already resolved: empty becomes the program's title
};
struct InputBoxAufruf {
    std::string Prompt;
    std::string Title;
    std::string Default;
};

// Shows a message box and returns the pressed button. An empty title means the program's title;
// owner nullptr means the active window. Closing the box counts as Cancel where there is one,
// else as the only or the last button.
int MsgBoxW(const std::string& text, int buttons = vbOKOnly, const std::string& title = {},
            QWidget* owner = nullptr);

// Asks for one line of text; "" when cancelled.
std::string InputBoxW(const std::string& prompt, const std::string& title = {}, const std::string& vorgabe = {},
                      QWidget* owner = nullptr);

// Test seam: while set, the handlers answer in place of the boxes (nullptr restores the boxes).
using MsgBoxHandler = std::function<int(const MsgBoxAufruf&)>;
using InputBoxHandler = std::function<std::string(const InputBoxAufruf&)>;
void SetMsgBoxHandler(MsgBoxHandler handler);
void SetInputBoxHandler(InputBoxHandler handler);

}  // namespace Unicode
