// Precompiled for the window tests: GoogleTest, the Qt Widgets headers and QTest.
#include "fenster.h"
#include "test.h"
#include <QTest>
