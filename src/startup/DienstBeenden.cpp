#include "startup/DienstBeenden.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace modMainAll {
namespace {
std::mutex g_mutex;
std::vector<std::pair<std::string, std::function<void()>>> g_steps;
std::function<void(int)> g_exit;
bool g_registered = false;

void RegisterReset() {
    if (g_registered) return;
    g_registered = true;
    RunContext::OnReset([] {
        std::lock_guard lock(g_mutex);
        g_steps.clear();
        g_exit = nullptr;
    });
}
} // namespace

void AddDienstEndeSchritt(const std::string& name, std::function<void()> step) {
    std::lock_guard lock(g_mutex);
    RegisterReset();
    g_steps.emplace_back(name, std::move(step));
}

void SetProzessEnde(std::function<void(int)> exitFunction) {
    std::lock_guard lock(g_mutex);
    RegisterReset();
    g_exit = std::move(exitFunction);
}

void DienstBeenden(int exitCode) {
    std::vector<std::pair<std::string, std::function<void()>>> steps;
    std::function<void(int)> exitFunction;
    {
        std::lock_guard lock(g_mutex);
        steps = g_steps;
        exitFunction = g_exit;
    }
    for (const auto& [name, step] : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            LogService(name + ": " + e.what(), false);
        }
    }
    if (exitFunction)
        exitFunction(exitCode);
    else
        std::exit(exitCode);
}

} // namespace modMainAll
