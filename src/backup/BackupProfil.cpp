#include "backup/BackupProfil.h"

#include "platform/RunContext.h"
#include "reporting/Berichtsstand.h"

#include <mutex>

namespace modBackup {
namespace {
struct State {
    BackupProfil profil;
    BackupLauf lauf;
};
State& S() {
    static State s;
    return s;
}
} // namespace

BackupProfil& Profil() {
    return S().profil;
}
BackupLauf& Lauf() {
    return S().lauf;
}

void Install() {
    modReporting::Install();
    static std::once_flag once;
    std::call_once(once, [] { RunContext::OnReset([] { S() = State{}; }); });
}

} // namespace modBackup
