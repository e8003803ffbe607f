// The text templates of the listings: numbered blocks of "AUSQEL.TXT" delivered into the caller's
// rows, either from the character cache loaded once per run or straight from the file.
#pragma once

#include "incl/ardcom.h"
#include "platform/runtime/arr.h"
#include "platform/runtime/text.h"

#include <cstddef>
#include <span>

namespace qel {

// The caller's text array: rows of `width` characters, one after the other.
struct TextRows {
    char *data = nullptr;
    int width = 0;
    int rows = 0;
    template <std::size_t W, long long R>
    TextRows(plat::Arr<plat::Text<W>, R> &a)
        : data(a.data()->data()), width(static_cast<int>(W)), rows(static_cast<int>(R)) {
        static_assert(sizeof(plat::Text<W>) == W, "a text holds exactly its bytes");
    }
    TextRows(char *d, int w, int r) : data(d), width(w), rows(r) {}
};

// Delivers block `block` of the template file name(1:name_length) into rows 1..N of `text`, columns
// 1..L; other rows and columns keep their content. Every header line passed on the way sets L, N
// and values 4 to 7, so after a missing block they hold the last header read. Value 7 = 5 on entry
// switches the cache off for the rest of the run. `row_width` is the caller's row width W; a block
// wider than W or longer than the caller's rows is cut to them.
void Ardtxt(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width, int &L,
            int &N, int &value4, int &value5, int &value6, int &value7, TextRows text);

// Ardtxt that also says whether the wanted block was found (its header read).
bool deliver_block(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width,
                   int &L, int &N, int &value4, int &value5, int &value6, int &value7, TextRows text);

// Loads the whole template file into the cache (room: the capacity word negated on entry); status 0
// on success, 1 on failure (a read error, a block shorter than its header says, a file beyond the
// room). The file is opened in the work folder (4); a missing file ends the program there.
void Ardlad(int &channel, const plat::Text<80> &name, int &name_length, int &status);

// Reads the wanted block straight from the file (held in memory while it is unchanged on disk); "C"
// lines are skipped and leave their rows. A file that cannot be opened delivers nothing, without a
// message.
void Ardfil(int &channel, const plat::Text<80> &name, int &name_length, int &block, int &row_width, int &L,
            int &N, int &value4, int &value5, int &value6, int &value7, TextRows text);

void reset_ardcom();

} // namespace qel
