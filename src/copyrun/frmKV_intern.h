#pragma once
// Helpers shared by the files of the run window.
#include "copyrun/Laufhilfen.h"
#include "copyrun/frmKV.h"
#include "preview/Report.h"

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
