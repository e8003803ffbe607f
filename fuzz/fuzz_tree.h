// An environment for the harnesses that read the programs' files: made by the set-up tool in a
// scratch folder with one position, the shell's folder table pointing into it, every box dropped
// and the work folder as the current folder. Made once per process; each input then replaces the
// files the harness reads.
#pragma once

#include "Library/Msklib/blocks.h"
#include "environment/setup/project_setup.h"
#include "fuzz/fuzz_support.h"
#include "incl/allgpf.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/program_end.h"

#include <filesystem>
#include <string>

namespace fuzz {

struct Tree {
    std::filesystem::path root;    // the environment
    std::filesystem::path work;    // C:\VEMTRAX\P1W\ (folders 1, 4, 6, 8)
    std::filesystem::path project; // C:\VEMTRAX\W1\D1\ (folder 2)
};

inline void set_folder(int n, const std::string &legacy) {
    msk::allgpf.pfad(n) = legacy;
    msk::allgpf.lpfad(n) = static_cast<std::int16_t>(legacy.size());
}

// The framework's state back to its start (after an input that ended a program half way).
inline void reset_shell() {
    plat::channels().close_all();
    msk::reset_msklib_state();
    set_folder(1, "C:\\VEMTRAX\\P1W\\");
    set_folder(2, "C:\\VEMTRAX\\W1\\D1\\");
    set_folder(3, "");
    set_folder(4, "C:\\VEMTRAX\\P1W\\");
    set_folder(6, "C:\\VEMTRAX\\P1W\\");
    set_folder(8, "C:\\VEMTRAX\\P1W\\");
}

inline std::filesystem::path &tree_root() {
    static std::filesystem::path root;
    return root;
}

inline const Tree &tree(std::string_view name) {
    static const Tree made = [name] {
        static SilentBoxes boxes;
        plat::set_box_presenter(&boxes);
        Tree t;
        t.root = scratch(name);
        tree_root() = t.root;
        env::SetupOptions o;
        o.root = t.root;
        o.programs = FUZZ_SHIPPED;
        o.chain_mode = "log";
        env::create_environment(o);
        std::string message;
        env::add_position(t.root, "P1", "Q.065", message);
        plat::set_suite_config(
            plat::parse_suite_config(plat::slurp(env::config_file(t.root)).value_or(""), t.root));
        t.work = t.root / "c" / "VEMTRAX" / "P1W";
        t.project = t.root / "c" / "VEMTRAX" / "W1" / "D1";
        std::filesystem::current_path(t.work);
        reset_shell();
        // the environment goes with the process (a crash keeps it for a look)
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(tree_root(), ec);
        });
        return t;
    }();
    return made;
}

// Runs one reading: a program end (with its message shown) is an orderly refusal; an index beyond
// an array means the reader took a count or number from the file without its check.
template <class F> void guarded(F &&f) {
    try {
        f();
    } catch (const plat::ProgramEnd &) {
    } catch (const plat::IndexError &e) {
        std::fprintf(stderr, "fuzz: %s\n", e.what());
        broken("an index taken from the file lies beyond its array");
    }
    plat::channels().close_all();
}

} // namespace fuzz
