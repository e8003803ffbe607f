// Program texts by number through a small cache: a text read once from the ".rnn" file is kept in
// the pool; when the pool has no room left, every cached text is forgotten at once and the pool
// starts again. Names registered in the reserve behind the pool stay: they are not in the text file
// and could not be read again.
#include "korlib5w/blocks.h"
#include "korlib5w/stop.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <string>

namespace kor {

namespace {

constexpr long kPoolEnd = kPoolCharacters + kPoolReserve;

// The caller's view of the result: the characters, a NUL behind them when the buffer has room,
// nothing else of the buffer touched.
void hand_over(std::string_view text, std::span<char> TEXT, std::int32_t &LEN) {
    const std::size_t n = std::min(text.size(), TEXT.size());
    std::copy_n(text.begin(), n, TEXT.begin());
    if (n < TEXT.size())
        TEXT[n] = '\0';
    LEN = static_cast<std::int32_t>(text.size());
}

// The cached text at pool position `first`, up to its NUL. A pool text without a NUL within 255
// characters means a damaged pool: the run cannot trust any text and ends.
std::string cached(long first) {
    std::string text;
    for (long p = first; p < kPoolEnd && text.size() < 255; ++p) {
        if (txtkor.pool(p) == '\0')
            return text;
        text.push_back(txtkor.pool(p));
    }
    stop_run("EXTKOR: Programmtext im Zwischenspeicher ohne Endezeichen");
}

void remember(std::int32_t N, std::string_view text) {
    const std::int32_t size = std::min<std::int32_t>(txtkor.pool_size, kPoolCharacters);
    const auto needed = static_cast<std::int32_t>(text.size()) + 1;
    // Exactly the remaining room is not enough: the test is strictly "less than".
    if (txtkor.pool_fill + needed >= size) {
        for (std::int32_t n = 1; n <= kTextCapacity; ++n)
            if (txtkor.index(n) <= kPoolCharacters)
                txtkor.index(n) = 0;
        txtkor.pool_fill = 0;
        if (needed >= size)
            return;
    }
    txtkor.index(N) = txtkor.pool_fill + 1;
    for (char c : text)
        txtkor.pool(++txtkor.pool_fill) = c;
    txtkor.pool(++txtkor.pool_fill) = '\0';
}

} // namespace

void Holtxt(std::int32_t N, std::span<char> TEXT, std::int32_t &LEN) {
    const std::int32_t highest = std::min<std::int32_t>(txtkor.capacity, kTextCapacity);
    const bool indexed = N >= 1 && N <= highest && txtkor.index(N) != 0;
    if (indexed) {
        hand_over(cached(txtkor.index(N)), TEXT, LEN);
        return;
    }
    if (N < 1 || N > txtkor.ntext || N > highest) {
        hand_over({}, TEXT, LEN);
        return;
    }
    std::string record;
    if (plat::channels().read_direct(kTextChannel, N, record) != 0) {
        plat::run_log("Programmtext " + std::to_string(N) + " fehlt in der Textdatei");
        hand_over({}, TEXT, LEN);
        return;
    }
    record.resize(kRecordLength, ' ');
    const std::string text = record.substr(0, static_cast<std::size_t>(Strlen(record)));
    remember(N, text);
    hand_over(text, TEXT, LEN);
}

std::string holtxt_string(std::int32_t N) {
    char buffer[kRecordLength];
    std::int32_t len = 0;
    Holtxt(N, std::span<char>(buffer), len);
    return std::string(buffer, static_cast<std::size_t>(std::min(len, kRecordLength)));
}

} // namespace kor
