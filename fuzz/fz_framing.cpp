// Framed records from damaged bytes: every read ends with a status, and a record framed again
// reads back as it was.
#include "fuzz/fuzz_support.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view in = fuzz::bytes(data, size);
    plat::framing::MemoryInput file(in);
    std::string record;
    if (plat::framing::read_head(file) == 0)
        for (int n = 0; n < 10000 && plat::framing::read_record(file, record) == 0; ++n) {
            plat::RecordIn items(record);
            std::int16_t a = 0;
            std::int32_t b = 0;
            double c = 0;
            std::string t;
            items.i16(a).i32(b).f64(c).text(t, 7);
        }
    // round trip of the input as one record
    const std::string framed = std::string(1, char(plat::framing::kHead)) + plat::framing::frame_record(in) +
                               std::string(1, char(plat::framing::kEnd));
    plat::framing::MemoryInput again(framed);
    std::string back;
    if (plat::framing::read_head(again) != 0 || plat::framing::read_record(again, back) != 0 || back != in)
        fuzz::broken("framed record does not read back");
    return 0;
}
