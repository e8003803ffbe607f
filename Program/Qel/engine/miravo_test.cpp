// Whole engine runs from an engine input file: published continuous-beam cases through the reader and
// the result file, and bad input that must end with record 9999 and its message number.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/engine/mrverr.h"
#include "Program/Qel/engine/testbeam.h"
#include "Program/Qel/engine/transfer.h"
#include "Program/Qel/files/mrvdat_records.h"
#include "Program/Qel/files/result_record.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/file_testing.h"
#include "platform/runtime/framing.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <set>

namespace miravo {
namespace {

namespace fs = std::filesystem;

using Rec = qel::ResultRecord;

std::string slurp(const fs::path &p) {
    // A file that cannot be opened gives an empty string, not an error. Binary mode keeps carriage
    // returns and framing bytes as they stand on disk.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads a result file and checks its framing: head byte, complete records, end byte.
std::vector<Rec> read_results(const fs::path &p) {
    const std::string bytes = slurp(p);
    EXPECT_FALSE(bytes.empty());
    plat::framing::MemoryInput in(bytes);
    EXPECT_EQ(plat::framing::read_head(in), 0);
    std::vector<Rec> out;
    std::string data;
    while (plat::framing::read_record(in, data) == 0) {
        EXPECT_EQ(data.size(), qel::kResultRecordBytes);
        out.push_back(qel::decode_record(data));
    }
    // One head byte and one end byte enclose the records, each of which takes 148 bytes with its
    // framing: three records make 446 bytes. A cut file fails here even if all its whole records
    // could be read.
    EXPECT_EQ(bytes.size(), 2 + 148 * out.size()) << "file not complete";
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), plat::framing::kEnd) << "file not closed";
    return out;
}

// A scratch run folder that lives as long as the object. Pass it by reference: a copy would delete
// the directory when it goes out of scope.
class Folder {
public:
    Folder() {
        static int count = 0;
        // Process number and counter keep parallel test processes and several folders within one
        // test apart. Leftovers of an earlier process with the same number are removed first, so a
        // run starts from an empty folder.
        path_ = fs::temp_directory_path() /
                ("miravo_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Removing the tree deletes symbolic links themselves and does not follow them, so a folder
    // holding a planted link leaves the link's target alone.
    ~Folder() { fs::remove_all(path_); }
    const fs::path &path() const { return path_; }
    void write(const std::string &name, const std::string &text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

// Argkor cuts this line by column: the file name fills columns 1 to 10, 57 blanks follow, and the
// listing switch stands in columns 68 and 69. That makes 69 characters, the shortest line it
// accepts; the 2 selects "MIRAVO.ERG".
const std::string kParams = std::string("POS.MRV   ") + std::string(57, ' ') + " 2\n";

// Runs the engine; returns the error number of a fatal end (0 after an orderly end).
int run(const Folder &f, std::vector<Rec> &records, Engine &e) {
    // This helper suits runs that end in order or through the error routine, since it expects the
    // chain to "RUVOA.EXE" and a complete result file. Tests of files that cannot be written call
    // Miravo themselves.
    e.argum.folder = f.path().string();
    int number = 0;
    try {
        Miravo(e);
    } catch (const plat::ProgramEnd &end) {
        EXPECT_EQ(end.next_program, "RUVOA.EXE");
        // Only a mark that the run ended early; the real number is taken from the last record
        // further down.
        number = -1;
    }
    // the result file is named by the sequence number of the START block (123 from the converter)
    fs::path result = f.path() / "MRVDAT.123";
    // The folder is searched because the sequence number may differ from 123: an input can name
    // another one, and a run may fail before it has read any. The comparison respects case, so a
    // stale lower-case "mrvdat.123" is not picked up.
    for (const auto &entry : fs::directory_iterator(f.path()))
        if (entry.path().filename().string().rfind("MRVDAT.", 0) == 0)
            result = entry.path();
    records = read_results(result);
    // Each of the 15 values of every record must be finite, also after a fatal end, so all tests
    // that use this helper check for NaN in passing.
    for (const auto &r : records)
        for (int k = 1; k <= 15; ++k)
            EXPECT_TRUE(std::isfinite(r.w(k))) << "record " << r.kenn;
    if (number != 0) {
        EXPECT_FALSE(records.empty());
        EXPECT_EQ(records.back().kenn, qel::MessageRecord::kFatal);
        // Message records hold the number without its sign while the kErr constants are negative,
        // which is why callers compare with 3100 or with -kErrNoInput.
        number = records.empty() ? 0 : qel::from_record<qel::MessageRecord>(records.back()).number;
        // Miravo removes the marker in its last step, which a thrown program end skips.
        EXPECT_TRUE(fs::exists(f.path() / "RV4CHK")) << "the run marker stays after a fatal end";
    } else {
        EXPECT_FALSE(fs::exists(f.path() / "RV4CHK"));
    }
    return number;
}

int run(const Folder &f, std::vector<Rec> &records) {
    // For tests that need only the records; the engine and its blocks are gone on return.
    Engine e;
    return run(f, records, e);
}

// A record as the engine's writer filled it, taken as the record struct R.
template <class R> R as(const Rec &r) {
    return qel::from_record<R>(r);
}

qel::SupportForceRecord support(const std::vector<Rec> &recs, int i) {
    // Supports count from 1, one more than there are spans. A missing record throws, which the
    // test framework reports as a failure, so callers can use the result without asking.
    for (const auto &r : recs)
        if (r.kenn == qel::SupportForceRecord::kCode && as<qel::SupportForceRecord>(r).support == i)
            return as<qel::SupportForceRecord>(r);
    throw std::runtime_error("record 530 missing");
}

// An engine input file in the converter's form, from its parts.
struct Input {
    std::string start = "START\n 123, 1, 1, 2,\n";
    std::string steuer;
    std::string quers =
        "QUERS\n  1,  0.600000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.03000, 0.05000,\n";
    std::string felder, lager, loads, options = "LAGVOL\nLANGDRUCK\n";
    std::string text() const { return start + steuer + quers + felder + lager + loads + options + "ENDE\n"; }
};

std::string span_line(double l) {
    // Both end parts have length 0 and the same section 1 as the middle, which makes the span
    // prismatic. The second value after the length that matters to the tests is the division, here
    // 10.
    char buf[120];
    std::snprintf(buf, sizeof buf, "%7.4f,  1, 10,-1.0000,A, 0.0000,  1,A, 0.0000,  1,  1,\n", l);
    return buf;
}

Input beam(const std::vector<double> &lengths, const std::string &kinds) {
    // kinds holds one letter per support and so needs one more letter than there are spans;
    // nothing here checks that. The modulus 30000 reaches the engine as 3.0e7 kN/m², and with the
    // default section, J = 0.3 x 0.6³ / 12 = 0.0054 m⁴, this gives the 162000 kNm² behind the
    // expected values.
    Input in;
    in.steuer = "STEUER\n" + std::to_string(lengths.size()) + ", B, R,  30000.0, 0.0, 25,  4,  4,0.000010\n";
    in.felder = "FELDER\n";
    for (double l : lengths)
        in.felder += span_line(l);
    in.lager = "LAGER\n";
    for (std::size_t i = 0; i < kinds.size(); ++i)
        in.lager += std::to_string(i + 1) + "," + kinds[i] + ",   0.3000,D,          0.,          0.,  " +
                    std::to_string(i + 1) + ", 0.000\n";
    return in;
}

std::string uniform_line(int span, double l, double g, double p) {
    // The load is written as a range from 0 to l with the same g and p at both ends. For span 1, l
    // = 6, g = 10 and p = 5 the text equals the hand-written line used in the refusal test below.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%3d,%3d, Q, 2,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,\n", span, span, g, p,
                  0.0, g, p, l);
    return buf;
}

TEST(EngineRun, RichFixtureIsInEquilibrium) {
    // three spans with haunch, step, cantilever, elastic fixity, point loads, a moment, temperature
    Folder f;
    f.write("MIRAVOEA.DAT", kParams);
    // The expected sum of 149 kN comes from 55 for the trapezoids, 48 for the ranges, 40 for the
    // point loads and 6 for the triangle. Only equilibrium is checked, so the result does not
    // depend on how stiffness spreads the load.
    f.write("POS.MRV", slurp("testdata/rich/POS.MRV"));
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs), 0);
    // permanent loads: 10..12..10 kN/m over 5 m; 4 kN/m from 0 to 5 m in each of spans 1 to 3 (the
    // positions of a range are those of its first span: 5, 5 and the whole 2 m); 30 + 10 kN; a triangle
    // of 6 kN/m over 2 m. The temperature and the moment carry no vertical load.
    const double total = (10 + 12) / 2.0 * 2.5 * 2 + 4 * (5 + 5 + 2) + 40 + 6;
    double sum = 0;
    for (int i = 1; i <= 4; ++i)
        sum += support(recs, i).permanent;
    EXPECT_NEAR(sum, total, 1e-6);
    // Support 4 is the free end of the 2 m cantilever. It must carry exactly nothing, not merely a
    // small rounding remainder.
    EXPECT_EQ(support(recs, 4).permanent, 0.0);
    EXPECT_EQ(support(recs, 4).maximum, 0.0);
}

TEST(EngineRun, TwoSpanFixtureGivesTheSupportForces) {
    Folder f;
    f.write("MIRAVOEA.DAT", slurp("testdata/a3/MIRAVOEA.DAT"));
    f.write("POS.MRV", slurp("testdata/a3/POS.MRV"));
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs), 0);
    ASSERT_GE(recs.size(), 3u);
    // The file opens with records 0, 10 and 20 in this order; the size check before it keeps the
    // three accesses within the vector.
    EXPECT_EQ(recs[0].kenn, 0);
    EXPECT_EQ(recs[1].kenn, 10);
    EXPECT_EQ(as<qel::RunRecord>(recs[1]).sequence, 123);
    EXPECT_EQ(as<qel::RunRecord>(recs[1]).spans, 2);
    EXPECT_EQ(recs[2].kenn, 20);
    EXPECT_DOUBLE_EQ(as<qel::ModulusRecord>(recs[2]).e_modulus, 3.0e7);
    // Two spans of 6 m with g = 10 and p = 5. The ends carry 3/8 x 60 = 22.5 under g and 33.75
    // under g + p; live load on one span alone shifts them by 5 x 6 / 16 = 1.875, to 20.625 and
    // 35.625. At the middle support live load on either span adds, so its minimum is the permanent
    // 75.
    const double eig[] = {22.5, 75, 22.5}, vol[] = {33.75, 112.5, 33.75}, mn[] = {20.625, 75, 20.625},
                 mx[] = {35.625, 112.5, 35.625};
    for (int i = 1; i <= 3; ++i) {
        const auto r = support(recs, i);
        EXPECT_NEAR(r.permanent, eig[i - 1], 1e-9);
        EXPECT_NEAR(r.full, vol[i - 1], 1e-9);
        EXPECT_NEAR(r.minimum, mn[i - 1], 1e-9);
        EXPECT_NEAR(r.maximum, mx[i - 1], 1e-9);
    }
    EXPECT_TRUE(fs::exists(f.path() / "MIRAVO.ERG"));
}

// Closed forms and peer-analyser numbers through the engine input (E J = 162000 kNm2).
TEST(EngineRun, VerificationCases) {
    struct Case {
        const char *name;
        Input in;
        std::vector<double> aufeig; // permanent support forces, record 530
    };
    std::vector<Case> cases;
    {
        // Three equal spans give end supports 0.4 q l = 20 and inner ones 1.1 q l = 55 with the
        // permanent 10 kN/m. The equally large live load must not enter the permanent forces.
        Input in = beam({5, 5, 5}, "GGGG");
        in.loads =
            "ALAST\n" + uniform_line(1, 5, 10, 10) + uniform_line(2, 5, 10, 10) + uniform_line(3, 5, 10, 10);
        cases.push_back({"three spans", in, {20, 55, 55, 20}});
    }
    {
        // Both ends fixed: by symmetry each takes half of 10 x 6 = 60 kN.
        Input in = beam({6}, "VV");
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 0);
        cases.push_back({"fixed-fixed", in, {30, 30}});
    }
    {
        // The negative degree -50 asks for half fixity at the left end. The expected force lies
        // between 25 for a hinge and 31.25 for a fixed end; its surplus of 3.5714 kN over 5 m is
        // an end moment of 17.857 kNm, 4/7 of q l²/8, as a rotational spring of 4 EJ/l produces.
        Input in = beam({5}, "EG");
        in.lager = "LAGER\n  1,E,   0.3000,D,          0.,        -50.,  1, 0.000\n"
                   "  2,G,   0.3000,D,          0.,          0.,  2, 0.000\n";
        in.loads = "ALAST\n" + uniform_line(1, 5, 10, 0);
        cases.push_back({"elastic fixity 50 %", in, {28.5714286, 21.4285714}});
    }
    {
        // The cantilever brings 20 kN and a moment of 20 kNm to support 2. That moment moves 20 /
        // 6 = 3.333 kN from support 3 to support 2, giving 20 + 30 + 3.333 = 53.333 and 26.667.
        Input in = beam({2, 6}, "KGG");
        in.lager = "LAGER\n  1,K\n  2,G,   0.3000,D,          0.,          0.,  3, 0.000\n";
        in.loads = "ALAST\n" + uniform_line(1, 2, 10, 0) + uniform_line(2, 6, 10, 0);
        cases.push_back({"left cantilever", in, {0, 53.3333333, 26.6666667}});
    }
    {
        // No load line at all: the settlement of 0.010 m at the middle support is the only action.
        // It pulls there with 48 EJ s / (2 l)³ = 48 x 162000 x 0.01 / 1728 = 45 kN, half of which
        // returns at each end.
        Input in = beam({6, 6}, "GGG");
        in.lager = "LAGER\n  1,G,   0.3000,D,          0.,          0.,  1, 0.000\n"
                   "  2,G,   0.3000,D,          0.,          0.,  2, 0.010\n"
                   "  3,G,   0.3000,D,          0.,          0.,  3, 0.000\n";
        in.loads = "";
        cases.push_back({"settlement 1 cm", in, {22.5, -45, 22.5}});
    }
    {
        // A gradient of 16.6667 K/m with the coefficient 1e-5 gives a middle moment of 1.5 EJ x
        // 1.66667e-4 = 40.5 kNm, and 40.5 / 6 = 6.75 kN at each end. Nothing vertical is applied,
        // so the three forces cancel.
        Input in = beam({6, 6}, "GGG");
        in.loads = "SLAST\n  1,  2, T, 16.6667, 0,\n";
        cases.push_back({"temperature gradient", in, {-6.75, 13.5, -6.75}});
    }
    {
        // 100 kN stand 2 m from the left end. The middle moment is 100 x 2 x (36 - 4) / (4 x 36) =
        // 44.444 kNm; divided by 6 it lifts the far support by 7.407 and lowers the near one from
        // 66.667 to 59.259.
        Input in = beam({6, 6}, "GGG");
        in.loads = "ALAST\n  1,  1, P, 1, 100.000,   0.000,  2.0000,\n";
        cases.push_back({"point load", in, {59.259259, 48.148148, -7.407407}});
    }
    {
        // Section 2, 0.90 m high, grows out of section 1 over the 1.5 m on either side of the
        // middle support. The stiffer zone draws moment, so the middle force rises from the
        // prismatic 75 to 77.992 while the sum stays 120.
        Input in = beam({6, 6}, "GGG");
        in.quers += "  2,  0.900000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.03000, 0.05000,\n";
        in.felder = "FELDER\n 6.0000,  1, 10,-1.0000,K, 0.0000,  1,V, 1.5000,  2,  1,\n"
                    " 6.0000,  1, 10,-1.0000,V, 1.5000,  2,K, 0.0000,  1,  1,\n";
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 0) + uniform_line(2, 6, 10, 0);
        cases.push_back({"haunches", in, {21.004, 77.992, 21.004}});
    }
    {
        // The 0 in second place of the START line switches shear deformation on, the 1 of the
        // other cases switches it off. It softens the beam at the middle support, whose force
        // drops from 75 to 74.8905.
        Input in = beam({6, 6}, "GGG");
        in.start = "START\n 123, 0, 1, 2,\n";
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 0) + uniform_line(2, 6, 10, 0);
        cases.push_back({"shear deformation", in, {22.5547, 74.8905, 22.5547}});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", c.in.text());
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs), 0);
        for (std::size_t i = 0; i < c.aufeig.size(); ++i) {
            const double expect = c.aufeig[i];
            EXPECT_NEAR(support(recs, static_cast<int>(i) + 1).permanent, expect,
                        1e-3 * std::max(1.0, std::fabs(expect)))
                << "support " << i + 1;
        }
    }
}

// Sections as the converter writes them (H0, B0, H1, B1, H2, B2 in m): an overhang below 0 is a
// flange narrower than the web, so none; a double-T section keeps the bottom flange it is given.
// The moments of inertia of record 30 against the parallel-axis rule over the parts.
TEST(EngineRun, SectionsActAsWritten) {
    // parts (width, height, depth of its centroid) in m
    auto inertia = [](std::vector<std::array<double, 3>> parts) {
        // The first pass finds total area and static moment, the second adds each part's own
        // inertia and its offset from the common centroid s / a. They cannot be merged because the
        // centroid needs all parts.
        double a = 0, s = 0, j = 0;
        for (const auto &p : parts)
            a += p[0] * p[1], s += p[0] * p[1] * p[2];
        for (const auto &p : parts)
            j += p[0] * std::pow(p[1], 3) / 12 + p[0] * p[1] * std::pow(p[2] - s / a, 2);
        return j;
    };
    // An overhang counts on both sides of the web: 0.30 + 2 x 0.45 = 1.20 m for the top flange,
    // 0.30 + 2 x 0.05 = 0.40 m for the bottom one, with 0.60 - 0.15 - 0.10 = 0.35 m of web between
    // them. The negative overhang must leave the plain rectangle with 0.0054 m⁴.
    const struct {
        const char *what, *line;
        double inertia;
    } cases[] = {
        {"negative overhang", "0.600000, 0.30000, 0.15000,-0.15000, 0.00000, 0.00000,", 0.3 * 0.216 / 12},
        {"double-T, bottom 40 x 10 under top 120 x 15",
         "0.600000, 0.30000, 0.15000, 0.45000, 0.10000, 0.05000,",
         inertia({{0.3, 0.35, 0.15 + 0.175}, {1.2, 0.15, 0.075}, {0.4, 0.10, 0.55}})},
        {"double-T, equal flanges 80 x 10", "0.600000, 0.30000, 0.10000, 0.25000, 0.10000, 0.25000,",
         inertia({{0.3, 0.40, 0.30}, {0.8, 0.10, 0.05}, {0.8, 0.10, 0.55}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Input in = beam({6, 6}, "GGG");
        in.quers = std::string("QUERS\n  1,  ") + c.line + " 0.04000, 0.04000,\n";
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 0) + uniform_line(2, 6, 10, 0);
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs), 0);
        int seen = 0;
        for (const Rec &r : recs) {
            if (r.kenn != 30)
                continue;
            ++seen;
            EXPECT_NEAR(as<qel::SectionRecord>(r).inertia, c.inertia, 1e-9);
        }
        // Without this count a run that wrote no section record would pass, because the loop would
        // compare nothing.
        EXPECT_EQ(seen, 1);
    }
}

TEST(EngineRun, BadInputEndsWithRecord9999) {
    // A beam that runs in order. Each case spoils one thing in it or builds a small beam of its
    // own, so the number can come only from that fault.
    const Input good = [] {
        Input in = beam({6, 6}, "GGG");
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 5) + uniform_line(2, 6, 10, 5);
        return in;
    }();
    struct Case {
        const char *name;
        std::string text;
        int number;
    };
    std::vector<Case> cases;
    {
        Input in = good;
        in.lager = "";
        cases.push_back({"missing LAGER block", in.text(), 3100});
    }
    {
        Input in = good;
        in.felder = "";
        cases.push_back({"missing FELDER block", in.text(), 1100});
    }
    {
        Input in = good;
        // The slash inside the height makes it no number at all; the message number 5 tells this
        // from a missing or surplus value.
        in.quers = "QUERS\n  1,  0.6/0, 0.30000,\n";
        cases.push_back({"bad number", in.text(), 5});
    }
    {
        Input in = good;
        // Thirteen spans would need fourteen load cases, one for permanent load and one per span,
        // while the load vectors hold thirteen.
        in.steuer = "STEUER\n 13, B, R,  30000.0, 0.0, 25,  4,  4,0.000010\n";
        cases.push_back({"too many spans", in.text(), 1010});
    }
    {
        // A single span with two free ends has no support at all and the case after it can tip
        // about its only one. Both reach the solution and must end there with 4520 instead of
        // giving infinite values.
        Input in = beam({5}, "KK");
        in.lager = "LAGER\n  1,K\n  2,K\n";
        in.loads = "ALAST\n" + uniform_line(1, 5, 10, 0);
        cases.push_back({"unstable: free at both ends", in.text(), 4520});
    }
    {
        Input in = beam({5, 5}, "KGK");
        in.lager = "LAGER\n  1,K\n  2,G,   0.3000,D,          0.,          0.,  2, 0.000\n  3,K\n";
        in.loads = "ALAST\n" + uniform_line(1, 5, 10, 0) + uniform_line(2, 5, 10, 0);
        cases.push_back({"unstable: two cantilevers on one support", in.text(), 4520});
    }
    {
        Input in = good;
        // Same beam as the settlement case apart from the moved support: without load and without
        // settlement there is nothing to analyse, and the run ends with 4000.
        in.loads = "";
        cases.push_back({"no load", in.text(), 4000});
    }
    {
        Input in = good;
        // Fixity is accepted at the beam's ends but refused at support 2, where two spans meet.
        in.lager = "LAGER\n  1,G,   0.3000,D,          0.,          0.,  1, 0.000\n"
                   "  2,V,   0.3000,D,          0.,          0.,  2, 0.000\n"
                   "  3,G,   0.3000,D,          0.,          0.,  3, 0.000\n";
        cases.push_back({"fixed interior support", in.text(), 3140});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", c.text);
        std::vector<Rec> recs;
        EXPECT_EQ(run(f, recs), c.number);
    }
}

TEST(EngineRun, MissingFilesEndWithRecord9999) {
    {
        // The parameters name an input file that is not there. The result file must exist all the
        // same, since record 9999 is how the failure is passed on.
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        std::vector<Rec> recs;
        EXPECT_EQ(run(f, recs), -kErrNoInput);
    }
    {
        Folder f;
        f.write("POS.MRV", slurp("testdata/a3/POS.MRV"));
        std::vector<Rec> recs;
        EXPECT_EQ(run(f, recs), -kErrNoParam);
    }
}

TEST(EngineRun, FileNamesInAnyCaseAndNeverOutsideTheFolder) {
    {
        Folder f;
        // Lower-case names must be found on a file system that tells case apart. The stale result
        // under a lower-case name must not survive beside the new one, where a reader ignoring
        // case could take it.
        f.write("miravoea.dat", kParams);
        f.write("pos.mrv", slurp("testdata/a3/POS.MRV"));
        f.write("mrvdat.123", "stale");
        std::vector<Rec> recs;
        EXPECT_EQ(run(f, recs), 0);
        // On a file system that ignores case both names lead to the same file, which is allowed;
        // only two different files are an error.
        EXPECT_FALSE(fs::exists(f.path() / "mrvdat.123") && fs::exists(f.path() / "MRVDAT.123") &&
                     !fs::equivalent(f.path() / "mrvdat.123", f.path() / "MRVDAT.123"))
            << "the stale result file is gone";
        EXPECT_EQ(support(recs, 2).permanent, 75.0);
    }
    Folder f;
    // The path fills the ten name columns exactly, so nothing is cut off. find_path answers a name
    // with a separator with an empty string, and the run ends as if the input were missing.
    f.write("MIRAVOEA.DAT", std::string("../POS.MRV") + std::string(57, ' ') + " 2\n");
    std::vector<Rec> recs;
    EXPECT_EQ(run(f, recs), -kErrNoInput);
}

TEST(EngineRun, ListingNamesFromTheRunParameters) {
    // Only 0 and 1 have names of their own; every other number, negative ones included, falls to
    // "MIRAVO.ERG". The leading blank does no harm because the conversion skips it.
    struct Row {
        const char *flag;
        const char *name;
    } rows[] = {
        {" 0", "PRN"}, {" 1", "CON"}, {" 2", "MIRAVO.ERG"}, {"99", "MIRAVO.ERG"}, {"-1", "MIRAVO.ERG"}};
    for (const auto &row : rows) {
        Folder f;
        f.write("MIRAVOEA.DAT", std::string("POS.MRV   ") + std::string(57, ' ') + row.flag + "\n");
        Engine e;
        e.argum.folder = f.path().string();
        // Argkor alone is called, so no engine input is needed and the names PRN and CON are only
        // read, not opened.
        Argkor(e);
        EXPECT_EQ(e.argum.listing_name, row.name);
        EXPECT_EQ(e.argum.input_name, "POS.MRV");
    }
}

TEST(EngineRun, ListingOnlyWithEchoAndDebugEchoWithPrintdat) {
    {
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", slurp("testdata/a3/POS.MRV"));
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs), 0);
        EXPECT_EQ(slurp(f.path() / "MIRAVO.ERG"), "") << "the chained run leaves the listing empty";
        EXPECT_FALSE(fs::exists(f.path() / "mrvdat.lst"));
    }
    Folder f;
    f.write("MIRAVOEA.DAT", kParams);
    std::string pos = slurp("testdata/a3/POS.MRV");
    // The pattern has 14 characters, and only the last START value changes from 2 to 999, which
    // switches the listing on. A fixture without this text makes replace throw, so the test cannot
    // pass on an unchanged input.
    pos.replace(pos.find(" 123, 1, 1, 2,"), 14, " 123, 1, 1, 999,");
    f.write("POS.MRV", pos);
    // The mere presence of this empty file switches on the echo of the records.
    f.write("printdat", "");
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs), 0);
    const std::string listing = slurp(f.path() / "MIRAVO.ERG");
    EXPECT_NE(listing.find("A U F L A G E R - K R A E F T E"), std::string::npos);
    EXPECT_NE(listing.find("               2     75.00    112.50     75.00    112.50      0.00      0.00"),
              std::string::npos);
    // The sums repeat the support forces: 22.5 + 75 + 22.5 = 120 and 33.75 + 112.5 + 33.75 = 180.
    EXPECT_NE(listing.find("SUMME:    120.00    180.00"), std::string::npos);
    const std::string echo = slurp(f.path() / "mrvdat.lst");
    // The echo prints four lines for each record, so its line count shows that no record was left
    // out.
    EXPECT_EQ(static_cast<std::size_t>(std::count(echo.begin(), echo.end(), '\n')), 4 * recs.size());
}

TEST(EngineRun, TraceWithOption8) {
    Folder f;
    f.write("MIRAVOEA.DAT", kParams);
    std::string pos = slurp("testdata/a3/POS.MRV");
    // The option block is put before LAGVOL, which is written again behind it so that the rest of
    // the input stays the same. The eighth switch is the only one set.
    pos.replace(pos.find("LAGVOL"), 6, "OPTION\n 0,0,0,0,0,0,0,1,\nLAGVOL");
    f.write("POS.MRV", pos);
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs), 0);
    const std::string listing = slurp(f.path() / "MIRAVO.ERG");
    // One name from an entry and one from a return show that both sides of the trace work. The
    // checks after it look for test prints of several stages, among them the load vectors of
    // lasvek.
    EXPECT_NE(listing.find(" ********* ENTER    : uebmat **********"), std::string::npos);
    EXPECT_NE(listing.find(" ********* RETURN TO: eingab **********"), std::string::npos);
    // the test prints of the load cases and of the arrangements
    EXPECT_NE(listing.find(" UNBEKANNTE GROESSEN FUER LF  1"), std::string::npos);
    EXPECT_NE(listing.find("\n     75.00000"), std::string::npos) << "the middle support force of case 1";
    EXPECT_NE(listing.find("  STAB   1:"), std::string::npos);
    EXPECT_NE(listing.find(" LASTVEKTOREN:"), std::string::npos);
    const std::string trace = slurp(f.path() / "MIRAVO.TRC");
    EXPECT_NE(trace.find("    eingab  ."), std::string::npos);
}

TEST(EngineRun, StageEchoWithOption9) {
    Folder f;
    f.write("MIRAVOEA.DAT", kParams);
    std::string pos = slurp("testdata/a3/POS.MRV");
    pos.replace(pos.find("LAGVOL"), 6, "OPTION\n 0,0,0,0,0,0,0,0,1,\nLAGVOL");
    f.write("POS.MRV", pos);
    Engine e;
    std::vector<std::string> screen;
    // The callback stands in for the screen and only collects lines, so the order of the stages
    // can be compared afterwards. It must be set before the run.
    e.screen = [&](const std::string &line) { screen.push_back(line); };
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs, e), 0);
    std::vector<std::string> stages;
    // The solver is called for each load case, so its line repeats with their number; it is left
    // out to compare the fixed sequence of the stages alone.
    for (const auto &l : screen)
        if (l != "    UEVERF")
            stages.push_back(l);
    // The top-level names follow the order of the calls in analyse, preceded by the input stage;
    // deeper indented names are steps inside a stage. A stage that is moved, added or dropped in
    // analyse has to be changed here too.
    const std::vector<std::string> expect = {" EINGAB",    " INPECH", " NEGVL",  " UEBMAT",    " LASVEK",
                                             " UEPREP",    " SUPPOS", " SUPPOR", " LAGALL",    " MUMLAG",
                                             " NLMXMF",    " SNISTB", " BEMSNI", "    SNIBEM", "    SNINTL",
                                             "    SNTBEM", " NULALG", " SCHUBM", " DUBIEG"};
    EXPECT_EQ(stages, expect);
}

// Damaged input files end in order: with the results or with record 9999, never with a crash, an
// internal limit, a NaN or an open result file.
TEST(EngineRun, DamagedInputNeverCrashes) {
    const std::string fixtures[2] = {slurp("testdata/a3/POS.MRV"), slurp("testdata/rich/POS.MRV")};
    const std::string alphabet = "0123456789,.-+EKGVQPAT \n/";
    // The fixed seed and the generator's standardised sequence make every round repeatable, so a
    // failing input comes back on the next run. Adding a draw anywhere changes all inputs after
    // it.
    std::mt19937 rng(11);
    int fatal = 0, internal = 0;
    for (int round = 0; round < 400; ++round) {
        // Even rounds damage the plain fixture, odd ones the rich fixture, with one to four edits
        // each: a character replaced, one to eight erased or one inserted. The alphabet holds
        // digits, separators and key letters, so many damaged inputs stay close to valid ones.
        std::string text = fixtures[round % 2];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < edits; ++k) {
            const std::size_t pos = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[pos] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                text.erase(pos, 1 + rng() % 8);
                break;
            default:
                text.insert(pos, 1, alphabet[rng() % alphabet.size()]);
            }
        }
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", text);
        std::vector<Rec> recs;
        // run already checks the framing, the finite values and the marker, so each round tests
        // these as well as the error number.
        const int number = run(f, recs);
        fatal += number != 0;
        // Miravo turns an unexpected exception, such as a violated array bound, into this number.
        // It keeps the run orderly but means that a reader let a bad value through.
        internal += number == -kErrInternal;
        if (number == -kErrInternal)
            ADD_FAILURE() << "internal limit on input:\n" << text;
    }
    // Some damage must be noticed, otherwise the edits would not be reaching the readers and the
    // test would prove nothing.
    EXPECT_GT(fatal, 0);
    EXPECT_EQ(internal, 0);
}

// The input blocks as the readers take them: defaults, limits and conversions.
TEST(Readers, ControlSupportSpanBlocks) {
    // edit changes a copy of the base input; check looks at the engine's blocks after the run. A
    // null check means that only the error number counts.
    struct Case {
        const char *name;
        std::function<void(Input &)> edit;
        int number; // expected fatal number, 0 for an orderly run
        std::function<void(const Engine &)> check;
    };
    const Input base = [] {
        Input in = beam({6, 6}, "GGG");
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 5) + uniform_line(2, 6, 10, 5);
        return in;
    }();
    // Cases with number 0 show how the readers fill defaults and convert units, the others where
    // they stop. For the column below support 2 the rotational spring is 3 E J / h, with J = 0.3 x
    // 0.3³ / 12 = 0.000675 m⁴ and h = 3 m, which comes to 20250 kNm.
    std::vector<Case> cases = {
        {"sequence number 99", [](Input &in) { in.start = "START\n 99, 1, 1, 2,\n"; }, 1003, nullptr},
        {"no START block", [](Input &in) { in.start = ""; }, 0,
         [](const Engine &e) {
             // The values that hold when the whole START block is absent: sequence 100, shear
             // deformation on and the input echo on.
             EXPECT_EQ(e.cmrv.nseq, 100);
             EXPECT_EQ(e.cmrv.shear_def, 1);
             EXPECT_EQ(e.cmrv.echo_input, 1);
         }},
        {"class 62", [](Input &in) { in.steuer = "STEUER\n  2, B, R,  30000.0, 0.0, 62,  4,  4,0.000010\n"; },
         1012, nullptr},
        {"steel code 2",
         [](Input &in) { in.steuer = "STEUER\n  2, B, R,  30000.0, 0.0, 25,  2,  4,0.000010\n"; }, 1014,
         nullptr},
        {"shear steel code 5",
         [](Input &in) { in.steuer = "STEUER\n  2, B, R,  30000.0, 0.0, 25,  4,  5,0.000010\n"; }, 1016,
         nullptr},
        {"class 25 and E 0", [](Input &in) { in.steuer = "STEUER\n  2, B, R,  0.0, 0.0, 25,  4,  3,0\n"; }, 0,
         [](const Engine &e) {
             // A modulus of 0 is replaced by the one belonging to strength class 25, and the zero
             // temperature coefficient by 1e-5. The strengths follow from the class and the two
             // steel codes.
             EXPECT_EQ(e.cbems.emod, 3.0e7);
             EXPECT_EQ(e.cbems.betar, 17.5);
             EXPECT_EQ(e.cbems.betabz, 2.7);
             EXPECT_EQ(e.cbems.betasb, 500);
             EXPECT_EQ(e.cbems.betass, 420);
             EXPECT_EQ(e.cbems.alfat, 1.0e-5);
         }},
        {"girder mode",
         [](Input &in) { in.steuer = "STEUER\n  2, A, R,  30000.0, 0.0, 25,  4,  4,0.000010\n"; }, 0,
         [](const Engine &e) {
             // The letter A in place of B selects the girder mode, in which analyse leaves out
             // redistribution, shear, deflection and opening design.
             EXPECT_EQ(e.cbems.itraeg, 1);
             EXPECT_EQ(e.cbems.print_mode, 1);
         }},
        {"INTERN", [](Input &in) { in.start += "INTERN\n 61, -5.0E9,\n"; }, 0,
         [](const Engine &e) {
             // The division 61 is out of range and falls back to 20, the negative stiffness is
             // taken by its size, and the value left out gives a merge tolerance of 0.
             EXPECT_EQ(e.cmrv.nunter, 20);
             EXPECT_EQ(e.cmrv.steif, 5.0e9);
             EXPECT_EQ(e.cmrv.tolsrt, 0.0);
         }},
        {"left end fully fixed by degree 100",
         [](Input &in) {
             in.lager.replace(in.lager.find("1,G,   0.3000,D,          0.,          0."), 42,
                              "1,E,   0.3000,D,          0.,       -100.");
         },
         0,
         [](const Engine &e) {
             // A degree of 100 percent is no longer elastic: the end takes the fixed kind and the
             // elastic switch stays 0.
             EXPECT_EQ(e.caufl.kinda, 3);
             EXPECT_EQ(e.caufl.eina, 0);
         }},
        {"right fixed end that settles",
         [](Input &in) {
             // Support 2 has no line of its own and the run still ends in order. The settlement
             // stands in the last value of support 3.
             in.lager = "LAGER\n  1,G,   0.3000,D,          0.,          0.,  2, 0.000\n"
                        "  3,V,   0.3000,D,          0.,          0.,  3, 0.010\n";
         },
         0,
         [](const Engine &e) {
             // A fixed end that settles is held by springs in place of the fixed kind: a
             // rotational one of 1e10 and a translational one of the engine's standard stiffness.
             EXPECT_EQ(e.caufl.kinde, 1);
             EXPECT_EQ(e.caufl.audf(3), 1.0e10);
             EXPECT_EQ(e.caufl.aucf(3), e.cmrv.steif);
             EXPECT_EQ(e.caufl.aubr(3), 0.001);
             EXPECT_EQ(e.caufl.iunt(3), 0);
         }},
        {"column below a support",
         [](Input &in) { in.lager += "STUETZE\n  2, 0.3, 0.3, 3.0, 0, 0, 0, 0, 0, 0,\n"; }, 0,
         [](const Engine &e) { EXPECT_NEAR(e.caufl.audf(2), 3 * 3.0e7 * 0.000675 / 3.0, 1e-6); }},
        {"division 25 and a long span",
         [](Input &in) {
             // The span lies 1 mm beyond the 12 m limit, so the case tests the limit itself.
             // SABMIN asks for the redistribution that has to be refused.
             in.felder = "FELDER\n12.0010,  1, 25,-1.0000,A, 0.0000,  1,A, 0.0000,  1,  1,\n" + span_line(6);
             in.loads = "ALAST\n" + uniform_line(1, 12.001, 10, 5) + uniform_line(2, 6, 10, 5);
             in.options += "SABMIN\n";
         },
         0,
         [](const Engine &e) {
             // The division of 25 is cut to 17. The long-span switch is set, the redistribution
             // variant goes back to 0, and the warning appears exactly once.
             EXPECT_EQ(e.cntel.nteil(1), 17);
             EXPECT_EQ(e.cstab.ilang, 1);
             EXPECT_EQ(e.cbems.variant, 0) << "no redistribution beside a span over 12 m";
             EXPECT_EQ(std::count(e.cmrv.warnings.begin(), e.cmrv.warnings.end(), 5017), 1) << "and why";
         }},
        {"redistribution asked for a load not mainly static",
         [](Input &in) {
             // The letter N in place of R declares the load not mainly static, which rules out the
             // redistribution asked for in the options.
             in.steuer = "STEUER\n  2, B, N,  30000.0, 0.0, 25,  4,  4,0.000010\n";
             in.options += "SABMIN\n";
         },
         0,
         [](const Engine &e) {
             EXPECT_EQ(e.cbems.invrb, 1);
             EXPECT_EQ(e.cbems.variant, 0);
             EXPECT_EQ(std::count(e.cmrv.warnings.begin(), e.cmrv.warnings.end(), 5018), 1) << "and why";
         }},
        {"both SABMIN and SANHEB", [](Input &in) { in.options += "SABMIN\n 0.2\nSANHEB\n -0.1\n"; }, 0,
         [](const Engine &e) {
             // When both options are given variant 1 wins, yet both values are kept. The reduction
             // -0.1 is stored without its sign.
             EXPECT_EQ(e.cbems.variant, 1);
             EXPECT_EQ(e.cbems.f_sabmin, 0.2);
             EXPECT_EQ(e.cbems.f_sanheb, 0.1);
         }},
        {"SABMIN with the value 0", [](Input &in) { in.options += "SABMIN\n 0\n"; }, 0,
         [](const Engine &e) { EXPECT_EQ(e.cbems.f_sabmin, 0.15000000596046448); }},
        {"overlapping openings",
         [](Input &in) { in.lager += "OEFFNUNG\n  1, 1.0, 0.2, 0.2, 1.0,\n  1, 2.0, 0.2, 0.2, 0.5,\n"; },
         1230, nullptr},
        {"openings side by side",
         [](Input &in) { in.lager += "OEFFNUNG\n  1, 1.0, 0.2, 0.2, 1.0,\n  1, 2.001, 0.2, 0.2, 0.5,\n"; }, 0,
         [](const Engine &e) { EXPECT_EQ(e.coeffn.noeff, 2); }},
        {"SCHNITT beyond the spans", [](Input &in) { in.options += "SCHNITT\n 13, 0.5,\n"; }, 9010, nullptr},
        {"section not given", [](Input &in) { in.felder = "FELDER\n 6.0000,  2, 10\n" + span_line(6); }, 1175,
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Input in = base;
        c.edit(in);
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        std::vector<Rec> recs;
        Engine e;
        EXPECT_EQ(run(f, recs, e), c.number);
        // After a fatal end the blocks hold whatever was read up to that point, so a check there
        // should look only at values set before the error.
        if (c.check)
            c.check(e);
    }
}

// Every number the engine passes to its error routine has a German text in the message file.
TEST(MessageFile, EveryEngineNumberHasAText) {
    // The test reads the source tree at run time and fails at once when the variable is not set,
    // instead of passing over an empty set.
    const char *root = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::set<int> texts;
    {
        std::ifstream in(fs::path(root) / "data" / "mrverr.txt");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') {
                const std::string num = line.substr(0, line.find(' '));
                texts.insert(std::stoi(num));
                // A German letter outside ASCII takes two bytes in UTF-8, so 146 bytes is an upper
                // bound for 73 letters. A line somewhat too long in plain letters can still pass.
                EXPECT_LE(line.size() - num.size() - 1, 73u * 2) << line; // UTF-8 bytes of at most 73 letters
            }
    }
    // The first pattern finds numbers written directly into a call, the second the named
    // constants. A number passed in another form, such as a computed one, is not seen here, so new
    // numbers should keep to one of these two forms.
    const std::regex call(R"(mrverr\(e, (-?\d+)\))"),
        constant(R"(constexpr int k(?:Err|Warn)\w+ = (-?\d+);)");
    int found = 0;
    for (const auto &entry : fs::directory_iterator(fs::path(root) / "Program/Qel/engine")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        if (entry.path().filename().string().find("_test") != std::string::npos)
            continue;
        const std::string src = slurp(entry.path());
        // The patterns are taken by address because the iterator keeps a pointer to its expression
        // and to the searched text; both must outlive the loop.
        for (const auto *re : {&call, &constant})
            for (std::sregex_iterator it(src.begin(), src.end(), *re), end; it != end; ++it) {
                const int n = std::abs(std::stoi((*it)[1]));
                ++found;
                EXPECT_TRUE(texts.count(n)) << "no text for " << n << " (" << entry.path().filename() << ")";
            }
    }
    // Guards against a silent pass: if the call form or the constant names changed, the patterns
    // would find nothing and no text would be missed.
    EXPECT_GT(found, 60);
}

// A run that cannot write its result or listing whole (a full disk, a planted link) ends with a
// message and status 1 without a chain; the run marker stays, which tells the output program that
// this run did not end, and a result that could not be written leaves the previous one whole.
TEST(EngineRun, ResultThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
    // Stands for the complete result of an earlier run. Only its bytes are compared, so it needs
    // no real record.
    const std::string old_result = std::string("\x4B\x01", 2) + "x" + std::string("\x01\x82", 2);
    enum class Fault { FullDisk, LinkedResult, LinkedListing };
    struct Row {
        const char *name;
        Fault fault;
    } rows[] = {{"full disk", Fault::FullDisk},
                {"result file is a planted link", Fault::LinkedResult},
                {"listing is a planted link", Fault::LinkedListing}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Folder f;
        Folder outside;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", slurp("testdata/rich/POS.MRV"));
        outside.write("target", "fremd");
        // For the linked case the result name itself leads out of the folder; otherwise an older
        // result lies there, which the run would replace.
        if (row.fault == Fault::LinkedResult)
            fs::create_symlink(outside.path() / "target", f.path() / "MRVDAT.123");
        else
            f.write("MRVDAT.123", old_result);
        if (row.fault == Fault::LinkedListing)
            fs::create_symlink(outside.path() / "target", f.path() / "MIRAVO.ERG");
        // The outcome is returned as a number so that the same body can run directly or under the
        // file limit: 0 for the expected end, 1 for an orderly one, 2 for an end with another
        // status, chain or message.
        auto body = [&] {
            Engine e;
            e.argum.folder = f.path().string();
            try {
                Miravo(e);
            } catch (const plat::ProgramEnd &end) {
                return end.exit_code == 1 && end.next_program.empty() &&
                               end.reason.find("kann nicht geschrieben werden") != std::string::npos
                           ? 0
                           : 2;
            }
            return 1; // an orderly end would pass a cut file for this run
        };
        EXPECT_EQ(row.fault == Fault::FullDisk ? plat::testing::with_file_limit(600, body) : body(), 0);
        EXPECT_TRUE(fs::exists(f.path() / "RV4CHK"));
        EXPECT_EQ(slurp((outside.path() / "target").string()), "fremd");
        // The old result is compared only for the full disk. With a linked listing the new result
        // may already be in place, because Miravo closes the results before it finishes the
        // listing.
        if (row.fault == Fault::FullDisk) {
            EXPECT_EQ(slurp((f.path() / "MRVDAT.123").string()), old_result);
        }
        // No half-written temporary file may stay in the folder, whichever way the run failed.
        for (const auto &entry : fs::directory_iterator(f.path()))
            EXPECT_EQ(entry.path().filename().string().find(".neu"), std::string::npos) << entry.path();
    }
}

// The design-point file is replaced whole: a link planted at a fixed temporary name beside it is
// never written through, and a link at its own name is not replaced; the run then says so.
TEST(DesignRun, DesignPointFileNeverWrittenThroughALink) {
    struct Row {
        const char *name;
        const char *link; // the name in the run folder that links outside
        bool ends_unwritten;
    } rows[] = {{"link at the old temporary name", "ZWISCH.TMP.new", false},
                {"link at the file itself", "ZWISCH.TMP", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Folder f;
        Folder outside;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", slurp("testdata/a3/POS.MRV"));
        outside.write("target", "fremd");
        fs::create_symlink(outside.path() / "target", f.path() / row.link);
        Engine e;
        e.argum.folder = f.path().string();
        // Stays empty when the run ends in order, so one variable serves both rows: the first must
        // not contain the message, the second must.
        std::string reason;
        try {
            Miravo(e);
        } catch (const plat::ProgramEnd &end) {
            reason = end.reason;
        }
        EXPECT_EQ(slurp((outside.path() / "target").string()), "fremd");
        if (row.ends_unwritten) {
            EXPECT_NE(reason.find("ZWISCH.TMP kann nicht geschrieben werden"), std::string::npos) << reason;
            EXPECT_TRUE(fs::is_symlink(f.path() / "ZWISCH.TMP"));
        } else {
            // In the first row the file must be a real one with content, which shows that the link
            // beside it neither blocked nor diverted the writing.
            EXPECT_EQ(reason.find("kann nicht geschrieben werden"), std::string::npos) << reason;
            EXPECT_FALSE(fs::is_symlink(f.path() / "ZWISCH.TMP"));
            EXPECT_FALSE(slurp((f.path() / "ZWISCH.TMP").string()).empty());
        }
    }
}

// A line is read as written or the run ends with the reader's error naming the line: a German decimal
// comma splits a number in two, a word stands where a number must, a load names a foreign load case.
TEST(EngineRun, InputIsReadAsWrittenOrRefused) {
    // A decimal comma is dangerous because the comma also separates values: 10,000 reads as 10 and
    // 0 and shifts everything behind it. The surplus value this leaves in the line is what gives
    // the fault away.
    const std::string alast_good = "  1,  1, Q, 2,  10.000,   5.000,   0.000,  10.000,   5.000,   6.000,\n";
    const std::string span2 = uniform_line(2, 6, 10, 5);
    struct Row {
        const char *name;
        std::string quers = "", steuer = "", lager = "", loads = "";
        int number = 0; // fatal number, 0 = the run ends in order
        int line = 0;   // the line the screen window names
    };
    // Two good support lines; the row using them adds the third with the comma in its width.
    const std::string lager3 = "LAGER\n  1,G,   0.3000,D,          0.,          0.,  1, 0.000\n"
                               "  2,G,   0.3000,D,          0.,          0.,  2, 0.000\n";
    // clang-format off
    const std::vector<Row> rows = {
        {.name = "decimal comma in a load value",
         .loads = "ALAST\n  1,  1, Q, 2,  10,000,   5.000,   0.000,  10.000,   5.000,   6.000,\n" + span2,
         .number = 6, .line = 15},
        {.name = "word for a load value",
         .loads = "ALAST\n  1,  1, Q, 2,  zehn,   5.000,   0.000,  10.000,   5.000,   6.000,\n" + span2,
         .number = 8, .line = 15},
        {.name = "decimal comma in a section height",
         .quers = "QUERS\n  1,  0,600000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.03000, 0.05000,\n",
         .number = 6, .line = 6},
        {.name = "decimal comma in the modulus",
         .steuer = "STEUER\n  2, B, R,  30000,0, 0.0, 25,  4,  4,0.000010\n", .number = 6, .line = 4},
        {.name = "decimal comma in a support width",
         .lager = lager3 + "  3,G,   0,3000,D,          0.,          0.,  3, 0.000\n", .number = 3130},
        {.name = "padding of the 16-number form must be 0",
         .loads = "ALAST\n  1,  1, Q, 2, 10.0, 5.0, 0.0, 10.0, 5.0, 6.0, 0.0, 2.5, 0.0, 0.0, 0.0, 0.0, 0,\n" + span2,
         .number = 6, .line = 15},
        {.name = "16-number form with zero padding and case 0",
         .loads = "ALAST\n  1,  1, Q, 2, 10.0, 5.0, 0.0, 10.0, 5.0, 6.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0,\n" + span2},
        {.name = "the span's own load case",
         .loads = "ALAST\n  1,  1, Q, 2, 10.0, 5.0, 0.0, 10.0, 5.0, 6.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2,\n" + span2},
        {.name = "a foreign load case",
         .loads = "ALAST\n  1,  1, Q, 2, 10.0, 5.0, 0.0, 10.0, 5.0, 6.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 3,\n" + span2,
         .number = 4060},
        {.name = "a foreign load case on a whole-span load",
         .loads = "ALAST\n" + alast_good + span2 + "SLAST\n  2,  2, KO, 1.0, 0.0, 0.0, 0.0, 1,\n", .number = 4060},
    };
    // clang-format on
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Input in = beam({6, 6}, "GGG");
        in.loads = "ALAST\n" + alast_good + span2;
        // Each pair joins a block of the input with its replacement from the row, so only the
        // blocks that a row gives are exchanged.
        for (auto [part, given] : {std::pair{&in.quers, &row.quers},
                                   {&in.steuer, &row.steuer},
                                   {&in.lager, &row.lager},
                                   {&in.loads, &row.loads}})
            if (!given->empty())
                *part = *given;
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        Engine e;
        std::string screen;
        e.screen = [&](const std::string &t) { screen += t + "\n"; };
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs, e), row.number) << screen;
        if (row.line != 0) {
            EXPECT_NE(screen.find("POS.MRV Zeile " + std::to_string(row.line) + ":"), std::string::npos)
                << screen;
        }
        if (row.number == 0) {
            // the two-span beam under g 10, p 5 on 6 m: A = 3/8 (g + p) L + p L/16 at most
            EXPECT_NEAR(support(recs, 1).maximum, 3.0 / 8 * 15 * 6 + 5 * 6 / 16.0, 1e-9);
            EXPECT_NEAR(support(recs, 1).minimum, 3.0 / 8 * 10 * 6 - 5 * 6 / 16.0, 1e-9);
        }
    }
}

// NUNTER 60 would need 61 points in a span's point tables: it runs as 59 and says so.
TEST(EngineRun, SixtyDivisionsRunAsFiftyNineWithAWarning) {
    // Runs the same beam with a given INTERN block and flattens the zero points and messages into
    // six numbers per record, so two runs can be compared as plain vectors.
    auto zero_points = [](const std::string &intern, std::vector<int> &warnings) {
        Input in = beam({6, 6}, "GGG");
        in.start += intern;
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 5) + uniform_line(2, 6, 10, 5);
        Folder f;
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        Engine e;
        std::vector<Rec> recs;
        EXPECT_EQ(run(f, recs, e), 0);
        warnings = e.cmrv.warnings;
        std::vector<double> out;
        for (const auto &r : recs) {
            if (r.kenn == qel::ZeroPointRecord::kCode) {
                const auto z = as<qel::ZeroPointRecord>(r);
                out.insert(out.end(), {double(r.kenn), double(z.span), z.min_from_left, z.min_from_right,
                                       z.max_from_left, z.max_from_right});
            } else if (r.kenn == qel::MessageRecord::kCode) {
                const auto m = as<qel::MessageRecord>(r);
                // Padded with zeros to the same six numbers as a zero-point record, which lets the
                // comparison below skip exactly one record.
                out.insert(out.end(), {double(r.kenn), double(m.number), m.value, 0, 0, 0});
            }
        }
        return out;
    };
    std::vector<int> w60, w59;
    const auto z60 = zero_points("INTERN\n 60, 0, 0,\n", w60);
    const auto z59 = zero_points("INTERN\n 59, 0, 0,\n", w59);
    EXPECT_EQ(w60, std::vector<int>{1020});
    EXPECT_TRUE(w59.empty());
    ASSERT_FALSE(z60.empty());
    EXPECT_EQ(z60.front(), 9000) << "the warning is in the result file";
    // The first six numbers are the warning, which only the run with 60 has. The rest must agree
    // exactly, since both runs work with 59 divisions.
    EXPECT_EQ(std::vector<double>(z60.begin() + 6, z60.end()), z59);
}

// ---- the bending design through whole runs: support and field moments with the DIN rules, the
// reinforcement against the strain-plane integration, the division points and "ZWISCH.TMP"

// The record 500 of member k with kind code kind (0 support, 1 face, 2 h/2, 3 MIMF, 4 MAMF) nearest to x.
qel::DesignPointRecord design_point(const std::vector<Rec> &recs, int k, int kind, double x) {
    // Several records can share span and kind, for example the supports at both ends of a span, so
    // the nearest abscissa decides. On a tie the first one stays.
    std::optional<qel::DesignPointRecord> best;
    for (const auto &r : recs) {
        if (r.kenn != qel::DesignPointRecord::kCode)
            continue;
        const auto d = as<qel::DesignPointRecord>(r);
        if (d.span == k && d.kind == kind && (!best || std::fabs(d.x - x) < std::fabs(best->x - x)))
            best = d;
    }
    if (!best)
        throw std::runtime_error("record 500 missing");
    return *best;
}

qel::OutputPointRecord division_point(const std::vector<Rec> &recs, int k, double x) {
    for (const auto &r : recs) {
        if (r.kenn != qel::OutputPointRecord::kCode)
            continue;
        const auto o = as<qel::OutputPointRecord>(r);
        // Division points lie at computed positions, so the match allows only rounding; a point
        // that is merely near is not taken.
        if (o.span == k && std::fabs(o.x - x) < 1e-9)
            return o;
    }
    throw std::runtime_error("record 510 missing");
}

// Required steel [cm²] of a rectangle b x hh (tension steel at depth h) for m [kNm], B 25, BSt 500.
double steel(double m, double b, double hh, double h, double hs) {
    // The moment goes in by its size, so the caller chooses the tension side through h and hs. Top
    // steel of the 0.60 m section has h = 0.60 - 0.03 = 0.57 and hs = 0.05, bottom steel h = 0.55
    // and hs = 0.03. The compression steel as2 is not returned.
    double as1 = 0, as2 = 0;
    testing::BendingOracle{b, hh, 0, 0, h, hs, 17.5, 500}.design(std::fabs(m), as1, as2);
    return as1;
}

TEST(DesignRun, TwoSpansA3) {
    // 6 + 6 m, 0.30 x 0.60 (3 cm top, 5 cm bottom), g = 10, p = 5 kN/m, supports 0.30 m wide
    Folder f;
    f.write("MIRAVOEA.DAT", kParams);
    f.write("POS.MRV", slurp("testdata/a3/POS.MRV"));
    std::vector<Rec> recs;
    ASSERT_EQ(run(f, recs), 0);
    const double g = 10, p = 5, q = g + p, l = 6, t = 0.3;
    // middle support: extreme -q L²/8 (both spans loaded), opposite -g L²/8; rounded by R t / 8 with the
    // support forces of those arrangements (5/8 q L from each side)
    const auto sup = design_point(recs, 1, 0, l);
    // With q = 15 the moments are -67.5 and -45. The support forces 112.5 and 75 times 0.3 / 8
    // take off 4.219 and 2.813, which leaves design moments of -63.281 and -42.188.
    EXPECT_NEAR(sup.m_min, -q * l * l / 8, 1e-9);
    EXPECT_NEAR(sup.m_max, -g * l * l / 8, 1e-9);
    EXPECT_NEAR(sup.bm_min, -q * l * l / 8 + 2 * (5.0 / 8) * q * l * t / 8, 1e-9);
    EXPECT_NEAR(sup.bm_max, -g * l * l / 8 + 2 * (5.0 / 8) * g * l * t / 8, 1e-9);
    EXPECT_EQ(sup.rule_bm_max, 4);
    EXPECT_EQ(sup.rule_bm_min, 4);
    // The steel may differ by 1.5 percent because it is compared with an independent integration
    // of the strain plane and not with a closed form.
    EXPECT_NEAR(sup.as_top, steel(sup.bm_min, 0.3, 0.6, 0.57, 0.05), 0.015 * sup.as_top) << "top steel";
    EXPECT_EQ(sup.as_bottom, 0);
    // field: the largest moment with live load on span 1 only, Qa = 7/16 p L + 3/8 g L, at x = Qa / q
    const double qa = 7.0 / 16 * p * l + 3.0 / 8 * g * l;
    const auto field = design_point(recs, 1, 4, qa / q);
    EXPECT_NEAR(field.x, qa / q, 1e-6);
    EXPECT_NEAR(field.m_max, qa * qa / (2 * q), 1e-6);
    EXPECT_NEAR(field.bm_max, qa * qa / (2 * q), 1e-6);
    EXPECT_NEAR(field.as_bottom, steel(field.bm_max, 0.3, 0.6, 0.55, 0.03), 0.015 * field.as_bottom)
        << "bottom steel";
    // the end support is not rounded and carries no moment: its record has no reinforcement
    const auto end = design_point(recs, 1, 0, 0);
    // Zero is exact here: a hinged end has no moment to design for, so even a tiny amount of steel
    // would be wrong.
    EXPECT_EQ(end.bm_max, 0);
    EXPECT_EQ(end.as_bottom, 0);
    EXPECT_EQ(end.as_top, 0);
    // a division point at mid-span: permanent, largest (live on span 1), smallest (live on span 2)
    const auto mid = division_point(recs, 1, 3.0);
    // At 3 m the three moments are 22.5 under permanent load, 39.375 with live load on this span
    // and 16.875 with it on the other. All are positive, so only bottom steel is needed.
    const double qg = 3.0 / 8 * g * l, qs = qg - 1.0 / 16 * p * l;
    EXPECT_NEAR(mid.m_permanent, qg * 3 - g * 9 / 2, 1e-6);
    EXPECT_NEAR(mid.m_max, qa * 3 - q * 9 / 2, 1e-6);
    EXPECT_NEAR(mid.m_min, qs * 3 - g * 9 / 2, 1e-6);
    EXPECT_NEAR(mid.bm_max, mid.m_max, 1e-9);
    EXPECT_NEAR(mid.bm_min, mid.m_min, 1e-9);
    EXPECT_NEAR(mid.as_bottom, steel(mid.bm_max, 0.3, 0.6, 0.55, 0.03), 0.015 * mid.as_bottom);
    EXPECT_EQ(mid.as_top, 0);
    EXPECT_EQ(mid.equal_division, 1) << "a point of the equal division";
    // the design-point file: one line per section design, "(I2,11(1X,F15.7))"
    const std::string z = slurp(f.path() / "ZWISCH.TMP");
    ASSERT_FALSE(z.empty());
    int lines = 0, at_mid = 0;
    std::size_t pos = 0;
    while (pos < z.size()) {
        const std::size_t eol = z.find("\r\n", pos);
        // A line without its end mark stops the test here; otherwise the search would start again
        // from the beginning of the file and not end.
        ASSERT_NE(eol, std::string::npos);
        const std::string line = z.substr(pos, eol - pos);
        // Two characters for the span and eleven fields of a blank and 15 characters: 2 + 11 x 16
        // = 178.
        EXPECT_EQ(line.size(), 178u);
        ++lines;
        if (std::stoi(line.substr(0, 2)) == 1 && std::fabs(std::stod(line.substr(3, 15)) - 3.0) < 1e-6) {
            ++at_mid;
            // field i (from 2) starts after the I2 and i - 2 fields of 16 characters, behind its blank
            auto field = [&](int i) { return std::stod(line.substr(2 + (i - 2) * 16 + 1, 15)); };
            // Field 7 starts at position 2 + 5 x 16 + 1 = 83. The numbers change unit in this
            // file: the moment is written as a tenth of its kNm value and the strength 17.5 as
            // -1750.
            EXPECT_NEAR(field(7), 0.55, 1e-7);             // h
            EXPECT_NEAR(field(9), 0.1 * mid.bm_max, 1e-6); // Ms
            EXPECT_NEAR(field(12), -1750.0, 1e-6);         // -betaR 100
        }
        pos = eol + 2;
    }
    EXPECT_EQ(at_mid, 1) << "both design moments positive: one design";
    int designs = 0;
    for (const auto &r : recs)
        if (r.kenn == 510) {
            const auto o = as<qel::OutputPointRecord>(r);
            // A point whose two design moments have opposite signs needs two designs, one with a
            // single sign needs one, one without moment none. This is the least number of lines
            // expected in the file, less the two beam ends.
            designs += (o.bm_max != 0 && o.bm_min != 0 && (o.bm_max > 0) != (o.bm_min > 0)) ? 2
                       : (o.bm_max != 0 || o.bm_min != 0)                                   ? 1
                                                                                            : 0;
        }
    EXPECT_GE(lines, designs - 2) << "the support axes of the beam ends may stay undesigned";
    // shear design: two parts per span in both passes, the decisive section at c/2 + 2h/4 (h = 0.55)
    int parts = 0, parts2 = 0;
    // Points into recs, which therefore must not be changed before the last use below.
    const Rec *first = nullptr;
    for (const auto &r : recs) {
        parts += r.kenn == 550;
        parts2 += r.kenn == 551;
        if (r.kenn == 540 && !first)
            first = &r;
    }
    EXPECT_EQ(parts, 4);
    EXPECT_EQ(parts2, 4);
    ASSERT_NE(first, nullptr);
    // The section lies at 0.15 + 0.275 = 0.425 m from the axis, where the shear has fallen from
    // 35.625 to 35.625 - 15 x 0.425 = 29.25 kN.
    const double xd = t / 2 + 2 * 0.55 / 4;
    const auto shear = as<qel::ShearPointRecord>(*first);
    EXPECT_NEAR(shear.x, xd, 1e-9);
    EXPECT_NEAR(shear.shear_zero, qa / q, 1e-9) << "zero of the shear of the left part";
    EXPECT_NEAR(shear.q_reduced, qa - q * xd, 1e-9);
}

TEST(DesignRun, ThreeSpansA4AndHaunchesA12) {
    {
        // 5 / 5 / 5 m, g = p = 10: support 2 from the three-moment equation of its arrangements
        Folder f;
        Input in = beam({5, 5, 5}, "GGGG");
        in.loads =
            "ALAST\n" + uniform_line(1, 5, 10, 10) + uniform_line(2, 5, 10, 10) + uniform_line(3, 5, 10, 10);
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs), 0);
        // The second list is the load of each span. Live load on spans 1 and 2 gives the largest
        // moment at support 2, -54.167; live load on span 3 alone gives the smallest, -20.833.
        const testing::Clapeyron extreme({5, 5, 5}, {20, 20, 10}), opposite({5, 5, 5}, {10, 10, 20});
        const auto sup = design_point(recs, 1, 0, 5);
        EXPECT_NEAR(sup.m_min, extreme.m[1], 1e-6);
        EXPECT_NEAR(sup.m_max, opposite.m[1], 1e-6);
        // The support force is the shear right of the support less the negative one left of it,
        // here 54.167 + 60.833 = 115 kN. Times 0.3 / 8 it rounds the moment to -49.854.
        EXPECT_NEAR(sup.bm_min, extreme.m[1] + (extreme.qa[1] - extreme.qe[0]) * 0.3 / 8, 1e-6);
        EXPECT_NEAR(sup.bm_max, opposite.m[1] + (opposite.qa[1] - opposite.qe[0]) * 0.3 / 8, 1e-6);
        EXPECT_NEAR(sup.as_top, steel(sup.bm_min, 0.3, 0.6, 0.57, 0.05), 0.015 * sup.as_top);
        // span 2: largest moment at mid-span with live load on span 2 alone
        const testing::Clapeyron middle({5, 5, 5}, {10, 20, 10});
        const auto field = design_point(recs, 2, 4, 2.5);
        EXPECT_NEAR(field.m_max, middle.m[1] + middle.qa[1] * 2.5 - 20 * 2.5 * 2.5 / 2, 1e-6);
        EXPECT_NEAR(field.as_bottom, steel(field.m_max, 0.3, 0.6, 0.55, 0.03), 0.015 * field.as_bottom);
    }
    {
        // 6 + 6 m, q = 10, 0.30 x 0.60 haunched over 1.5 m to 0.30 x 0.90 at the middle support: the
        // support is designed with the 0.90 m section, rounded by the support force R t / 8
        Folder f;
        Input in = beam({6, 6}, "GGG");
        // Section 2 is placed at the right end of span 1 and the left end of span 2, so the
        // haunches meet over the middle support.
        in.quers += "  2,  0.900000, 0.30000, 0.00000, 0.00000, 0.00000, 0.00000, 0.03000, 0.05000,\n";
        in.felder = "FELDER\n 6.0000,  1, 10,-1.0000,K, 0.0000,  1,V, 1.5000,  2,  1,\n"
                    " 6.0000,  1, 10,-1.0000,V, 1.5000,  2,K, 0.0000,  1,  1,\n";
        in.loads = "ALAST\n" + uniform_line(1, 6, 10, 0) + uniform_line(2, 6, 10, 0);
        f.write("MIRAVOEA.DAT", kParams);
        f.write("POS.MRV", in.text());
        std::vector<Rec> recs;
        ASSERT_EQ(run(f, recs), 0);
        const auto sup = design_point(recs, 1, 0, 6);
        const double mb = sup.m_min, rb = support(recs, 2).permanent;
        // Without haunches the moment would be -10 x 36 / 8 = -45, so this value shows that the
        // varying stiffness was taken into account.
        EXPECT_NEAR(mb, -53.975, 0.01) << "the compatibility integral of the haunched beam";
        // The end support carries (180 - 53.975) / 6 = 21.004 kN of the 60 kN of its span; the
        // rest of both spans makes 77.992 at the middle, in line with the haunch case of the
        // verification runs.
        EXPECT_NEAR(rb, 2 * (60 - (60 * 3 + mb) / 6), 1e-6) << "equilibrium of each span";
        EXPECT_NEAR(sup.bm_min, mb + rb * 0.3 / 8, 1e-6);
        // The effective depth is 0.90 - 0.03 = 0.87 m, because the axis of the support is designed
        // with the full haunch height.
        EXPECT_NEAR(sup.as_top, steel(sup.bm_min, 0.3, 0.9, 0.87, 0.05), 0.015 * sup.as_top);
    }
}

} // namespace
} // namespace miravo
