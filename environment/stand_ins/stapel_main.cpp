// The batch controller stand-in: logs that the batch run was handed back to it and ends.
#include "platform/runtime/message.h"

#include <cstdio>

int main() {
    plat::run_log("STAPELSTEUERUNG|Stapellauf beendet");
    std::printf("Stapelsteuerung: Stapellauf beendet\n");
    return 0;
}
