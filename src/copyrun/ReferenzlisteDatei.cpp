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
#include "copyrun/Referenzliste.h"

#include "platform/AtomicFile.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/modMain.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <unordered_map>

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
    fields.clear();
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::string field;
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
        fields.push_back(std::move(field));
        if (i >= line.size()) return true;
        ++i; // the comma
    }
}

bool ToInt(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto r = std::from_chars(first, last, value);
    return r.ec == std::errc() && r.ptr == last && first != last;
}

bool ToDouble(std::string text, double& value) {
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
        interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(Ctx().AktualisierungsIntervall * 86400.0));
        next_ = std::chrono::steady_clock::now();
    }
    template <typename MakeText> void Tick(MakeText&& text) {
        if (!anzeige_.Position) return;
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return;
        anzeige_.Position(text());
        next_ = now + interval_;
    }

  private:
    const Referenzliste::Anzeige& anzeige_;
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point next_;
};

const char* ModuleOf(Referenzliste::Form form) {
    return form == Referenzliste::Form::Laufliste ? "frmKV" : "frmMain";
}

bool SameFileState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Reads a whole file into `content` in one piece of memory sized by the file (a list of a large
// tree is several megabytes; growing the buffer on the way copies it again and again). False,
// with errno set, when it cannot be read.
bool DateiLesen(const std::string& path, std::string& content) {
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    size_t groesse = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // One byte more than the size, so that the end of the file is seen without growing.
    content.resize(groesse + 1);
    size_t gelesen = 0;
    for (;;) {
        if (gelesen == content.size()) content.resize(content.size() * 2 + 65536);
        const ssize_t n = ::read(fd, content.data() + gelesen, content.size() - gelesen);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            content.clear();
            errno = err;
            return false;
        }
        if (n == 0) break;
        gelesen += static_cast<size_t>(n);
    }
    ::close(fd);
    content.resize(gelesen);
    return true;
}

bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!IsBlank(c) && c != '\r') return false;
    return true;
}

// The lines of the file that are not blank, one after the other, each without its CR LF, with
// its number (for error reports) and whether it is the last of them.
class Lines {
  public:
    explicit Lines(std::string_view content) : content_(content) {
        // The start of the last line that is not blank, found from the end.
        size_t end = content.size();
        for (;;) {
            const size_t nl = end == 0 ? std::string_view::npos : content.rfind('\n', end - 1);
            const size_t start = nl == std::string_view::npos ? 0 : nl + 1;
            if (!IsBlankLine(content.substr(start, end - start))) {
                lastStart_ = start;
                break;
            }
            if (start == 0) break;
            end = start - 1;
        }
    }
    // The next line that is not blank; false at the end.
    bool Next(std::string_view& line) {
        while (pos_ < content_.size()) {
            size_t end = content_.find('\n', pos_);
            if (end == std::string_view::npos) end = content_.size();
            const size_t start = pos_;
            line = content_.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++number_;
            pos_ = end + 1;
            if (IsBlankLine(line)) continue;
            last_ = start == lastStart_;
            given_ = number_;
            return true;
        }
        return false;
    }
    // No line that is not blank follows the one given last (or none was given and none is there).
    bool AtEnd() const { return given_ == 0 ? lastStart_ == std::string_view::npos : last_; }
    // The number of the line given last, 0 before the first.
    size_t Number() const { return given_; }
    // At most this many lines are still to come.
    size_t Remaining() const {
        return pos_ >= content_.size()
                   ? 0
                   : static_cast<size_t>(std::count(content_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                    content_.end(), '\n')) +
                         1;
    }

  private:
    std::string_view content_;
    size_t pos_ = 0;
    size_t number_ = 0;
    size_t given_ = 0;
    size_t lastStart_ = std::string_view::npos;
    bool last_ = false;
};

} // namespace

// ---- reading ----------------------------------------------------------------------------------

std::string Referenzliste::Laden(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                 const Anzeige& anzeige) {
    try {
        return Load(file, pairs, form, anzeige);
    } catch (const std::exception& e) {
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), e, {file});
        return e.what();
    }
}

std::string Referenzliste::Load(const std::string& file, const std::vector<Ordnerpaar>& pairs, Form form,
                                const Anzeige& anzeige) {
    const bool run = form == Form::Laufliste;
    if (run) Clear();

    std::string raw;
    struct stat vorher {};
    const bool vorherDa = ::stat(file.c_str(), &vorher) == 0;
    if (!DateiLesen(file, raw)) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return "";
        const long number = z_API_Helper_Functions::WinErrorFromErrno(err);
        const std::string error = z_API_Helper_Functions::GetAPIErrorText(true, number);
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), modMain::ErrInfo{number, error}, {file});
        return error;
    }
    {
        // Remembered only when the file did not change while it was read.
        struct stat nachher {};
        gelesenGueltig_ = vorherDa && ::stat(file.c_str(), &nachher) == 0 && SameFileState(vorher, nachher) &&
                          static_cast<size_t>(nachher.st_size) == raw.size();
        if (gelesenGueltig_)
            gelesen_ = Gelesen{file,           raw.size(),     std::hash<std::string_view>{}(raw),
                               nachher.st_dev, nachher.st_ino, nachher.st_mtim,
                               nachher.st_ctim};
    }
    std::string_view content = raw;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::string converted;
    const bool legacy = !IsUtf8(content);
    if (legacy) {
        converted = FromWindows1252(content);
        content = converted;
    }
    Lines lines(content);
    const bool escapes = !legacy;

    std::vector<std::string> fields;
    // Reads the next record of `count` fields. Returns 1 for a record, 0 at the end of the file
    // (also for a last record with fields missing), -1 for a damaged record.
    auto next = [&](size_t count) -> int {
        std::string_view line;
        if (!lines.Next(line)) return 0;
        if (!(escapes && ParseLine(line, true, fields)) && !ParseLine(line, false, fields)) {
            // An unclosed last field is a record cut off by the end of the file.
            if (lines.AtEnd()) return 0;
            fields.assign(1, std::string(line));
            return -1;
        }
        if (fields.size() == count) return 1;
        return fields.size() < count && lines.AtEnd() ? 0 : -1;
    };

    int32_t n1 = 0, n2 = 0;
    if (next(2) != 1 || !ToInt(fields[0], n1) || n1 != 0 || fields[1] != "Root") return "";
    if (anzeige.AktionInfo)
        anzeige.AktionInfo(
            UpperCase(run ? TL(2725, "Referenzliste laden") : TL(2509, "Referenzliste laden")));

    ZoneShift zone;
    RefreshGate gate(anzeige);
    std::vector<std::string> roots;
    std::vector<std::string> folders; // by ordinal - 1
    std::unordered_map<int32_t, bool> folderNumbers;
    std::string failure;
    auto fail = [&](const std::string& why) {
        failure = why;
        std::vector<std::string> values(fields.begin(), fields.end());
        values.push_back(file);
        values.push_back("Zeile " + std::to_string(lines.Number()));
        values.push_back("Wurzeln " + std::to_string(roots.size()) + ", Ordner " +
                         std::to_string(folders.size()) + ", Eintraege " + std::to_string(Count()));
        modMain::FehlerReport("ReferenzlisteLaden", ModuleOf(form), modMain::ErrInfo{13, why}, values);
        return why;
    };

    // Roots, expanded.
    for (;;) {
        const int r = next(2);
        if (r == 0) return "";
        if (r < 0 || !ToInt(fields[0], n1)) return fail("damaged root record");
        if (n1 == 0 && fields[1] == "Folders") break;
        roots.push_back(z_System::ReplaceSystemvariablen(fields[1]));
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

    // Room for every record still to come, at once.
    Reserve(lines.Remaining(), content.size() / 2);
    std::vector<uint32_t> folderIds; // by ordinal - 1, kNone where unknown
    // Folders.
    for (;;) {
        const int r = next(3);
        if (r == 0) return "";
        if (r < 0 || !ToInt(fields[0], n1) || !ToInt(fields[1], n2)) return fail("damaged folder record");
        if (n2 == 0 && fields[2] == "Files") break;
        if (n1 < 0 || n1 >= c) return fail("folder record names no root");
        if (!folderNumbers.emplace(n2, true).second) return fail("folder number given twice");
        const std::string& root = roots[static_cast<size_t>(n1)];
        std::string key = fields[2].empty() ? root : root + fields[2] + "/";
        Add(key, 0, run && !fields[2].empty() ? 1 : 0);
        folderIds.push_back(key.empty() || key.back() != '/' ? kNone : FolderId(key));
        folders.push_back(std::move(key));
        gate.Tick([&] { return fields[2]; });
    }

    // Files.
    for (;;) {
        const int r = next(3);
        if (r == 0) return "";
        double stored = 0;
        if (r < 0 || !ToInt(fields[0], n1) || !ToDouble(fields[1], stored) || !IsDate(stored / 1e10))
            return fail("damaged file record");
        if (n1 < 1 || static_cast<size_t>(n1) > folders.size()) return fail("file record names no folder");
        const double local = zone.UtcToLocal(stored / 1e10);
        const std::string& name = fields[2];
        const uint32_t folder = folderIds[static_cast<size_t>(n1 - 1)];
        if (folder != kNone && !name.empty() && name.find('/') == std::string::npos)
            AddFile(folder, name, local, run ? 1 : 0); // the key splits into this folder and name
        else
            Add(folders[static_cast<size_t>(n1 - 1)] + name, local, run ? 1 : 0);
        gate.Tick([&] { return fields[2]; });
    }
}

// ---- writing ----------------------------------------------------------------------------------

bool Referenzliste::Unveraendert(const std::string& file, const std::string& content) const {
    if (!gelesenGueltig_ || file != gelesen_.file || content.size() != gelesen_.size) return false;
    struct stat jetzt {};
    if (::stat(file.c_str(), &jetzt) != 0) return false;
    struct stat damals {};
    damals.st_dev = gelesen_.dev;
    damals.st_ino = gelesen_.ino;
    damals.st_size = static_cast<off_t>(gelesen_.size);
    damals.st_mtim = gelesen_.mtime;
    damals.st_ctim = gelesen_.ctime;
    return SameFileState(jetzt, damals) && std::hash<std::string_view>{}(content) == gelesen_.hash;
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

    // Folder record number of every folder of the list: 0 not yet looked at, -1 below no root.
    std::vector<int32_t> record(folders_.size(), 0);
    int32_t folderCount = 0;
    std::string failure;
    long failedAt = 0;
    // The entries chosen for writing: decided once, then written after the folder records
    // without a second buffer.
    std::vector<bool> chosen(static_cast<size_t>(UpperBound()) + 1, false);
    size_t fileCount = 0;

    for (long p = 1; p <= UpperBound() && failure.empty(); ++p) {
        const Entry* e = At(p);
        if (!e) continue;
        const int status = Ctx().Vorgangsstatus.load();
        const bool interrupted = status != 0 || endedEarly_;
        bool write;
        if (run) {
            write = e->tag != 1 || interrupted;
        } else {
            write = e->tag == 1 || e->tag == 3 || (e->tag == 2 && !referenzlisteGeladen && !interrupted) ||
                    (e->tag == 0 && interrupted);
        }
        if (!write) continue;
        gate.Tick([&] { return Key(p); });

        int32_t& number = record[e->folder];
        if (number == 0) {
            const std::string& path = folders_[e->folder].path;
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
        if (number < 0 || (e->nameBits & kFolderBit)) continue;

        if (!IsDate(e->date)) {
            failure = "the date of an entry is not a number";
            failedAt = p;
            break;
        }
        chosen[static_cast<size_t>(p)] = true;
        ++fileCount;
    }

    if (failure.empty()) {
        out += "0,0,\"Files\"\r\n";
        out.reserve(out.size() + fileCount * 40 + names_.size());
        for (long p = 1; p <= UpperBound(); ++p) {
            if (!chosen[static_cast<size_t>(p)]) continue;
            const Entry& e = *At(p);
            out += std::to_string(record[e.folder]);
            out += ',';
            AppendQuoted(out, NumberText(zone.LocalToUtc(e.date) * 1e10));
            out += ',';
            AppendQuoted(out, NameOf(e));
            out += "\r\n";
        }
        if (!Unveraendert(file, out)) failure = AtomicFile::Write(file, out);
    }
    if (!failure.empty()) {
        modMain::FehlerReport("ReferenzlisteSpeichern", ModuleOf(form), modMain::ErrInfo{-1, failure},
                              {Key(failedAt), file, "Ordner " + std::to_string(folderCount),
                               "Position " + std::to_string(failedAt)});
        return failure;
    }
    Clear();
    return "";
}
