// Test support of the listing: the listing work file and the print list as memory files, the
// program texts from a readable source, and records written the way the listing writes them.
#pragma once

#include "tovu/listing/blocks.h"

#include "Library/Msklib/testing/metafile_testing.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/maske.h"
#include "incl/qwmeta.h"
#include "incl/tovucm.h"
#include "korlib5w/blocks.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"
#include "platform/runtime/channel.h"
#include "tovu/checks/blocks.h"
#include "tovu/design/blocks.h"
#include "tovu/earthpressure/blocks.h"
#include "tovu/program/program_blocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tovu::test {

inline constexpr int kListingUnit = 21;
inline constexpr int kPrintListUnit = 22;

// A record of the work file: the text padded to 72 columns.
inline std::string rec(std::string_view text) {
    std::string r(text);
    r.resize(72, ' ');
    return r;
}

// The table rows of work-file lines: each line that follows a keep-together mark "$-1".
inline std::vector<std::string> rows_of(const std::vector<std::string> &lines) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == rec("$-1"))
            rows.push_back(lines[i + 1]);
    return rows;
}

// A print-list control line as the print list writes it.
inline std::string ctl(int code, int sub, std::string_view text = " ") {
    char head[16];
    std::snprintf(head, sizeof head, "\\%4d%4d%4d", code, sub, static_cast<int>(text.size()));
    return head + std::string(text);
}

// The shipped program texts, data/tovu.txt of the sources (SUITE_SOURCE_DIR).
inline std::string shipped_text_source() {
    const char *src = std::getenv("SUITE_SOURCE_DIR");
    EXPECT_NE(src, nullptr);
    std::ifstream in(std::string(src ? src : ".") + "/data/tovu.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell's tree with the metafile layer set up, so that recorded drawings replay into pictures of
// position 7.
class ListingTest : public msk::test::MetafileTree {
protected:
    void SetUp() override {
        MetafileTree::SetUp();
        kor::reset_blocks();
        msk::compos = {};
        msk::compos.posnr = 7;
        msk::maske.rows = 25;
        kor::gracom.pixw = 640, kor::gracom.pixh = 350;
        reset_listing_blocks();
        tovucm = {};
        tovucm.KANAL(2) = kListingUnit;
    }
    void TearDown() override {
        reset_listing_blocks();
        kor::reset_blocks();
        tovucm = {};
        MetafileTree::TearDown();
    }
    // Program texts from source lines "number text".
    void texts(const std::string &source) {
        const kor::TextPair pair = kor::build_text_pair(kor::parse_text_source(source));
        spit(work() / "tovu.sqn", pair.sqn);
        spit(work() / "tovu.rnn", pair.rnn);
        kor::Intxtn();
    }
    // The work file as written so far, taking a fresh one for what follows.
    std::vector<std::string> written() {
        if (!arb2_)
            return {};
        plat::channels().close(kListingUnit);
        std::vector<std::string> lines = arb2_->lines;
        arb2_.reset();
        return lines;
    }
    void start_writing() {
        plat::channels().close(kListingUnit);
        arb2_ = std::make_shared<plat::MemoryFile>();
        plat::channels().attach_memory(kListingUnit, arb2_);
    }
    // The conversion's input and output: the records to read, the print list to fill.
    void start_reading(const std::vector<std::string> &records) {
        plat::channels().close(kListingUnit);
        plat::channels().close(kPrintListUnit);
        arb2_ = std::make_shared<plat::MemoryFile>();
        arb2_->lines = records;
        plat::channels().attach_memory(kListingUnit, arb2_);
        list_ = std::make_shared<plat::MemoryFile>();
        plat::channels().attach_memory(kPrintListUnit, list_);
        msk::qwmeta.kanakt = kPrintListUnit;
    }
    std::vector<std::string> print_list() {
        plat::channels().close(kPrintListUnit);
        plat::channels().close(kListingUnit);
        return list_->lines;
    }

    // The engine's blocks back to their start, the listing written on its channel as before.
    void reset_engine_blocks() {
        reset_program_blocks();
        reset_earthpressure_blocks();
        reset_design_blocks();
        reset_checks_blocks();
        tovucm.KANAL(2) = kListingUnit;
        tovucm.IAUS = 1;
    }

    std::shared_ptr<plat::MemoryFile> arb2_, list_;
};

} // namespace tovu::test
