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
    for (const PressurePoint &p : s.pressures) {
        if (p.depth >= 100)
            continue;
        keep(-1);
        number_at(1, "(F5.2)", p.depth);
        level_at(7, "(F7.2)", p.depth);
        if (second) {
            field_at(18, "(F8.2,3(1X,F8.2))", {p.group1, p.group2, p.group3, p.group4});
        } else {
            field_at(17, "(F8.2,1X,F8.2,1X,F8.2)", {p.earth, p.water, p.resistance});
            for (float g : {p.group1, p.group2, p.group3, p.group4})
                if (g != 0)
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
    if (!s || s->code != SubgradePoint::kSection)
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
    for (const SubgradePoint &p : s->subgrade) {
        keep(-1);
        number_at(1, "(F9.2)", p.depth);
        level_at(10, "(F10.2)", p.depth);
        number_at(20, "(F10.2)", p.pressure);
        std::size_t col = 30;
        auto next = [&col](float v) {
            number_at(col, "(F10.2)", v);
            col += 10;
        };
        if (bettun.NBETTI(2) > 0)
            next(p.limit_side2);
        if (bettun.KBIT(1) > 0)
            next(p.limit_side1);
        if (bettun.KBIT(1) == 1 || bettun.KBIT(2) == 1)
            next(p.modulus);
        emit();
    }
    blank_line();
}

void Dr74() {
    const bool table = stage_switch(3), drawing = stage_switch(4);
    Clstr(kopf.ZEILE);
    if (table) {
        ResultsFile file;
        const auto s = file.find(PressurePoint::kSection);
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
        const auto s = file.find(DesignPoint::kSection);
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
        for (const DesignPoint &p : s->design) {
            keep(-1);
            number_at(1, "(F5.2)", p.depth);
            level_at(7, "(F7.2)", p.depth);
            field_at(14, "(2(1X,F8.2),1X,F7.1,3(1X,F8.2))",
                     {p.hdrucu, p.hdrucn, p.deflection, p.moment, p.shear, p.normal});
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
        // the extremes of the moment first, each with its lead value first
        const Extremes &x = s->extremes;
        const std::array<std::array<float, 3>, 4> lines = {{{x.max_moment.m, x.max_moment.n, x.max_moment.q},
                                                            {x.min_moment.m, x.min_moment.n, x.min_moment.q},
                                                            {x.max_shear.q, x.max_shear.m, x.max_shear.n},
                                                            {x.min_shear.q, x.min_shear.m, x.min_shear.n}}};
        for (std::size_t k = 0; k < lines.size(); ++k)
            Drextr(lines[k], static_cast<std::int16_t>(k + 1), grube.KW);
        blank_line();
    }
    if (drawing)
        drawing_block(972, eindat.EDR75(2 * std::clamp<int>(tovucm.IAUS, 1, 10) - 1), Pschni);
}

// The warnings under the support forces: a support whose force has the wrong sign for its kind, and
// a rigid support without stiffness whose force stayed below its preload (the preload is lost).
void support_warnings(const ErgSection &s) {
    for (const SupportEntry &e : s.supports) {
        const char kind = e.letter;
        if (kind != 'A' && kind != 'S')
            continue;
        const int number = e.number;
        const float force = e.force, preload = e.preload;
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
    const auto s = file.find(SupportEntry::kSection);
    if (!s)
        return;
    Clstr(kopf.ZEILE);
    const std::size_t m = s->supports.size();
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
    for (const SupportEntry &t : s->supports) {
        // displacement and preload, displacement and force
        const std::array<float, 4> slot = {t.displacement_at_preload, force(t.preload), t.displacement,
                                           force(t.force)};
        const char kind = t.letter;
        keep(-1);
        if (kind == 'A' || kind == 'S')
            field_at(1, "(I5)", {static_cast<std::int32_t>(t.number)});
        number_at(7, "(F6.2)", t.level);
        level_at(15, "(F6.2)", t.level);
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
