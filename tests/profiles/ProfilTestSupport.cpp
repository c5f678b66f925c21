/*
 * Gives profile tests a data folder with a frozen clock, a way to write profile files into it, and
 * readers for the two logs the tested code leaves behind.
 */
#include "ProfilTestSupport.h"

#include "platform/DateSerial.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"

#include <filesystem>

namespace profiltest {

void ProfilTest::SetUp() {
    DataFolderTest::SetUp();
    jetzt_ = DateSerial::FromParts(2026, 3, 14, 10, 0, 0);
    const double t = jetzt_;
    // The lambda holds its own copy of the time instead of reading the fixture's field, so the
    // clock never refers to a fixture that is gone.
    DateSerial::SetClock([t] { return t; });
}

std::string ProfilTest::Profil(const std::string& subpath, const std::string& content) {
    const std::string path = Ctx().ProfilOrdner + subpath;
    // Creates the group folder first, so a subpath like "Work/X.pas" needs no preparation.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteFile(path, content);
    return path;
}

std::string ProfilTest::Protokoll() const {
    // Logs are closed before reading. A missing log gives "", the same as an empty one.
    LogFile::CloseAll();
    return testsupport::Exists(Ctx().LogOrdner + "/protokoll.log")
               ? testsupport::ReadFile(Ctx().LogOrdner + "/protokoll.log")
               : "";
}

std::string ProfilTest::Fehlerlog() const {
    LogFile::CloseAll();
    return testsupport::Exists(Ctx().LogOrdner + "/error.log")
               ? testsupport::ReadFile(Ctx().LogOrdner + "/error.log")
               : "";
}

profiles::ProfilEinstellungen OhneHerkunft(profiles::ProfilEinstellungen p) {
    p.AktuellerProfilname.clear();
    p.AktuellerProfilordner.clear();
    p.AktuellerProfilAnzeigepfad.clear();
    return p;
}

} // namespace profiltest
