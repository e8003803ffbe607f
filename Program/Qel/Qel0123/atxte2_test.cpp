// Input echo, part 2, with the shipped templates: a beam of spans 5 m and 6 m carrying one load of
// every kind, the rows each load prints and the lengths to the beam's end (hand sums of the span
// lengths), the load pictures, the options and the output summary of the print run.
#include "Program/Qel/Qel0123/atxte2.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "incl/commal.h"
#include "incl/loadbind.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qel {
namespace {

class Atxte2Test : public msk::test::ShellTree {
protected:
    void SetUp() override {
        // The shipped templates, from the source tree the test runner names (or the one this file
        // was compiled in), found before the fixture changes the current folder.
        const char *tree = std::getenv("SUITE_SOURCE_DIR");
        const std::filesystem::path source =
            tree ? std::filesystem::path(tree) / "data" / "ausqel.txt"
                 : std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / ".." / ".." /
                                             ".." / "data" / "ausqel.txt");
        ShellTree::SetUp();
        test::reset_blocks();
        reset_ardcom();
        log_.emplace();
        spit(work() / "AUSQEL.TXT", plat::utf8_to_cp850(slurp(source)));
        ardcom.capacity = -1;
        msk::qwmeta.kanakt = 10;
        out_ = test::memory_lines(10);
        m02 = {.concrete = 1, .design = 1, .grade = 25};
        m03.n = 2;
        m03.length(1) = 5.0f;
        m03.length(2) = 6.0f;
        m04.ns = 3;
    }
    void TearDown() override {
        log_.reset();
        reset_ardcom();
        ShellTree::TearDown();
    }
    struct Row {
        float a, g, p;
    };
    static void load(int slot, int kind, int span, std::vector<Row> rows) {
        m05.kind(slot) = kind;
        m05.span(slot) = span;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int r = static_cast<int>(k + 1);
            m05.a(slot, r) = rows[k].a;
            m05.g(slot, r) = rows[k].g;
            m05.p(slot, r) = rows[k].p;
        }
    }
    std::vector<std::string> run() {
        int channel = 10;
        Atxte2(channel, plat::Text<8>("POS00001"));
        std::vector<std::string> text;
        for (const auto &l : out_->lines)
            if (l.rfind("\\", 0) != 0 && !l.empty())
                text.push_back(plat::cp850_to_utf8(l));
        return text;
    }
    // The table rows of the loads: the lines after the load table head up to the options.
    static std::vector<std::string> load_rows(const std::vector<std::string> &text) {
        std::vector<std::string> rows;
        bool in = false;
        for (const auto &l : text) {
            if (l.rfind("ld ", 0) == 0) {
                in = true;
                continue;
            }
            if (l.rfind("Berechnungsoptionen", 0) == 0)
                break;
            if (in && l.find_first_not_of(' ') != std::string::npos)
                rows.push_back(l);
        }
        return rows;
    }
    static std::string cols(std::string l, int first, int last) {
        // The listing is code page 850 with one byte a column; compare in that form.
        l = plat::utf8_to_cp850(l);
        l.resize(80, ' ');
        return plat::cp850_to_utf8(
            l.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
    }
    static double number(const std::string &l, int first, int last) {
        return std::stod(cols(l, first, last));
    }
    std::optional<test::HookLog> log_;
    std::shared_ptr<plat::MemoryFile> out_;
};

TEST_F(Atxte2Test, EveryLoadKind) {
    load(1, 0, 2, {{1.5f, 10.0f, 5.0f}});                    // one row to the end of the beam
    load(2, 0, 1, {{0.5f, 8.0f, 2.0f}, {3.0f, 8.0f, 2.0f}}); // constant: one row
    load(3, 0, 1, {{0.0f, 4.0f, 1.0f}, {2.0f, 6.0f, 1.0f}, {0.0f, 6.0f, 1.0f}}); // extra row to the end
    load(4, 1, 1, {{2.0f, 20.0f, 10.0f}});
    load(5, 2, 2, {{3.0f, 15.0f, 0.0f}});
    load(6, 3, 1, {{0.0f, 10.0f, 0.0f}});
    load(7, 4, 2, {{1.5f, 0.0f, 0.0f}});
    m05.count = 7;
    m07.graph_mode = 2;
    const auto text = run();
    const auto rows = load_rows(text);
    ASSERT_EQ(rows.size(), 1u + 1 + 4 + 1 + 1 + 1 + 1);

    // Load 1: span 2 from support B, 1.5 m in; length to the end 5 + 6 - (5 + 1.5).
    EXPECT_EQ(cols(rows[0], 1, 19), " B  Linienlast     ");
    EXPECT_NEAR(number(rows[0], 22, 30), 1.5, 1e-9);
    EXPECT_NEAR(number(rows[0], 31, 39), 10.0, 1e-9);
    EXPECT_NEAR(number(rows[0], 40, 48), 5.0, 1e-9);
    EXPECT_EQ(cols(rows[0], 50, 57), " (kN/m) ") << "A8 right-aligns the 7 characters of the unit";
    EXPECT_NEAR(number(rows[0], 58, 65), (5.0 + 6.0) - (5.0 + 1.5), 1e-9);
    // Load 2: equal rows print once; its total is a(2) only (no extra row).
    EXPECT_EQ(cols(rows[1], 1, 2), " A");
    EXPECT_NEAR(number(rows[1], 58, 65), 3.0, 1e-9);
    // Load 3: three rows and the extra row with the rest of the beam, 11 - 0 - 2.
    EXPECT_EQ(cols(rows[3], 1, 19), std::string(19, ' '));
    EXPECT_NEAR(number(rows[5], 22, 30), 11.0 - 2.0, 1e-5);
    EXPECT_NEAR(number(rows[5], 31, 39), 6.0, 1e-9);
    EXPECT_NEAR(number(rows[2], 58, 65), 11.0, 1e-5);
    // Point load and moment: their units, no total.
    EXPECT_EQ(cols(rows[6], 5, 14), "Einzellast");
    EXPECT_EQ(cols(rows[6], 50, 57), " (kN)   ");
    EXPECT_EQ(cols(rows[6], 58, 66), std::string(9, ' '));
    EXPECT_EQ(cols(rows[7], 1, 10), " B  Moment");
    // Temperature: no live value; its one row runs to the end of the beam.
    EXPECT_EQ(cols(rows[8], 5, 14), "Temperatur");
    EXPECT_EQ(cols(rows[8], 40, 48), std::string(9, ' '));
    EXPECT_EQ(cols(rows[8], 50, 57), " (K/m)  ")
        << "the temperature difference per height, as the engine takes it";
    EXPECT_NEAR(number(rows[8], 58, 65), 11.0, 1e-5);
    // Settlement of support B: the value and its unit only.
    EXPECT_NEAR(number(rows[9], 22, 30), 1.5, 1e-9);
    EXPECT_EQ(cols(rows[9], 31, 66), " (cm)" + std::string(31, ' '));

    // Both load pictures are named.
    int names = 0;
    for (const auto &l : out_->lines)
        names += l.find("POS00001102") != std::string::npos || l.find("POS00001110") != std::string::npos;
    EXPECT_EQ(names, 2);
    EXPECT_TRUE(msk::loadbind.allocated) << "the load-transfer table is bound for the tags";
    EXPECT_EQ(msk::loadbind.supports, 42);
}

TEST_F(Atxte2Test, ValuesThatRoundToZeroHaveNoSign) {
    load(1, 0, 1, {{-0.004f, -0.004f, -0.002f}}); // a line load of -0.004 kN/m
    load(2, 4, 2, {{-0.003f, 0.0f, 0.0f}});       // a settlement of -0.003 cm
    m05.count = 2;
    const auto rows = load_rows(run());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cols(rows[0], 22, 48), "     0.00     0.00     0.00") << rows[0];
    EXPECT_EQ(cols(rows[1], 22, 30), "     0.00") << rows[1];
}

TEST_F(Atxte2Test, SelfWeightLoadsFirstAndTheCountKept) {
    m02.selfweight = 1;
    load(40, 0, 1, {{0.0f, 7.5f, 0.0f}});
    load(39, 0, 2, {{0.0f, 9.0f, 0.0f}});
    load(1, 1, 1, {{2.5f, 30.0f, 0.0f}});
    m05.count = 201;
    const auto rows = load_rows(run());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(cols(rows[0], 5, 16), "Eigengewicht");
    EXPECT_EQ(cols(rows[1], 1, 16), " B  Eigengewicht");
    EXPECT_EQ(cols(rows[2], 5, 14), "Einzellast");
    EXPECT_EQ(m05.count, 201);
}

TEST_F(Atxte2Test, OptionsAndTheOutputSummaryOfThePrintRun) {
    for (int i = 1; i <= 9; ++i)
        m06.state(i) = 3;
    m06.state(2) = 4;
    m06.state(8) = 4;
    m06.creep = 2.5f;
    m06.calc(2) = 80;
    m06.shrinkage = 30.0f;
    m06.tensile = 2.7f;
    m06.redis_pct = 10;
    m06.redis_var = 1;
    msk::commal.status = 5;
    m07.text_mode = 0;
    m07.graph_mode = 1;
    const auto text = run();
    auto find = [&](std::string_view start) {
        for (const auto &l : text)
            if (l.rfind(start, 0) == 0)
                return l;
        return std::string();
    };
    EXPECT_EQ(find("Keine automatische Ermittlung").empty(), false);
    const std::string redis = find("Umlagerung");
    EXPECT_EQ(cols(redis, 29, 32), "10 %");
    EXPECT_EQ(cols(redis, 34, 65), "(Ausrundung nach Auflagerbreite)");
    // Without reduced coverage: full coverage with the label, then the chosen option without it.
    const std::string shear = find("Schubbemessung");
    EXPECT_EQ(cols(shear, 34, 51), "volle Schubdeckung");
    const auto next = std::find(text.begin(), text.end(), shear) + 1;
    EXPECT_EQ(cols(*next, 1, 33), std::string(33, ' '));
    EXPECT_EQ(cols(*next, 34, 59), "Auflagerkräfte für Vollast");
    const std::string creep = find("Kriechzahl");
    EXPECT_EQ(cols(creep, 16, 18), "2.5");
    EXPECT_EQ(cols(creep, 55, 57), " 80");
    EXPECT_EQ(cols(find("Schwindmaß"), 13, 20), "-0.00030");
    // Stored text mode 0 is the output program's 1: "A" kept, 2-4 marked as not chosen.
    const std::string summary = find("Ausgabeumfang");
    EXPECT_EQ(cols(summary, 16, 19), "A___");
    EXPECT_EQ(m07.text_mode, 1);
    EXPECT_EQ(m07.graph_mode, 2);
}

// Values taken over from other positions: each bound cell shows its tag ending at the last digit of
// its column (g in 31-39, p in 40-48) instead of the number, the extra row repeats the tags of the
// load's last row, and the listing of the taken-over loads follows the load table, one value line
// and one factor line per bound cell in the table's order, before the calculation options.
TEST_F(Atxte2Test, TakenOverValuesShowTheirTagsAndTheirListing) {
    std::string mask = "Druckmaske\r\n#\r\n  100\r\n    7*\r\n0 0 19 0\r\n";
    for (int line = 1; line <= 19; ++line) {
        const int d = (line - 1) % 5 + 1;
        std::string l = line <= 5    ? "('WERT V',I" + std::to_string(d) + ",4A8,F8.2)"
                        : line <= 9  ? "('WERT U',I" + std::to_string(d) + ",4A8,F8.2)"
                        : line == 10 ? "('FAKTOR',F6.2,F8.2)"
                        : line == 11 ? "LEER"
                        : line == 17 ? "UEBERNOMMEN"
                                     : " ";
        mask += l + "\r\n";
    }
    spit(work().parent_path() / "druqx.msk", mask + "#\r\n");
    msk::Lwinit(1, 42, 5, 2); // the position's own binding file, which the echo binds again
    auto bind = [](int L, int k, int c, int number, double factor, double stored) {
        auto &cell = msk::loadbind.cells[static_cast<std::size_t>(msk::loadbind.slot(L, k, c))];
        msk::set_rec_int(cell, msk::BindField::number, number);
        msk::set_rec_real(cell, msk::BindField::factor, factor);
        msk::set_rec_real(cell, msk::BindField::value, stored);
        msk::loadbind.names[static_cast<std::size_t>(msk::loadbind.slot(L, k, c))] =
            std::string("dat0009") + '\0';
    };
    load(1, 1, 1, {{2.0f, 20.0f, 10.0f}});
    load(2, 0, 1, {{0.0f, 4.0f, 1.0f}, {2.0f, 6.0f, 1.0f}, {0.0f, 6.0f, 1.0f}});
    m05.count = 2;
    bind(1, 1, 1, 3, 1.0, 0.0);   // linked to a position that is not there
    bind(1, 1, 2, -12, 2.0, 7.5); // taken over once: 7.5 stored, factor 2
    bind(2, 3, 1, 5, 1.0, 0.0);
    msk::Lwende(1);
    const auto text = run();
    const auto rows = load_rows(text);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(cols(rows[0], 34, 40), "    V3 ");
    EXPECT_EQ(cols(rows[0], 43, 49), "   Ü12 ");
    EXPECT_NEAR(number(rows[0], 22, 30), 2.0, 1e-9) << "the distance stays";
    // Line load: rows 1 and 2 as typed, row 3 and the extra row to the beam's end tagged.
    EXPECT_NEAR(number(rows[1], 31, 39), 4.0, 1e-9);
    EXPECT_NEAR(number(rows[2], 31, 39), 6.0, 1e-9);
    EXPECT_EQ(cols(rows[3], 38, 39), "V5");
    EXPECT_EQ(cols(rows[4], 38, 39), "V5");
    EXPECT_NEAR(number(rows[4], 22, 30), 11.0 - 2.0, 1e-5);
    EXPECT_NEAR(number(rows[4], 40, 48), 1.0, 1e-9) << "the p of the last row, not bound";

    // The listing: after the last load row, before the options, in the order of the table.
    auto at = [&](std::string_view start) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i].rfind(start, 0) == 0)
                return static_cast<long>(i);
        return -1L;
    };
    const long heading = at("UEBERNOMMEN"), v3 = at("WERT V3"), u12 = at("WERT U12"), v5 = at("WERT V5");
    const long last_row = static_cast<long>(std::find(text.begin(), text.end(), rows[4]) - text.begin());
    ASSERT_GT(heading, last_row);
    EXPECT_LT(heading, v3);
    EXPECT_LT(v3, u12);
    EXPECT_LT(u12, v5);
    EXPECT_LT(v5, at("Berechnungsoptionen"));
    EXPECT_EQ(cols(text[static_cast<std::size_t>(v3)], 58, 61), "LEER") << "no store to read";
    EXPECT_EQ(text[static_cast<std::size_t>(u12) + 1].substr(0, 20), "FAKTOR  2.00   15.00") << "2 x 7.5";
    msk::Lwverw();
}

} // namespace
} // namespace qel
