#pragma once
// Ties run reporting into the program: the program log's profile-log lines, the error-report
// mailer and the reset of this layer's state with the run context.

namespace modReporting {

// Hands the program log's profile-log lines to this layer's writer, installs the error-report
// mailer and clears this layer's state with the run context. Idempotent.
void Install();

} // namespace modReporting
