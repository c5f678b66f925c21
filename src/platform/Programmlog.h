#pragma once
// The program log and the central error reporter.
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

// Kinds of profile-log lines (reporting decides what each kind means).
enum class Protokollkategorie { Fehler = 0, Info = 4 };

namespace modMain {

constexpr long kColourRed = 255, kColourGreen = 32768, kColourBlue = 16711680;

// A rule line: "%=" and "%-" become 50 copies of "=" or "-", "$=" and "$-" 75 copies; every other
// text (also one that merely begins with "$" or "%") stays as it is.
std::string Trennlinie(const std::string& text);

// Writes a line to the program log. An error line gets "ERROR: "; the rule texts become rules
// (Trennlinie). Role 2 hands the line to the
// host's LogScheduler instead of protokoll.log. With alsoProfileLog the text (without "ERROR: ")
// also goes to the profile log. Never fails towards the caller.
void LogProtokoll(const std::string& text, bool isError = false, long colour = 0, bool bold = false,
                  bool alsoProfileLog = false, Protokollkategorie kind = Protokollkategorie::Info);

// Where profile-log lines go (set by the reporting layer).
void SetProfilLogHook(std::function<void(Protokollkategorie, const std::string&)> hook);

struct ErrInfo {
    long number = 0;
    std::string description;
};

// The central error reporter: appends a report block to error.log and shows it through the host
// (never blocking without a display). In the service the report goes to Service.log and the
// service hook ends the service. values[0] == "FileError" with number 51–76: only logged.
void FehlerReport(const std::string& procName, const std::string& module, const ErrInfo& err,
                  const std::vector<std::string>& values = {},
                  std::source_location where = std::source_location::current());
void FehlerReport(const std::string& procName, const std::string& module, const std::exception& e,
                  const std::vector<std::string>& values = {},
                  std::source_location where = std::source_location::current());
// Runs one step (an event handler, a start-up stage) of a procedure of `module`; an unexpected
// error goes to the error reporter under the procedure's name and the caller goes on.
template <class F> void Gemeldet(const char* procName, const std::string& module, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        FehlerReport(procName, module, e);
    }
}
// The block FehlerReport writes (without writing it).
std::string FehlerReportText(const std::string& procName, const std::string& module, const ErrInfo& err,
                             const std::vector<std::string>& values, std::source_location where);
// Called after a report in the service role (DienstBeenden); set by start-up.
void SetServiceEndHook(std::function<void()> hook);

// Mails an error report when [OptionenTimer] BugreportPerEmail is on and the server, the
// bug-report addresses and the sender are set. The mail sender is installed by the reporting
// layer; a report raised while a bug report is being sent is not mailed again.
void BugreportSenden(const std::string& text);
void SetBugreportMailer(std::function<void(const std::string& text)> mailer);

// Masks secrets in a text that is about to be logged ("-ServicePW=…", "password=…").
std::string MaskSecrets(const std::string& text);

} // namespace modMain
