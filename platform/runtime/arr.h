// Arrays with fixed bounds as the legacy blocks declare them. Arr<T, N> runs 1..N, ArrB<T, Lo, Hi>
// runs Lo..Hi, Arr2 is two-dimensional and column-major (the first index runs fastest), as the
// binary records store whole arrays. Every access is bounds-checked.
#pragma once

#include "bounds.h"

#include <array>
#include <cstddef>

namespace plat {

// Maps declared index ranges onto zero-based storage held inside the object itself, so copying an
// array copies its elements. Indexed access passes through check_index before storage is touched,
// and a bad index throws IndexError. The pointers from data() and the iterators reach the same
// storage without that check; Arr2 yields its elements column by column there.
template <typename T, long long Lo, long long Hi> class ArrB {
public:
    static_assert(Hi >= Lo, "an array holds at least one element");
    static constexpr long long lower = Lo;
    static constexpr long long upper = Hi;
    static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);

    T &operator()(long long i) {
        check_index(i, Lo, Hi, "Feldindex");
        // Subtracting Lo also handles negative bounds: with -2..3, index -2 lands in slot 0 and
        // index 3 in slot 5.
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T &operator()(long long i) const {
        check_index(i, Lo, Hi, "Feldindex");
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    T &operator[](long long i) { return (*this)(i); }
    const T &operator[](long long i) const { return (*this)(i); }

    void fill(const T &value) { items_.fill(value); }
    static constexpr std::size_t size() { return count; }
    T *data() { return items_.data(); }
    const T *data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const ArrB &, const ArrB &) = default;

private:
    // The empty braces value-initialize the elements, so numeric arrays start at zero.
    std::array<T, count> items_{};
};

template <typename T, long long N> using Arr = ArrB<T, 1, N>;

template <typename T, long long N1, long long N2> class Arr2 {
public:
    static_assert(N1 > 0 && N2 > 0, "an array holds at least one element");
    static constexpr long long rows = N1;
    static constexpr long long cols = N2;

    T &operator()(long long i, long long j) { return items_[offset(i, j)]; }
    const T &operator()(long long i, long long j) const { return items_[offset(i, j)]; }

    void fill(const T &value) { items_.fill(value); }
    static constexpr std::size_t size() { return static_cast<std::size_t>(N1 * N2); }
    T *data() { return items_.data(); }
    const T *data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const Arr2 &, const Arr2 &) = default;

private:
    // Each index is checked on its own because a bad pair can still give an offset inside the
    // storage: with N1 = 3, (4, 1) would silently reach the element of (1, 2).
    static std::size_t offset(long long i, long long j) {
        check_index(i, 1, N1, "Feldindex (Zeile)");
        check_index(j, 1, N2, "Feldindex (Spalte)");
        // With N1 = 3, (2, 3) gives 2 * 3 + 1 = 7. Changing this order would change the layout
        // that data() exposes.
        return static_cast<std::size_t>((j - 1) * N1 + (i - 1));
    }
    std::array<T, static_cast<std::size_t>(N1 *N2)> items_{};
};

} // namespace plat
