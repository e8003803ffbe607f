// The help file pair from the data, the index "RUVO1.num" up to a line "=== RUVO1.hlp" and the
// text file after it: the help of a field is shown above the status bar, in the record's window
// and in the dialog without a fault, for the numbers of the shipped help and beyond them.
#include "Library/Msklib/masks/lmhelp.h"
#include "Library/Msklib/testing/mask_testing.h"
#include "fuzz/fuzz_support.h"
#include "incl/mpull.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/program_end.h"

#include <cstdlib>
#include <memory>

namespace {

msk::test::Bench &bench() {
    static std::unique_ptr<msk::test::Bench> made = [] {
        // the bench takes its settings file from the sources
        const std::string shipped = FUZZ_SHIPPED;
        const std::string data = shipped.substr(0, shipped.find(':'));
        ::setenv("SUITE_SOURCE_DIR", std::filesystem::path(data).parent_path().c_str(), 1);
        static fuzz::SilentBoxes boxes;
        auto b = std::make_unique<msk::test::Bench>();
        plat::set_box_presenter(&boxes);
        return b;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    bench();
    const std::string_view in = fuzz::bytes(data, size);
    constexpr std::string_view kSplit = "\n=== RUVO1.hlp\n";
    const auto cut = in.find(kSplit);
    const std::string_view num = in.substr(0, cut);
    const std::string_view hlp =
        cut == std::string_view::npos ? std::string_view() : in.substr(cut + kSplit.size());
    if (plat::replace_file("RUVO1.num", num) != 0 || plat::replace_file("RUVO1.hlp", hlp) != 0)
        return 0;
    msk::mpull.help_stem = "RUVO1";
    for (int number : {1, 7, -7, 120, 9999, -9999}) {
        msk::mpull.help = number;
        for (int n : {1, 0, -1}) {
            try {
                msk::Lmhelp(n);
            } catch (const plat::ProgramEnd &) {
            } catch (const plat::IndexError &e) {
                std::fprintf(stderr, "fuzz: %s\n", e.what());
                fuzz::broken("an index taken from the help pair lies beyond its array");
            }
            plat::channels().close_all();
        }
    }
    return 0;
}
