#pragma once
// Small helpers the main window's source files share.
#include "platform/Programmlog.h"

#include <QString>

#include <exception>
#include <string>

namespace fensterhilfen {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs one step of a procedure of the window; an unexpected error goes to the error reporter
// under the procedure's name and the caller goes on.
template <class F> void Melden(const char* prozedur, F f) { modMain::Gemeldet(prozedur, "frmMain", f); }

} // namespace fensterhilfen
