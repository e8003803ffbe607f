// The text files of the beam modules: the input file, the saved output options and the engine input
// that the load list is written into, open on numbered channels of the run time's channel table.
// Tests attach lines held in memory to a channel (plat::ChannelTable::attach_memory).
#pragma once

#include <string_view>

namespace qel {

// Statuses of the beam files' reader beside the run time's channel statuses (0 done, plat::kIoEof
// at the end of a file, plat::kIoNotOpen for a channel that is not open, above 0 an error).
constexpr int kBadValue = 5010; // a value that is no number of the wanted kind
constexpr int kBadCount = 5020; // a count in the file outside its maximum

// Opens a file of the work folder (text, sequential, opened or created) through Openan on the
// shared work-file channel. A file that cannot be opened ends the program with a message, unless
// status is -1 on entry: then the result is channel 0 and status 1.
int open_beam_file(std::string_view name, int &status);

// Opens an existing file of the work folder the same way, creating none: channel 0 and status 1
// when the file is not there.
int open_existing_beam_file(std::string_view name, int &status);

} // namespace qel
