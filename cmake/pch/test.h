// Precompiled for the test programs: GoogleTest and GoogleMock.
#include "std.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
