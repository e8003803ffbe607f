// The text of the engine's fatal end, taken from the engine's message file by its number.
#include "Program/Qel/output/aduerr.h"

#include "Library/Msklib/shell/openan.h"
#include "platform/runtime/channel.h"

#include <charconv>
#include <string>

namespace qel {

namespace {
constexpr int kMessageChannel = 62; // a channel of its own beside the result file's
}

void Aduerr(int &result_channel, int &code, int &number, int &enable, int &listing_channel) {
    (void)result_channel;
    if (code < 9000 || enable == 0)
        return;
    // Without the message file the listing still says which message the engine gave.
    int status = -1;
    msk::Openan(kMessageChannel, status, 10, "MRVERR.$$$", 2, 1, 2, 0, 4, 0);
    if (status != 0) {
        plat::channels().write_record(listing_channel,
                                      "Meldung " + std::to_string(number) +
                                          " der Berechnung (Meldungsdatei MRVERR.$$$ fehlt)");
        return;
    }
    std::string record;
    for (int k = 1; k <= 9999; ++k) {
        if (plat::channels().read_record(kMessageChannel, record) != 0)
            break;
        record.resize(80, ' ');
        const std::string field = record.substr(0, 5);
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        int value = 0;
        const auto [end, err] = std::from_chars(field.data() + first, field.data() + 5, value);
        if (err != std::errc() ||
            field.find_first_not_of(' ', std::size_t(end - field.data())) != std::string::npos)
            break; // columns 1 to 5 that are no number: a read error ends the search
        if (value == number) {
            plat::channels().write_record(listing_channel, record.substr(6, 66));
            break;
        }
    }
    plat::channels().close(kMessageChannel);
}

} // namespace qel
