#pragma once
#include "../support/TestSupport.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/ProfilDatei.h"

#include <string>

namespace profiltest {

// A fresh data folder with a fixed clock (14 March 2026, 10:00:00) so that dates that default
// to "now" are repeatable.
class ProfilTest : public testsupport::DataFolderTest {
  protected:
    void SetUp() override;
    // Writes a profile file into the profile folder (subpath like "Daily.pas" or "Work/X.pas").
    std::string Profil(const std::string& subpath, const std::string& content);
    std::string Protokoll() const;
    std::string Fehlerlog() const;
    double jetzt_ = 0;
};

// The record without the fields that name the file it came from.
profiles::ProfilEinstellungen OhneHerkunft(profiles::ProfilEinstellungen p);

} // namespace profiltest
