#pragma once
// Helpers shared by the files of the run window.
#include "copyrun/Laufhilfen.h"
#include "copyrun/frmKV.h"
#include "preview/Report.h"
