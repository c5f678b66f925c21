#pragma once
// Small helpers the main window's source files share.
#include "platform/Programmlog.h"
#include "ui/common/Qtext.h"

#include <QString>

#include <exception>
#include <string>

namespace fensterhilfen {

using ::Q;

// Runs one step of a procedure of the window; an unexpected error goes to the error reporter
// under the procedure's name and the caller goes on.
template <class F> void Melden(const char* prozedur, F f) { modMain::Gemeldet(prozedur, "frmMain", f); }

} // namespace fensterhilfen
