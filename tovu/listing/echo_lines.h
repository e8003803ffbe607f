// Small steps that every table of the excavation listing takes: a keep-together record, a blank
// line, a table head from two program texts, a finished line.
#pragma once

#include "tovu/listing/lines.h"
#include "tovu/listing/numbers.h"

#include "incl/grube.h"
#include "incl/kopf.h"
#include "korlib5w/texts.h"

#include <cstdint>

namespace tovu {

// Keep the next NN records together (NN = -1: a table row).
inline void keep(int nn) {
    Zzeil(static_cast<std::int16_t>(nn), 0);
}

inline void blank_line() {
    Drlzei();
}

inline void emit() {
    Laserd();
}

// A line holding only program text N from column 1.
inline void text_line(std::int32_t N) {
    Clstr(kopf.ZEILE);
    text_at(N, 1);
    Laserd();
}

// Program text N into a table-head template from COLUMN on, as far as it has characters.
template <std::size_t M> void text_into(plat::Text<M> &line, std::int32_t N, std::size_t column = 1) {
    std::int32_t length = 0;
    kor::Holtxt(N, std::span<char>(line.data() + column - 1, M - column + 1), length);
    if (column + static_cast<std::size_t>(length) <= M)
        line.at(column + static_cast<std::size_t>(length)) = ' '; // its NUL prints as a blank anyway
}

// The head of a table from two program texts (0: that template stays blank).
inline void table_head(std::int32_t first, std::int32_t second) {
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    if (first > 0)
        text_into(kopf.TKOPF1, first);
    if (second > 0)
        text_into(kopf.TKOPF2, second);
    Tbkopf();
}

// One drawing of the listing: kept together with the next 25 lines, drawn into a plot area of
// ROWS rows from column COLUMN (all plot rows of the screen from column 1 unless given), followed by
// BLANKS blank lines.
void plot_block(void (*draw)(), int blanks, std::int32_t rows = 0, std::int32_t column = 1);

// The level of DEPTH (HNN - depth) from COLUMN on, only when the input gives a datum.
inline void level_at(std::size_t column, std::string_view format, float depth) {
    if (grube.KHNN == 1)
        number_at(column, format, grube.HNN - depth);
}

} // namespace tovu
