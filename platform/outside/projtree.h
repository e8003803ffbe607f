// The project manager's side of the load-transfer chain: the test of a position's binding tree, the
// program table by program code, the event that a test has ended, and the start of a calculation
// kernel of the other program family. Our own small stand-ins, written from what the callers need.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Tests the binding file `path` of a position (kind 16) against the load stores (kind 17) of the
// positions it binds: -11 a linked source's store `first` holds no values (never calculated, or
// saved since its last calculation), so that source must be calculated first; -13 a value taken over
// once differs from its source's store `first`, so the bindings of `second` (this file) must be
// redone; -12 the linked bindings lead back to this position; -10 a bound position is no longer in
// the project (`first` the bound name); -4 a binding file or store that cannot be read, or a linked
// reaction the source no longer has (`first` that file); 0 in order. A test may install an answer.
std::int16_t CheckTree(std::string_view path, std::string &first, std::string &second);
using TreeAnswer = std::function<std::int16_t(std::string_view, std::string &, std::string &)>;
void set_tree_answer(TreeAnswer answer);

// Title and program file of a program code ("Q.065"); returns the title length, 0 for an unknown code.
int Get_Program_Name(std::string_view code, std::string &title, std::string &file, int &word1, int &word2);

// Tells the project manager that the project test has ended; events_sent() counts them for tests.
void Set_QXMan_Event();
int events_sent();

// Starts a calculation kernel of the other family with its arguments (never through a shell) and
// returns; no such kernel is installed here, so the request is recorded and nothing runs.
int Run_Vandrex_Rechenkern(const std::vector<std::string> &args);
const std::vector<std::vector<std::string>> &kernels_started();

void reset_projtree();

} // namespace plat
