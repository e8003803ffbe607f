// Helpers of the tests of the shared beam modules: empty blocks, a watch on what the modules write
// on the program window, bound values of the load-transfer table, the channel table in its initial
// state, and lines in memory on a channel.
#pragma once

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/blocks.h"
#include "Program/Qel/Qel0123/services.h"
#include "incl/allgpf.h"
#include "incl/compos.h"
#include "incl/loadbind.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "incl/trflst.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace qel::test {

inline void reset_blocks() {
    reset_qel0123_blocks();
}

// The lines the modules write on the program window, read back from the run log, which goes into a
// file of its own while the watch lives.
class WindowWatch {
public:
    WindowWatch() {
        static int count = 0;
        log_ = std::filesystem::temp_directory_path() /
               ("qel_window_" + std::to_string(::getpid()) + "_" + std::to_string(++count) + ".log");
        std::filesystem::remove(log_);
        plat::set_run_log_file(log_);
    }
    ~WindowWatch() {
        plat::set_run_log_file({});
        std::error_code ec;
        std::filesystem::remove(log_, ec);
    }
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    // The window's lines in the code page of the programs; the run log's own records (boxes, help,
    // chaining, program end) left out.
    std::vector<std::string> window() const {
        std::vector<std::string> lines;
        std::ifstream in(log_, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!framework_record(line))
                lines.push_back(plat::utf8_to_cp850(line));
        return lines;
    }
    void clear_window() { std::ofstream(log_, std::ios::trunc | std::ios::binary); }
    // Whether a line of the run log was written by the framework itself.
    static bool framework_record(std::string_view line) {
        for (std::string_view tag : {"MSGBOX|", "HILFE|", "FEHLER|", "ENDE|", "EXEC|", "PM-", "RUN ", "WIN ",
                                     "LOCK ", "UNLOCK", "STALE-LOCK "})
            if (line.substr(0, tag.size()) == tag)
                return true;
        return false;
    }
    // Whether the run handed on to the project manager (it came to the front).
    bool project_manager_called() const {
        std::ifstream in(log_, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line == "PM-FRONT")
                return true;
        return false;
    }

private:
    std::filesystem::path log_;
};

// The watch on the window with the load-transfer switch, the table and the channels at their start.
struct HookLog : WindowWatch {
    // Only the switch, the table and the channels: a case may have filled the blocks before it
    // starts the log.
    HookLog() {
        load_transfer_switch = 0;
        msk::Lwverw();
        plat::channels().close_all();
    }
    ~HookLog() {
        load_transfer_switch = 0;
        msk::Lwverw();
        plat::channels().close_all();
    }
};

// Bound values of the load-transfer table of position 1, saved as the position's binding file in a
// project folder of its own (drive D:), so that the table the modules bind gives them. Each is a
// stored value (negative binding number): no exporting position is needed.
class BoundValues {
public:
    struct Cell {
        int support, load, reaction;
        double value;
    };
    explicit BoundValues(const std::vector<Cell> &cells) {
        static int count = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("qel_bound_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        std::filesystem::create_directories(folder_);
        plat::set_suite_config(plat::parse_suite_config("[drives]\nD=" + folder_.string() + "\n"));
        msk::allgpf.pfad(2) = "D:\\";
        msk::allgpf.lpfad(2) = 3;
        msk::compos.posnr = 1;
        msk::Lwinit(1, 42, 5, 2);
        int number = 0;
        for (const Cell &c : cells) {
            const long at = msk::loadbind.slot(c.support, c.load, c.reaction);
            auto &cell = msk::loadbind.cells.at(std::size_t(at));
            msk::set_rec_int(cell, msk::BindField::number, --number);
            msk::set_rec_real(cell, msk::BindField::factor, 1.0);
            msk::set_rec_real(cell, msk::BindField::value, c.value);
            msk::loadbind.names.at(std::size_t(at)) = std::string("STUETZE 1") + '\0';
        }
        msk::Lwende(1);
    }
    ~BoundValues() {
        msk::Lwverw();
        msk::allgpf.pfad(2) = "";
        msk::allgpf.lpfad(2) = 0;
        msk::compos.posnr = 0;
        plat::set_suite_config({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BoundValues(const BoundValues &) = delete;
    BoundValues &operator=(const BoundValues &) = delete;
    // Whether the binding file was written.
    bool saved() const { return std::filesystem::exists(folder_ / "dat0001.016"); }

private:
    std::filesystem::path folder_;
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
