// Stand-ins of the project manager's tree test, program table and kernel start.
#include "platform/outside/projtree.h"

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

// The programs of this suite that own positions, by program code.
constexpr ProgramEntry kPrograms[] = {
    {"Q.065", "STAHLBETONTR\x8eGER", "RUVO1.EXE"},
};

std::string_view up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return n == std::string_view::npos ? s : s.substr(0, n);
}

} // namespace

std::int16_t CheckTree(std::string_view path, std::string &first, std::string &second) {
    first.clear();
    second.clear();
    return state().answer ? state().answer(path, first, second) : std::int16_t(0);
}

void set_tree_answer(TreeAnswer answer) { state().answer = std::move(answer); }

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

void Set_QXMan_Event() { ++state().events; }
int events_sent() { return state().events; }

int Run_Vandrex_Rechenkern(const std::vector<std::string> &args) {
    state().kernels.push_back(args);
    return 0;
}

const std::vector<std::vector<std::string>> &kernels_started() { return state().kernels; }

void reset_projtree() { state() = ProjtreeState{}; }

} // namespace plat
