/*
 * Turns a record into its 144 bytes and back: the code and IW1-IW5 as integers, then W1-W15 as
 * doubles. Both functions must keep this same order.
 */
#include "Program/Qel/files/result_record.h"

#include "platform/runtime/channel.h"

namespace qel {

std::string encode_record(const ResultRecord &r) {
    plat::RecordOut data;
    data.i32(r.kenn);
    for (int i = 1; i <= 5; ++i)
        data.i32(r.iw(i));
    for (int i = 1; i <= 15; ++i)
        data.f64(r.w(i));
    return data.bytes();
}

ResultRecord decode_record(const std::string &bytes) {
    std::string data = bytes;
    // Short input is filled with zero bytes, so slots it lacks read as 0.
    if (data.size() < kResultRecordBytes)
        data.resize(kResultRecordBytes, '\0');
    plat::RecordIn in(data);
    ResultRecord r;
    std::int32_t v = 0;
    in.i32(v);
    r.kenn = v;
    for (int k = 1; k <= 5; ++k) {
        in.i32(v);
        r.iw(k) = v;
    }
    for (int k = 1; k <= 15; ++k)
        in.f64(r.w(k));
    return r;
}

} // namespace qel
