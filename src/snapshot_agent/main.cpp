// shadow64: the snapshot agent. Started by the copy run without a visible console, in the
// program folder; its argument ("0") is not looked at.
#include "snapshot_agent/ShadowAgent.h"
#include "snapshot_agent/VSSPipe.h"

#include <fstream>
#include <iostream>

int main() {
    ShadowAgent::StopsignaleEinrichten();
    // Message.log in the working folder; the agent works without it when it cannot be made.
    std::ofstream log("Message.log", std::ios::binary | std::ios::trunc);
    ShadowAgent agent(ProviderAusUmgebung(), std::cout, log ? &log : nullptr);
    return agent.Run(VSSPipe::SocketPfad());
}
