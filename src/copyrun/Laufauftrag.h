#pragma once
// What a copy run is started with: its profiles and the choices of whoever starts it (the main
// window, the command-line run window, a scheduler task). The run reads nothing else of its
// caller's.
#include "platform/CStringCollection.h"

struct Laufauftrag {
    // The profile files, run in this order.
    CStringCollection Profile;
    // The profiles' chains are not followed.
    bool OhneVerkettung = false;
    // A file conflict may be put to the user (a task can forbid it: nobody is there to answer).
    bool KonfliktNachfrage = true;
};
