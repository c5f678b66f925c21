#pragma once
// The one way the program sends mail: task mails, the test mail, error-report mails and profile
// log mails, over SMTP. A caller creates one object per mail, sets m_Mailtyp and calls
// MailSenden.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class frmEmailSenden {
  public:
    frmEmailSenden();
    ~frmEmailSenden(); // removes the protocol log of the send
    frmEmailSenden(const frmEmailSenden&) = delete;
    frmEmailSenden& operator=(const frmEmailSenden&) = delete;

    // 0 scheduler task mail, 1 test mail, 2 error-report mail, 4 profile log mail.
    int32_t m_Mailtyp = 0;

    // Set by a window that runs the send on a worker thread: every change of the log and the
    // caption, and whatever the send reports to the program, is handed over to run on the
    // window's thread; the send itself never waits for the user interface then.
    std::function<void(std::function<void()>)> m_Zustellen;

    // Ends a send in progress; safe from any thread.
    void Stop() { stop_ = true; }

    // Sends one mail. True when a mail of type 0, 2 or 4 was handed to the server; always false
    // for the test mail. ToMail is normalised in place. AttachmentFiles: paths joined by "|".
    bool MailSenden(std::string& Taskname, int32_t& Fehler, std::string& Bodyinhalt, std::string& ToMail,
                    uint8_t& EmailOptionenNichtBenutzen, std::string& AttachmentFiles);

    // A line of the window's log: time stamp, " - ", text.
    void LogTestmail(const std::string& text);
    // A progress line: kind 0 "INFO: ", 1 "SEND: ", 2 "GET: ", 3 "ERROR: ".
    void LogMailInfo(const std::string& text, uint8_t kind);
    // Removes every "<" and ">".
    static void CorrectMailAddress(std::string& text);

    // The subject of a mail type from the template; abbruchgrund 4 adds " [ABBRUCH]".
    static std::string Betreff(int32_t mailtyp, const std::string& vorlage, const std::string& taskname,
                               int32_t fehler, int abbruchgrund, const std::string& jetzt);

    const std::string& rtfLog() const { return rtfLog_; }
    const std::string& Fenstertitel() const { return caption_; }

  private:
    void Ereignis(const std::string& zeile) { LogTestmail(zeile); }
    // Runs f where the log and the caption live (see m_Zustellen).
    void Melden(std::function<void()> f) {
        if (m_Zustellen)
            m_Zustellen(std::move(f));
        else
            f();
    }
    friend struct MailSendung;
    std::string rtfLog_;
    std::string caption_;
    std::string komponentenLog_;
    bool gesendetGemeldet_ = false;
    std::atomic<bool> stop_{false};
};

namespace modMail {

// Mail logs larger than this many bytes go as an attachment, smaller ones as the body.
constexpr int64_t kMailBodyGrenze = 150000;
// Fills body or attachment from a log file by that one rule; false when the file is missing.
bool LogAlsMailinhalt(const std::string& logdatei, std::string& body, std::string& anhaenge);

} // namespace modMail
