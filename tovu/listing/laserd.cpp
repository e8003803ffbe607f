// The records of the listing work file: the print line is written in table mode as it stands and
// in line mode wrapped into 72 columns, with the rest of a wrapped line carried in front of the next
// one; keep-together records and blank lines go through the same path.
#include "tovu/listing/lines.h"

#include "incl/kopf.h"
#include "incl/tovucm.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"

#include <string>

namespace tovu {

namespace {

constexpr std::size_t kRecord = 72;
constexpr std::size_t kBreakColumn = 67; // a line wraps when this column is used
constexpr std::size_t kMaxPending = 67;  // pending text of more characters wraps again at once

void write_record(std::string_view text) {
    std::string record(text.substr(0, std::min(text.size(), kRecord)));
    record.resize(kRecord, ' ');
    plat::channels().write_record(tovucm.KANAL(2), record);
}

// The pending text: the characters of ZPUFF before its first NUL. A hard blank (0xFF) is part of
// the text, so running text that holds one is carried whole.
std::string pending() {
    const std::string_view all = kopf.ZPUFF.view();
    return std::string(all.substr(0, std::min(all.find('\0'), all.size())));
}

void set_pending(std::string_view text) {
    kopf.ZPUFF = text;
    if (text.size() < kopf.ZPUFF.size())
        kopf.ZPUFF.at(text.size() + 1) = '\0';
}

bool blank_beyond(std::string_view s, std::size_t column) {
    return s.size() <= column || plat::len_trim(s.substr(column)) == 0;
}

// Line mode: writes the records the buffer fills and keeps the rest pending.
void wrap(std::string buffer) {
    for (;;) {
        const bool column_67_used = buffer.size() >= kBreakColumn && buffer[kBreakColumn - 1] != ' ';
        if (!column_67_used && blank_beyond(buffer, kRecord)) {
            write_record(buffer);
            set_pending("");
            return;
        }
        // The last blank within columns 1 to 67 (column 67 itself only when it is blank).
        const std::size_t b = buffer.find_last_of(' ', kBreakColumn - 1);
        std::string rest;
        if (b == std::string::npos) {
            write_record(buffer);
            rest = buffer.size() > kRecord ? buffer.substr(kRecord) : std::string();
        } else {
            write_record(buffer.substr(0, b + 1));
            rest = buffer.substr(b + 1);
        }
        rest.resize(plat::len_trim(rest));
        if (rest.empty()) {
            set_pending("");
            return;
        }
        rest.push_back(' ');
        set_pending(rest);
        if (rest.size() <= kMaxPending)
            return;
        buffer = rest;
    }
}

} // namespace

void Laserd() {
    std::string line = kopf.ZEILE.str();
    for (char &c : line)
        if (c == '\0')
            c = ' ';
    std::string held = pending();
    if (!held.empty() && line[0] == '$') {
        write_record(held);
        held.clear();
    }
    Clstr(kopf.ZEILE);
    if (kopf.KZMOD == 0) {
        write_record(held + line);
        set_pending("");
        return;
    }
    wrap(held + line);
}

void Zzeil(std::int16_t nn, std::int16_t) {
    Clstr(kopf.ZEILE);
    kopf.ZEILE = plat::fmt_line("('$',I2)", {static_cast<std::int32_t>(nn)});
    Laserd();
}

void Drlzei() {
    kopf.KZMOD = 1;
    if (!pending().empty()) {
        Clstr(kopf.ZEILE);
        Laserd();
    }
    Zzeil(1, 0);
    Clstr(kopf.ZEILE);
    Laserd();
}

} // namespace tovu
