#pragma once
// Helpers shared by the files of the run window.
#include "copyrun/Laufhilfen.h"
#include "copyrun/frmKV.h"
#include "preview/Report.h"

#include <thread>

// The pair frame: one folder pair of the profile from its start to its end, for one run window,
// whether the walk decides as it goes or a preview's rows are carried out (frmKV::Paarweg). Its
// steps are in Paarlauf.cpp, the walk's own steps of a pair (the pair taken from the profile's
// folders, its totals counted on disk, the walk in one or both directions) in Lauf.cpp.
class frmKV::Paarrahmen {
  public:
    explicit Paarrahmen(frmKV& f) : f_(f), k_(f.k_) {}
    void Durchlaufen(const Paarweg& w, Paarstand& s);
    // The walk's way of a pair.
    Paarweg Laufpaarweg(std::string& sicherungsname, int32_t zeileQ);

  private:
    void PaarVorbereiten(const Paarweg& w, Paarstand& s);
    void DurchgangVorbereiten(const Paarweg& w, Paarstand& s);
    void DurchgangBeenden(const Paarweg& w);
    void PaarAbschliessen(const Paarweg& w, Paarstand& s);
    void PaarOrdnerstatistik(const Paarweg& w, const Paarstand& s);
    bool PaarAusProfilEinrichten(Paarstand& s, std::string& sicherungsname, int32_t zeileQ);
    void PaarOrdnerZaehlen(const Paarstand& s);
    void PaarAbgleichen(const Paarstand& s);

    frmKV& f_;
    Laufkontext& k_; // the run's state
};

// The profile frame: one profile from its start to its end, for one run window, whether the walk
// decides as it goes or a preview's rows are carried out (frmKV::Profilweg); in Profillauf.cpp.
class frmKV::Profilrahmen {
  public:
    explicit Profilrahmen(frmKV& f) : f_(f), k_(f.k_), profil_(f.profil_) {}
    ProfilErgebnis Durchlaufen(const Profilweg& w);

  private:
    // The steps: the profile's start on the pane and in the logs (returns the copy mode's name),
    // its set-up (false: the profile works no pair), the reference list opened with its journal,
    // the steps after the pairs and the statistics.
    struct Listenstand {
        bool konflikte = false;
        bool warOffen = false; // an earlier run acted on the list without writing it again
        bool geoeffnet = false;
        bool ohneJournal = false; // carrying out that can keep no journal carries out nothing
    };
    std::string ProfilBeginnen(const Profilweg& w, int32_t& fehler);
    bool ProfilEinrichten(const Profilweg& w, int32_t& fehler);
    Referenzliste* ProfilListe(const Profilweg& w);
    bool ProfillisteOeffnen(const Profilweg& w, const std::string& ar2, Listenstand& liste, int32_t& fehler);
    void NachDenPaaren(const Profilweg& w, const std::string& ar2, const Listenstand& liste, bool gesichert,
                       int32_t& fehler);
    void ProfilstatistikAbschliessen(const Profilweg& w, const std::string& ar2, const Listenstand& liste,
                                     int32_t& fehler);

    frmKV& f_;
    Laufkontext& k_;                        // the run's state
    profiles::ProfilEinstellungen& profil_; // the profile the run works on
    // The profile's start time, written into its file (synced there) beside the run's start
    // rather than before it where no profile list shows it; done before the profile's lock is
    // given back.
    std::thread startzeit_;
};
