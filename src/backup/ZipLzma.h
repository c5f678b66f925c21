#pragma once
// ZIP entries of method 14 (LZMA) through liblzma's raw LZMA1 coder, for the libzip here that
// neither writes nor reads them: the entry's data is the ZIP LZMA header (coder version, size
// and bytes of the properties) and the LZMA stream without an end marker (general purpose bit
// 1 clear; the entry's size ends it).
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ziplzma {

// libzip's callback of a source object that reads a file while the archive is written: `Q` has
// Oeffnen(), Lesen(uint8_t*, n), Schliessen(), Stat(daten, laenge) and its zip_error_t `fehler`;
// the source owns it (freed with the source).
template <class Q>
zip_int64_t Quellrueckruf(void* ud, void* daten, zip_uint64_t laenge, zip_source_cmd_t befehl) {
    auto* q = static_cast<Q*>(ud);
    switch (befehl) {
    case ZIP_SOURCE_OPEN:
        return q->Oeffnen();
    case ZIP_SOURCE_READ:
        return q->Lesen(static_cast<uint8_t*>(daten), laenge);
    case ZIP_SOURCE_CLOSE:
        q->Schliessen();
        return 0;
    case ZIP_SOURCE_STAT:
        return q->Stat(daten, laenge);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&q->fehler, daten, laenge);
    case ZIP_SOURCE_FREE:
        delete q;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&q->fehler, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A source that hands libzip the file at `pfad` compressed as an LZMA entry (level 0 … 9),
// read and compressed while the archive is written; its size and CRC are those of the bytes
// read. `st` is the file's status as listed: when the archive is written the file must still be
// that file (below a root never a link put in its place), else the source fails and sets
// `ausfall` (if given) to the errno. nullptr with `fehler` set when no source can be made.
zip_source_t* DateiQuelle(zip_t* za, const std::string& pfad, const struct stat& st, uint32_t stufe,
                          zip_error_t* fehler, int* ausfall = nullptr);

// Reads an LZMA entry opened raw (zip_fopen_index with ZIP_FL_COMPRESSED): the uncompressed
// bytes, checked against the entry's size and CRC at the end.
class Leser {
  public:
    Leser(zip_file_t* roh, uint64_t groesse, uint32_t crc);
    ~Leser();
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;
    // Up to `n` bytes into `puffer`: the count, 0 at the end, -1 on damaged data (Fehler()).
    int64_t Lesen(char* puffer, uint64_t n);
    const std::string& Fehler() const { return fehler_; }

  private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
    std::string fehler_;
};

} // namespace ziplzma
