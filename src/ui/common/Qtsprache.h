#pragma once
// Qt's own texts (the buttons of message boxes, the print and file dialogs) and the words of dates
// (day and month names, named formats) follow the program's language; the separators of dates and
// numbers shown are the desktop's (the process locale, VbFormat::FormatDateAnzeige).
namespace Qtsprache {

// The locale of a language id of the program (7 German, 9 English, 12 French, 16 Italian,
// 19 Dutch); German for an unknown id.
const char* Gebietsschema(int sprachId);

// Sets the default locale, the words the program shows its own dates with
// (VbFormat::FormatDateAnzeige), and installs Qt's translations for the language (once per
// application; a later call with another language replaces them). Needs the application object.
// False when Qt's translations for it were not found (the texts then stay English).
bool Anwenden(int sprachId);

} // namespace Qtsprache
