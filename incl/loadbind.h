// The load-transfer binding table of the current position: its dimensions (supports, loads,
// reactions), the 64-byte cell records that the load-transfer library also stores, the names of the
// bound positions, and whether the table could be read from its binding file.
#pragma once

#include "platform/outside/pentavo.h"
#include "platform/runtime/text.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace msk {

// Byte offsets of the fields of a cell record.
struct BindField {
    static constexpr int support = 0, load = 4, reaction = 8, number = 12;
    static constexpr int store_support = 16, store_load = 20, store_reaction = 24;
    static constexpr int factor = 32, value = 40;
    static constexpr int dialog1 = 52, dialog2 = 60, dialog3 = 56; // in the order handed to the dialog
};

inline std::int32_t rec_int(const plat::BindRecord &r, int at) {
    std::int32_t v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}
inline void set_rec_int(plat::BindRecord &r, int at, std::int32_t v) {
    std::memcpy(r.data() + at, &v, 4);
}
inline double rec_real(const plat::BindRecord &r, int at) {
    double v;
    std::memcpy(&v, r.data() + at, 8);
    return v;
}
inline void set_rec_real(plat::BindRecord &r, int at, double v) {
    std::memcpy(r.data() + at, &v, 8);
}

struct LoadBind {
    std::int32_t supports = 0, loads = 0, reactions = 0;
    bool allocated = false;
    // The binding file existed but could not be read: a save would overwrite bindings never loaded.
    bool unreadable = false;
    std::vector<plat::BindRecord> cells;
    std::vector<plat::Text<260>> names;
    std::vector<std::int16_t> words; // one word per cell, kept at 0
    // 0-based slot of a cell (indices from 1); -1 outside the table or without a table.
    long slot(int s, int l, int r) const {
        if (!allocated || s < 1 || l < 1 || r < 1 || s > supports || l > loads || r > reactions)
            return -1;
        return (static_cast<long>(s - 1) * loads + (l - 1)) * reactions + (r - 1);
    }
};

extern LoadBind loadbind;

} // namespace msk
