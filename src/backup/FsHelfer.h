#pragma once
// Small file helpers of the backup layer over POSIX (private to src/backup).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fshelfer {

// "#" + Windows number + " - " + message of an errno.
std::string FehlerText(int err);

bool Existiert(const std::string& p);  // any entry, links not followed
bool IstOrdner(const std::string& p);  // a folder (not a link to one)
int64_t Groesse(const std::string& p); // -1 when missing

// Creates the folder with all its parents. "" or an error text.
std::string ErstellePfad(const std::string& p);
// Sets the access and modification times to now (the set's time).
std::string ZeitenJetzt(const std::string& p);
// Copies the access and modification times of one entry onto another.
std::string ZeitenKopieren(const std::string& von, const std::string& nach);
// The modification time as a local date serial (the time backup sets are ordered and aged by).
double Zeit(const std::string& p);

// Progress of one transfer: total and done bytes; a non-zero result cancels.
using Fortschritt = std::function<int(int64_t total, int64_t done)>;
// Copies a file under a temporary name beside `nach` and renames it over `nach` when complete.
std::string DateiKopieren(const std::string& von, const std::string& nach, const Fortschritt& f);
// Moves an entry (a rename, across volumes a copy and delete), replacing `nach`.
std::string Verschieben(const std::string& von, const std::string& nach, const Fortschritt& f);
// Renames without ever replacing an existing entry.
std::string UmbenennenOhneErsetzen(const std::string& von, const std::string& nach);
// Deletes a file, or a folder with everything below it (links are removed, never followed).
std::string Loeschen(const std::string& p);
// Copies the permissions (mode and access lists) of one entry onto another.
void RechteKopieren(const std::string& von, const std::string& nach);

struct Eintrag {
    std::string name;
    bool ordner = false;
    bool versteckt = false;
};
// The entries of a folder (without "." and ".."); false when it cannot be listed.
bool Liste(const std::string& ordner, std::vector<Eintrag>& eintraege, std::string& fehler);

} // namespace fshelfer
