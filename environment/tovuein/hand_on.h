// The excavation input program's hand-on to the calculation: the input of a position of the
// current project written into its input file and the position handed to "tovu".
#pragma once

#include "tovu/program/input_text.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace env {

// Where a started calculation leaves its outcome: the position's print list and its row in the
// position list, whose third status character the calculation sets once it has ended without error.
struct PositionFiles {
    std::filesystem::path print_list, position_list;
    int row = 0;
};
// One line on the descriptor REPORT_FD (written just before the chain) and its reading back.
std::string position_files_line(const PositionFiles &f);
bool read_position_files_line(const std::string &line, PositionFiles &f);

// Runs in the work folder of a project (the suite configuration names it). Writes INPUT as the
// input file of the excavation position NAME (code page 850, as the position list holds it), marks
// it in the position list, writes the hand-over file for it and chains to the calculation program.
// Never returns (the chain or a German message ends the program). REPORT_FD (when not negative)
// receives the position's files before the chain.
[[noreturn]] void hand_on_to_calculation(tovu::TovuInput &input, const std::string &name, int report_fd = -1);
// The batch start of position NAMES[INDEX] (it must have its input): the batch list of the
// positions from it on, the batch values, the hand-over and batch files, and the chain to the
// calculation, which runs it as a batch run and hands on to the batch controller. Never returns.
[[noreturn]] void start_batch_position(const std::vector<std::string> &names, std::size_t index,
                                       int report_fd = -1);

} // namespace env
