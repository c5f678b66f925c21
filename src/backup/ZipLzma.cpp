// LZMA entries of the ZIP component: the compressing source for libzip and the reader of raw
// entries.
#include "backup/ZipLzma.h"

#include "filesystem/Baumzugriff.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ziplzma {

namespace {

constexpr size_t kPuffer = 1 << 16;
constexpr uint32_t kKleinstesWoerterbuch = 4096;

// The ZIP LZMA header: the coder's version, the size of the properties (5, little-endian) and
// the properties.
constexpr size_t kEigenschaften = 5; // LZMA1: lc/lp/pb and the dictionary size
constexpr size_t kKopf = 4 + kEigenschaften;

// A dictionary larger than the data gains nothing and costs memory (preset 9 asks for 64 MiB).
uint32_t Woerterbuch(uint32_t preset, uint64_t groesse) {
    return static_cast<uint32_t>(std::min<uint64_t>(preset, std::max<uint64_t>(groesse, kKleinstesWoerterbuch)));
}

struct Quelle {
    std::string pfad;
    uint32_t stufe;
    uint64_t erwartet; // the file's size when the entry was added
    dev_t geraet;      // and the file itself
    ino_t inode;
    int* ausfall;
    int fd = -1;
    lzma_stream strm = LZMA_STREAM_INIT;
    bool coder = false;
    std::vector<uint8_t> eingabe = std::vector<uint8_t>(kPuffer);
    uint8_t kopf[kKopf] = {};
    size_t kopfRest = 0, kopfPos = 0;
    bool eingabeEnde = false, fertig = false;
    uint64_t gelesen = 0;
    uLong crc = 0;
    zip_error_t fehler;

    Quelle(std::string p, uint32_t s, const struct stat& st, int* a)
        : pfad(std::move(p)), stufe(s), erwartet(static_cast<uint64_t>(st.st_size)), geraet(st.st_dev),
          inode(st.st_ino), ausfall(a) {
        zip_error_init(&fehler);
    }
    ~Quelle() {
        Schliessen();
        zip_error_fini(&fehler);
    }
    void Schliessen() {
        if (coder) lzma_end(&strm);
        coder = false;
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    zip_int64_t Fehler(int code, int sys) {
        zip_error_set(&fehler, code, sys);
        return -1;
    }

    zip_int64_t Ausfall(int e) {
        if (ausfall) *ausfall = e;
        return Fehler(ZIP_ER_OPEN, e);
    }

    zip_int64_t Oeffnen() {
        Schliessen();
        // Below a pair's root the file is opened without following a link put in its place.
        fd = z_Baum::Open(pfad, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Ausfall(errno);
        struct stat st {};
        if (::fstat(fd, &st) != 0) return Ausfall(errno);
        if (st.st_dev != geraet || st.st_ino != inode) return Ausfall(ESTALE); // another file in its place
        lzma_options_lzma opt{};
        if (lzma_lzma_preset(&opt, stufe)) return Fehler(ZIP_ER_INTERNAL, 0);
        opt.dict_size = Woerterbuch(opt.dict_size, erwartet);
        opt.ext_flags = 0; // no end marker: the entry's size ends the stream
        lzma_filter filter[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
        strm = LZMA_STREAM_INIT;
        if (lzma_raw_encoder(&strm, filter) != LZMA_OK) return Fehler(ZIP_ER_MEMORY, 0);
        coder = true;
        kopf[0] = LZMA_VERSION_MAJOR;
        kopf[1] = LZMA_VERSION_MINOR;
        kopf[2] = kEigenschaften;
        kopf[3] = 0;
        if (lzma_properties_encode(&filter[0], kopf + 4) != LZMA_OK) return Fehler(ZIP_ER_INTERNAL, 0);
        kopfPos = 0;
        kopfRest = kKopf;
        eingabeEnde = fertig = false;
        gelesen = 0;
        crc = crc32(0, nullptr, 0);
        strm.avail_in = 0;
        return 0;
    }

    zip_int64_t Lesen(uint8_t* ziel, zip_uint64_t n) {
        zip_uint64_t geschrieben = 0;
        const size_t k = static_cast<size_t>(std::min<zip_uint64_t>(n, kopfRest));
        std::memcpy(ziel, kopf + kopfPos, k);
        kopfPos += k, kopfRest -= k, geschrieben += k;
        strm.next_out = ziel + geschrieben;
        strm.avail_out = static_cast<size_t>(n - geschrieben);
        while (strm.avail_out > 0 && !fertig) {
            if (strm.avail_in == 0 && !eingabeEnde) {
                ssize_t r;
                do
                    r = ::read(fd, eingabe.data(), eingabe.size());
                while (r < 0 && errno == EINTR);
                if (r < 0) return Fehler(ZIP_ER_READ, errno);
                if (r == 0) eingabeEnde = true;
                crc = crc32(crc, eingabe.data(), static_cast<uInt>(r));
                gelesen += static_cast<uint64_t>(r);
                strm.next_in = eingabe.data();
                strm.avail_in = static_cast<size_t>(r);
            }
            const lzma_ret ret = lzma_code(&strm, eingabeEnde ? LZMA_FINISH : LZMA_RUN);
            if (ret == LZMA_STREAM_END) fertig = true;
            else if (ret == LZMA_MEM_ERROR) return Fehler(ZIP_ER_MEMORY, 0);
            else if (ret != LZMA_OK) return Fehler(ZIP_ER_INTERNAL, 0);
        }
        return static_cast<zip_int64_t>(n - strm.avail_out);
    }

    zip_int64_t Stat(void* daten, zip_uint64_t laenge) {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, daten, laenge, &fehler);
        if (!st) return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        st->comp_method = ZIP_CM_LZMA;
        st->encryption_method = ZIP_EM_NONE;
        st->size = erwartet;
        // Once the file was read: the size and CRC of what was read.
        if (fertig) {
            st->size = gelesen;
            st->crc = static_cast<zip_uint32_t>(crc);
            st->valid |= ZIP_STAT_CRC;
        }
        return sizeof(*st);
    }
};


} // namespace

zip_source_t* DateiQuelle(zip_t* za, const std::string& pfad, const struct stat& st, uint32_t stufe,
                          zip_error_t* fehler, int* ausfall) {
    auto* q = new Quelle(pfad, std::min<uint32_t>(stufe, 9), st, ausfall);
    zip_source_t* s = zip_source_function(za, Quellrueckruf<Quelle>, q);
    if (!s) {
        zip_error_set(fehler, zip_error_code_zip(zip_get_error(za)), 0);
        delete q;
    }
    return s;
}

// ---- reading -----------------------------------------------------------------------------------

struct Leser::Zustand {
    zip_file_t* roh;
    uint64_t groesse;
    uint32_t crcSoll;
    lzma_stream strm = LZMA_STREAM_INIT;
    bool coder = false, eingabeEnde = false, fertig = false;
    std::vector<uint8_t> eingabe = std::vector<uint8_t>(kPuffer);
    uint64_t erzeugt = 0;
    uLong crc = crc32(0, nullptr, 0);
    ~Zustand() {
        if (coder) lzma_end(&strm);
    }
    // Exactly n raw bytes (the header).
    bool Genau(uint8_t* ziel, size_t n) {
        while (n > 0) {
            const zip_int64_t r = zip_fread(roh, ziel, n);
            if (r <= 0) return false;
            ziel += r, n -= static_cast<size_t>(r);
        }
        return true;
    }
};

Leser::Leser(zip_file_t* roh, uint64_t groesse, uint32_t crc) : z_(std::make_unique<Zustand>()) {
    z_->roh = roh;
    z_->groesse = groesse;
    z_->crcSoll = crc;
}

Leser::~Leser() = default;

int64_t Leser::Lesen(char* puffer, uint64_t n) {
    Zustand& z = *z_;
    const auto abbruch = [this](std::string text) {
        fehler_ = std::move(text);
        return int64_t{-1};
    };
    if (!fehler_.empty()) return -1;
    if (!z.coder) {
        uint8_t kopf[4];
        if (!z.Genau(kopf, sizeof kopf)) return abbruch("LZMA: the entry ends in its header");
        const size_t eigenschaften = kopf[2] | (kopf[3] << 8);
        std::vector<uint8_t> props(eigenschaften);
        if (eigenschaften != kEigenschaften || !z.Genau(props.data(), props.size()))
            return abbruch("LZMA: the entry's properties are damaged");
        lzma_filter filter[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (lzma_properties_decode(&filter[0], nullptr, props.data(), props.size()) != LZMA_OK)
            return abbruch("LZMA: the entry's properties are damaged");
        auto* opt = static_cast<lzma_options_lzma*>(filter[0].options);
        // Never more dictionary than the entry's data can reach back into.
        opt->dict_size = Woerterbuch(opt->dict_size, z.groesse);
        // The size ends the stream; an end marker written after it (other writers set bit 1
        // for it) is accepted.
        opt->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        lzma_set_ext_size(*opt, z.groesse);
        const lzma_ret ret = lzma_raw_decoder(&z.strm, filter);
        free(filter[0].options);
        if (ret != LZMA_OK) return abbruch("LZMA: out of memory");
        z.coder = true;
    }
    z.strm.next_out = reinterpret_cast<uint8_t*>(puffer);
    z.strm.avail_out = static_cast<size_t>(n);
    while (z.strm.avail_out == static_cast<size_t>(n) && !z.fertig) {
        if (z.strm.avail_in == 0 && !z.eingabeEnde) {
            const zip_int64_t r = zip_fread(z.roh, z.eingabe.data(), z.eingabe.size());
            if (r < 0) return abbruch(zip_file_strerror(z.roh));
            if (r == 0) z.eingabeEnde = true;
            z.strm.next_in = z.eingabe.data();
            z.strm.avail_in = static_cast<size_t>(r);
        }
        const lzma_ret ret = lzma_code(&z.strm, z.eingabeEnde ? LZMA_FINISH : LZMA_RUN);
        if (ret == LZMA_STREAM_END) z.fertig = true;
        else if (ret != LZMA_OK) return abbruch("LZMA: the entry's data are damaged or incomplete");
    }
    const size_t k = static_cast<size_t>(n) - z.strm.avail_out;
    z.crc = crc32(z.crc, reinterpret_cast<const Bytef*>(puffer), static_cast<uInt>(k));
    z.erzeugt += k;
    if (z.fertig && (z.erzeugt != z.groesse || static_cast<uint32_t>(z.crc) != z.crcSoll))
        return abbruch("CRC error");
    return static_cast<int64_t>(k);
}

} // namespace ziplzma
