// The run state of the outside stand-ins: what the service library and the load-transfer store keep
// between calls of one program run. It lives for the run; reset_outside_run() brings it back to the
// state of a fresh start (a framework reset and test fixtures call it). The files on disk, lock files
// included, are left as they are.
#pragma once

#include "platform/outside/pentavo.h"
#include "platform/outside/tessal.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// One load store in memory, under its handle.
struct LoadStore {
    bool values = false;
    std::vector<std::string> supports, loads;
    std::map<std::pair<int, int>, std::vector<std::pair<std::string, double>>> reactions;
};

// The binding set of the one position open for bindings.
struct BindSet {
    std::filesystem::path file;
    int count = 0;
    std::vector<BindRecord> records;
    std::vector<std::string> paths;
    bool open = false;
};

struct OutsideRun {
    // The program or command line to follow this one, recorded by the chain calls and carried out
    // when the program body ends.
    std::optional<ChainRequest> chain;
    // Who holds the position the last lock attempt found locked, for the box that names the user.
    std::string lock_user;
    // Why the last lock could not be created (a status number), 0 when another user held it.
    int lock_error = 0;
    // The damaged lock file (one that names no run) the last lock attempt found in its way, if any.
    std::string lock_damaged;
    // The lock files this process holds, so that it releases only its own and all of them at the end.
    std::set<std::string> locks;
    // The load stores read or built so far, by handle; a handle lives until it is freed.
    std::map<int, LoadStore> stores;
    // The binding set between its opening and its release.
    BindSet binds;
};

extern OutsideRun outside_run;

void reset_outside_run();

} // namespace plat
