// Helpers of the tests of the shared beam modules: empty blocks, hooks that record what the modules
// report, the channel table in its initial state, and lines in memory on a channel.
#pragma once

#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/beamhooks.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "incl/trflst.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/program_end.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

inline void reset_blocks() {
    reset_qel0123_blocks();
}

// Records the lines of the window and the standard output and the help texts shown.
struct HookLog {
    std::vector<std::string> window;
    std::vector<std::string> out;
    std::vector<int> help;
    int prgend = 0;
    int lwinit = 0;
    int lwverw = 0;
    std::vector<std::string> chained;

    // Only the hooks and channels: a case may have filled the blocks before it starts the log.
    HookLog() {
        reset_beam_hooks();
        plat::channels().close_all();
        auto &h = beam_hooks();
        h.window_line = [this](std::string_view s) { window.emplace_back(s); };
        h.stdout_line = [this](std::string_view s) { out.emplace_back(s); };
        h.show_help = [this](int n) { help.push_back(n); };
        h.prgend = [this] { ++prgend; };
        h.lwinit = [this](int, int, int, int) { ++lwinit; };
        h.lwverw = [this] { ++lwverw; };
        h.chain = [this](const std::string &target) {
            chained.push_back(target);
            throw plat::ProgramEnd(0, target, "Programmende");
        };
    }
    ~HookLog() {
        reset_beam_hooks();
        plat::channels().close_all();
    }
};

// Attaches a memory file with the given lines to the unit; the test reads its lines after the close.
inline std::shared_ptr<plat::MemoryFile> memory_lines(int unit, std::vector<std::string> lines = {}) {
    auto file = std::make_shared<plat::MemoryFile>();
    file->lines = std::move(lines);
    plat::channels().close(unit);
    plat::channels().attach_memory(unit, file);
    return file;
}

} // namespace qel::test
