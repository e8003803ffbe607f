// One record of the engine's result file "MRVDAT.<n>" and its 144 bytes on disk: the code KENN, five
// 32-bit integers IW(1..5) and fifteen 64-bit reals W(1..15), little-endian. The engine writes it, the
// output program and mrvdump read it; all three take the bytes from here.
#pragma once

#include "platform/runtime/arr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qel {

struct ResultRecord {
    std::int32_t kenn = 0;
    plat::Arr<std::int32_t, 5> iw{};
    plat::Arr<double, 15> w{};
};

inline constexpr std::size_t kResultRecordBytes = 4 + 5 * 4 + 15 * 8;

// The record's bytes, as framed into the file.
std::string encode_record(const ResultRecord &r);
// The record of `bytes`; a shorter string is taken as if padded with zero bytes.
ResultRecord decode_record(const std::string &bytes);

} // namespace qel
