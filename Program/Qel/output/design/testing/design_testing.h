// Helpers of the design-listing tests: a work folder with the shipped templates, the listing in
// memory, result records built by hand or by a run of the engine in process, and column cuts.
#pragma once

#include "Library/Msklib/testing/shell_testing.h"
#include "Program/Qel/Qel0123/ardtxt.h"
#include "Program/Qel/Qel0123/testing/beam_testing.h"
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/miravo.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "incl/ardcom.h"
#include "incl/qwmeta.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/program_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {

constexpr int kListing = 10;

// A record with the given integers and reals (IW(1).., W(1)..).
inline ResultRecord record(int kenn, std::initializer_list<int> iw, std::initializer_list<double> w) {
    ResultRecord r;
    r.kenn = kenn;
    int i = 1;
    for (int v : iw)
        r.iw(i++) = v;
    i = 1;
    for (double v : w)
        r.w(i++) = v;
    return r;
}

class DesignListing : public msk::test::ShellTree {
protected:
    void SetUp() override {
        ShellTree::SetUp();
        reset_blocks();
        reset_ardcom();
        reset_run_results();
        reset_output_blocks();
        const std::filesystem::path source = suite::testing::source_file("data/ausqel.txt");
        spit(work() / "AUSQEL.TXT", plat::utf8_to_cp850(slurp(source)));
        ardcom.capacity = -20000; // the whole file in the cache, as the run sets it
        msk::qwmeta.kanakt = kListing;
        out_ = memory_lines(kListing);
        m02 = {.concrete = 1,
               .design = 1,
               .grade = 25,
               .steel_bending = 4,
               .steel_shear = 4,
               .emod = 30000.0f,
               .unit_weight = 25.0f};
        m07.text_mode = 2; // long listing
        m07.graph_mode = 0;
    }
    void TearDown() override {
        reset_ardcom();
        reset_run_results();
        ShellTree::TearDown();
    }
    // The results of the run as a test gives them.
    static void results(std::vector<ResultRecord> records) {
        RunResults &r = run_results();
        r.records = std::move(records);
        r.end = ResultFile::whole;
        r.loaded = true;
    }
    // Runs the engine in the work folder on the input text and takes its result file as the run's.
    void engine(const std::string &input) {
        spit(work() / "MIRAVOEA.DAT", std::string("POS.MRV   ") + std::string(57, ' ') + " 2\n");
        spit(work() / "POS.MRV", input);
        miravo::Engine e;
        e.argum.folder = work().string();
        try {
            miravo::Miravo(e);
        } catch (const plat::ProgramEnd &) {
        }
        ASSERT_EQ(read_run_results(work() / "MRVDAT.123", run_results()), ResultFile::whole);
        ASSERT_TRUE(run_results().sound());
        run_results().loaded = true;
    }
    // Spans of one rectangle b x d [cm] (edges 3 cm top, 5 cm bottom), supports of width t [cm].
    static void rectangle_beam(const std::vector<float> &lengths, float b, float d, float t, int type = 2) {
        m03.n = static_cast<int>(lengths.size());
        m03.nq = 1;
        m03.used(1) = 1;
        m03.type(1) = type;
        m03.b0(1) = b;
        m03.d(1) = d;
        m03.edge_top(1) = 3;
        m03.edge_bot(1) = 5;
        for (int j = 1; j <= m03.n; ++j) {
            m03.length(j) = lengths[static_cast<std::size_t>(j - 1)];
            m03.cs(j) = 1;
            m03.area(j) = b * d;
        }
        m04.ns = m03.n + 1;
        for (int s = 1; s <= m04.ns; ++s)
            m04.width(s) = t;
    }
    // The listing's text lines (control lines left out, which begin with a backslash).
    std::vector<std::string> text() const {
        std::vector<std::string> t;
        for (const auto &l : out_->lines)
            if (l.empty() || l[0] != '\\')
                t.push_back(l);
        return t;
    }
    const std::vector<std::string> &all() const { return out_->lines; }
    // The index of the first line starting with `start` (lines.size() when none).
    static std::size_t find(const std::vector<std::string> &lines, std::string_view start,
                            std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return i;
        return lines.size();
    }
    // Columns first..last (1-based) of a line, blank-filled.
    static std::string cols(std::string l, int first, int last) {
        l.resize(std::max<std::size_t>(l.size(), static_cast<std::size_t>(last)), ' ');
        return l.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }
    static double number(const std::string &l, int first, int last) {
        const std::string c = cols(l, first, last);
        return c.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(c);
    }
    static bool blank(const std::string &l, int first, int last) {
        return cols(l, first, last).find_first_not_of(' ') == std::string::npos;
    }
    std::shared_ptr<plat::MemoryFile> out_;
};

} // namespace qel::test
