// Replay of one recorded drawing from the listing work file: each record calls its primitive in
// drawing mode, into a new picture file of the position, and the print list gets the control lines
// that show the picture at this point of the listing.
#include "korlib5w/blocks.h"
#include "korlib5w/graphics.h"
#include "korlib5w/replay.h"
#include "korlib5w/windows.h"

#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <array>
#include <string>

namespace kor {

namespace {

// The next record "(A72)" of the plot unit; false at the end of the file or on a read error.
bool next_record(std::string &record) {
    if (plat::channels().read_record(gracom.plot_unit, record) != 0)
        return false;
    record.resize(72, ' ');
    return true;
}

bool starts(const std::string &record, std::string_view key) {
    return record.compare(0, key.size(), key) == 0;
}

// A record that belongs to the listing, not to a drawing: a plain line, or one of the listing's
// control records. An unclosed drawing ends before it.
bool listing_record(const std::string &record) {
    if (record.empty() || record[0] != '$')
        return true;
    const char c = record.size() > 1 ? record[1] : ' ';
    if (c == ' ' || c == '-' || (c >= '0' && c <= '9'))
        return true; // "('$',I2)" control records
    for (std::string_view key : {"$UEBER", "$AUSO", "$AUSI", "$TBON", "$TBOF", "$LAUE"})
        if (starts(record, key))
            return true;
    return false;
}

// Draws one record; false when the block ends (its "$PLOTE", or the end of the file while its
// text record was read).
bool replay(const std::string &record) {
    const std::string key = record.substr(0, 6);
    std::array<float, 4> r{};
    std::array<std::int32_t, 9> i{};
    if (key == "$PLOTE") {
        Graclo(0);
        return false;
    }
    if (key == "$SCALE") {
        if (plat::fmt_read(record, "(6X,4E15.8)", {r[0], r[1], r[2], r[3]}) == 0)
            Grascl(r[0], r[1], r[2], r[3]);
    } else if (key == "$MBALK") {
        if (plat::fmt_read(record, "(6X,2I5,2F12.5,3I5)", {i[0], i[1], r[0], r[1], i[2], i[3], i[4]}) == 0)
            Grablk(i[0], i[1], r[0], r[1], i[2], i[3], i[4]);
    } else if (key == "$MOVE ") {
        if (plat::fmt_read(record, "(6X,2E15.8)", {r[0], r[1]}) == 0)
            Gramov(r[0], r[1]);
    } else if (key == "$PLOT ") {
        if (plat::fmt_read(record, "(6X,2E15.8,2I6)", {r[0], r[1], i[0]}) == 0)
            Graplt(r[0], r[1], i[0]);
    } else if (key == "$PLSS ") {
        if (plat::fmt_read(record, "(6X,2E15.8,2I6)", {r[0], r[1], i[0], i[1]}) == 0)
            Grapss(r[0], r[1], i[0], i[1]);
    } else if (key == "$CIRCL") {
        if (plat::fmt_read(record, "(6X,3E15.8,3I6)", {r[0], r[1], r[2], i[0], i[1], i[2]}) == 0)
            Gracrc(r[0], r[1], r[2], i[0], i[1], i[2]);
    } else if (key == "$TEXT ") {
        const int st =
            plat::fmt_read(record, "(6X,2F10.3,7I6)", {r[0], r[1], i[0], i[1], i[2], i[3], i[4], i[5], i[6]});
        std::string text;
        if (!next_record(text))
            return false;
        // The text record holds L characters; a NUL ends them.
        text.resize(72, ' ');
        text.resize(static_cast<std::size_t>(std::clamp(i[6], 0, 72)));
        text.push_back('\0');
        if (st == 0)
            Gratxt(i[0], i[1], r[0], r[1], i[2], text, i[3], i[4], i[5]);
    } else if (key == "$TEXTI") {
        if (plat::fmt_read(record, "(6X,2F10.3,7I6)",
                           {r[0], r[1], i[0], i[1], i[2], i[3], i[4], i[5], i[6]}) == 0)
            Gratxi(i[0], i[1], r[0], r[1], i[2], i[3], i[4], i[5], i[6]);
    }
    // Any other keyword, and a damaged record of a known one, is passed over.
    return true;
}

void control_line(int code, int subcode, const std::string &text) {
    int result = 0;
    msk::Zeilzn(code, subcode, result, static_cast<int>(text.size()), text);
}

// An unclosed block stops at a line of the listing: a plain line goes on into the print list.
void hand_back(const std::string &record) {
    plat::run_log("Zeichnung ohne Abschluss $PLOTE in der Ausgabedatei");
    if (record.empty() || record[0] != '$')
        msk::Fnwz7(72, record);
}

} // namespace

void Gramet() {
    gracom.plot_switch = 0;
    msk::Fnwz7(2, "  ");
    plat::Text<14> name;
    plat::Text<80> line;
    std::int32_t unit = 0, status = 0, len = 0;
    Pofnz(0, name, 1, unit, status, line, len);
    const bool picture = status == 0;
    if (!picture)
        plat::run_log("Zeichnung ausgelassen: keine freie Bildnummer der Position");

    std::string record;
    bool more = next_record(record);
    while (more && starts(record, "$GRAPH"))
        more = next_record(record);
    std::int32_t NROWS = 0, COL = 0;
    if (more)
        plat::fmt_read(record, "(6X,2I6)", {NROWS, COL});
    if (picture && more) {
        Grawou(len, line, unit, NROWS, COL);
        Winclr(5, 0);
    }
    while (more && next_record(record)) {
        if (listing_record(record)) {
            hand_back(record);
            break;
        }
        if (picture)
            more = replay(record);
        else
            more = !starts(record, "$PLOTE");
    }
    if (!picture)
        return;
    int st = 0;
    msk::Closan(unit, st);
    control_line(27, 15, plat::fmt_line("(6I3)", {80, 10, 10, NROWS - 2, 0}));
    control_line(27, 5, plat::fmt_line("(6I3)", {COL, NROWS, 79, 3, 25, 80}));
    control_line(27, 99, " ");
    control_line(24, NROWS - 2, " ");
    control_line(25, 0, std::string(name.sub(1, 11)));
    ++txtkor.drawings;
}

} // namespace kor
