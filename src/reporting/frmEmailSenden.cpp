#include "reporting/frmEmailSenden.h"

#include "platform/AtomicFile.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/Fehlerlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "reporting/Dateizeilen.h"

#include "platform/Curlbibliothek.h"
#include "platform/Textteile.h"
#include "platform/Trim.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A mail being sent may not start a further error-report mail (an error report raised while
// mailing would otherwise mail again, without end).
thread_local int t_sendetiefe = 0;
thread_local bool t_bugreportLaeuft = false;

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

using Trimmen::LeerUndTab::Trim;

// No line breaks in header fields: a subject or name cannot add headers of its own.
std::string Kopfzeilenwert(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string Base64(const std::string& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += t[v >> 18 & 63], out += t[v >> 12 & 63], out += t[v >> 6 & 63], out += t[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = static_cast<unsigned char>(in[i]) << 16;
        out += t[v >> 18 & 63], out += t[v >> 12 & 63], out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v =
            (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
        out += t[v >> 18 & 63], out += t[v >> 12 & 63], out += t[v >> 6 & 63], out += '=';
    }
    return out;
}

// RFC 2047 for header text that is not plain ASCII.
std::string Kodiert(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return "=?UTF-8?B?" + Base64(s) + "?=";
    return s;
}

// The addresses of a recipient text: parts split at "," and ";", each the last word that holds
// an "@" (a display name before it is left out).
std::vector<std::string> Adressen(const std::string& text) {
    std::vector<std::string> out;
    std::string teil;
    auto fertig = [&] {
        std::string adresse;
        size_t pos = 0;
        while (pos < teil.size()) {
            const size_t a = teil.find_first_not_of(" \t\r\n", pos);
            if (a == std::string::npos) break;
            const size_t b = teil.find_first_of(" \t\r\n", a);
            const std::string wort = teil.substr(a, b == std::string::npos ? std::string::npos : b - a);
            if (wort.find('@') != std::string::npos) adresse = wort;
            pos = b == std::string::npos ? teil.size() : b;
        }
        if (!adresse.empty()) out.push_back(adresse);
        teil.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ';')
            fertig();
        else
            teil += c;
    }
    fertig();
    return out;
}

// Quoted-printable (RFC 2045) with CR LF line ends and lines of at most 76 characters.
std::string QuotedPrintable(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t spalte = 0;
    auto setzen = [&](const std::string& stueck) {
        if (spalte + stueck.size() > 75) {
            out += "=\r\n";
            spalte = 0;
        }
        out += stueck;
        spalte += stueck.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            out += "\r\n";
            spalte = 0;
            continue;
        }
        const bool zeilenende = i + 1 == text.size() || text[i + 1] == '\n' || text[i + 1] == '\r';
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !zeilenende))
            setzen(std::string(1, static_cast<char>(c)));
        else
            setzen(std::string{'=', hex[c >> 4], hex[c & 15]});
    }
    return out;
}

std::string Jetzt() {
    return VbFormat::FormatDateAnzeige(DateSerial::Now(), Ctx().ZeitstempelFormat);
}

// The mail's Date header: English day and month names under every locale.
std::string Rfc5322Datum() {
    char buf[64] = "";
    const time_t t = time(nullptr);
    struct tm tmv {};
    localtime_r(&t, &tmv);
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    strftime_l(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S %z", &tmv, c);
    return buf;
}

std::string Basisname(const std::string& p) {
    const size_t s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

} // namespace

// The state of one send handed to libcurl's callbacks.
struct MailSendung {
    frmEmailSenden* fenster = nullptr;
    int logFd = -1;
    bool verbunden = false;
    bool authGesendet = false; // mask the client's lines until the server leaves the 334 dialogue
    bool fortschrittGesehen = false;
    std::string titel;

    void Protokoll(const std::string& zeile) {
        if (logFd < 0) return;
        const std::string l = zeile + "\n";
        if (::write(logFd, l.data(), l.size()) < 0) {
            // The protocol log is a help only; a failed write does not stop the mail.
        }
    }

    void Befehl(std::string zeile) {
        if (zeile.rfind("AUTH", 0) == 0) {
            const size_t sp = zeile.find(' ', 5);
            zeile = zeile.substr(0, sp == std::string::npos ? zeile.size() : sp) +
                    (sp == std::string::npos ? "" : " ****");
            authGesendet = true;
        } else if (authGesendet) {
            zeile = "****";
        }
        Protokoll("> " + zeile);
        fenster->Ereignis("COMMAND: " + zeile);
    }

    void Antwort(const std::string& zeile) {
        if (!verbunden) {
            verbunden = true;
            fenster->Ereignis("SERVER Connected");
        }
        if (authGesendet && zeile.rfind("334", 0) != 0) {
            authGesendet = false;
            if (zeile.rfind("235", 0) == 0) fenster->Ereignis("SERVER Authenticated");
        }
        Protokoll("< " + zeile);
        fenster->Ereignis("SERVER: " + zeile);
        if (!fenster->m_Zustellen)
            if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->DoEvents();
    }

    static int Debug(CURL*, curl_infotype typ, char* data, size_t size, void* user) {
        auto* self = static_cast<MailSendung*>(user);
        if (typ != CURLINFO_HEADER_OUT && typ != CURLINFO_HEADER_IN) return 0;
        const std::string text(data, size);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            std::string zeile = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == '\n'))
                zeile.pop_back();
            if (!zeile.empty()) {
                if (typ == CURLINFO_HEADER_OUT)
                    self->Befehl(zeile);
                else
                    self->Antwort(zeile);
            }
            if (nl == std::string::npos) break;
            pos = nl + 1;
        }
        return 0;
    }

    static int Fortschritt(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* self = static_cast<MailSendung*>(user);
        if (self->fenster->stop_) return 1;
        if (ultotal <= 0) return 0;
        if (!self->fortschrittGesehen) {
            self->fortschrittGesehen = true;
            self->fenster->Ereignis("SENDING Data " + modGlobalFunctions::FormatBytesAuto(ultotal, true) +
                                    "...");
        }
        const int64_t prozent = static_cast<int64_t>(ulnow) * 100 / static_cast<int64_t>(ultotal);
        std::string titel = modGlobalFunctions::FormatBytesAuto(ulnow, false) + " / " +
                            modGlobalFunctions::FormatBytesAuto(ultotal, true) + " (" + std::to_string(prozent) +
                            "%)";
        if (titel != self->titel) {
            self->titel = titel;
            frmEmailSenden* f = self->fenster;
            f->Melden([f, titel] { f->caption_ = titel; });
        }
        return 0;
    }
};

frmEmailSenden::frmEmailSenden() {
    caption_ = TL(1484, "Testmail versenden");
}

frmEmailSenden::~frmEmailSenden() {
    if (!komponentenLog_.empty()) ::unlink(komponentenLog_.c_str());
}

void frmEmailSenden::CorrectMailAddress(std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    text = out;
}

void frmEmailSenden::LogTestmail(const std::string& text) {
    const std::string zeile = VbFormat::FormatDateAnzeige(DateSerial::Now(), "General Date") + " - " + text + "\r\n";
    Melden([this, zeile] { rtfLog_ += zeile; });
}

void frmEmailSenden::LogMailInfo(const std::string& text, uint8_t kind) {
    static const char* prefix[] = {"INFO: ", "SEND: ", "GET: ", "ERROR: "};
    const std::string zeile = std::string(kind < 4 ? prefix[kind] : "") + text;
    if (m_Mailtyp == 1)
        LogTestmail(zeile);
    else if (m_Mailtyp == 0 || m_Mailtyp == 4)
        if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->SetVorgangInfo(2, zeile);
}

std::string frmEmailSenden::Betreff(int32_t mailtyp, const std::string& vorlage, const std::string& taskname,
                                    int32_t fehler, int abbruchgrund, const std::string& jetzt) {
    std::string s = vorlage;
    ReplaceAll(s, "%1", taskname);
    if (mailtyp == 1) return "[TEST] " + s;
    if (mailtyp == 2) return "[BUGREPORT] Tolvane Scheduler - " + jetzt;
    if (fehler < 1) {
        ReplaceAll(s, "%2", "");
        ReplaceAll(s, "%3", "[OK]");
    } else {
        if (s.find("%2") != std::string::npos)
            ReplaceAll(s, "%2", "[ERROR]");
        else
            s += " [ERROR]";
        ReplaceAll(s, "%3", "");
    }
    if (abbruchgrund == 4) s += " " + TL(2942, "[ABBRUCH]");
    return s;
}

bool frmEmailSenden::MailSenden(std::string& Taskname, int32_t& Fehler, std::string& Bodyinhalt,
                                std::string& ToMail, uint8_t& EmailOptionenNichtBenutzen,
                                std::string& AttachmentFiles) {
    (void)EmailOptionenNichtBenutzen;
    if (t_bugreportLaeuft || (m_Mailtyp == 2 && t_sendetiefe > 0)) return false;
    struct Tiefe {
        bool bug;
        explicit Tiefe(bool b) : bug(b) {
            ++t_sendetiefe;
            if (bug) t_bugreportLaeuft = true;
        }
        ~Tiefe() {
            --t_sendetiefe;
            if (bug) t_bugreportLaeuft = false;
        }
    } tiefe(m_Mailtyp == 2);

    bool ergebnis = false;
    const ProgramOptions& o = Ctx().Options;
    std::string betreff, absender;
    size_t anhangIndex = 0;
    CURL* curl = nullptr;
    curl_slist* empfaenger = nullptr;
    curl_slist* kopf = nullptr;
    curl_slist* kopfTeil = nullptr;
    curl_mime* mime = nullptr;
    MailSendung sendung;
    sendung.fenster = this;
    try {
        gesendetGemeldet_ = false;
        const std::string server = Trim(o.Mail.SMTPserver);
        const int port = o.Mail.SMTPserverPort;
        const std::string user = Trim(o.Mail.POP3Username), passwort = Trim(o.Mail.POP3Passwort);

        absender = o.Mail.Sender;
        CorrectMailAddress(absender);
        if (m_Mailtyp == 1)
            ToMail = o.Mail.Empfaenger;
        else if (m_Mailtyp == 2)
            ToMail = o.SchedulerMail.BugreportEmails;
        CorrectMailAddress(ToMail);

        betreff = Betreff(m_Mailtyp, o.Mail.Betreff, Taskname, Fehler, Ctx().Abbruchgrund, Jetzt());
        const std::string body = m_Mailtyp == 1 ? betreff + " - " + Jetzt() : Bodyinhalt;
        const bool prioritaet = m_Mailtyp == 2 || ((m_Mailtyp == 0 || m_Mailtyp == 4) && Fehler >= 1);

        curl = Curl::easy_init();
        if (!curl) throw std::runtime_error(Curl::Laden() ? "curl_easy_init" : Curl::Fehler());
        char fehlerpuffer[CURL_ERROR_SIZE] = {0};
        Curl::easy_setopt(curl, CURLOPT_ERRORBUFFER, fehlerpuffer);

        // TLS: implicit TLS, or STARTTLS on the submission ports; either way required, so that a
        // failed TLS set-up ends the send instead of going on in clear text.
        std::string url;
        if (o.Mail.EmailSSL == 1) {
            const bool starttls = port == 25 || port == 587;
            url = std::string(starttls ? "smtp://" : "smtps://") + server + ":" + std::to_string(port);
            Curl::easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        } else {
            url = "smtp://" + server + ":" + std::to_string(port);
        }
        Curl::easy_setopt(curl, CURLOPT_URL, url.c_str());
        Curl::easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        if (!user.empty()) {
            Curl::easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
            Curl::easy_setopt(curl, CURLOPT_PASSWORD, passwort.c_str());
        }
        Curl::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        Curl::easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
        Curl::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // A sender written as "Name <address>" reaches here as "Name address": the envelope and
        // the From line take the address alone.
        const std::vector<std::string> absenderAdresse = Adressen(absender);
        const std::string von =
            "<" + Kopfzeilenwert(absenderAdresse.empty() ? absender : absenderAdresse.front()) + ">";
        Curl::easy_setopt(curl, CURLOPT_MAIL_FROM, von.c_str());
        for (const std::string& a : Adressen(ToMail))
            empfaenger = Curl::slist_append(empfaenger, ("<" + a + ">").c_str());
        Curl::easy_setopt(curl, CURLOPT_MAIL_RCPT, empfaenger);

        kopf = Curl::slist_append(kopf, ("Date: " + Rfc5322Datum()).c_str());
        kopf = Curl::slist_append(
            kopf, ("From: " + Kodiert(Kopfzeilenwert(o.Mail.SenderName)) + " " + von).c_str());
        kopf = Curl::slist_append(kopf, ("To: " + Kopfzeilenwert(ToMail)).c_str());
        kopf = Curl::slist_append(kopf, ("Subject: " + Kodiert(Kopfzeilenwert(betreff))).c_str());
        if (prioritaet) kopf = Curl::slist_append(kopf, "X-Priority: 1");
        Curl::easy_setopt(curl, CURLOPT_HTTPHEADER, kopf);

        mime = Curl::mime_init(curl);
        // The body goes encoded already, so that libcurl knows the mail's size for the progress.
        curl_mimepart* teil = Curl::mime_addpart(mime);
        const std::string qp = QuotedPrintable(body);
        Curl::mime_data(teil, qp.data(), qp.size());
        Curl::mime_type(teil, "text/plain; charset=UTF-8");
        kopfTeil = Curl::slist_append(kopfTeil, "Content-Transfer-Encoding: quoted-printable");
        Curl::mime_headers(teil, kopfTeil, 0);

        // Attachments: missing files are skipped silently; a file that cannot be read is logged
        // and the mail goes without it.
        for (const std::string& pfad : Textteile::Teile(AttachmentFiles, '|')) {
            ++anhangIndex;
            struct stat st {};
            if (pfad.empty() || ::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
            std::string fehler;
            if (fd < 0)
                fehler = std::strerror(errno);
            else
                ::close(fd);
            if (fehler.empty()) {
                curl_mimepart* anhang = Curl::mime_addpart(mime);
                if (Curl::mime_filedata(anhang, pfad.c_str()) != CURLE_OK)
                    fehler = "Curl::mime_filedata";
                else {
                    Curl::mime_filename(anhang, Basisname(pfad).c_str());
                    Curl::mime_encoder(anhang, "base64");
                }
            }
            if (!fehler.empty()) {
                const std::string zeile = pfad + ": " + fehler;
                Melden([zeile] { modMain::LogProtokoll(zeile, true, 0, false, true, Protokollkategorie::Fehler); });
                LogMailInfo(zeile, 1);
            }
        }
        Curl::easy_setopt(curl, CURLOPT_MIMEPOST, mime);

        // The protocol log of this send (credentials masked).
        std::string muster = z_System::TempFolder() + "/tolvane-mail-XXXXXX";
        std::vector<char> buf(muster.begin(), muster.end());
        buf.push_back('\0');
        sendung.logFd = mkstemp(buf.data());
        if (sendung.logFd >= 0) komponentenLog_ = buf.data();
        Curl::easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        Curl::easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &MailSendung::Debug);
        Curl::easy_setopt(curl, CURLOPT_DEBUGDATA, &sendung);
        Curl::easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        Curl::easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &MailSendung::Fortschritt);
        Curl::easy_setopt(curl, CURLOPT_XFERINFODATA, &sendung);

        if (m_Mailtyp != 1)
            LogMailInfo(TL(1284, "Verbindung mit %1:%2 wird aufgebaut...", server, port), 0);
        else if (!m_Zustellen)
            if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->DoEvents();

        const CURLcode rc = Curl::easy_perform(curl);
        if (sendung.verbunden) Ereignis("CONNECTION Closed");
        if (rc == CURLE_OK) {
            if (m_Mailtyp != 1) {
                ergebnis = true;
                LogMailInfo(TL(1288, "Verbindung mit %1:%2 wurde getrennt...", server, port), 0);
            }
        } else {
            const std::string beschreibung = std::to_string(static_cast<int>(rc)) + " - " +
                                             (fehlerpuffer[0] ? fehlerpuffer : Curl::easy_strerror(rc));
            Ereignis("ERROR: " + beschreibung);
            const std::string meldung = TL(1291, "Es ist ein Fehler aufgetreten: %1", beschreibung);
            if (m_Mailtyp == 1) {
                LogTestmail(meldung);
            } else {
                LogMailInfo(meldung, 3);
                z_MainInit::LogFehler("SMTP: " + meldung);
                modMain::LogProtokoll(meldung, true, 0, false, false, Protokollkategorie::Info);
            }
        }
        if (m_Mailtyp == 1 && sendung.logFd >= 0) {
            std::string inhalt;
            if (AtomicFile::Read(komponentenLog_, inhalt))
                Melden([this, inhalt] { rtfLog_ += "\r\nLOG:\r\n" + inhalt + "\r\n"; });
        }
    } catch (const std::exception& e) {
        const std::runtime_error fehler(e.what());
        const std::vector<std::string> werte{Taskname, std::to_string(Fehler), ToMail, absender, betreff,
                                             std::to_string(anhangIndex), komponentenLog_, AttachmentFiles};
        Melden([fehler, werte] { modMain::FehlerReport("MailSenden", "frmEmailSenden", fehler, werte); });
    }
    if (sendung.logFd >= 0) ::close(sendung.logFd);
    if (mime) Curl::mime_free(mime);
    if (kopf) Curl::slist_free_all(kopf);
    if (kopfTeil) Curl::slist_free_all(kopfTeil);
    if (empfaenger) Curl::slist_free_all(empfaenger);
    if (curl) Curl::easy_cleanup(curl);
    return ergebnis;
}

namespace modMail {

bool LogAlsMailinhalt(const std::string& logdatei, std::string& body, std::string& anhaenge) {
    struct stat st {};
    if (::stat(logdatei.c_str(), &st) != 0) return false;
    if (st.st_size > kMailBodyGrenze) {
        body.clear();
        anhaenge = logdatei;
        return true;
    }
    std::string inhalt;
    if (!AtomicFile::Read(logdatei, inhalt)) return false;
    body.clear();
    size_t pos = 0;
    while (pos < inhalt.size()) {
        const size_t nl = inhalt.find('\n', pos);
        std::string zeile = inhalt.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        body += zeile + "\r\n";
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    anhaenge.clear();
    return true;
}

} // namespace modMail
