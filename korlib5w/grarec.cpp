// The drawing records of the listing: each call of a primitive while recording becomes one line of
// 72 characters in the listing work file, numbers formatted by the run time's format engine.
#include "korlib5w/graphics.h"

#include "korlib5w/blocks.h"
#include "korlib5w/stop.h"

#include "platform/runtime/channel.h"

namespace kor {

bool recording() {
    return gracom.plot_switch == kRecording;
}

void write_record(const std::string &line) {
    std::string buffer = line;
    buffer.resize(80, ' ');
    buffer.resize(72);
    const int st = plat::channels().write_record(gracom.plot_unit, buffer);
    if (st != 0)
        stop_run("Zeichnung nicht in die Ausgabedatei schreibbar: " + plat::channel_status_text(st));
}

} // namespace kor
