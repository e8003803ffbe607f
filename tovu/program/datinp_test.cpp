// The input file: one file checked byte by byte against the record order written out by hand, the
// reader over the shipped sample positions, the completion of an early end, and the faults.
#include "tovu/program/datinp.h"

#include "platform/runtime/framing.h"
#include "tovu/program/program_testing.h"
#include "tovu/program/writla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace tovu::test {
namespace {

// ---- a framed file written out by hand: head byte, blocks of at most 128 bytes, end byte ----
struct Bytes {
    std::string rec;
    Bytes &i2(std::int16_t v) { return raw(&v, 2); }
    Bytes &i4(std::int32_t v) { return raw(&v, 4); }
    Bytes &r4(float v) { return raw(&v, 4); }
    Bytes &txt(std::string_view s, std::size_t w) {
        std::string t(s);
        t.resize(w, ' ');
        rec += t;
        return *this;
    }
    Bytes &raw(const void *p, std::size_t n) {
        static_assert(std::endian::native == std::endian::little);
        rec.append(static_cast<const char *>(p), n);
        return *this;
    }
};
std::string framed(const std::vector<Bytes> &records) {
    std::string f(1, '\x4B');
    for (const Bytes &b : records) {
        std::string_view d = b.rec;
        while (d.size() > 128) {
            f += '\x81';
            f += d.substr(0, 128);
            f += '\x81';
            d.remove_prefix(128);
        }
        f += static_cast<char>(d.size());
        f += d;
        f += static_cast<char>(d.size());
    }
    return f + '\x82';
}

const char *const kSmall = R"(
ETITEL(1) = "Kleine Wand"
EHOK = 0.5
EHNN = 100.25
EKW = 1
EKK = 2
EKVOR = 3
EKEN4 = "ABCD"
EKEN2 = "EF"
EKEN3 = "GHI"
EBKL(1) = 35
EWR = 0.6 3.0E7 0.0 15.0 0.018
EKEP = 1 2 3 4 5 6 7 8 9 10
EREP = 100 0 0 0 0
ENSCH(1) = 1
ESNAM(1,1) = "Sand"
ESCH(1,1) = 99 30 20 0 18 10 0 -20 0 0 0 0 0 0 0 0.5
ESKAW(1,1) = 1
EBKS(1) = 2
ENSCH(2) = 1
EBOSW = 7
ESNAM(1,2) = "Ton"
ESCH(1,2) = 99 25 15 10 19 9 0 0 0 0 0 0 0 0 0 0
ESKAW(1,2) = 2
EBKS(2) = 2
EBEM = 2
EQNORM = 2
EQWERT = 0.05 0.05 500
STUFE 1
  EATIT = "Aushub"
  EKATYP = 4
  EZAUS = 3.25
  R75(1) = 1 2
  R75(19) = 2 2 0
  R76(1) = 11 12 13 14 15 16 17
  R76(9) = 1.5 1.4
  SGLEIT = 2
ENDE
OHNE ANHANG
EDRU(40) = 1
)";

TEST_F(ProgramTree, InputFileHoldsTheRecordsInTheirOrderByteForByte) {
    const auto file = write_input(kSmall);
    auto layer = [](std::string_view name, std::vector<float> p, std::int32_t law) {
        std::vector<Bytes> r(7);
        r[0].txt(name, 25);
        r[1].r4(p[0]).r4(p[1]).r4(p[2]).r4(p[3]);
        r[2].r4(p[4]).r4(p[5]).r4(p[6]).r4(p[7]);
        r[3].r4(p[8]).r4(p[9]).r4(p[10]);
        r[4].r4(p[11]).r4(p[12]).r4(p[13]);
        r[5].r4(p[14]).r4(p[15]);
        r[6].i4(law);
        return r;
    };
    std::vector<Bytes> want;
    auto add = [&](Bytes b) { want.push_back(b); };
    add(Bytes().txt("Kleine Wand", 80));                      // R1
    add(Bytes().txt("", 80));                                 // R2
    add(Bytes().txt("", 80));                                 // R3
    add(Bytes().r4(0.5f).r4(100.25f));                        // R4
    add(Bytes().i4(1).i4(2).i4(3));                           // R5
    add(Bytes().txt("ABCD", 4).txt("EF", 2).txt("GHI", 3));   // R6
    add(Bytes().i2(35));                                      // R7
    add(Bytes().r4(0.6f).r4(3.0e7f).r4(0).r4(15).r4(0.018f)); // R8
    add(Bytes().i4(1).i4(2).i4(3).i4(4).i4(5));               // R21
    add(Bytes().i4(6).i4(7).i4(8).i4(9).i4(10));              // R22
    add(Bytes().r4(100).r4(0).r4(0).r4(0).r4(0));             // R23
    add(Bytes().i4(1));                                       // R24
    for (Bytes &b : layer("Sand", {99, 30, 20, 0, 18, 10, 0, -20, 0, 0, 0, 0, 0, 0, 0, 0.5f}, 1))
        add(b);               // R25-R31
    add(Bytes().i4(2));       // R32
    add(Bytes().i4(1).i4(7)); // R35
    for (Bytes &b : layer("Ton", {99, 25, 15, 10, 19, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2))
        add(b);                               // R36-R42
    add(Bytes().i4(2));                       // R43
    add(Bytes().i4(0).i4(0));                 // R46
    add(Bytes().i4(0).i4(0).i4(0).i4(0));     // R49
    add(Bytes().i4(0).i4(0));                 // R50
    add(Bytes().i4(0).i4(0).i4(0));           // R53
    add(Bytes().i4(2));                       // R56
    add(Bytes().i4(0).i4(2).i4(0));           // R57
    add(Bytes().r4(0.05f).r4(0.05f).r4(500)); // R58
    add(Bytes().i4(0).i4(0));                 // R68
    add(Bytes().i4(1));                       // R73
    add(Bytes().txt("Aushub", 80));           // R74
    Bytes r75;
    const std::int32_t items75[34] = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4 /* type */,
                                      0, 0, 0, 0, 0, 2, 2, 0};
    for (std::int32_t v : items75)
        r75.i4(v);
    add(r75); // R75
    Bytes r76;
    const float items76[21] = {11, 12, 13, 14, 15, 16, 17, 3.25f /* excavation depth */, 1.5f, 1.4f};
    for (float v : items76)
        r76.r4(v);
    add(r76);           // R76
    add(Bytes().i4(2)); // R94
    Bytes r96;
    for (int k = 1; k <= 40; ++k)
        r96.i4(k == 40 ? 1 : 0);
    add(r96); // R96: 160 bytes, a continued block
    for (int n : {20, 20, 20, 10, 20, 10}) {
        Bytes r;
        for (int k = 0; k < n; ++k)
            r.i4(0);
        add(r); // R97-R102
    }
    const std::string got = slurp(file);
    ASSERT_EQ(got.size(), framed(want).size());
    EXPECT_EQ(got, framed(want));
}

TEST_F(ProgramTree, ReaderTakesTheRecordsIntoTheImageAndTheStageFile) {
    open_input(write_input(kSmall));
    ASSERT_EQ(Datinp(kInputUnit), 0);
    const Eindat &e = eindat;
    EXPECT_EQ(e.ETITEL(1).view().substr(0, 11), "Kleine Wand");
    EXPECT_FLOAT_EQ(e.EHNN, 100.25f);
    EXPECT_EQ(e.EKVOR, 3);
    EXPECT_EQ(e.EKEN3.view(), "GHI");
    EXPECT_EQ(e.EBKL(1), 35);
    EXPECT_FLOAT_EQ(e.EWR(5), 0.018f);
    EXPECT_EQ(e.EKEP(10), 10);
    EXPECT_FLOAT_EQ(e.ESCH(esch::given_passive_coefficient)(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(e.ESCH(esch::cohesion)(1, 2), 10.0f);
    EXPECT_EQ(e.ESKAW(1, 2), 2);
    EXPECT_EQ(e.EBOSW, 7);
    EXPECT_EQ(e.NAUS, 1);
    EXPECT_EQ(e.EKATYP(1), 4);
    EXPECT_FLOAT_EQ(e.EZAUS(1), 3.25f);
    EXPECT_EQ(e.EDRU(40), 1);
    EXPECT_EQ(tovucm.IAUS, 2);
    // The stage's block: record 1 holds R75.1 and R75.2 as "(10I8)", record 4 R76.1 to R76.5 as
    // "(5E16.9)", each line blank to 80 characters.
    const std::string lastda = slurp(work() / "lastda.dat");
    ASSERT_GE(lastda.size(), 103u * 80);
    EXPECT_EQ(lastda.substr(0, 80), std::string("       1       2") + std::string(64, ' '));
    EXPECT_EQ(lastda.substr(3 * 80, 80),
              " 0.110000000E+02 0.120000000E+02 0.130000000E+02 0.140000000E+02 0.150000000E+02");
    EXPECT_EQ(lastda.substr(100 * 80, 16),
              std::string("       2") + std::string(8, ' ')); // record 101: no slip check
}

// The file ends after the print switches: the stages take the general loads marked for every stage,
// and the design options get their defaults.
TEST_F(ProgramTree, EarlyEndCompletesTheStagesAndTheOptions) {
    open_input(write_input(sample_text("traegerbohlwand_berme.txt")));
    ASSERT_EQ(Datinp(kInputUnit), 0);
    EXPECT_EQ(eindat.EDSNORM, 2);
    EXPECT_FLOAT_EQ(eindat.EGAMF, 1.35f);
    EXPECT_FLOAT_EQ(eindat.EGAMM, 1.1f);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        eindat.stage = StageCase{};
        ASSERT_EQ(Readla(s), 0);
        const StageCase &c = eindat.stage;
        EXPECT_EQ(c.SLSW(1), 2);
        EXPECT_EQ(c.SLSW(2), 1);
        EXPECT_EQ(c.SNLA, 1);
        EXPECT_FLOAT_EQ(c.SLAR(1, 2), 1.0f);
        EXPECT_FLOAT_EQ(c.SLAR(1, 3), 4.0f);
        EXPECT_FLOAT_EQ(c.SLAR(1, 4), 20.0f);
        EXPECT_EQ(c.SGULG(1), 1);
    }
}

TEST_F(ProgramTree, ShippedSamplesReadBackIntoTheirStages) {
    struct Row {
        const char *file;
        int wall_type, stages;
        float last_depth;
    };
    const Row rows[] = {
        {.file = "spundwand_verankert.txt", .wall_type = 4, .stages = 2, .last_depth = 6.0f},
        {.file = "bohrpfahlwand_steife.txt", .wall_type = 2, .stages = 2, .last_depth = 7.5f},
        {.file = "traegerbohlwand_berme.txt", .wall_type = 3, .stages = 3, .last_depth = 5.0f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.file);
        reset_program_blocks();
        const std::string text = sample_text(r.file);
        TovuInput parsed;
        ASSERT_EQ(parse_tovu_input(text, parsed), "");
        open_input(write_input(text));
        ASSERT_EQ(Datinp(kInputUnit), 0);
        plat::channels().close(kInputUnit);
        EXPECT_EQ(eindat.EKW, r.wall_type);
        EXPECT_EQ(eindat.NAUS, r.stages);
        EXPECT_FLOAT_EQ(eindat.EZAUS(r.stages), r.last_depth);
        for (int k = 1; k <= 16; ++k)
            EXPECT_EQ(eindat.ESCH(k)(1, 1), parsed.image.ESCH(k)(1, 1));
        for (int s = 1; s <= r.stages; ++s) {
            ASSERT_EQ(Readla(s), 0);
            for (int k = 1; k <= 21; ++k)
                EXPECT_EQ(eindat.stage.R76(k), parsed.stages[s].R76(k)) << "R76." << k << " stage " << s;
            EXPECT_EQ(eindat.stage.SGLEIT, parsed.stages[s].SGLEIT);
        }
    }
}

// A damaged file never stores past the image and never goes on quietly.
TEST_F(ProgramTree, DamagedInputStopsWithItsMessage) {
    const std::string good = slurp(write_input(kSmall));
    struct Row {
        const char *what;
        std::string bytes;
        const char *message;
    };
    // ENSCH(1) sits in record R24: the 12th record, after the head byte and eleven framed records.
    std::string many_layers = good;
    std::size_t at = 1;
    for (int r = 0; r < 11; ++r)
        at += static_cast<unsigned char>(good[at]) + 2;
    ASSERT_EQ(good[at], 4);
    many_layers[at + 1] = 25;
    std::string bad_trailer = good;
    bad_trailer[1 + 81] = 79; // the trailing length byte of R1
    const Row rows[] = {
        {.what = "cut inside the main part",
         .bytes = good.substr(0, 400),
         .message = "Lesefehler in Datei ARB1"},
        {.what = "a damaged length byte", .bytes = bad_trailer, .message = "Satz 1"},
        {.what = "more layers than the image holds", .bytes = many_layers, .message = "ENSCH(1) = 25"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        boxes_->boxes.clear();
        reset_program_blocks();
        spit(work() / "ARB1", r.bytes);
        open_input(work() / "ARB1");
        EXPECT_NE(Datinp(kInputUnit), 0);
        plat::channels().close(kInputUnit);
        EXPECT_NE(box_texts().find(r.message), std::string::npos) << box_texts();
    }
}

// The sheet-pile sample with a surcharge of 20 kN/m2 marked for every stage, the wall loads WALL
// (the text that replaces "ENLW = 0"), and its first stage with a surcharge of 33 kN/m2 of its own.
std::string sample_with_general_loads(const std::string &wall) {
    std::string text = sample_text("spundwand_verankert.txt");
    const auto replace = [&](const std::string &from, const std::string &to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    };
    replace("ENLA = 0\n", "ENLA = 1\nELAALL = 1\nELAZ(1) = 0.0\nELAXA(1) = 0.0\nELAXE(1) = 999.0\n"
                          "ELAQ(1) = 20.0\nELAART(1) = 1\nELAKB(1) = 1\nELATYP(1) = 1\nELAGR(1) = 1\n"
                          "EGULG = 1 0 0 0\n");
    replace("ENLW = 0\n", wall);
    replace("  SLSW = 2 0 0\n",
            "  SLSW = 1 1 0\n  SNLA = 1\n  SLAI(1) = 1 1 1 1\n  SLAR(1) = 0.0 0.0 999.0 33.0\n"
            "  SGULG = 1 0 0 0\n");
    return text;
}

// The tail ends after a whole record or inside one. A clean end after the first stage's own loads
// keeps them and gives the second stage the general load; a record cut in the tail is a read error,
// not an early end whose defaults would pass for the input.
TEST_F(ProgramTree, TailEndsOnlyAfterAWholeRecord) {
    const std::string text = sample_with_general_loads("ENLW = 0\n");
    const std::string whole = slurp(write_input(text));
    // the end of every framed record
    std::vector<std::size_t> ends;
    plat::framing::MemoryInput mem(whole);
    ASSERT_EQ(plat::framing::read_head(mem), 0);
    std::string data;
    while (plat::framing::read_record(mem, data) == 0)
        ends.push_back(mem.position());
    // after the first stage's loads: the second stage's switches, R134, fourteen option rows, the
    // design norm and its factors
    const std::size_t after_stage1 = ends[ends.size() - 19];
    const std::size_t inside = (ends[ends.size() - 6] + ends[ends.size() - 5]) / 2;

    spit(work() / "ARB1", whole.substr(0, after_stage1));
    open_input(work() / "ARB1");
    ASSERT_EQ(Datinp(kInputUnit), 0) << box_texts();
    plat::channels().close(kInputUnit);
    const float expected_q[] = {33.0f, 20.0f};
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(Readla(s), 0);
        EXPECT_EQ(eindat.stage.SNLA, 1);
        EXPECT_FLOAT_EQ(eindat.stage.SLAR(1, 4), expected_q[s - 1]);
    }
    EXPECT_EQ(eindat.EDSNORM, 2);

    reset_program_blocks();
    boxes_->boxes.clear();
    spit(work() / "ARB1", whole.substr(0, inside));
    open_input(work() / "ARB1");
    EXPECT_NE(Datinp(kInputUnit), 0);
    plat::channels().close(kInputUnit);
    EXPECT_NE(box_texts().find("Lesefehler in Datei ARB1"), std::string::npos) << box_texts();
}

// A whole file, tail and all: the general surcharge and wall load marked for every stage act in every
// stage that gives none of that kind of its own. The first stage gives its own surcharge and keeps
// it, and takes the general wall load; the second gives nothing and takes both.
TEST_F(ProgramTree, GeneralLoadsActInEveryStageOfAWholeFile) {
    const std::string text = sample_with_general_loads("ENLW = 1\nELWALL = 1\nELWQ(1) = 15.0\nELWZA(1) = "
                                                       "0.5\nELWZE(1) = 0.5\nELWHA(1) = 0.0\nELWHE(1) = 0.0\n"
                                                       "ELWART(1) = 2\nELWTYP(1) = 1\n");
    open_input(write_input(text));
    ASSERT_EQ(Datinp(kInputUnit), 0) << box_texts();
    plat::channels().close(kInputUnit);
    const float expected_q[] = {33.0f, 20.0f};
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        eindat.stage = StageCase{};
        ASSERT_EQ(Readla(s), 0);
        const StageCase &c = eindat.stage;
        EXPECT_EQ(c.SLSW(2), 1);
        EXPECT_EQ(c.SNLA, 1);
        EXPECT_FLOAT_EQ(c.SLAR(1, 4), expected_q[s - 1]);
        EXPECT_EQ(c.SLSW(3), 1);
        EXPECT_EQ(c.SNLW, 1);
        EXPECT_FLOAT_EQ(c.SLWR(1, 1), 15.0f);
    }
}

// A file another program wrote, with the stage loads' switches of stage 2 damaged: a value no
// switch has, or one wider than the stage case file's field, is refused with the input's record,
// never handed on to "lastda.dat" that could not give it back.
TEST_F(ProgramTree, StageSwitchOutsideItsValuesIsRefusedWithItsRecord) {
    const std::string whole = slurp(write_input(sample_text("spundwand_verankert.txt")));
    std::vector<std::size_t> ends; // where every framed record ends
    plat::framing::MemoryInput mem(whole);
    ASSERT_EQ(plat::framing::read_head(mem), 0);
    std::string data;
    while (plat::framing::read_record(mem, data) == 0)
        ends.push_back(mem.position());
    // stage 2's three switches come before R134, the fourteen option rows, the norm and its factors
    const std::size_t record = ends.size() - 18;
    const std::size_t first_byte = ends[record - 2] + 1;
    ASSERT_EQ(static_cast<unsigned char>(whole[first_byte - 1]), 12u) << "three integers";
    std::int32_t given[3];
    std::memcpy(given, whole.data() + first_byte, sizeof given);
    ASSERT_EQ(given[0], 2) << "the sample gives its stage loads nowhere";

    struct Row {
        std::int32_t third;
        std::string message;
    };
    const std::string at = "Lesefehler in Datei ARB1, Satz " + std::to_string(record) + ": ";
    // clang-format off
    const Row rows[] = {
        {.third = 0xF8FF,    .message = at + "Schalter außerhalb seiner Werte: SLSW(3) = 63743 (zulässig 0 bis 2)"},
        {.third = 100000000, .message = at + "Zahl passt nicht in ihr Feld: 100000000 (höchstens 8 Stellen)"},
        {.third = -1,        .message = at + "Schalter außerhalb seiner Werte: SLSW(3) = -1 (zulässig 0 bis 2)"},
    };
    // clang-format on
    for (const Row &r : rows) {
        SCOPED_TRACE(r.third);
        std::string bytes = whole;
        std::memcpy(bytes.data() + first_byte + 8, &r.third, 4);
        spit(work() / "ARB1", bytes);
        boxes_->boxes.clear();
        reset_program_blocks();
        open_input(work() / "ARB1");
        EXPECT_NE(Datinp(kInputUnit), 0);
        plat::channels().close(kInputUnit);
        EXPECT_NE(box_texts().find(r.message), std::string::npos) << box_texts();
        EXPECT_EQ(box_texts().find("lastda.dat"), std::string::npos) << box_texts();
    }
}

// A file written by another program is read with the same care: a NaN or an infinity stops the
// reading with its record (EREP is the eleventh).
TEST_F(ProgramTree, NonFiniteNumberInTheFileStopsTheReading) {
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        auto in = std::make_unique<TovuInput>();
        ASSERT_EQ(parse_tovu_input(kSmall, *in), "");
        in->image.EREP(3) = bad;
        ASSERT_EQ(write_tovu_input(*in, work() / "ARB1"), "");
        boxes_->boxes.clear();
        reset_program_blocks();
        open_input(work() / "ARB1");
        EXPECT_NE(Datinp(kInputUnit), 0);
        plat::channels().close(kInputUnit);
        EXPECT_NE(box_texts().find("Satz 11: Zahl ist keine endliche Zahl"), std::string::npos)
            << box_texts();
    }
}

} // namespace
} // namespace tovu::test
