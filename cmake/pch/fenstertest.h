// Precompiled for the window tests: GoogleTest, the Qt Widgets headers and QTest (its checks
// failing the GoogleTest test).
#include "fenster.h"
#include "test.h"
#include "../../tests/support/QtPruefung.h"
