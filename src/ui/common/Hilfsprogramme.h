#pragma once
// The desktop's helpers that the program starts (xdg-open, notify-send): a missing one is said to
// the user in a message box, through the one message-box service.
namespace Hilfsprogramme {

// From now on the helpers' notices (modProcess::HilfsprogrammFehlt) are message boxes while the
// process has a QApplication, shown on its thread; without one they go to standard error.
void HinweiseImFenster();

} // namespace Hilfsprogramme
