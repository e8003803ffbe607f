// The items of a formatted or list-directed transfer as one flat list of scalars: arrays are
// expanded element by element. Shared by the format engine and the free-format records.
#pragma once

#include "format.h"

#include <span>
#include <string_view>
#include <vector>

namespace plat::detail {

struct OutItem {
    ItemKind kind = ItemKind::I32; // Text for every text item; Char keeps its byte in i
    long long i = 0;
    double d = 0;
    std::string_view text;
};

struct InItem {
    ItemKind kind = ItemKind::I32;
    void *ptr = nullptr;
    std::size_t len = 0; // length of a Text item
};

std::vector<OutItem> flatten(std::span<const FmtArg> args);
std::vector<InItem> flatten(std::span<const FmtRef> refs);

inline bool is_int_kind(ItemKind k) {
    return k == ItemKind::I16 || k == ItemKind::I32 || k == ItemKind::I64;
}
inline bool is_real_kind(ItemKind k) {
    return k == ItemKind::R32 || k == ItemKind::R64;
}
inline bool is_text_kind(ItemKind k) {
    return k == ItemKind::Text || k == ItemKind::String || k == ItemKind::Char;
}

// Stores an integer into an integer item; false when it is out of the item's range.
bool store_int(const InItem &it, long long v);

} // namespace plat::detail
