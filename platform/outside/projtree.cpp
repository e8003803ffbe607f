// Stand-ins of the project manager's tree test, program table and kernel start.
#include "platform/outside/projtree.h"

#include "platform/outside/outside_run.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace plat {

namespace {

struct ProjtreeState {
    TreeAnswer answer;
    int events = 0;
    std::vector<std::vector<std::string>> kernels;
};

ProjtreeState &state() {
    static ProjtreeState s;
    return s;
}

struct ProgramEntry {
    std::string_view code, title, file;
};

// The programs of this suite that own positions, by program code, with the program that calculates
// such a position from its hand-over.
constexpr ProgramEntry kPrograms[] = {
    {"Q.065", "STAHLBETONTR\x8eGER", "RUVO4.EXE"},
};

std::string_view up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return n == std::string_view::npos ? s : s.substr(0, n);
}

struct Binding {
    std::int32_t number = 0; // > 0 linked, < 0 a value taken over once
    std::int32_t support = 0, load = 0, reaction = 0;
    double value = 0.0; // the value taken over
    std::string store;  // the bound position's load store (kind 17), empty when it is not in the list
    std::string key;    // project folder and the bound position's name, as the binding holds it
};

std::int32_t int_at(const BindRecord &r, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

// The bound cells of a binding file. The binding set that a caller may hold open is left as it was.
std::int16_t read_bindings(const std::string &file, std::vector<Binding> &out) {
    const BindSet held = outside_run.binds;
    std::vector<BindRecord> records;
    std::vector<std::string> paths;
    int count = 0;
    std::int16_t status = InitBindData(file, 1, count);
    if (status == 0 && count > 0)
        status = LoadBindSerializeData(1);
    for (int i = 0; status == 0 && i < count; ++i) {
        records.emplace_back();
        paths.emplace_back();
        status = GetIBindStructData(i, records.back());
        if (status == 0)
            status = GetIPathName(i, paths.back());
    }
    LoadBindFree();
    outside_run.binds = held;
    if (status != 0)
        return status;
    const std::string folder = file.substr(0, file.rfind('\\') + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        Binding b;
        b.number = int_at(records[i], 12);
        if (b.number == 0)
            continue;
        b.support = int_at(records[i], 16);
        b.load = int_at(records[i], 20);
        b.reaction = int_at(records[i], 24);
        std::memcpy(&b.value, records[i].data() + 40, sizeof b.value);
        b.key = folder + std::string(up_to_null(paths[i]));
        while (!b.key.empty() && b.key.back() == ' ')
            b.key.pop_back();
        if (Get_Position_File(b.key, b.store, 260) > 0)
            b.store += ".017";
        else
            b.store.clear();
        out.push_back(std::move(b));
    }
    return 0;
}

// What a load store offers a binding: nothing (not calculated, or saved after its last
// calculation), the value, or no such reaction.
enum class Offer { none, value, missing, unreadable };

Offer offer(const Binding &b, double &value) {
    int handle = 0;
    if (LoadSerializeData(1, b.store, handle) != 0)
        return Offer::unreadable;
    Offer o = Offer::none;
    if (handle != 0 && outside_run.stores[handle].values)
        o = LoadGetReactionValue(b.support, b.load, b.reaction, value, handle) == 0 ? Offer::value
                                                                                    : Offer::missing;
    LoadFreeData(handle);
    return o;
}

// Whether the linked bindings lead from the binding file back to the position `home` (its stem
// "datNNNN" in its folder). `seen` holds the binding files walked already.
bool leads_back(const std::string &file, const std::string &home, std::set<std::string> &seen) {
    if (!seen.insert(file).second)
        return false;
    std::vector<Binding> list;
    if (read_bindings(file, list) != 0)
        return false;
    for (const auto &b : list) {
        if (b.number <= 0 || b.store.empty())
            continue;
        const std::string source = b.store.substr(0, b.store.size() - 4);
        if (source == home || leads_back(source + ".016", home, seen))
            return true;
    }
    return false;
}

// When a load store was last written; none when it cannot be found.
std::optional<std::filesystem::file_time_type> written_at(const std::string &store) {
    std::filesystem::path host;
    std::error_code ec;
    if (map_legacy_path(store, host) != 0)
        return std::nullopt;
    const auto t = std::filesystem::last_write_time(host, ec);
    return ec ? std::nullopt : std::optional(t);
}

// Whether the source position `stem` ("datNNNN" in its folder) is older than the positions its own
// linked loads come from, however far back: then `first` names the store of the position to
// calculate first (the deepest one whose source has no values, or the source itself). `seen` holds
// the positions walked already.
bool out_of_date(const std::string &stem, std::set<std::string> &seen, std::string &first) {
    if (!seen.insert(stem).second)
        return false;
    std::vector<Binding> list;
    if (read_bindings(stem + ".016", list) != 0)
        return false; // the source's own calculation reports its binding file
    const auto own = written_at(stem + ".017");
    for (const auto &b : list) {
        if (b.number <= 0 || b.store.empty())
            continue; // a value taken over once does not follow its source
        double value = 0.0;
        const Offer o = offer(b, value);
        if (o == Offer::none) {
            first = b.store;
            return true;
        }
        if (o != Offer::value)
            continue;
        if (out_of_date(b.store.substr(0, b.store.size() - 4), seen, first))
            return true;
        const auto source = written_at(b.store);
        if (own && source && *source > *own) {
            first = stem + ".017";
            return true;
        }
    }
    return false;
}

std::int16_t test_tree(const std::string &p, std::string &first, std::string &second) {
    std::vector<Binding> list;
    second = p;
    if (read_bindings(p, list) != 0) {
        first = p;
        return -4;
    }
    const std::string home = p.substr(0, p.size() >= 4 ? p.size() - 4 : 0);
    const Binding *stale = nullptr;
    for (const auto &b : list) {
        first = b.store.empty() ? b.key : b.store;
        if (b.store.empty())
            return -10; // the bound position is no longer in the project
        if (b.number > 0) {
            std::set<std::string> seen;
            if (b.store.substr(0, b.store.size() - 4) == home ||
                leads_back(b.store.substr(0, b.store.size() - 4) + ".016", home, seen))
                return -12; // the loads come round to this position again
        }
        double value = 0.0;
        switch (offer(b, value)) {
        case Offer::unreadable:
            return -4;
        case Offer::none:
            if (b.number > 0)
                return -11;
            break; // a value taken over stands while its source has none to offer
        case Offer::missing:
            if (b.number > 0)
                return -4; // the source no longer has the reaction this load reads
            break;
        case Offer::value:
            if (b.number > 0) {
                std::set<std::string> seen{home};
                if (out_of_date(b.store.substr(0, b.store.size() - 4), seen, first))
                    return -11; // the source's values come from a position changed since
            }
            if (b.number < 0 && value != b.value && !stale)
                stale = &b;
            break;
        }
    }
    if (stale) {
        first = stale->store;
        return -13;
    }
    first.clear();
    second.clear();
    return 0;
}

} // namespace

std::int16_t CheckTree(std::string_view path, std::string &first, std::string &second) {
    first.clear();
    second.clear();
    if (state().answer)
        return state().answer(path, first, second);
    return test_tree(std::string(up_to_null(path)), first, second);
}

void set_tree_answer(TreeAnswer answer) {
    state().answer = std::move(answer);
}

int Get_Program_Name(std::string_view code, std::string &title, std::string &file, int &word1, int &word2) {
    word1 = word2 = 0;
    for (const auto &p : kPrograms)
        if (up_to_null(code) == p.code) {
            title = p.title;
            file = p.file;
            return static_cast<int>(title.size());
        }
    return 0;
}

// The project manager is not a process of its own here: its signal goes to the run log.
void Set_QXMan_Event() {
    ++state().events;
    run_log("PM-EVENT|Lastweiterleitung");
}
int events_sent() {
    return state().events;
}

int Run_Vandrex_Rechenkern(const std::vector<std::string> &args) {
    state().kernels.push_back(args);
    return 0;
}

const std::vector<std::vector<std::string>> &kernels_started() {
    return state().kernels;
}

void reset_projtree() {
    state() = ProjtreeState{};
}

} // namespace plat
