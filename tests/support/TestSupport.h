#pragma once
// Shared test fixtures: a fresh data folder and run context per test, a temporary folder, and a
// host that records what the engine tells it.
#include "platform/Vorgangsfenster.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

// A temporary folder removed (recursively, links not followed) when it goes out of scope.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// While it lives, the process runs in the locale `name` (as Qt sets the desktop's with
// setlocale(LC_ALL, "")); the locale before it comes back when it goes out of scope. `ok()` is
// false when the locale is not installed. Every test binary starts in the locale of its
// environment (LANG, LC_ALL), as the program does.
class Gebietsschema {
  public:
    explicit Gebietsschema(const char* name);
    ~Gebietsschema();
    Gebietsschema(const Gebietsschema&) = delete;
    Gebietsschema& operator=(const Gebietsschema&) = delete;
    bool ok() const { return ok_; }

  private:
    std::string vorher_;
    bool ok_ = false;
};

// `zahl` ("3,145,728") with the thousands separator that the C library gives the process's
// locale ("3.145.728" in German; "," stays where the locale has none).
std::string Ortsueblich(std::string zahl);

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);
void MakeDirs(const std::string& path);
bool Exists(const std::string& path);

// The build's folder of programs (bin/: the test programs, the program, its agent, the help and
// the English texts), and the checkout the build was made from as the build wrote it down
// (testdaten/quellordner beside bin/). Definitions compiled in would give each build folder
// objects of its own, which the compiler cache could not serve to a fresh clone.
std::string Programmordner();
std::string Quellordner();

// While it lives, programs are looked up in `search` (a PATH value) first, or in it alone; the
// PATH before it comes back when it goes out of scope, also when a test fails on the way.
class SearchPath {
  public:
    explicit SearchPath(const std::string& search, bool alone = false);
    ~SearchPath();
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

  private:
    std::string old_;
};

// While it lives, the calling thread (and the threads it starts) is held to file permissions
// even when it runs as root: the privileges that bypass them are off. `active()` is false where
// they cannot be dropped.
class WithoutOverride {
  public:
    WithoutOverride();
    ~WithoutOverride();
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;
    bool active() const { return active_; }

  private:
    bool active_ = false;
    unsigned saved_[2] = {0, 0};
};

// Records every call of the host interface.
class RecordingHost : public Vorgangsfenster {
  public:
    std::vector<std::string> errorReports, logLines, serviceLines;
    std::vector<std::string> questions, messages;
    int answer = -1; // -1: the caller's fallback
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowErrorReport(const std::string& report) override { errorReports.push_back(report); }
    void LogLine(const std::string&, const std::string& text, long, bool) override {
        logLines.push_back(text);
    }
    std::string LogScheduler(const std::string& text, long, bool, bool) override {
        logLines.push_back(text);
        return text;
    }
    void SendDienstStatus(const std::string& line) override { serviceLines.push_back(line); }
    int Ask(const std::string& title, const std::string& text, const std::vector<std::string>&,
            int fallback) override {
        questions.push_back(title + ": " + text);
        return answer < 0 ? fallback : answer;
    }
};

// The main window's part of a run host that shows nothing; test hosts of the main window's runs
// override what they watch.
using ::StillesHauptfenster;

// Every test starts with a fresh run context, a fresh TOLVANE_DATA and XDG folders, and German.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    TempDir data_;
    TempDir config_;
};

} // namespace testsupport
