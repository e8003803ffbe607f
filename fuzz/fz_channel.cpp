// The channel table on a real file of damaged bytes, in every form: reads end with a status, and a
// sound framed file written on after its last record stays readable.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const auto dir = fuzz::scratch("channel");
    const auto file = dir / "KANAL.DAT";
    const std::string_view in = fuzz::bytes(data, size);
    const plat::OpenSpec forms[] = {
        {plat::OpenMode::Old, plat::Form::Text, plat::Access::Sequential, 0},
        {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Sequential, 0},
        {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Append, 0},
        {plat::OpenMode::Old, plat::Form::Binary, plat::Access::Direct, 13},
    };
    for (const auto &how : forms) {
        if (plat::replace_file(file, in) != 0)
            return 0;
        plat::ChannelTable t;
        if (t.open(1, file, how) != 0)
            continue;
        std::string rec;
        int last = 0; // the status that ended the reading
        if (how.access == plat::Access::Direct) {
            for (long r = 1; r <= 40 && t.read_direct(1, r, rec) == 0; ++r) {
            }
            t.write_direct(1, 2, "neu");
        } else {
            for (int n = 0; n < 2000 && (last = t.read_record(1, rec)) == 0; ++n) {
            }
            t.write_record(1, in.substr(0, 300));
        }
        t.close(1);
        if (how.form == plat::Form::Binary && how.access == plat::Access::Sequential &&
            last == plat::kIoEof) {
            // a sound file read to its end and written on reads back whole
            plat::ChannelTable check;
            if (check.open(1, file, how) == 0) {
                int st = 0;
                while ((st = check.read_record(1, rec)) == 0) {
                }
                if (st != plat::kIoEof)
                    fuzz::broken("rewritten framed file is not readable");
            }
        }
    }
    return 0;
}
