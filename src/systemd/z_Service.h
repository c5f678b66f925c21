#pragma once
// The one gateway to the service manager (systemd): start, stop and pause a service, read its
// status and configuration, list the services, and find the program's own scheduler service.
// Expected failures come back as text ("" means success), each with the tag of the operation and
// step; the numbers callers test are 1060 (no such service), 1056 (already running), 1062 (not
// active) and 5 (refused). Another computer's services are its system manager's, reached over
// SSH (Fernschicht) as the user given, or the SSH default; a log-on on this computer has no
// counterpart and gives the tagged text of a failed log-on.
#include "systemd/CServices.h"
#include "systemd/Systemd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace z_Service {

// The program's own service and its unit.
inline constexpr const char* kServiceName = "TolvaneService";
inline constexpr const char* kDisplayName = "Tolvane Scheduler Service";
inline constexpr const char* kUnit = "tolvane.service";

// The unit of a service name: "TolvaneService" is tolvane.service, any other name is the unit's.
std::string UnitName(const std::string& service);
// True for the empty text, "localhost", "127.0.0.1", "." and this computer's name.
bool DieserComputer(const std::string& computer);

// The service state of a unit (1 stopped … 7 paused, 0 when unknown) and its start type (2
// enabled, 3 installed only, 4 masked).
int32_t CurrentStatusVon(const Unitzustand& z);
int32_t StartTypeVon(const std::string& unitFileState);

// Sleeps between the polls of a stop or pause (500 ms); tests replace it.
void SetWarten(std::function<void(int millisekunden)> warten);

// The status; all values 0 when it cannot be read.
SERVICE_STATUS ServiceStatus(const std::string& computer, const std::string& service, const std::string& user = "",
                             const std::string& password = "");
// "" when the start was requested (no wait), else the error text.
std::string ServiceStart(const std::string& computer, const std::string& service, const std::string& user,
                         const std::string& password);
// "" when the service reached the stopped state within 20 polls of 500 ms, else the error text.
std::string ServiceStop(const std::string& computer, const std::string& service, const std::string& user,
                        const std::string& password);
// "" when the service reached the paused state within the polls; text 3437 when it did not.
std::string ServicePause(const std::string& computer, const std::string& service, const std::string& user,
                         const std::string& password);
// The configuration; empty when it cannot be read.
QUERY_SERVICE_CONFIG GetServiceConfig(const std::string& computer, const std::string& service);
// Sets `record` to the program's own service, or to none when it is not installed or systemd
// cannot be asked; returns "" or the failure (never a message box).
std::string GetTimerServiceStatus(std::unique_ptr<CServices>& record);
// The explanation of a code, a line break, "Calling Procedure:  " + procedure, a line break,
// "API Function:  " + api function.
std::string GetErrorMessage1(long code, const std::string& procedure, const std::string& apiFunction);
// Appends one text per service unit to `list`: mode 0 the display name, 1 the unit name, other
// modes display name, NUL, unit name. state 1 active only, 2 inactive only, else all. With
// `drivers` nothing is listed. "" or the tagged error text.
std::string GetServiceList(std::vector<std::string>& list, int mode, bool drivers, int state,
                           const std::string& computer, const std::string& user, const std::string& password);

} // namespace z_Service
