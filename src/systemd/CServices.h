#pragma once
// One service's status and configuration as z_Service::GetTimerServiceStatus reports it.
#include <cstdint>
#include <string>

// The seven values of a service status, in their order.
struct SERVICE_STATUS {
    int32_t dwServiceType = 0, dwCurrentState = 0, dwControlsAccepted = 0, dwWin32ExitCode = 0,
            dwServiceSpecificExitCode = 0, dwCheckPoint = 0, dwWaitHint = 0;
};

// A service's configuration; all values 0 and texts empty when it cannot be read.
struct QUERY_SERVICE_CONFIG {
    int32_t dwServiceType = 0, dwStartType = 0, dwErrorControl = 0;
    std::string lpBinaryPathName, lpLoadOrderGroup;
    int32_t dwTagId = 0;
    std::string lpDependencies, lpServiceStartName, lpDisplayName;
};

class CServices {
  public:
    int32_t WaitHint = 0;
    int32_t CheckPoint = 0;
    int32_t ServiceSpecificExitCode = 0;
    int32_t Win32ExitCode = 0;
    // 1 stopped, 2 start pending, 3 stop pending, 4 running, 5 continue pending, 6 pause
    // pending, 7 paused.
    int32_t CurrentStatus = 0;
    // Bits: 1 stop, 2 pause and continue, 4 shutdown.
    int32_t ControlsAccepted = 0;
    std::string ServiceName;
    std::string DisplayName;
    int32_t ServiceType = 0;
    // 2 automatic, 3 on demand, 4 disabled.
    int32_t StartType = 0;
    int32_t ErrorControl = 0;
    std::string PathName;
    std::string LoadOrderGroup;
    int32_t TagID = 0;
    std::string Dependencies;
    std::string StartName;

    bool Running() const { return CurrentStatus == 4; }
    bool StartPending() const { return CurrentStatus == 2; }
    bool ContinuePending() const { return CurrentStatus == 5; }
    bool Paused() const { return CurrentStatus == 7; }
    bool PausePausing() const { return CurrentStatus == 6; }
    bool Stopped() const { return CurrentStatus == 1; }
    bool StopPending() const { return CurrentStatus == 3; }
    bool AcceptPause() const { return (ControlsAccepted & 2) != 0; }
    bool AcceptShutDown() const { return (ControlsAccepted & 4) != 0; }
    bool AcceptStop() const { return (ControlsAccepted & 1) != 0; }
};
