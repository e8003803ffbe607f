// A 1-based, bounds-checked view on a caller's array: a whole Arr or one column of an Arr2, so that
// the engine routines work on the caller's storage as the blocks declare it and never write past it.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/bounds.h"

#include <cstdint>

namespace tovu {

template <typename T> class Vec {
public:
    Vec(T *first, long long size) : p_(first), n_(size) {}
    template <long long N> Vec(plat::Arr<T, N> &a) : p_(a.data()), n_(N) {}

    T &operator()(long long i) const {
        plat::check_index(i, 1, n_, "Feldindex");
        return p_[i - 1];
    }
    long long size() const { return n_; }
    // The first N elements as a plain pointer for a loop that stays inside them, checked once here.
    T *first(long long n) const {
        plat::check_index(n, 0, n_, "Feldindex");
        return p_;
    }

private:
    T *p_;
    long long n_;
};

using RVec = Vec<float>;
using IVec = Vec<std::int16_t>;

// Column j of a column-major two-dimensional block array, as a call with A(1, j) passes it.
template <typename T, long long N1, long long N2> Vec<T> col(plat::Arr2<T, N1, N2> &a, long long j) {
    plat::check_index(j, 1, N2, "Feldindex (Spalte)");
    return Vec<T>(a.data() + (j - 1) * N1, N1);
}

} // namespace tovu
