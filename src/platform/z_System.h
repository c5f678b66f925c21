#pragma once
// Placeholders in paths and texts, time differences as text, and facts about the system.
#include <functional>
#include <optional>
#include <string>

namespace z_System {

// Replaces %…% placeholders. Pairs of "%" are walked left to right; a closing "%" is not reused.
// With envOnly every name is an environment variable. Otherwise, first match wins:
// "%X:label%" the mount point of the volume with that label, "%MDL:n%" the folder of the
// profile's n-th drive link, "%p%" the profile name, date and time parts ("%yyyy%", "%yy%",
// "%mm%", "%dd%", "%ddd%", "%hh%", "%nn%", "%ss%"), else an environment variable
// ("%TMPDIR%", and "%TEMP%"/"%TMP%" of older profiles: $TMPDIR or /tmp; "%HOME%" the home
// folder, "%SystemDrive%" of older profiles too). A token without a value stays as written.
std::string ReplaceSystemvariablen(const std::string& text, bool envOnly = false);
// "%1" and "%2" in `text` replaced by `erste` and `zweite` in one pass: a "%2" inside `erste`
// stays as it is.
std::string ErsetzeEinsZwei(const std::string& text, const std::string& erste, const std::string& zweite);

// Higher layers answer the tokens they own ("X:label", "MDL:n"); nullopt when not theirs.
using Resolver = std::function<std::optional<std::string>(const std::string& token)>;
void AddPlaceholderResolver(const std::string& owner, Resolver resolver);
// The environment the placeholders read; tests replace it. Empty restores getenv.
void SetEnvironment(std::function<std::optional<std::string>(const std::string&)> env);
std::optional<std::string> GetEnv(const std::string& name);

// "H:MM:SS" up to 86400 s; beyond "1 Tag"/"%1 Tage"/"%1 Jahr(e) %2 Tag(e)" and the rest.
std::string GetDateFromDiff(double d1, double d2);

// Facts.
inline bool IsNTOrLater() { return true; }
inline bool IsVistaOrLater() { return true; }
inline bool IsWin2000() { return false; }
inline bool Is64BitOS() { return false; }
std::string xGetComputerName(); // host name cut at 15 characters
std::string GetCurrentUserName();
inline bool AdminRightsAvailable() { return true; }
std::string TempFolder(); // $TMPDIR or /tmp, no trailing "/"

} // namespace z_System
