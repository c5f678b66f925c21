// The ".ar2" file of a reference list.
//
// Records, one a line, each line ending in CR LF, fields separated by commas:
//   0,"Root"                         the root section
//   i,"<target root i>"              i = 0..n, as configured, one trailing "/"
//   n+1+i,"<source root i>"          i = 0..n
//   0,"Folders"                      the folder section
//   r,k,"<relative path>"            folder k (1, 2, … in the order first needed) below root r
//   0,0,"Files"                      the file section
//   k,"<UTC date serial × 1e10>","<name>"   a file in folder k
// Text fields are UTF-8 between double quotes. A quote, backslash, CR and LF inside are written
// as \" \\ \r \n, and a byte that is not part of valid UTF-8 (file names are bytes on Linux) as
// \xHH, so that a name can never end its field or its line early and always reads back exactly.
//
// Reading is tolerant of files written without these escapes: a backslash that starts no escape
// stays as it is, a line that does not parse with escapes is read as plain text, a file that is
// not UTF-8 is taken as Windows-1252 and read as plain text, LF line ends, a byte-order mark,
// blanks around fields, blank lines and a decimal comma in a date are accepted.
#include "referencelist/Referenzliste.h"

#include "platform/AtomicFile.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- roots ------------------------------------------------------------------------------------

// A root as stored and compared: exactly one trailing "/", trailing blanks removed. An empty
// folder gives the empty root, which holds no entry.
std::string RootForm(const std::string& folder) {
    size_t end = folder.size();
    while (end > 0 && (folder[end - 1] == '/' || folder[end - 1] == ' '))
        --end;
    if (end == 0) return folder.find('/') == std::string::npos ? "" : "/";
    return folder.substr(0, end) + "/";
}

// Where the path of a key begins: after the "scheme://" of a network location (whose "//" is no
// empty name), else at its start.
size_t OrtAnfang(std::string_view key) {
    size_t i = 0;
    while (i < key.size() && std::isalpha(static_cast<unsigned char>(key[i])))
        ++i;
    return i > 0 && key.compare(i, 3, "://") == 0 ? i + 3 : 0;
}

std::string ExpandedRoot(const std::string& folder) {
    return RootForm(z_System::ReplaceSystemvariablen(folder));
}

// ---- dates ------------------------------------------------------------------------------------

constexpr double kEpochSerial = 25569; // 1970-01-01
constexpr int64_t kBucket = 900;       // zone offsets are looked up per quarter hour

// A date serial the conversions can carry (years 100 to 9999).
bool IsDate(double serial) {
    return std::isfinite(serial) && serial > -657435.0 && serial < 2958466.0;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Converts between the local date serials of the file system and the UTC serials of the file,
// with the zone offset in force at each date (as the platform's local file dates use it).
class ZoneShift {
  public:
    ZoneShift() { tzset(); }

    // Offset in seconds east of UTC at the local wall time of `serial`.
    double LocalToUtc(double serial) {
        const int64_t wall =
            FloorDiv(static_cast<int64_t>(std::floor((serial - kEpochSerial) * 86400.0)), kBucket);
        return serial - Offset(localCache_, localLast_, wall, true) / 86400.0;
    }
    double UtcToLocal(double serial) {
        const int64_t utc =
            FloorDiv(static_cast<int64_t>(std::floor((serial - kEpochSerial) * 86400.0)), kBucket);
        return serial + Offset(utcCache_, utcLast_, utc, false) / 86400.0;
    }

  private:
    static long Compute(int64_t bucket, bool fromWall) {
        const time_t t = static_cast<time_t>(bucket * kBucket);
        if (fromWall) {
            // The wall time's parts, taken as local time: mktime finds the instant.
            tm parts{};
            gmtime_r(&t, &parts);
            parts.tm_isdst = -1;
            const time_t instant = mktime(&parts);
            return instant == static_cast<time_t>(-1) ? 0 : static_cast<long>(t - instant);
        }
        tm local{};
        localtime_r(&t, &local);
        return local.tm_gmtoff;
    }
    // The bucket asked for last, and its offset: the dates of a folder's files lie close together.
    struct Last {
        bool valid = false;
        int64_t bucket = 0;
        long offset = 0;
    };
    static long Offset(std::unordered_map<int64_t, long>& cache, Last& last, int64_t bucket, bool fromWall) {
        if (last.valid && last.bucket == bucket) return last.offset;
        const auto it = cache.find(bucket);
        long off;
        if (it != cache.end()) {
            off = it->second;
        } else {
            off = Compute(bucket, fromWall);
            cache.emplace(bucket, off);
        }
        last = Last{true, bucket, off};
        return off;
    }
    std::unordered_map<int64_t, long> localCache_, utcCache_;
    Last localLast_, utcLast_;
};

// ---- text -------------------------------------------------------------------------------------

bool IsUtf8Sequence(std::string_view s, size_t i, size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        len = 1;
        return true;
    }
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, cp = c & 0x07;
    else
        return false;
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        cp = cp << 6 | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    return !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0, len = 0; i < s.size(); i += len)
        if (!IsUtf8Sequence(s, i, len)) return false;
    return true;
}

void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252, the code page of older lists, to UTF-8.
std::string FromWindows1252(std::string_view s) {
    static constexpr uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        AppendCodePoint(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    }
    return out;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    // Most names and every date are plain ASCII without a character to escape.
    bool schlicht = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || c == '"' || c == '\\' || c == '\r' || c == '\n') {
            schlicht = false;
            break;
        }
    }
    if (schlicht) {
        out.append(text);
        out += '"';
        return;
    }
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        if (!IsUtf8Sequence(text, i, len)) {
            const auto c = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            len = 1;
            continue;
        }
        switch (text[i]) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out.append(text.substr(i, len));
        }
    }
    out += '"';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits one line into its fields. With `escapes` the writer's escapes are decoded and a field
// ends at the first unescaped quote; without, a field ends at the quote that a comma or the line
// end follows. False when the line does not fit that reading.
bool ParseLine(std::string_view line, bool escapes, std::vector<std::string>& fields) {
    // The fields' strings are used again from record to record (no allocation for most).
    size_t anzahl = 0;
    for (size_t i = 0;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (anzahl == fields.size()) fields.emplace_back();
        std::string& field = fields[anzahl++];
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The plain run up to the next quote (or backslash) at once.
                size_t plain = i;
                while (plain < line.size() && line[plain] != '"' && !(escapes && line[plain] == '\\'))
                    ++plain;
                if (plain > i) {
                    field.append(line.substr(i, plain - i));
                    i = plain;
                    continue;
                }
                const char c = line[i];
                if (escapes && c == '\\' && i + 1 < line.size()) {
                    const char n = line[i + 1];
                    if (n == '"' || n == '\\')
                        field += n, i += 2;
                    else if (n == 'r')
                        field += '\r', i += 2;
                    else if (n == 'n')
                        field += '\n', i += 2;
                    else if (n == 'x' && i + 3 < line.size() && HexValue(line[i + 2]) >= 0 &&
                             HexValue(line[i + 3]) >= 0)
                        field += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3])),
                            i += 4;
                    else
                        field += c, ++i;
                    continue;
                }
                if (c == '"') {
                    size_t j = i + 1;
                    while (j < line.size() && IsBlank(line[j]))
                        ++j;
                    if (j == line.size() || line[j] == ',') {
                        i = j;
                        closed = true;
                        break;
                    }
                    if (escapes) return false;
                }
                field += c;
                ++i;
            }
            if (!closed) return false;
        } else {
            const size_t comma = line.find(',', i);
            const size_t end = comma == std::string_view::npos ? line.size() : comma;
            size_t last = end;
            while (last > i && IsBlank(line[last - 1]))
                --last;
            field.assign(line.substr(i, last - i));
            i = end;
        }
        if (i >= line.size()) {
            fields.resize(anzahl);
            return true;
        }
        ++i; // the comma
    }
}

// A file record as writing gives it: folder number (no sign, no leading zero), the date as a
// whole number of 15 digits below 999999999999999 (NumberText's form of such a date), and a name
// of plain ASCII (no quote, backslash, line end or "/": nothing AppendQuoted escapes) between
// quotes, nothing else on the line. Such a record stands as writing would write it.
bool KurzerDateisatz(std::string_view line, int32_t& folder, double& date, std::string_view& name) {
    const char* p = line.data();
    const char* const ende = p + line.size();
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    if (p == ende || !ziffer(*p) || *p == '0') return false;
    int64_t n = 0;
    for (int i = 0; p != ende && ziffer(*p); ++p, ++i) {
        if (i == 9) return false;
        n = n * 10 + (*p - '0');
    }
    if (ende - p < 2 + 15 + 3 + 2 || p[0] != ',' || p[1] != '"') return false;
    p += 2;
    if (*p == '0') return false;
    int64_t d = 0;
    for (int i = 0; i < 15; ++i, ++p) {
        if (!ziffer(*p)) return false;
        d = d * 10 + (*p - '0');
    }
    if (d >= 999999999999999 || p[0] != '"' || p[1] != ',' || p[2] != '"') return false;
    p += 3;
    const char* const anfang = p;
    for (; p != ende; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') break;
        if (c >= 0x80 || c == '\\' || c == '\r' || c == '\n' || c == '/') return false;
    }
    if (p == anfang || p + 1 != ende || *p != '"') return false;
    folder = static_cast<int32_t>(n);
    date = static_cast<double>(d);
    name = std::string_view(anfang, static_cast<size_t>(p - anfang));
    return true;
}

bool ToInt(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto r = std::from_chars(first, last, value);
    return r.ec == std::errc() && r.ptr == last && first != last;
}

bool ToDouble(const std::string& gelesen, double& value) {
    // The dates are written as whole numbers of up to 15 digits, which a double holds exactly:
    // read as an integer, such a text gives the same value as the general reading, in a fraction
    // of its time (most of a large list's loading time went into it).
    if (gelesen.size() <= 15 && !gelesen.empty() &&
        std::all_of(gelesen.begin(), gelesen.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int64_t ganz = 0;
        std::from_chars(gelesen.data(), gelesen.data() + gelesen.size(), ganz);
        value = static_cast<double>(ganz);
        return true;
    }
    std::string text = gelesen;
    for (char& c : text)
        if (c == ',') c = '.';
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto r = std::from_chars(first, last, value);
    return r.ec == std::errc() && r.ptr == last && first != last && std::isfinite(value);
}

// Upper case of a text for the action line (ASCII and the Latin-1 letters in UTF-8).
std::string UpperCase(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            s[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) s[i + 1] = static_cast<char>(d - 0x20);
            ++i;
        }
    }
    return s;
}

// Shows a path or name at most once per refresh interval.
class RefreshGate {
  public:
    explicit RefreshGate(const Referenzliste::Anzeige& anzeige) : anzeige_(anzeige) {
        interval_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(Ctx().AktualisierungsIntervall * 86400.0));
        next_ = Now();
    }
    template <typename MakeText> void Tick(MakeText&& text) {
        if (!anzeige_.Position) return;
        const auto now = Now();
        if (now < next_) return;
        anzeige_.Position(text());
        next_ = now + interval_;
    }

  private:
    // The coarse clock (a few milliseconds apart) is enough for a display, and costs next to
    // nothing: the fine one, read for every entry, was a good part of writing a list.
    static std::chrono::nanoseconds Now() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    const Referenzliste::Anzeige& anzeige_;
    std::chrono::nanoseconds interval_;
    std::chrono::nanoseconds next_;
};

const char* ModuleOf(Referenzliste::Form form) {
    return form == Referenzliste::Form::Laufliste ? "frmKV" : "frmMain";
}

bool SameFileState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Size of the pieces a list file is read and compared in: large enough that reading costs
// little, small enough to stay in the cache and to need no fresh memory for a large list.
constexpr size_t kStueck = 256 * 1024;
size_t lesestueck = kStueck;
size_t speicherfaeden = 0; // 0: by the list's length and the processors

// An open file descriptor, closed at the end of its scope.
class Datei {
  public:
    explicit Datei(int fd) : fd_(fd) {}
    ~Datei() {
        if (fd_ >= 0) ::close(fd_);
    }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

// Reads a whole open file into `content`, from its beginning, in one piece of memory sized by the
// file (growing the buffer on the way would copy it again and again). False, with errno set,
// when it cannot be read.
bool DateiLesen(int fd, std::string& content) {
    content.clear();
    struct stat st {};
    const size_t groesse = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // One byte more than the size, so that the end of the file is seen without growing.
    content.resize(groesse + 1);
    size_t gelesen = 0;
    for (;;) {
        if (gelesen == content.size()) content.resize(content.size() * 2 + 65536);
        const ssize_t n =
            ::pread(fd, content.data() + gelesen, content.size() - gelesen, static_cast<off_t>(gelesen));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            content.clear();
            errno = err;
            return false;
        }
        if (n == 0) break;
        gelesen += static_cast<size_t>(n);
    }
    content.resize(gelesen);
    return true;
}

// The text of a list file, read piece by piece into one buffer that is used again and again, or
// a text that is all in memory. The unread bytes are data()[begin, end); positions are counted
// from the start of the file (of the text).
class Lesepuffer {
  public:
    Lesepuffer(int fd, size_t stueck)
        : fd_(fd), cap_(std::max<size_t>(stueck, 1)), eigen_(new char[cap_]), data_(eigen_.get()) {}
    explicit Lesepuffer(std::string_view text) : data_(text.data()), groesse_(text.size()) {}

    // Back to the start of the text; a file's byte-order mark is passed over. False on a read
    // error.
    bool Anfang() {
        begin = 0;
        fehler = 0;
        bom = 0;
        if (fd_ < 0) {
            end = groesse_;
            eof = true;
            return true;
        }
        // A file that was read to its end without a byte leaving the buffer is still all there.
        if (!eof || basis_ != 0) {
            basis_ = 0;
            end = 0;
            dateiPos_ = 0;
            eof = false;
            while (end < 3 && Nachladen()) {
            }
            if (fehler) return false;
        }
        if (end >= 3 && std::string_view(data_, 3) == "\xEF\xBB\xBF") begin = bom = 3;
        return true;
    }
    const char* data() const { return data_; }
    // Position of data()[i].
    uint64_t Position(size_t i) const { return basis_ + i; }
    // Bytes read from the file so far (the text's size once eof is set).
    uint64_t Gelesen() const { return fd_ < 0 ? groesse_ : dateiPos_; }

    // Keeps the unread bytes and reads more behind them; when the buffer is full, the unread
    // bytes move to its front first (to a larger one when they fill it). False at the end of the
    // file or on a read error (fehler).
    bool Nachladen() {
        if (eof || fehler) return false;
        const size_t rest = end - begin;
        if (end == cap_ && begin > 0) {
            std::memmove(eigen_.get(), eigen_.get() + begin, rest);
            basis_ += begin;
            begin = 0;
            end = rest;
        }
        if (end == cap_) {
            std::unique_ptr<char[]> groesser(new char[cap_ * 2]);
            std::memcpy(groesser.get(), eigen_.get(), end);
            eigen_ = std::move(groesser);
            cap_ *= 2;
            data_ = eigen_.get();
        }
        for (;;) {
            const ssize_t n = ::pread(fd_, eigen_.get() + end, cap_ - end, static_cast<off_t>(dateiPos_));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fehler = errno == 0 ? EIO : errno;
                return false;
            }
            if (n == 0) {
                eof = true;
                return false;
            }
            dateiPos_ += static_cast<uint64_t>(n);
            end += static_cast<size_t>(n);
            return true;
        }
    }

    size_t begin = 0, end = 0;
    bool eof = false;
    int fehler = 0; // errno of a failed read
    size_t bom = 0; // length of the byte-order mark passed over

  private:
    int fd_ = -1;
    size_t cap_ = 0;
    std::unique_ptr<char[]> eigen_;
    const char* data_ = nullptr;
    size_t groesse_ = 0;    // of a text in memory
    uint64_t basis_ = 0;    // position of data()[0]
    uint64_t dateiPos_ = 0; // bytes read from the file
};

bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!IsBlank(c) && c != '\r') return false;
    return true;
}

// What reading the text once tells before its records are read: whether it is UTF-8, how many
// line ends it holds and where its last line that is not blank begins.
struct Vermessung {
    bool utf8 = true;
    uint64_t zeilenenden = 0;
    uint64_t letzteZeile = UINT64_MAX; // position of the last line that is not blank
    uint64_t ende = 0;                 // position of the end of the text
    uint64_t inhalt = 0;               // bytes after the byte-order mark
};

// The number of line feeds in `s`, and whether all of its bytes are ASCII.
size_t Zeilenenden(std::string_view s, bool& ascii) {
    constexpr uint64_t k01 = 0x0101010101010101ull, k7F = 0x7F7F7F7F7F7F7F7Full;
    size_t n = 0, i = 0;
    uint64_t oder = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        oder |= w;
        const uint64_t t = w ^ (k01 * '\n');
        // A byte of t that is zero gives 0x80, every other byte 0 (no carry between bytes).
        const uint64_t null = ~(((t & k7F) + k7F) | t | k7F);
        n += static_cast<size_t>(((null >> 7) * k01) >> 56);
    }
    for (; i < s.size(); ++i) {
        oder |= static_cast<unsigned char>(s[i]);
        n += s[i] == '\n';
    }
    ascii = (oder & (k01 * 0x80)) == 0;
    return n;
}

// Adds a run of whole lines (the last one may lack its line end only at the end of the text),
// lying at `position`, to what is known of the text.
void Vermessen(std::string_view zeilen, uint64_t position, Vermessung& v) {
    bool ascii = true;
    v.zeilenenden += Zeilenenden(zeilen, ascii);
    // A multi-byte sequence never holds a line feed: the lines can be checked one run at a time.
    if (v.utf8 && !ascii) v.utf8 = IsUtf8(zeilen);
    size_t end = zeilen.size();
    for (;;) {
        const size_t nl = end == 0 ? std::string_view::npos : zeilen.rfind('\n', end - 1);
        const size_t start = nl == std::string_view::npos ? 0 : nl + 1;
        if (!IsBlankLine(zeilen.substr(start, end - start))) {
            v.letzteZeile = position + start;
            break;
        }
        if (start == 0) break;
        end = start - 1;
    }
}

// Reads the text through once from its start. False on a read error.
bool Vermessen(Lesepuffer& p, Vermessung& v) {
    v = Vermessung{};
    if (!p.Anfang()) return false;
    const uint64_t anfang = p.Position(p.begin);
    for (;;) {
        const std::string_view offen(p.data() + p.begin, p.end - p.begin);
        if (p.eof) {
            Vermessen(offen, p.Position(p.begin), v);
            v.ende = p.Position(p.end);
            v.inhalt = v.ende - anfang;
            return true;
        }
        const size_t nl = offen.rfind('\n');
        if (nl != std::string_view::npos) {
            Vermessen(offen.substr(0, nl + 1), p.Position(p.begin), v);
            p.begin += nl + 1;
        }
        if (!p.Nachladen() && p.fehler) return false;
    }
}

// The lines of the text that are not blank, one after the other, each without its CR LF, with
// its number (for error reports) and whether it is the last of them.
class Lines {
  public:
    // `v` is what reading the text once told (Vermessen); the lines are read from its start.
    Lines(Lesepuffer& p, const Vermessung& v) : p_(p), v_(v) {}
    // The next line that is not blank; false at the end (or on a read error: p.fehler). The line
    // stays valid until the next call.
    bool Next(std::string_view& line) {
        for (;;) {
            if (p_.fehler) return false;
            const char* d = p_.data();
            const auto* nl = static_cast<const char*>(std::memchr(d + p_.begin, '\n', p_.end - p_.begin));
            if (!nl && !p_.eof) {
                p_.Nachladen();
                continue;
            }
            if (!nl && p_.begin == p_.end) return false;
            const size_t start = p_.begin;
            const size_t end = nl ? static_cast<size_t>(nl - d) : p_.end;
            line = std::string_view(d + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++number_;
            p_.begin = nl ? end + 1 : end;
            if (IsBlankLine(line)) continue;
            last_ = p_.Position(start) == v_.letzteZeile;
            given_ = number_;
            return true;
        }
    }
    // No line that is not blank follows the one given last (or none was given and none is there).
    bool AtEnd() const { return given_ == 0 ? v_.letzteZeile == UINT64_MAX : last_; }
    // The number of the line given last, 0 before the first.
    size_t Number() const { return given_; }
    // At most this many lines are still to come.
    size_t Remaining() const {
        if (p_.Position(p_.begin) >= v_.ende) return 0;
        // Every line given so far ended in a line feed.
        return static_cast<size_t>(v_.zeilenenden > number_ ? v_.zeilenenden - number_ : 0) + 1;
    }

  private:
    Lesepuffer& p_;
    const Vermessung& v_;
    size_t number_ = 0;
    size_t given_ = 0;
    bool last_ = false;
};

// Compares a text, given piece by piece, with the bytes of an open file from its start.
class Vergleich {
  public:
    Vergleich(int fd, size_t stueck) : fd_(fd), cap_(std::max<size_t>(stueck, 1)), puffer_(new char[cap_]) {}
    // The file goes on with exactly `text`. A read error counts as a difference.
    bool Weiter(std::string_view text) {
        while (!text.empty()) {
            if (pos_ == end_ && !Lesen()) return false;
            const size_t n = std::min(text.size(), end_ - pos_);
            if (std::memcmp(text.data(), puffer_.get() + pos_, n) != 0) return false;
            text.remove_prefix(n);
            pos_ += n;
        }
        return true;
    }
    // The file ends here.
    bool AmEnde() { return pos_ == end_ && !Lesen() && !fehler_; }

  private:
    bool Lesen() {
        pos_ = end_ = 0;
        for (;;) {
            const ssize_t n = ::pread(fd_, puffer_.get(), cap_, static_cast<off_t>(dateiPos_));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fehler_ = n < 0;
                return false;
            }
            dateiPos_ += static_cast<uint64_t>(n);
            end_ = static_cast<size_t>(n);
            return true;
        }
    }
    int fd_;
    size_t cap_;
    std::unique_ptr<char[]> puffer_;
    size_t pos_ = 0, end_ = 0;
    uint64_t dateiPos_ = 0;
    bool fehler_ = false;
};

// The file records of a saved list, formatted piece by piece in the list's order on a few threads
// while the caller takes the pieces one after the other (compares or writes them): formatting is
// most of the work, taking a piece very little. At most two pieces per thread are held at a time.
class Stueckformer {
  public:
    // `formen` appends the records of the entries in [von, bis) to a text, with the thread's zone.
    using Formen = std::function<void(std::string& text, long von, long bis, ZoneShift& zone)>;

    Stueckformer(Formen formen, long ende, long spanne, size_t faeden)
        : formen_(std::move(formen)), ende_(ende), spanne_(spanne),
          anzahl_(ende > 1 ? (ende - 1 + spanne - 1) / spanne : 0), zonen_(std::max<size_t>(faeden, 1)) {
        if (faeden <= 1) return; // formatted by the caller, a piece when it is taken
        plaetze_.resize(2 * faeden);
        for (size_t t = 0; t < faeden; ++t)
            faeden_.emplace_back([this, t] { Arbeiten(zonen_[t]); });
    }
    ~Stueckformer() {
        {
            std::lock_guard<std::mutex> lk(m_);
            stopp_ = true;
        }
        raum_.notify_all();
        for (auto& t : faeden_)
            t.join();
    }
    Stueckformer(const Stueckformer&) = delete;
    Stueckformer& operator=(const Stueckformer&) = delete;

    // Appends the next piece to `text`; false when it was the last (or there was none).
    bool Naechstes(std::string& text) {
        if (genommen_ >= anzahl_) return false;
        if (faeden_.empty()) {
            formen_(text, Von(genommen_), Bis(genommen_), zonen_[0]);
        } else {
            Platz& p = plaetze_[static_cast<size_t>(genommen_) % plaetze_.size()];
            std::unique_lock<std::mutex> lk(m_);
            bereit_.wait(lk, [&] { return p.stueck == genommen_; });
            p.stueck = -1;
            if (p.fehler) std::rethrow_exception(std::exchange(p.fehler, nullptr));
            if (text.empty())
                text.swap(p.text);
            else
                text += p.text;
            p.text.clear();
            genommenGeteilt_ = genommen_ + 1;
            lk.unlock();
            raum_.notify_all();
        }
        ++genommen_;
        return genommen_ < anzahl_;
    }

  private:
    struct Platz {
        std::string text;
        std::exception_ptr fehler;
        long stueck = -1; // the piece it holds, formatted; -1 while free or being formatted
    };
    long Von(long stueck) const { return 1 + stueck * spanne_; }
    long Bis(long stueck) const { return std::min(Von(stueck) + spanne_, ende_); }

    void Arbeiten(ZoneShift& zone) {
        std::unique_lock<std::mutex> lk(m_);
        for (;;) {
            // A piece is begun once the one its place held before has been taken.
            raum_.wait(lk, [&] {
                return stopp_ || naechstes_ >= anzahl_ ||
                       naechstes_ < genommenGeteilt_ + static_cast<long>(plaetze_.size());
            });
            if (stopp_ || naechstes_ >= anzahl_) return;
            const long stueck = naechstes_++;
            Platz& p = plaetze_[static_cast<size_t>(stueck) % plaetze_.size()];
            lk.unlock();
            std::exception_ptr fehler;
            try {
                formen_(p.text, Von(stueck), Bis(stueck), zone);
            } catch (...) {
                fehler = std::current_exception();
            }
            lk.lock();
            p.fehler = fehler;
            p.stueck = stueck;
            bereit_.notify_all();
        }
    }

    Formen formen_;
    const long ende_, spanne_, anzahl_;
    std::vector<ZoneShift> zonen_; // one for each thread (its cache is not shared)
    std::vector<Platz> plaetze_;
    std::vector<std::thread> faeden_;
    long genommen_ = 0; // the caller's own count
    std::mutex m_;
    std::condition_variable bereit_, raum_;
    long naechstes_ = 0;         // the next piece to begin
    long genommenGeteilt_ = 0;   // the pieces taken, as the threads see it
    bool stopp_ = false;
};

} // namespace

// ---- reading ----------------------------------------------------------------------------------

std::string Referenzliste::Laden(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                 const Anzeige& anzeige) {
    // What is read is no change of the list: the journal of the run that reads it goes on after.
    const int journal = journal_.fd;
    journal_.fd = -1;
    journalAngewendet_ = false;
    struct Weiter {
        Referenzliste& l;
        int fd;
        ~Weiter() {
            l.journal_.fd = fd;
            l.journal_.geladen = l.UpperBound();
            l.journal_.umdatiert.clear();
        }
    } weiter{*this, journal};
    try {
        std::string r = Load(file, pairs, form, anzeige);
        if (r.empty() && Zustand(file) == Markenzustand::Journal) JournalAnwenden(file, pairs, form);
        return r;
    } catch (const std::exception& e) {
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), e, {file});
        return e.what();
    }
}

std::string Referenzliste::LadenText(std::string_view text, const std::string& name,
                                     const std::vector<Ordnerpaar>& pairs, Form form,
                                     const Anzeige& anzeige) {
    try {
        return Load(name, pairs, form, anzeige, &text);
    } catch (const std::exception& e) {
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), e, {name});
        return e.what();
    }
}

std::string Referenzliste::Load(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                const Anzeige& anzeige, const std::string_view* text) {
    const bool run = form == Form::Laufliste;
    if (run) Leeren();
    // A list that is empty is filled from the file piece by piece. A list that already holds
    // entries reads the whole file first, so that a read error leaves it as it was.
    const bool leer = count_ == 0 && ordner_.Leer();

    auto lesefehler = [&](int err) -> std::string {
        if (err == ENOENT || err == ENOTDIR) return "";
        const long number = z_API_Helper_Functions::WinErrorFromErrno(err);
        const std::string error = z_API_Helper_Functions::GetAPIErrorText(true, number);
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), modMain::ErrInfo{number, error}, {file});
        return error;
    };
    struct stat vorher {};
    const bool vorherDa = !text && ::stat(file.c_str(), &vorher) == 0;
    const Datei datei(text ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!text && datei.Fd() < 0) return lesefehler(errno);
    // Read through once: whether the text is UTF-8, and where its lines end.
    // A text's byte-order mark is passed over here, as reading a file passes over its own.
    std::string_view ohneBom = text ? *text : std::string_view{};
    if (ohneBom.starts_with("\xEF\xBB\xBF")) ohneBom.remove_prefix(3);
    Lesepuffer stuecke = text ? Lesepuffer(ohneBom) : Lesepuffer(datei.Fd(), lesestueck);
    Vermessung mass;
    if (!Vermessen(stuecke, mass)) return lesefehler(stuecke.fehler);
    if (text) {
        gelesenGueltig_ = false;
    } else {
        // Remembered only when the file did not change while it was read.
        struct stat nachher {};
        gelesenGueltig_ = vorherDa && ::stat(file.c_str(), &nachher) == 0 && SameFileState(vorher, nachher) &&
                          static_cast<uint64_t>(nachher.st_size) == stuecke.Gelesen();
        if (gelesenGueltig_) {
            gelesen_ = Gelesen{file,
                               static_cast<size_t>(nachher.st_size),
                               nachher.st_dev,
                               nachher.st_ino,
                               nachher.st_mtim,
                               nachher.st_ctim};
            // A run's list that ends as it was read leaves the file as it is, once the file is on
            // the disk. Synced now, on the thread that reads it while the walk begins, rather than
            // at the end of the run: a file that is still in the state it was synced in at the end
            // is on the disk then.
            struct stat synchron {};
            gelesen_.gesichert = run && ::fsync(datei.Fd()) == 0 && ::fstat(datei.Fd(), &synchron) == 0 &&
                                 SameFileState(synchron, nachher);
        }
    }

    // A file that is not UTF-8 is converted as a whole.
    std::string raw, converted;
    std::optional<Lesepuffer> ganz;
    Lesepuffer* quelle = &stuecke;
    bool legacy = false;
    if (leer && mass.utf8) {
        if (!stuecke.Anfang()) return lesefehler(stuecke.fehler);
    } else {
        if (!text && !DateiLesen(datei.Fd(), raw)) return lesefehler(errno);
        std::string_view content = text ? *text : std::string_view(raw);
        if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
        legacy = !IsUtf8(content);
        if (legacy) {
            converted = FromWindows1252(content);
            content = converted;
        }
        quelle = &ganz.emplace(content);
        Vermessen(*quelle, mass);
        quelle->Anfang();
    }
    Lines lines(*quelle, mass);
    const bool escapes = !legacy;

    // Whether every record of the file became an entry of its own, the file read to its end, and
    // whether each record after the roots stands as writing the list would write it (its line ends
    // CR LF, no blank line, no byte-order mark): then a list left as it is need not be written
    // again. (The roots' records are compared with the pairs' when the list is written.)
    size_t datensaetze = 0, zeilen = 0;
    uint64_t zeilenbytes = 0;
    bool ganzGelesen = false, kanonisch = run;
    std::string_view zeile; // the record read last
    std::string muster;     // a record as it would be written
    // The records; a read error ends them as the end of the file would.
    const std::string ergebnis = [&]() -> std::string {
        std::vector<std::string> fields;
        // Reads the next record of `count` fields. Returns 1 for a record, 0 at the end of the file
        // (also for a last record with fields missing), -1 for a damaged record.
        // The same for a line already read.
        auto weiter = [&](std::string_view line, size_t count) -> int {
            zeile = line;
            ++zeilen;
            zeilenbytes += line.size() + 2;
            if (!(escapes && ParseLine(line, true, fields)) && !ParseLine(line, false, fields)) {
                // An unclosed last field is a record cut off by the end of the file.
                if (lines.AtEnd()) return -2;
                fields.assign(1, std::string(line));
                return -1;
            }
            if (fields.size() == count) return 1;
            return fields.size() < count && lines.AtEnd() ? -2 : -1;
        };
        auto next = [&](size_t count) -> int {
            std::string_view line;
            if (!lines.Next(line)) return 0;
            return weiter(line, count);
        };
        // A record cut off by the end of the file ends the records as the end does.
        auto naechster = [&](size_t count) {
            const int r = next(count);
            return r == -2 ? 0 : r;
        };

        int32_t n1 = 0, n2 = 0;
        if (naechster(2) != 1 || !ToInt(fields[0], n1) || n1 != 0 || fields[1] != "Root") return "";
        if (anzeige.AktionInfo)
            anzeige.AktionInfo(
                UpperCase(run ? TL(2725, "Referenzliste laden") : TL(2509, "Referenzliste laden")));

        ZoneShift zone;
        RefreshGate gate(anzeige);
        std::vector<std::string> roots;
        // The folders by ordinal - 1: their numbers in the list (kNone where the list keeps no
        // folder of that key), and the keys of those that are not empty. What is needed only
        // while reading stays small: it is held beside the list.
        std::vector<uint32_t> folderIds;
        std::unordered_map<size_t, std::string> andereOrdner;
        // The folder numbers given so far: the usual ones (0, 1, 2, …) as bits.
        std::vector<bool> nummern;
        std::unordered_set<int32_t> andereNummern;
        auto nummerNeu = [&](int32_t n) {
            if (n < 0 || n >= (1 << 24)) return andereNummern.insert(n).second;
            const auto i = static_cast<size_t>(n);
            if (i >= nummern.size()) nummern.resize(std::max(i + 1, nummern.size() * 2));
            if (nummern[i]) return false;
            nummern[i] = true;
            return true;
        };
        // File records wait in a short queue, so that the slot of the list each needs is on its
        // way from memory while the ones before it are added; they are added in their order.
        struct Wartend {
            uint32_t folder = kNone;
            std::string name;
            size_t hash = 0;
            double date = 0;
        };
        constexpr size_t kWarten = 8;
        std::array<Wartend, kWarten> warten;
        size_t erster = 0, wartend = 0;
        auto hinzufuegen = [&](size_t bleiben) {
            for (; wartend > bleiben; --wartend, erster = (erster + 1) % kWarten)
                AddFile(warten[erster].folder, warten[erster].name, warten[erster].hash, warten[erster].date,
                        run ? 1 : 0);
        };
        std::string failure;
        auto fail = [&](const std::string& why) {
            hinzufuegen(0);
            failure = why;
            std::vector<std::string> values(fields.begin(), fields.end());
            values.push_back(file);
            values.push_back("Zeile " + std::to_string(lines.Number()));
            values.push_back("Wurzeln " + std::to_string(roots.size()) + ", Ordner " +
                             std::to_string(folderIds.size()) + ", Eintraege " + std::to_string(Count()));
            modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), modMain::ErrInfo{13, why}, values);
            return why;
        };

        // Roots, expanded.
        for (;;) {
            const int r = naechster(2);
            if (r == 0) return "";
            if (r < 0 || !ToInt(fields[0], n1)) return fail("damaged root record");
            if (n1 == 0 && fields[1] == "Folders") break;
            // In the root form, also when the file lost the trailing "/": a root without it
            // would make its own entry a file and run into its folders' names.
            roots.push_back(RootForm(z_System::ReplaceSystemvariablen(fields[1])));
        }
        // A root whose placeholder does not expand any more is the pair's present folder when the
        // profile still holds the same configured text.
        const auto c = static_cast<long>(roots.size());
        const long h = static_cast<long>(std::nearbyint(c / 2.0 - 1));
        for (long p = 0; p < c; ++p) {
            if (roots[static_cast<size_t>(p)].empty() || roots[static_cast<size_t>(p)][0] != '%') continue;
            for (const Ordnerpaar& pair : pairs) {
                const std::string& configured = p <= h ? pair.Ziel : pair.Quelle;
                if (roots[static_cast<size_t>(p)] == RootForm(configured)) {
                    roots[static_cast<size_t>(p)] = ExpandedRoot(configured);
                    break;
                }
            }
        }

        // The entries of a root count only for the pair they were written for: a root whose pair
        // is not one of the profile's present pairs (another source, another target, the two
        // swapped) holds nothing, so that its pair is taken as a first synchronisation. The roots
        // are stored as pairs (target i at i, source i at c/2 + i); a root section that is not
        // such a list of pairs matches no pair.
        std::vector<bool> gilt(static_cast<size_t>(c), false);
        if (c % 2 == 0) {
            const long halb = c / 2;
            for (long i = 0; i < halb; ++i) {
                const std::string& ziel = roots[static_cast<size_t>(i)];
                const std::string& quelle = roots[static_cast<size_t>(halb + i)];
                for (const Ordnerpaar& pair : pairs)
                    if (ExpandedRoot(pair.Ziel) == ziel && ExpandedRoot(pair.Quelle) == quelle) {
                        gilt[static_cast<size_t>(i)] = gilt[static_cast<size_t>(halb + i)] = true;
                        break;
                    }
            }
        }
        // A root that is also part of a pair that still holds keeps its entries there.
        for (long r = 0; r < c; ++r)
            if (!gilt[static_cast<size_t>(r)])
                for (long s = 0; s < c; ++s)
                    if (gilt[static_cast<size_t>(s)] &&
                        roots[static_cast<size_t>(s)] == roots[static_cast<size_t>(r)]) {
                        gilt[static_cast<size_t>(r)] = true;
                        break;
                    }

        // Room for every record still to come, at once.
        Reserve(lines.Remaining());
        // Folders.
        for (;;) {
            const int r = naechster(3);
            if (r == 0) return "";
            if (r < 0 || !ToInt(fields[0], n1) || !ToInt(fields[1], n2)) return fail("damaged folder record");
            if (n2 == 0 && fields[2] == "Files") {
                kanonisch = kanonisch && zeile == "0,0,\"Files\"";
                break;
            }
            if (n1 < 0 || n1 >= c) return fail("folder record names no root");
            if (!nummerNeu(n2)) return fail("folder number given twice");
            const std::string& root = roots[static_cast<size_t>(n1)];
            // The empty root holds no entry: its folders and their files are left out. So are
            // those of a path with an empty part (a name "/a", "a/" or "a//b", or such a root): it
            // is no folder's key, and written back it would stand for another folder.
            std::string key = !gilt[static_cast<size_t>(n1)]      ? std::string()
                              : fields[2].empty() || root.empty() ? root
                                                                  : root + fields[2] + "/";
            if (key.find("//", OrtAnfang(key)) != std::string::npos) key.clear();
            Add(key, 0, run && !fields[2].empty() ? 1 : 0);
            ++datensaetze;
            if (kanonisch) {
                // Numbered in their order, each under the first root of the pairs that holds it.
                long erste = -1;
                for (long i = 0; i < c / 2 && erste < 0; ++i)
                    for (const long w : {i, c / 2 + i})
                        if (!roots[static_cast<size_t>(w)].empty() &&
                            key.compare(0, roots[static_cast<size_t>(w)].size(), roots[static_cast<size_t>(w)]) == 0) {
                            erste = w;
                            break;
                        }
                muster = std::to_string(n1) + "," + std::to_string(n2) + ",";
                AppendQuoted(muster, fields[2]);
                kanonisch = n1 == erste && n2 == static_cast<int32_t>(folderIds.size()) + 1 && zeile == muster;
            }
            folderIds.push_back(key.empty() || key.back() != '/' ? kNone : ordner_.Nummer(key));
            if (folderIds.back() == kNone && !key.empty())
                andereOrdner.emplace(folderIds.size() - 1, std::move(key));
            gate.Tick([&] { return fields[2]; });
        }

        // Files. A record in the form writing gives it (KurzerDateisatz) is read in one pass over
        // its line: it stands as writing would write it. Any other goes through the fields.
        std::string_view vorgelesen; // a line read for the short form that is not in it
        bool vorgelesenDa = false;
        for (;;) {
            double stored = 0;
            std::string_view kurzName;
            bool kurz = false;
            if (escapes) {
                std::string_view line;
                if (lines.Next(line)) {
                    kurz = KurzerDateisatz(line, n1, stored, kurzName);
                    if (kurz) {
                        zeile = line;
                        ++zeilen;
                        zeilenbytes += line.size() + 2;
                    } else {
                        vorgelesen = line;
                        vorgelesenDa = true;
                    }
                }
            }
            if (!kurz) {
                const int r = vorgelesenDa ? weiter(vorgelesen, 3) : escapes ? 0 : next(3);
                vorgelesenDa = false;
                if (r == 0 || r == -2) {
                    hinzufuegen(0);
                    ganzGelesen = r == 0 && andereOrdner.empty();
                    return "";
                }
                if (r < 0 || !ToInt(fields[0], n1) || !ToDouble(fields[1], stored))
                    return fail("damaged file record");
            }
            if (!IsDate(stored / 1e10)) {
                if (kurz) fields = {std::to_string(n1), NumberText(stored), std::string(kurzName)};
                return fail("damaged file record");
            }
            if (n1 < 1 || static_cast<size_t>(n1) > folderIds.size()) {
                if (kurz) fields = {std::to_string(n1), NumberText(stored), std::string(kurzName)};
                return fail("file record names no folder");
            }
            const std::string_view name = kurz ? kurzName : std::string_view(fields[2]);
            // A file's name is one name: one holding a "/" would be written back as a folder
            // that was never seen, and an empty one would stand for its folder. (The short form
            // holds neither.)
            if (!kurz && (fields[2].empty() || fields[2].find('/') != std::string::npos))
                return fail("damaged file record");
            const double local = zone.UtcToLocal(stored / 1e10);
            const uint32_t folder = folderIds[static_cast<size_t>(n1 - 1)];
            gate.Tick([&] { return std::string(name); });
            ++datensaetze;
            if (kanonisch && !kurz) {
                muster = std::to_string(n1) + ",";
                AppendQuoted(muster, NumberText(stored));
                muster += ',';
                AppendQuoted(muster, fields[2]);
                kanonisch = zeile == muster;
            }
            if (folder != kNone) {
                // The key splits into this folder and name.
                hinzufuegen(kWarten - 1);
                Wartend& w = warten[(erster + wartend) % kWarten];
                w.folder = folder;
                if (kurz)
                    w.name.assign(name);
                else
                    w.name = std::move(fields[2]);
                w.date = local;
                ++wartend;
                w.hash = Vormerken(folder, w.name);
            } else if (const auto k = andereOrdner.find(static_cast<size_t>(n1 - 1));
                       k != andereOrdner.end()) {
                hinzufuegen(0);
                Add(k->second + std::string(name), local, run ? 1 : 0);
            }
        }
    }();
    if (quelle->fehler) {
        // Nothing of a file that could not be read through is kept.
        const bool endedEarly = endedEarly_;
        Leeren();
        endedEarly_ = endedEarly;
        return lesefehler(quelle->fehler);
    }
    // (Duplicates and records of roots that hold nothing any more leave fewer entries.)
    wieGelesen_ = run && gelesenGueltig_ && ergebnis.empty() && ganzGelesen && !legacy && kanonisch &&
                  static_cast<size_t>(Count()) == datensaetze && zeilen == lines.Number() &&
                  mass.inhalt == mass.ende && zeilenbytes == mass.ende;
    return ergebnis;
}

// ---- writing ----------------------------------------------------------------------------------

bool Referenzliste::Ungetroffene() const {
    for (size_t i = 0; i < count_; ++i)
        if (!(E(i).folder & kGoneBit) && tags_.At(i) == 1) return true;
    return false;
}

int Referenzliste::Unveraendert(const std::string& file) const {
    if (!gelesenGueltig_ || file != gelesen_.file) return -1;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat jetzt {};
    struct stat damals {};
    damals.st_dev = gelesen_.dev;
    damals.st_ino = gelesen_.ino;
    damals.st_size = static_cast<off_t>(gelesen_.size);
    damals.st_mtim = gelesen_.mtime;
    damals.st_ctim = gelesen_.ctime;
    if (::fstat(fd, &jetzt) == 0 && SameFileState(jetzt, damals)) return fd;
    ::close(fd);
    return -1;
}

bool Referenzliste::AufDerPlatte(int fd) const {
    // `fd` is the file as it was read (Unveraendert): unchanged since it was synced, if it was.
    return gelesen_.gesichert || ::fsync(fd) == 0;
}

void Referenzliste::SetLesestueck(size_t bytes) {
    lesestueck = bytes == 0 ? kStueck : bytes;
}

void Referenzliste::SetSpeicherfaeden(size_t n) {
    speicherfaeden = n;
}

std::string Referenzliste::Speichern(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                     bool referenzlisteGeladen, const Anzeige& anzeige) {
    try {
        return Save(file, pairs, form, referenzlisteGeladen, anzeige);
    } catch (const std::exception& e) {
        modMain::FehlerReport("ReferenzlisteSpeichern", ModuleOf(form), e, {file});
        return e.what();
    }
}

std::string Referenzliste::Save(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                bool referenzlisteGeladen, const Anzeige& anzeige) {
    const bool run = form == Form::Laufliste;
    const size_t n = pairs.size();
    std::vector<std::string> expanded(2 * n); // target i at i, source i at n + i: the root numbers
    std::string out = "0,\"Root\"\r\n";
    for (size_t side = 0; side < 2; ++side) {
        for (size_t i = 0; i < n; ++i) {
            const std::string& configured = side == 0 ? pairs[i].Ziel : pairs[i].Quelle;
            expanded[side * n + i] = ExpandedRoot(configured);
            out += std::to_string(side * n + i) + ",";
            AppendQuoted(out, RootForm(configured));
            out += "\r\n";
        }
    }
    out += "0,\"Folders\"\r\n";

    ZoneShift zone;
    if (anzeige.AktionInfo)
        anzeige.AktionInfo(
            UpperCase(run ? TL(2724, "Referenzliste speichern") : TL(2510, "Referenzliste speichern")));
    RefreshGate gate(anzeige);

    // A list that holds what its file holds, every entry of it to be written again: the file stays
    // as it is once its roots are the pairs' (synced, as a written one would be).
    if (run && wieGelesen_ && (Ctx().Vorgangsstatus.load() != 0 || endedEarly_ || !Ungetroffene())) {
        if (const Datei gelesen(Unveraendert(file)); gelesen.Fd() >= 0) {
            Vergleich kopf(gelesen.Fd(), out.size());
            if (kopf.Weiter(out) && AufDerPlatte(gelesen.Fd())) {
                JournalBeenden();
                Schliessen(file);
                Clear();
                return "";
            }
        }
    }

    // Folder record number of every folder of the list: 0 not yet looked at, -1 below no root.
    std::vector<int32_t> record(ordner_.Anzahl(), 0);
    int32_t folderCount = 0;
    std::string failure;
    long failedAt = 0;
    // The entries chosen for writing: decided once, then written after the folder records
    // without a second buffer.
    std::vector<bool> chosen(static_cast<size_t>(UpperBound()) + 1, false);

    for (long p = 1; p <= UpperBound() && failure.empty(); ++p) {
        const Entry* e = At(p);
        if (!e) continue;
        const int status = Ctx().Vorgangsstatus.load();
        const bool interrupted = status != 0 || endedEarly_;
        const int32_t tag = tags_.At(static_cast<size_t>(p - 1));
        bool write;
        if (run) {
            write = tag != 1 || interrupted;
        } else {
            write = tag == 1 || tag == 3 || (tag == 2 && !referenzlisteGeladen && !interrupted) ||
                    (tag == 0 && interrupted);
        }
        if (!write) continue;
        gate.Tick([&] { return Key(p); });

        int32_t& number = record[FolderOf(*e)];
        if (number == 0) {
            const std::string_view path = ordner_.Pfad(FolderOf(*e));
            number = -1;
            for (size_t i = 0; i < n && number == -1; ++i) {
                for (const size_t r : {i, n + i}) {
                    const std::string& root = expanded[r];
                    if (root.empty() || path.compare(0, root.size(), root) != 0) continue;
                    number = ++folderCount;
                    out += std::to_string(r) + "," + std::to_string(number) + ",";
                    AppendQuoted(
                        out, path.size() == root.size()
                                 ? std::string_view{}
                                 : std::string_view(path).substr(root.size(), path.size() - root.size() - 1));
                    out += "\r\n";
                    break;
                }
            }
        }
        if (number < 0 || (e->folder & kFolderBit)) continue;

        if (!IsDate(DateOf(*e))) {
            failure = "the date of an entry is not a number";
            failedAt = p;
            break;
        }
        chosen[static_cast<size_t>(p)] = true;
    }

    if (failure.empty()) {
        out += "0,0,\"Files\"\r\n";
        // Appends the records of the chosen entries in [von, bis) to `text`.
        auto formen = [&](std::string& text, long von, long bis, ZoneShift& z) {
            for (long i = von; i < bis; ++i) {
                if (!chosen[static_cast<size_t>(i)]) continue;
                const Entry& e = *At(i);
                text += std::to_string(record[FolderOf(e)]);
                text += ',';
                AppendQuoted(text, NumberText(z.LocalToUtc(DateOf(e)) * 1e10));
                text += ',';
                AppendQuoted(text, NameOf(e));
                text += "\r\n";
            }
        };
        // The records in pieces of kSpanne entries each, in the list's order; a long list's pieces
        // are formatted on a few threads ahead of the comparison or the writing.
        constexpr long kSpanne = 4096;
        const long ende = UpperBound() + 1;
        const size_t faeden = speicherfaeden > 0 ? speicherfaeden
                              : ende > 4 * kSpanne
                                  ? std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8)
                                  : 1;
        std::unique_ptr<Stueckformer> stuecke;
        // Appends the next piece to `text`; false when it was the last.
        auto dateien = [&](std::string& text) {
            if (!stuecke) stuecke = std::make_unique<Stueckformer>(formen, ende, kSpanne, faeden);
            return stuecke->Naechstes(text);
        };
        // A list written as it was read is not written again. The text is compared with the file
        // piece by piece first, and written piece by piece, so that no buffer holds the whole text.
        bool gleich = false;
        std::string stueck;
        if (const Datei gelesen(Unveraendert(file)); gelesen.Fd() >= 0) {
            Vergleich vergleich(gelesen.Fd(), lesestueck);
            gleich = vergleich.Weiter(out);
            for (bool mehr = true; gleich && mehr;) {
                stueck.clear();
                mehr = dateien(stueck);
                gleich = vergleich.Weiter(stueck);
            }
            gleich = gleich && vergleich.AmEnde();
            // The mark goes only once the list it leaves is on the disk, as after writing it.
            if (gleich && !AufDerPlatte(gelesen.Fd())) gleich = false;
        }
        if (!gleich) {
            stuecke.reset(); // written from the first piece on
            bool kopf = true;
            failure = AtomicFile::WritePieces(file, [&](std::string& piece) {
                if (kopf) {
                    kopf = false;
                    piece.swap(out);
                    return true;
                }
                return dateien(piece);
            });
        }
    }
    if (!failure.empty()) {
        modMain::FehlerReport("ReferenzlisteSpeichern", ModuleOf(form), modMain::ErrInfo{-1, failure},
                              {Key(failedAt), file, "Ordner " + std::to_string(folderCount),
                               "Position " + std::to_string(failedAt)});
        return failure;
    }
    JournalBeenden();
    Schliessen(file);
    Clear();
    return "";
}

// ---- the journal ------------------------------------------------------------------------------

void Referenzliste::JournalAbbrechen() {
    Ctx().Vorgangsstatus = 4;
}

std::vector<std::string> Referenzliste::Wurzelschluessel(const std::vector<Ordnerpaar>& pairs) {
    std::vector<std::string> roots;
    for (const auto& pair : pairs)
        for (const std::string* configured : {&pair.Ziel, &pair.Quelle})
            if (std::string root = ExpandedRoot(*configured); !root.empty()) roots.push_back(std::move(root));
    return roots;
}

void Referenzliste::JournalAnwenden(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form) {
    std::string text;
    {
        const Datei d(::open(MarkePfad(file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (d.Fd() < 0) return;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(d.Fd(), buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
    }
    const size_t kopf = text.find('\n');
    if (kopf == std::string::npos) return;
    const std::vector<std::string> roots = Wurzelschluessel(pairs);
    const int32_t tag = form == Form::Laufliste ? 1 : 0; // as read from the file
    journalAngewendet_ = true;
    // The list stays the file's as read while no record changed it: a run's own mark, made
    // before it reads the list, holds no record yet.
    bool veraendert = false;
    // A record ends in a NUL; a record the killed run did not write to its end is left out.
    for (size_t at = kopf + 1; at < text.size();) {
        const size_t ende = text.find('\0', at);
        if (ende == std::string::npos) break;
        const std::string_view record(text.data() + at, ende - at);
        at = ende + 1;
        const size_t tab = record.find('\t');
        if (record.empty() || tab == std::string_view::npos) continue;
        const std::string_view key = record.substr(tab + 1);
        bool darunter = false;
        for (const auto& root : roots)
            darunter = darunter || (key.size() > root.size() && key.compare(0, root.size(), root) == 0);
        if (!darunter) continue;
        if (record[0] == 'R') {
            Remove(Find(key));
            veraendert = true;
        } else if (record[0] == 'S') {
            double date = 0;
            const auto r = std::from_chars(record.data() + 1, record.data() + tab, date);
            if (r.ec != std::errc{} || r.ptr != record.data() + tab || !IsDate(date)) continue;
            const AddResult a = Add(key, date, tag);
            if (!a.added) SetDate(a.position, date);
            veraendert = true;
        }
    }
    if (veraendert) gelesenGueltig_ = false;
}
