#include "ProfilTestSupport.h"

#include "platform/RunContext.h"

#include <gtest/gtest.h>

using namespace profiltest;
using modGlobalFunctions::ProfilDateiLesen;
using modGlobalFunctions::ProfilLadenUeberpruefen;
using profiles::AktuellesProfil;
using profiles::ProfilEinstellungen;

namespace {

// The nine preset options of every copy mode; -1 = the stored value is kept. Every option is
// stored as 7 first, so that a kept value is told apart from any preset.
TEST_F(ProfilTest, CopyModePresets) {
    struct Zeile {
        int modus;
        int nichtvorhanden, imZielLoeschen, gefiltert, zieldatei, quelleLoeschen, zippen, zusatzAktiv,
            zusatzArt;
    };
    const Zeile tabelle[] = {
        {0, 1, 1, -1, 3, 0, 0, 1, 2}, {1, -1, 0, 0, 2, 0, 0, 0, 0}, {2, -1, -1, -1, -1, -1, -1, -1, -1},
        {3, -1, 0, 0, 2, 0, 0, 0, 0}, {4, 1, 0, 0, 0, 0, 0, 0, 0},  {5, 1, -1, -1, -1, -1, 0, -1, -1},
        {9, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.modus);
        ProfilEinstellungen p;
        p.Kopiermodus = static_cast<uint8_t>(z.modus);
        p.NichtvorhandeneDatenKopieren = p.DatenImZielLoeschen = p.GefilterteDatenImZielLoeschen = 7;
        p.ZieldateiBehandeln = p.DatenInQuelleLoeschen = p.DateiZippen = p.KeineLeerenOrdnerErstellen = 7;
        p.ZieldateiBehandelnZusatzoptionAktiv = p.ZieldateiBehandelnZusatzoptionArt = 7;
        ProfilLadenUeberpruefen(p);
        auto erwartet = [](int v) { return v < 0 ? 7 : v; };
        EXPECT_EQ(p.NichtvorhandeneDatenKopieren, erwartet(z.nichtvorhanden));
        EXPECT_EQ(p.DatenImZielLoeschen, erwartet(z.imZielLoeschen));
        EXPECT_EQ(p.GefilterteDatenImZielLoeschen, erwartet(z.gefiltert));
        EXPECT_EQ(p.ZieldateiBehandeln, erwartet(z.zieldatei));
        EXPECT_EQ(p.DatenInQuelleLoeschen, erwartet(z.quelleLoeschen));
        EXPECT_EQ(p.DateiZippen, erwartet(z.zippen));
        EXPECT_EQ(p.ZieldateiBehandelnZusatzoptionAktiv, erwartet(z.zusatzAktiv));
        EXPECT_EQ(p.ZieldateiBehandelnZusatzoptionArt, erwartet(z.zusatzArt));
        EXPECT_EQ(p.KeineLeerenOrdnerErstellen, 7);
    }
}

TEST_F(ProfilTest, ModeOnlyOptionsAreClearedOutsideTheirMode) {
    ProfilEinstellungen p;
    p.Kopiermodus = 4;
    p.Strukturkonflikt = p.GegenueberLoeschen = p.QuelleZielBehandeln = p.Master = 1;
    p.KopieDateiendung = {"%1.a.%2", "%1.b.%2", "%1.c.%2", "%1.d.%2"};
    p.ZipSichern = p.SicherungOrdner = 1;
    p.SicherungGenerationenAnzahl = 5;
    p.GegenueberLoeschenWO = 2;
    ProfilLadenUeberpruefen(p);
    EXPECT_EQ(p.Strukturkonflikt, 0);
    EXPECT_EQ(p.GegenueberLoeschen, 0);
    EXPECT_EQ(p.QuelleZielBehandeln, 0);
    EXPECT_EQ(p.Master, 0);
    for (const auto& m : p.KopieDateiendung)
        EXPECT_EQ(m, "");
    EXPECT_EQ(p.ZipSichern, 0);
    EXPECT_EQ(p.SicherungOrdner, 0);
    EXPECT_EQ(p.SicherungGenerationenAnzahl, 0);
    EXPECT_EQ(p.GegenueberLoeschenWO, 2);
}

TEST_F(ProfilTest, SynchronisationModeRepairsPatternsAndStructureConflicts) {
    ProfilEinstellungen p;
    p.Kopiermodus = 3;
    p.Strukturkonflikt = 1;
    p.KopieDateiendung = {"", "%2 vor %1", "%1 ohne zwei", "%1.%2"};
    ProfilLadenUeberpruefen(p);
    EXPECT_EQ(p.Strukturkonflikt, 0); // neither deletion option is on
    EXPECT_EQ(p.KopieDateiendung[0], "%1.{KOPIE}.%2");
    EXPECT_EQ(p.KopieDateiendung[1], "%2 vor %1");
    EXPECT_EQ(p.KopieDateiendung[2], "%1.{ZIEL}.%2");
    EXPECT_EQ(p.KopieDateiendung[3], "%1.%2");
}

TEST_F(ProfilTest, BackupModeFillsNamesAndDropsAnEmptyPassword) {
    ProfilEinstellungen p;
    p.Kopiermodus = 5;
    p.SicherungName = "   ";
    p.ZipSichernPWaktiv = 1;
    p.ZipSichernKompression = 12;
    ProfilLadenUeberpruefen(p);
    EXPECT_EQ(p.SicherungName, "%P% (yy_mm_dd hh_mm_ss)");
    EXPECT_EQ(p.ZipdateiName, "%P% (yy_mm_dd hh_mm_ss)");
    EXPECT_EQ(p.ZipSichernPWaktiv, 0);
    EXPECT_EQ(p.ZipSichernKompression, 6);
}

TEST_F(ProfilTest, MinimumsAndDependentOptions) {
    ProfilEinstellungen p;
    p.Kopiermodus = 2;
    p.KopierroutineCbytes = 4096;
    p.QZZeitabstand = 100;
    p.Kopierversuche = 0;
    p.KopierversucheTabelle = {{0, 0, 5, 0, 0}};
    p.Kopierroutine = 3;
    p.KopierversucheVorgangFortsetzen = 1;
    p.OrdnerInkEx = 1;
    p.Unterordner = 1;
    p.Backupordner = "/";
    p.DatenLoeschen = 1;
    p.BackupordnerWasSichern = 15;
    p.BackupordnerGenerationen = p.BackupZippen = p.BackupordnerUnterordner = 1;
    ProfilLadenUeberpruefen(p);
    EXPECT_EQ(p.KopierroutineCbytes, 10000);
    EXPECT_EQ(p.QZZeitabstand, 500);
    EXPECT_EQ(p.Kopierversuche, 1);
    EXPECT_EQ(p.KopierversucheTabelle[0][1], 1);
    EXPECT_EQ(p.KopierversucheVorgangFortsetzen, 0);
    EXPECT_EQ(p.Unterordner, 0);
    EXPECT_EQ(p.Backupordner, "");
    EXPECT_EQ(p.BackupordnerWasSichern, 11);
    EXPECT_EQ(p.BackupordnerGenerationen + p.BackupZippen + p.BackupordnerUnterordner, 0);

    const auto einmal = p;
    ProfilLadenUeberpruefen(p);
    EXPECT_EQ(p, einmal);
}

// The chain triggers stay only for a successor that exists inside the profile folder; the
// successor's name keeps its case.
TEST_F(ProfilTest, ChainTriggersNeedAnExistingSuccessorInsideTheProfileFolder) {
    Profil("Gruppe/Abend.pas", "");
    testsupport::WriteFile(Ctx().Datapath + "/fremd.pas", "");
    struct Fall {
        const char* profil;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"/Gruppe/Abend", true},
        {"/gruppe/abend", false},
        {"/Gruppe/Fehlt", false},
        {"/../fremd", false},
        {"/Gruppe/../../fremd", false},
        {"Gruppe/Abend", false},
        {"", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.profil);
        ProfilEinstellungen p;
        p.Kopiermodus = 2;
        p.Profil = f.profil;
        p.Tolvane = p.Timer = p.Kzeile = p.Vorschau = p.ProfilNichtStarten = 1;
        ProfilLadenUeberpruefen(p);
        EXPECT_EQ(p.Tolvane + p.Timer + p.Kzeile + p.Vorschau, f.bleibt ? 4 : 0);
        EXPECT_EQ(p.Profil, f.profil);
        EXPECT_EQ(p.ProfilNichtStarten, 1);
    }
    EXPECT_EQ(modGlobalFunctions::NachfolgerPfad("/Gruppe/Abend"), Ctx().ProfilOrdner + "Gruppe/Abend.pas");
    EXPECT_EQ(modGlobalFunctions::NachfolgerPfad("/x/../../fremd"), "");
}

TEST_F(ProfilTest, LoadingAppliesTheNormaliser) {
    ASSERT_TRUE(
        ProfilDateiLesen(Profil("N.pas", "[Allgemein]\nKopiermodus=0\n[Optionen]\nZieldateiBehandeln=0\n"
                                         "DatenImZielLöschen=0\nGefilterteDatenImZielLöschen=1\n"
                                         "[ProfilAusführen]\nProfil=/Weg\nTimer=1\n")));
    const auto& p = AktuellesProfil();
    EXPECT_EQ(p.ZieldateiBehandeln, 3);
    EXPECT_EQ(p.DatenImZielLoeschen, 1);
    EXPECT_EQ(p.GefilterteDatenImZielLoeschen, 1);
    EXPECT_EQ(p.Timer, 0);
}

} // namespace
