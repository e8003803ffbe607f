// The position's input file of the continuous beam ("ARB1", "QELINP.DAT" in messages): one writer
// and one reader shared by the input, calculation and output programs.
#pragma once

#include "platform/runtime/channel.h"

#include <memory>
#include <string>
#include <string_view>

namespace qel {

// Writes m02 to m07 into the input file. With channel 0 the work file "ARB1" is opened and the
// channel returned; otherwise the file is open on the channel. status: 0 written, above 0 the
// error of the write that stopped it.
void Wrdat(int &channel, int &status);

// Reads the input file into m02 to m07, the current layout (marker 10000) and the older one.
// status: 0 read to the end, -1 the file ended early, above 0 a read error or a count in the file
// beyond its maximum (kBadCount). The blocks keep what was read before the failure.
void Rddat(int &channel, int &status);
// Where the last Rddat ended, for the caller's message: its phase counter (KREAD) and the number of
// the file's line it read last.
// A value the reader refuses (a count beyond the blocks, a length or load beyond the plausible
// bounds) is named in reason, in German; empty otherwise.
struct LastRead {
    int phase = 0;
    int line = 0;
    std::string reason;
};
extern LastRead last_read;
// The phase counter (KREAD) at which the last Rddat ended: where a failed read stopped.
int last_read_phase();
// The number of the file's line the last Rddat read last: the line of a refused value.
int last_read_line();
// Why the last Rddat refused a value of the file, in German; empty when it did not or when the
// file itself could not be read.
const std::string &last_read_reason();

// True when end support k carries both a degree of fixity and a rotational spring: only one of
// them can act, so such an input is held in the supports mask and not calculated.
bool fixity_and_spring(int k);

// A work file is written whole into memory first (on the beam unit, which is returned, 0 when it
// cannot be had), then replace_work_file puts it in place of the work file `name` when status is 0;
// otherwise the old file stays. Returns status, or the error of the replacement.
int open_fresh_work_file(std::shared_ptr<plat::MemoryFile> &fresh);
int replace_work_file(const plat::MemoryFile &fresh, std::string_view name, int status);

} // namespace qel
