// The shared test support: temporary trees, whole-file access and the box recorder.
#include "tests/support/support_testing.h"

#include "platform/runtime/replace_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace suite::testing {

namespace fs = std::filesystem;

std::string slurp(const fs::path &file) {
    return plat::slurp(file).value_or(std::string());
}

void spit(const fs::path &file, std::string_view bytes) {
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The running test's name, or a counter outside a test (a bench built in a test's constructor).
std::string case_name() {
    static std::atomic<int> count{0};
    std::string name = "n" + std::to_string(++count);
    if (const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char &c : name)
        if (c == '/')
            c = '_';
    return name;
}

} // namespace

TempTree::TempTree(std::string_view prefix)
    : root_(fs::temp_directory_path() / (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + case_name())) {
    fs::remove_all(root_);
    fs::create_directories(root_);
}

TempTree::~TempTree() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

BoxRecorder::BoxRecorder() : previous_(plat::set_box_presenter(this)) {}

BoxRecorder::~BoxRecorder() {
    plat::set_box_presenter(previous_);
}

plat::BoxAnswer BoxRecorder::show_box(const plat::BoxRequest &box) {
    boxes.push_back(box);
    return box.headless_answer;
}

} // namespace suite::testing
