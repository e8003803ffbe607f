// Record framing of binary sequential files: cuts a record into length-framed blocks and reads them
// back. A damaged or cut file is reported as a framing error, never read past its end.
#include "platform/runtime/framing.h"

#include "platform/runtime/channel.h"

#include <algorithm>
#include <cstring>

namespace plat::framing {

std::string frame_record(std::string_view data) {
    std::string out;
    out.reserve(data.size() + 2 * (data.size() / kBlock + 1));
    std::size_t pos = 0;
    while (data.size() - pos > kBlock) {
        out.push_back(static_cast<char>(kContinued));
        out.append(data.substr(pos, kBlock));
        out.push_back(static_cast<char>(kContinued));
        pos += kBlock;
    }
    const auto last = static_cast<char>(data.size() - pos);
    out.push_back(last);
    out.append(data.substr(pos));
    out.push_back(last);
    return out;
}

int read_head(ByteInput &in) {
    char c;
    if (in.read(&c, 1) != 1)
        return kIoEof;
    return static_cast<unsigned char>(c) == kHead ? 0 : kIoFraming;
}

int read_record(ByteInput &in, std::string &data) {
    data.clear();
    bool first = true;
    for (;;) {
        char lead_c;
        if (in.read(&lead_c, 1) != 1) {
            // The physical end between records counts as the end; inside a record it is a cut file.
            if (first)
                return kIoEof;
            data.clear();
            return kIoFraming;
        }
        const auto lead = static_cast<unsigned char>(lead_c);
        if (lead == kEnd && first) {
            in.unread_one();
            return kIoEof;
        }
        if (lead > kContinued) {
            data.clear();
            return kIoFraming;
        }
        const std::size_t n = lead == kContinued ? kBlock : lead;
        const std::size_t old = data.size();
        data.resize(old + n);
        char trail;
        if (in.read(data.data() + old, n) != n || in.read(&trail, 1) != 1 ||
            static_cast<unsigned char>(trail) != lead) {
            data.clear();
            return kIoFraming;
        }
        if (lead != kContinued)
            return 0;
        first = false;
    }
}

std::size_t MemoryInput::read(char *dst, std::size_t n) {
    const std::size_t k = std::min(n, bytes_.size() - pos_);
    if (k > 0)
        std::memcpy(dst, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
}

} // namespace plat::framing
