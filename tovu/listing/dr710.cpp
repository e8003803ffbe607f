// The detailed stage tables read back from the stage's results file "ergebn.dat": subgrade values,
// earth pressures, section forces with their extremes, support forces. A missing or short file ends
// a table where its values end; the listing goes on.
#include "tovu/listing/drawing.h"
#include "tovu/listing/echo.h"
#include "tovu/listing/echo_lines.h"
#include "tovu/listing/stage_print.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/bettun.h"
#include "incl/const.h"
#include "incl/eindat.h"
#include "incl/gracom.h"
#include "incl/grube.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "korlib5w/graphics.h"
#include "tovu/program/ergebn.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace tovu {

namespace {

constexpr std::string_view kResults = "ergebn.dat";

// The results file from its start, closed again when the reader goes.
class ResultsFile {
public:
    ResultsFile() {
        int status = 0;
        msk::Openan(unit_, status, static_cast<int>(kResults.size()), kResults, 3, 2, 2, 0, tvdatei.IORDN, 0);
    }
    ~ResultsFile() {
        int status = 0;
        msk::Closan(unit_, status);
    }
    ResultsFile(const ResultsFile &) = delete;
    ResultsFile &operator=(const ResultsFile &) = delete;
    // The next section, or none at the end of the file or at a record that cannot be read.
    std::optional<ErgSection> next() {
        ErgSection s;
        if (read_erg_section(unit_, s) != 0)
            return std::nullopt;
        return s;
    }
    // The first section with CODE, passing over those before it; none when a later code comes first.
    std::optional<ErgSection> find(int code) {
        for (auto s = next(); s; s = next()) {
            if (s->code == code)
                return s;
            if (s->code > code)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    int unit_ = tovucm.KANAL(4);
};

float value(const std::vector<float> &row, int k) {
    return k >= 1 && static_cast<std::size_t>(k) <= row.size() ? row[static_cast<std::size_t>(k - 1)] : 0.0f;
}

// A unit written into columns FIRST to LAST of a table head's second line.
struct UnitAt {
    std::size_t first, last;
    std::string_view text;
};

// The table head of the texts HEAD1 and HEAD2, its second line with the UNITS of the wall's basis.
void head_with_units(std::int32_t head1, std::int32_t head2, std::initializer_list<UnitAt> units) {
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    text_into(kopf.TKOPF1, head1);
    text_into(kopf.TKOPF2, head2);
    for (const UnitAt &u : units)
        kopf.TKOPF2.set_sub(u.first, u.last, u.text);
    Tbkopf();
}

// The drawing of a table; with the detail switch 2 it carries the table's title unless the table
// switch (TABLE_SWITCH) is 2.
void drawing_block(std::int32_t title, std::int32_t table_switch, void (*draw)()) {
    if (table_switch != 2 && detail_switch() == 2) {
        text_at(title, 1);
        if (title == 972 && (grube.KW == 0 || grube.KW == 3))
            text_at(973, 23);
        emit();
        blank_line();
    }
    plot_block(draw, 3);
}

void pressure_rows(const ErgSection &s, bool second, bool &loads) {
    for (const auto &row : s.rows) {
        const float z = value(row, 1);
        if (z >= 100)
            continue;
        keep(-1);
        number_at(1, "(F5.2)", z);
        level_at(7, "(F7.2)", z);
        if (second) {
            field_at(18, "(F8.2,3(1X,F8.2))", {value(row, 4), value(row, 5), value(row, 6), value(row, 7)});
        } else {
            field_at(17, "(F8.2,1X,F8.2,1X,F8.2)", {value(row, 2), value(row, 3), value(row, 8)});
            for (int k = 4; k <= 7; ++k)
                if (value(row, k) != 0)
                    loads = true;
        }
        emit();
    }
    blank_line();
}

} // namespace

void Dr710() {
    ResultsFile file;
    const auto s = file.next();
    if (!s || s->code != 1)
        return;
    Clstr(kopf.ZEILE);
    keep(7);
    text_line(1001);
    blank_line();
    Clstr(kopf.TKOPF1);
    Clstr(kopf.TKOPF2);
    text_into(kopf.TKOPF1, 1002);
    text_into(kopf.TKOPF2, 1003);
    std::size_t c = 41;
    if (bettun.KBIT(1) == 1) {
        if (bettun.NBETTI(2) == 0)
            c = 31;
        text_into(kopf.TKOPF1, 1004, c);
        text_into(kopf.TKOPF2, 1005, c);
        c += 10;
    }
    if (bettun.KBIT(1) == 1 || bettun.KBIT(2) == 1) {
        text_into(kopf.TKOPF1, 1006, c);
        text_into(kopf.TKOPF2, 1007, c);
    }
    Tbkopf();
    for (const auto &row : s->rows) {
        keep(-1);
        number_at(1, "(F9.2)", value(row, 5));
        level_at(10, "(F10.2)", value(row, 5));
        number_at(20, "(F10.2)", value(row, 4));
        std::size_t col = 30;
        auto next = [&col](float v) {
            number_at(col, "(F10.2)", v);
            col += 10;
        };
        if (bettun.NBETTI(2) > 0)
            next(value(row, 3));
        if (bettun.KBIT(1) > 0)
            next(value(row, 2));
        if (bettun.KBIT(1) == 1 || bettun.KBIT(2) == 1)
            next(value(row, 1));
        emit();
    }
    blank_line();
}

void Dr74() {
    const bool table = stage_switch(3), drawing = stage_switch(4);
    Clstr(kopf.ZEILE);
    if (table) {
        ResultsFile file;
        const auto s = file.find(2);
        if (!s)
            return;
        keep(7);
        text_line(969);
        blank_line();
        table_head(970, 971);
        bool loads = false;
        pressure_rows(*s, false, loads);
        if (loads) {
            table_head(1150, 1151);
            pressure_rows(*s, true, loads);
        }
    }
    if (drawing)
        drawing_block(969, eindat.EDR74(2 * std::clamp<int>(tovucm.IAUS, 1, 10) - 1), Pdruck);
}

void Dr75() {
    const bool table = stage_switch(5), drawing = stage_switch(6);
    const bool per_metre = grube.KW == 0 || grube.KW == 3;
    Clstr(kopf.ZEILE);
    if (table) {
        ResultsFile file;
        const auto s = file.find(3);
        if (!s)
            return;
        keep(7);
        text_at(972, 1);
        if (per_metre)
            text_at(973, 23);
        emit();
        blank_line();
        // per metre of wall, or per pile of a bored-pile or soldier-pile wall
        if (per_metre)
            head_with_units(974, 975, {{42, 48, "[kNm/m]"}, {52, 57, "[kN/m]"}, {61, 66, "[kN/m]"}});
        else
            head_with_units(974, 975, {{43, 47, "[kNm]"}, {53, 56, "[kN]"}, {62, 65, "[kN]"}});
        for (const auto &row : s->rows) {
            keep(-1);
            number_at(1, "(F5.2)", value(row, 7));
            level_at(7, "(F7.2)", value(row, 7));
            field_at(
                14, "(2(1X,F8.2),1X,F7.1,3(1X,F8.2))",
                {value(row, 1), value(row, 2), value(row, 6), value(row, 3), value(row, 5), value(row, 4)});
            emit();
        }
        blank_line();
        keep(10);
        text_at(976, 1);
        if (per_metre)
            text_at(973, 35);
        emit();
        blank_line();
        text_at(977, 34);
        emit();
        constexpr std::array<int, 4> group = {1, 3, 2, 4};
        for (int k = 1; k <= 4; ++k) {
            const int g = group[static_cast<std::size_t>(k - 1)];
            const std::array<float, 3> f = {s->extremes[static_cast<std::size_t>(3 * g - 3)],
                                            s->extremes[static_cast<std::size_t>(3 * g - 2)],
                                            s->extremes[static_cast<std::size_t>(3 * g - 1)]};
            Drextr(f, static_cast<std::int16_t>(k), grube.KW);
        }
        blank_line();
    }
    if (drawing)
        drawing_block(972, eindat.EDR75(2 * std::clamp<int>(tovucm.IAUS, 1, 10) - 1), Pschni);
}

// The warnings under the support forces: a support whose force has the wrong sign for its kind, and
// a rigid support without stiffness whose force stayed below its preload (the preload is lost).
void support_warnings(const ErgSection &s) {
    for (std::size_t j = 0; j < s.rows.size() && j < s.letters.size() && j < s.numbers.size(); ++j) {
        const char kind = s.letters[j];
        if (kind != 'A' && kind != 'S')
            continue;
        const int number = s.numbers[j];
        const float force = value(s.rows[j], 2), preload = value(s.rows[j], 1);
        const bool stiff = number >= 1 && number <= grube.IAL && grube.CAL(number) > 0.0f;
        auto warn = [&](std::int32_t text) {
            keep(1);
            literal_at(1, "*** Nr.");
            field_at(8, "(I3)", {static_cast<std::int32_t>(number)});
            literal_at(11, ":");
            text_at(text, 13);
            emit();
        };
        if (wrong_sign_force(force))
            warn(kind == 'A' ? 1341 : 1342);
        if (preload > konst.RNULLT && preload > 0.0f && force < preload - 0.005f && !stiff)
            warn(1343);
    }
}

void Dr711() {
    ResultsFile file;
    const auto s = file.find(4);
    if (!s)
        return;
    Clstr(kopf.ZEILE);
    const std::size_t m = s->rows.size();
    // The results file holds the support forces per metre of wall; a bored-pile or soldier-pile wall
    // lists them per pile like its section forces.
    const bool per_metre = grube.KW == 0 || grube.KW == 3;
    const float f = force_factor();
    keep(m == 0 ? 3 : grube.KK > 1 ? 8 : 6);
    text_at(1008, 1);
    if (per_metre && m > 0)
        text_at(973, 13);
    emit();
    blank_line();
    if (m == 0) {
        keep(1);
        text_line(1009);
        blank_line();
        return;
    }
    if (grube.KK > 1) {
        keep(2);
        text_at(1010, 1);
        number_at(40, "(F8.2)", s->head_moment * f);
        if (per_metre)
            literal_at(49, "[kNm/m]");
        else
            text_at(1011, 49);
        emit();
        blank_line();
    }
    if (per_metre)
        head_with_units(1012, 1013, {{40, 45, "[kN/m]"}, {58, 63, "[kN/m]"}});
    else
        head_with_units(1012, 1013, {});
    auto force = [f](float v) { return v > konst.RNULLT ? v * f : v; };
    for (std::size_t j = 0; j < m; ++j) {
        const auto &t = s->rows[j];
        // displacement and preload, displacement and force
        const std::array<float, 4> slot = {value(t, 3), force(value(t, 1)), value(t, 4), force(value(t, 2))};
        const char kind = j < s->letters.size() ? s->letters[j] : ' ';
        keep(-1);
        if ((kind == 'A' || kind == 'S') && j < s->numbers.size())
            field_at(1, "(I5)", {static_cast<std::int32_t>(s->numbers[j])});
        number_at(7, "(F6.2)", value(t, 5));
        level_at(15, "(F6.2)", value(t, 5));
        const std::int32_t text = kind == 'A'   ? 338
                                  : kind == 'S' ? 339
                                  : kind == 'F' ? 1014
                                  : kind == 'K' ? 366
                                  : kind == 'R' ? 162
                                                : 0;
        if (text > 0)
            text_at(text, 22);
        for (std::size_t k = 0; k < 4; ++k)
            if (slot[k] > konst.RNULLT)
                number_at(29 + 9 * k, "(F8.2)", slot[k]);
        emit();
    }
    support_warnings(*s);
    blank_line();
}

} // namespace tovu
