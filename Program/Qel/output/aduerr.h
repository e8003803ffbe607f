// The engine's message text of a fatal end written into the listing.
#pragma once

namespace qel {

// For a record code of 9000 or more and enable 1: writes the text of message `number` from the
// engine's message file "MRVERR.$$$" of the work folder (its columns 7 to 72) as one line on the
// listing channel. A number the file does not hold writes nothing; a missing message file ends the
// program inside Openan. The file is read on a channel of its own and closed on every way out.
void Aduerr(int &result_channel, int &code, int &number, int &enable, int &listing_channel);

} // namespace qel
