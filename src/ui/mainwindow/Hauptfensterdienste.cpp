#include "ui/mainwindow/Hauptfensterdienste.h"

UpdateSetup& AusstehendesSetup() {
    static UpdateSetup setup;
    return setup;
}
