// Formatted records of the run time: one engine for the format descriptors of the suite, writing and
// reading. Numbers are rounded half away from zero on their decimal value, overflowing fields are
// filled with asterisks, and a format reverts to its last group when items remain.
//
// Descriptors: Iw[.m], Fw.d, Ew.d[Ee], Dw.d, Gw.d[Ee], A[w], Lw, nX, Tn, TLn, TRn, '...' and "...",
// nH..., /, $, :, BN, BZ, S, SP, SS, repeat counts and nested groups. Blanks outside literals are
// ignored and letters may be lower case, so "(i3.3)" and "( I 5 )" are valid formats; text after
// the closing parenthesis is ignored. The scale factor kP is refused (no format of the suite has it).
//
// Writing: output stops at the first data descriptor (or ":") that finds no item left, after the
// literals before it, so "(80A1)" with n items writes n characters. Fw.d drops the leading zero
// when the field has no room for it, Iw.m pads with zeros, Aw right-aligns a shorter text and cuts
// a longer one, "(A)" writes a text in its full width.
// Reading: a short record is padded with blanks; blanks in a number field are ignored (BN) and an
// all-blank field is 0; a comma ends a number field early; F/E/D/G without "." apply d implied
// decimals; Aw with w beyond the item's length takes the rightmost characters.
#pragma once

#include "arr.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plat {

// Where formatted and list-directed output goes: one call per record (a text line without its line
// end). A text channel implements it; `LineSink` collects the records in memory.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void put_record(std::string_view bytes) = 0;
    // A record whose line end is suppressed by "$" (when the format reaches it: a format that stops
    // earlier at a data descriptor without item ends the line); the next output continues the same line. A
    // sink that has no such notion writes it as an ordinary record.
    virtual void put_partial_record(std::string_view bytes) { put_record(bytes); }
};

// Where formatted and list-directed input comes from: one record per call, false at end of file.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual bool get_record(std::string &bytes) = 0; // false at end of file
};

// Records in memory, for internal files and tests.
class LineSink : public RecordSink {
public:
    void put_record(std::string_view bytes) override { lines.emplace_back(bytes); }
    std::vector<std::string> lines;
};

class LineSource : public RecordSource {
public:
    LineSource() = default;
    explicit LineSource(std::vector<std::string> l) : lines(std::move(l)) {}
    bool get_record(std::string &bytes) override {
        if (next >= lines.size())
            return false;
        bytes = lines[next++];
        return true;
    }
    std::vector<std::string> lines;
    std::size_t next = 0;
};

// Status of a formatted or list-directed transfer (the IOSTAT value): 0 ok, negative at end of file
// (io_end is the channel layer's kIoEof), positive for an error. Callers print them and compare
// with 0.
enum : int {
    io_ok = 0,
    io_end = -1,
    io_bad_data = 1,   // a character that does not belong in the field, or a number out of range
    io_bad_format = 2, // the format text is not a valid format
    io_mismatch = 3,   // descriptor and item do not fit (I with a real, F with a text, ...)
    io_overflow = 4,   // a number does not fit its field (only fmt_line_checked refuses it)
};

// German text of a status for messages.
std::string fmt_status_text(int status);

// A format that cannot be parsed, or a descriptor that does not fit its item, on output.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Kinds of scalar items the engine knows.
enum class ItemKind : std::uint8_t { I16, I32, I64, R32, R64, Bool, Char, Text, String };

namespace detail {
template <typename T> struct is_text : std::false_type {};
template <std::size_t N> struct is_text<Text<N>> : std::true_type {};
} // namespace detail

// The item kind of an array element type.
template <typename T> constexpr ItemKind array_kind() {
    if constexpr (std::is_same_v<T, short>)
        return ItemKind::I16;
    else if constexpr (std::is_same_v<T, int>)
        return ItemKind::I32;
    else if constexpr (std::is_same_v<T, long long>)
        return ItemKind::I64;
    else if constexpr (std::is_same_v<T, float>)
        return ItemKind::R32;
    else if constexpr (std::is_same_v<T, double>)
        return ItemKind::R64;
    else if constexpr (std::is_same_v<T, bool>)
        return ItemKind::Bool;
    else if constexpr (std::is_same_v<T, char>)
        return ItemKind::Char;
    else if constexpr (detail::is_text<T>::value)
        return ItemKind::Text;
    else
        static_assert(detail::is_text<T>::value, "no format item of this element type");
}

// One output item: a scalar, a text or a whole array (written element by element). Temporaries in
// the braced list live until the call returns, so fmt_write("(I5,A)", {n + 1, name.str()}) is fine.
class FmtArg {
public:
    FmtArg(short v) : kind_(ItemKind::I16), count_(1) { val_.i = v; }
    FmtArg(int v) : kind_(ItemKind::I32), count_(1) { val_.i = v; }
    FmtArg(long v) : kind_(ItemKind::I64), count_(1) { val_.i = v; }
    FmtArg(long long v) : kind_(ItemKind::I64), count_(1) { val_.i = v; }
    FmtArg(float v) : kind_(ItemKind::R32), count_(1) { val_.f = v; }
    FmtArg(double v) : kind_(ItemKind::R64), count_(1) { val_.d = v; }
    FmtArg(bool v) : kind_(ItemKind::Bool), count_(1) { val_.i = v; }
    FmtArg(char v) : kind_(ItemKind::Char), count_(1) { val_.c = v; }
    FmtArg(const char *s) : FmtArg(std::string_view(s)) {}
    FmtArg(const std::string &s) : FmtArg(std::string_view(s)) {}
    FmtArg(std::string_view s) : kind_(ItemKind::Text), count_(1), ptr_(s.data()), len_(s.size()) {}
    template <std::size_t N> FmtArg(const Text<N> &t) : FmtArg(t.view()) {}

    // Arrays and slices: every element is one item.
    template <typename T, std::size_t E>
    FmtArg(std::span<T, E> a) : FmtArg(array_kind<std::remove_const_t<T>>(), a.data(), a.size()) {
        set_stride<std::remove_const_t<T>>();
    }
    template <typename T> FmtArg(const std::vector<T> &a) : FmtArg(std::span<const T>(a)) {}
    template <typename T, long long Lo, long long Hi>
    FmtArg(const ArrB<T, Lo, Hi> &a) : FmtArg(std::span<const T>(a.data(), a.size())) {}
    template <typename T, long long N1, long long N2>
    FmtArg(const Arr2<T, N1, N2> &a) : FmtArg(std::span<const T>(a.data(), a.size())) {}

    // For the engine: the kind, the number of elements, the scalar value or the element storage.
    ItemKind kind() const { return kind_; }
    std::size_t count() const { return count_; }
    bool is_array() const { return array_; }
    long long int_value() const { return val_.i; }
    float float_value() const { return val_.f; }
    double double_value() const { return val_.d; }
    char char_value() const { return val_.c; }
    const void *data() const { return ptr_; }
    std::size_t text_len() const { return len_; }

private:
    FmtArg(ItemKind k, const void *p, std::size_t n) : kind_(k), count_(n), ptr_(p), array_(true) {}
    template <typename T> void set_stride() {
        if constexpr (detail::is_text<T>::value) {
            static_assert(sizeof(T) == T::size(), "a text holds exactly its bytes");
            len_ = T::size();
        }
    }

    ItemKind kind_ = ItemKind::I32;
    std::size_t count_ = 0;
    union {
        long long i;
        float f;
        double d;
        char c;
    } val_{};
    const void *ptr_ = nullptr;
    std::size_t len_ = 0;
    bool array_ = false;
};

// One input item: a reference to a scalar, a text or a whole array (read element by element).
class FmtRef {
public:
    FmtRef(short &v) : kind_(ItemKind::I16), ptr_(&v), count_(1) {}
    FmtRef(int &v) : kind_(ItemKind::I32), ptr_(&v), count_(1) {}
    FmtRef(long long &v) : kind_(ItemKind::I64), ptr_(&v), count_(1) {}
    FmtRef(long &v) : kind_(ItemKind::I64), ptr_(&v), count_(1) {
        static_assert(sizeof(long) == sizeof(long long), "64-bit long expected");
    }
    FmtRef(float &v) : kind_(ItemKind::R32), ptr_(&v), count_(1) {}
    FmtRef(double &v) : kind_(ItemKind::R64), ptr_(&v), count_(1) {}
    FmtRef(bool &v) : kind_(ItemKind::Bool), ptr_(&v), count_(1) {}
    FmtRef(char &v) : kind_(ItemKind::Char), ptr_(&v), count_(1) {}
    // A std::string takes "A" as the rest of the record and "Aw" as exactly w characters.
    FmtRef(std::string &s) : kind_(ItemKind::String), ptr_(&s), count_(1) {}
    template <std::size_t N> FmtRef(Text<N> &t) : kind_(ItemKind::Text), ptr_(t.data()), count_(1), len_(N) {}

    template <typename T, std::size_t E>
    FmtRef(std::span<T, E> a) : kind_(array_kind<T>()), ptr_(a.data()), count_(a.size()) {
        static_assert(!std::is_const_v<T>, "an input item must be writable");
        if constexpr (detail::is_text<T>::value) {
            static_assert(sizeof(T) == T::size(), "a text holds exactly its bytes");
            len_ = T::size();
        }
    }
    template <typename T> FmtRef(std::vector<T> &a) : FmtRef(std::span<T>(a)) {}
    template <typename T, long long Lo, long long Hi>
    FmtRef(ArrB<T, Lo, Hi> &a) : FmtRef(std::span<T>(a.data(), a.size())) {}
    template <typename T, long long N1, long long N2>
    FmtRef(Arr2<T, N1, N2> &a) : FmtRef(std::span<T>(a.data(), a.size())) {}

    // For the engine: the kind, the number of elements, the storage and the text length.
    ItemKind kind() const { return kind_; }
    std::size_t count() const { return count_; }
    void *data() const { return ptr_; }
    std::size_t text_len() const { return len_; }

private:
    ItemKind kind_;
    void *ptr_;
    std::size_t count_;
    std::size_t len_ = 0; // text length of one element
};

// Elements first..last (1-based, inclusive, bounds-checked) of an array, the implied loop
// "(A(I), I = first, last)" of the legacy code. An empty range (last = first - 1) gives no items.
template <typename T, long long Lo, long long Hi>
std::span<const T> slice(const ArrB<T, Lo, Hi> &a, long long first, long long last) {
    if (last < first)
        return {};
    check_index(first, Lo, Hi, "Feldindex");
    check_index(last, Lo, Hi, "Feldindex");
    return std::span<const T>(a.data(), a.size())
        .subspan(static_cast<std::size_t>(first - Lo), static_cast<std::size_t>(last - first + 1));
}
template <typename T, long long Lo, long long Hi>
std::span<T> slice(ArrB<T, Lo, Hi> &a, long long first, long long last) {
    if (last < first)
        return {};
    check_index(first, Lo, Hi, "Feldindex");
    check_index(last, Lo, Hi, "Feldindex");
    return std::span<T>(a.data(), a.size())
        .subspan(static_cast<std::size_t>(first - Lo), static_cast<std::size_t>(last - first + 1));
}

// A parsed format. Parsing is done once per distinct text: `Format::get` keeps the parsed formats in
// a cache shared by all threads.
class Format {
public:
    struct Node;
    // Parses a format text; throws FormatError with a German message when it is not valid.
    static std::shared_ptr<const Format> parse(std::string_view text);
    // The cached parse of a format text (thread-safe).
    static std::shared_ptr<const Format> get(std::string_view text);

    const std::string &text() const { return text_; }
    const std::vector<Node> &nodes() const { return *nodes_; }
    std::size_t reversion_index() const { return reversion_; }
    bool has_data() const { return has_data_; }

private:
    std::string text_;
    std::shared_ptr<std::vector<Node>> nodes_;
    std::size_t reversion_ = 0; // first top-level node of the part that is repeated
    bool has_data_ = false;
};

using FmtArgs = std::initializer_list<FmtArg>;
using FmtRefs = std::initializer_list<FmtRef>;

// ---- Writing ----

// Writes the items through the format to the sink, one record per line. Returns io_ok, or
// io_bad_format / io_mismatch (then the records before the fault have been written).
int fmt_write(RecordSink &sink, std::string_view format, std::span<const FmtArg> items);
int fmt_write(RecordSink &sink, std::string_view format, FmtArgs items);

// The records that the format makes of the items; throws FormatError on a bad format or item.
std::vector<std::string> fmt_write(std::string_view format, std::span<const FmtArg> items);
std::vector<std::string> fmt_write(std::string_view format, FmtArgs items);

// One record, for an internal write into a text; throws FormatError when the format gives no record
// or more than one.
std::string fmt_line(std::string_view format, std::span<const FmtArg> items);
std::string fmt_line(std::string_view format, FmtArgs items);

// One record for a file that is read back: as fmt_line, but a number that does not fit its field
// fails the write with io_overflow instead of standing as asterisks, which the file's reader would
// refuse as a damaged record. Returns io_ok (LINE holds the record), io_overflow, or the status of a
// bad format or item (LINE is then empty).
int fmt_line_checked(std::string_view format, std::span<const FmtArg> items, std::string &line);
int fmt_line_checked(std::string_view format, FmtArgs items, std::string &line);

// ---- Reading ----

// Reads the items through the format, starting with a new record; the rest of the last record is
// skipped. Returns io_ok, io_end (end of file before the items were read; items read so far keep
// their values), or an error status.
int fmt_read(RecordSource &source, std::string_view format, std::span<const FmtRef> items);
int fmt_read(RecordSource &source, std::string_view format, FmtRefs items);

// Internal read from one record: a second record wanted by "/" or reversion gives io_end.
int fmt_read(std::string_view record, std::string_view format, std::span<const FmtRef> items);
int fmt_read(std::string_view record, std::string_view format, FmtRefs items);
template <std::size_t N> int fmt_read(const Text<N> &record, std::string_view format, FmtRefs items) {
    return fmt_read(record.view(), format, items);
}

// ---- Single numbers, as the descriptors write them ----

// Iw.m of a value ("****" on overflow).
std::string fmt_i(long long value, int w, int m = -1);
// Fw.d, Ew.d[Ee], Gw.d[Ee] of a real (e = 0: no Ee given); `is_float` takes the value as a 32-bit
// real, whose shortest decimal form then decides the rounding.
std::string fmt_f(double value, int w, int d, bool is_float = false);
std::string fmt_e(double value, int w, int d, int e = 0, bool is_float = false);
std::string fmt_g(double value, int w, int d, int e = 0, bool is_float = false);

} // namespace plat
