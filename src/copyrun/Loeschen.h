#pragma once
// The deleting part of a copy run: files and folders removed, trashed or backed up by the
// data-safety option, and the source folders that a move left empty (gathered while the run
// moves files, removed at the pair's end). Owned by the run frame; reaches the frame and its
// other parts only through Laufrahmen.
#include "copyrun/Laufrahmen.h"
#include "platform/CStringCollection.h"

#include <cstdint>
#include <string>

class Loescher {
  public:
    explicit Loescher(Laufrahmen& rahmen);

    Loescher(const Loescher&) = delete;
    Loescher& operator=(const Loescher&) = delete;

    // Removes, trashes or backs up one file by the data-safety option; "" or the error text.
    // `aktion` is the reason (1 overwritten, 2 deleted, 14 moved, 15 old generation).
    std::string DateiLoeschen(const std::string& pfad, uint8_t seite, bool deleteFile1, int32_t& aktion);
    std::string OrdnerLoeschen(const std::string& pfad, uint8_t seite, bool sicherungsgenerationen);
    // Removes a folder that a move left empty: only when it holds no entry (a folder that cannot
    // be listed is not empty), never recursively unless the data-safety option takes it.
    std::string LeerenOrdnerEntfernen(const std::string& pfad, uint8_t seite);
    // Removes the gathered source folders that are empty now (deepest first) and marks their
    // rows below the pair's source row; the list is empty afterwards.
    void DeleteEmptyFoldersAfterMovingQuelle(int32_t quellzeile);
    // A source folder that a move may leave empty; forgetting them all.
    void QuellordnerVerschoben(const std::string& ordner);
    void VerschobeneLeeren();

  private:
    Laufrahmen& rahmen_;
    CStringCollection VerschobeneQuellordner;
};
