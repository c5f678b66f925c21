#pragma once
// The boxes a profile's script may show (ScriptGUI), for the roles with windows: the program's
// message and input boxes, shown on the window thread while the script's thread waits.
namespace Skriptfenster {

// From now on scripts that may use the user interface get MsgBox and InputBox.
void DialogeImFenster();

} // namespace Skriptfenster
