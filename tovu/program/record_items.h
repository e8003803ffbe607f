// The items of one record of a binary work file, taken by reference, so that one record plan serves
// the file's writer and its reader: the writer packs the items' values, the reader fills them.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/text.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tovu {

class Item {
public:
    Item(std::int16_t &v) : kind_(Kind::I2), p_(&v) {}
    Item(std::int32_t &v) : kind_(Kind::I4), p_(&v) {}
    Item(float &v) : kind_(Kind::R4), p_(&v) {}
    template <std::size_t N> Item(plat::Text<N> &t) : kind_(Kind::Text), p_(t.data()), width_(N) {}

    void put(plat::RecordOut &out) const {
        switch (kind_) {
        case Kind::I2:
            out.i16(*static_cast<std::int16_t *>(p_));
            break;
        case Kind::I4:
            out.i32(*static_cast<std::int32_t *>(p_));
            break;
        case Kind::R4:
            out.f32(*static_cast<float *>(p_));
            break;
        case Kind::Text:
            out.text(std::string_view(static_cast<char *>(p_), width_), width_);
            break;
        }
    }
    void get(plat::RecordIn &in) const {
        switch (kind_) {
        case Kind::I2:
            in.i16(*static_cast<std::int16_t *>(p_));
            break;
        case Kind::I4:
            in.i32(*static_cast<std::int32_t *>(p_));
            break;
        case Kind::R4:
            in.f32(*static_cast<float *>(p_));
            break;
        case Kind::Text:
            in.text(static_cast<char *>(p_), width_);
            break;
        }
    }

    // False only for a real that is not a finite number (NaN, infinity).
    bool finite() const { return kind_ != Kind::R4 || std::isfinite(*static_cast<float *>(p_)); }
    // The value of an integer item; none for a real or a text.
    std::optional<std::int32_t> integer() const {
        if (kind_ == Kind::I2)
            return *static_cast<std::int16_t *>(p_);
        if (kind_ == Kind::I4)
            return *static_cast<std::int32_t *>(p_);
        return std::nullopt;
    }

private:
    enum class Kind { I2, I4, R4, Text };
    Kind kind_;
    void *p_;
    std::size_t width_ = 0;
};

using Items = std::vector<Item>;

// The items of one record: the fields named, or a list built before.
template <class... T> Items record_items(T &&...fields) {
    return Items{Item(fields)...};
}
inline const Items &record_items(Items &items) {
    return items;
}
inline const Items &record_items(const Items &items) {
    return items;
}

// Elements first..last of a 1-based array as items.
template <class T, long long N>
void add_range(Items &items, plat::Arr<T, N> &a, long long first, long long last) {
    for (long long k = first; k <= last; ++k)
        items.emplace_back(a(k));
}

// Writes every record of a plan as one framed record on a channel.
class RecordWriter {
public:
    RecordWriter(int unit, plat::ChannelTable &table) : unit_(unit), table_(table) {}
    int record(const Items &items) {
        plat::RecordOut out;
        for (const Item &it : items)
            it.put(out);
        return table_.write_record(unit_, out);
    }

private:
    int unit_;
    plat::ChannelTable &table_;
};

// Reads every record of a plan from a channel; a record shorter than its items is an error.
class RecordReader {
public:
    RecordReader(int unit, plat::ChannelTable &table) : unit_(unit), table_(table) {}
    int record(const Items &items) {
        std::string bytes;
        if (int st = table_.read_record(unit_, bytes); st != 0)
            return st;
        plat::RecordIn in(bytes);
        for (const Item &it : items)
            it.get(in);
        return in.status();
    }

private:
    int unit_;
    plat::ChannelTable &table_;
};

} // namespace tovu
