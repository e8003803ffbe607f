// Free-format records: a reader that takes values separated by blanks, commas and line ends over as
// many lines as it needs, and a writer that puts the items on a line after one blank.
#include "list_directed.h"

#include "format_items.h"
#include "format_number.h"

#include <charconv>

namespace plat {

namespace {

using detail::InItem;
using detail::OutItem;

// One value of the input: a token, an empty (null) value, the "/" that ends the read, or the end
// of the file.
struct Value {
    enum Kind { Token, Null, Slash, End } kind = End;
    std::string text;
    bool quoted = false;
    bool bad = false; // a malformed repeat count
};

Value of(Value::Kind k) {
    Value v;
    v.kind = k;
    return v;
}

// Splits records into values, one per next() call. start() must succeed first, as it fetches the
// record next() works on; the position, pending repeats and the comma state carry over from call
// to call. One object serves one read, so what is left of its last record goes with it.
class Scanner {
public:
    explicit Scanner(RecordSource &src) : src_(src) {}

    bool start() { return src_.get_record(rec_); }

    Value next() {
        // Copies left over from an "r*" count come before anything else in the record: "3*7" is
        // scanned once and then handed out twice more from here.
        if (repeat_ > 0) {
            --repeat_;
            return repeated_;
        }
        for (;;) {
            if (!skip_blanks())
                return of(Value::End);
            const char c = rec_[pos_];
            if (c == ',') {
                ++pos_;
                // A comma right after a value just closes it; one with no value before it stands
                // for an empty value. For "1,,3" the first comma clears the flag, the second
                // returns Null, and 3 follows as the third value.
                if (after_value_) { // the separator of the value before
                    after_value_ = false;
                    continue;
                }
                return of(Value::Null);
            }
            if (c == '/')
                return of(Value::Slash);
            // Set before value() runs, and so for "r*" alone too: in "2*,4" the comma closes the
            // two empty values and does not add a third.
            after_value_ = true;
            return value();
        }
    }

private:
    // Skips blanks, going on to the next record at a line end; false at the end of the file.
    bool skip_blanks() {
        for (;;) {
            while (pos_ < rec_.size() && (rec_[pos_] == ' ' || rec_[pos_] == '\t' || rec_[pos_] == '\r'))
                ++pos_;
            if (pos_ < rec_.size())
                return true;
            // after_value_ is left alone here, so a comma at the start of the next line still
            // closes the value at the end of this one.
            if (!src_.get_record(rec_))
                return false;
            pos_ = 0;
        }
    }
    static bool separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '/'; }

    // next() calls this with pos_ on a character that is no blank, comma or slash, so rec_[pos_]
    // exists and an unquoted token without a count has at least one character.
    Value value() {
        // a repeat count "r*" in front of the value
        std::size_t p = pos_;
        while (p < rec_.size() && rec_[p] >= '0' && rec_[p] <= '9')
            ++p;
        int r = 0;
        if (p > pos_ && p < rec_.size() && rec_[p] == '*') {
            auto res = std::from_chars(rec_.data() + pos_, rec_.data() + p, r);
            if (res.ec != std::errc() || r < 1)
                return bad(std::string(rec_.substr(pos_, p + 1 - pos_)));
            pos_ = p + 1;
        }
        Value v;
        // The end test must come first: after "2*" at the end of a record there is no rec_[pos_]
        // to look at.
        if (r > 0 && (pos_ >= rec_.size() || separator(rec_[pos_]))) {
            v.kind = Value::Null; // "r*" alone: r empty values
        } else if (rec_[pos_] == '\'' || rec_[pos_] == '"') {
            v.kind = Value::Token;
            v.quoted = true;
            v.text = quoted(rec_[pos_]);
        } else {
            v.kind = Value::Token;
            std::size_t e = pos_;
            while (e < rec_.size() && !separator(rec_[e]))
                ++e;
            v.text = rec_.substr(pos_, e - pos_);
            pos_ = e;
        }
        if (r > 1) {
            // This call returns the first of the r values itself, so "3*7" leaves 2.
            repeat_ = r - 1;
            repeated_ = v;
        }
        return v;
    }

    // A quoted text; it may go on over a line end, which is not part of it.
    std::string quoted(char q) {
        std::string s;
        ++pos_;
        for (;;) {
            if (pos_ >= rec_.size()) {
                // At the end of the file a text without its closing quote is returned as far as it
                // got.
                if (!src_.get_record(rec_))
                    return s;
                pos_ = 0;
                continue;
            }
            const char c = rec_[pos_++];
            if (c == q) {
                // A doubled quote counts only within one record; a quote that is the last
                // character of a record closes the text.
                if (pos_ < rec_.size() && rec_[pos_] == q) {
                    s += q;
                    ++pos_;
                    continue;
                }
                return s;
            }
            s += c;
        }
    }

    Value bad(std::string text) {
        pos_ = rec_.size();
        Value v;
        v.kind = Value::Token;
        v.text = std::move(text);
        v.bad = true;
        return v;
    }

    RecordSource &src_;
    std::string rec_;
    std::size_t pos_ = 0;
    bool after_value_ = false;
    int repeat_ = 0;
    Value repeated_;
};

// Stores one token into its item; false when it does not fit.
bool store(const InItem &it, const Value &v) {
    const std::string &t = v.text;
    switch (it.kind) {
    case ItemKind::I16:
    case ItemKind::I32:
    case ItemKind::I64: {
        long long n = 0;
        // store_int() comes last, so a failed parse never reaches the item; it also refuses a
        // number too large for the item, such as 40000 for a 16-bit one.
        return !v.quoted && fmt_num::parse_int(t, false, n) && !t.empty() && detail::store_int(it, n);
    }
    case ItemKind::R32: {
        float f = 0;
        // Parsing goes into a local, so a token that fails leaves the item with its old value.
        if (v.quoted || t.empty() || !fmt_num::parse_real(t, 0, false, f))
            return false;
        *static_cast<float *>(it.ptr) = f;
        return true;
    }
    case ItemKind::R64: {
        double d = 0;
        if (v.quoted || t.empty() || !fmt_num::parse_real(t, 0, false, d))
            return false;
        *static_cast<double *>(it.ptr) = d;
        return true;
    }
    case ItemKind::Bool: {
        bool b = false;
        if (v.quoted || t.empty() || !fmt_num::parse_logical(t, b))
            return false;
        *static_cast<bool *>(it.ptr) = b;
        return true;
    }
    case ItemKind::Char:
        *static_cast<char *>(it.ptr) = t.empty() ? ' ' : t[0];
        return true;
    case ItemKind::Text: {
        char *p = static_cast<char *>(it.ptr);
        for (std::size_t k = 0; k < it.len; ++k)
            p[k] = k < t.size() ? t[k] : ' ';
        return true;
    }
    case ItemKind::String:
        *static_cast<std::string *>(it.ptr) = t;
        return true;
    }
    return false;
}

int read_impl(RecordSource &src, std::span<const FmtRef> refs) {
    const std::vector<InItem> items = detail::flatten(refs);
    Scanner sc(src);
    // A record is taken even when there are no items, so an empty list skips one line.
    if (!sc.start())
        return io_end;
    for (const InItem &it : items) {
        const Value v = sc.next();
        switch (v.kind) {
        case Value::End:
            return io_end;
        case Value::Slash:
            return io_ok;
        case Value::Null:
            break;
        case Value::Token:
            if (v.bad || !store(it, v))
                return io_bad_data;
            break;
        }
    }
    return io_ok;
}

// Gives the text as a single record. It keeps a view, so the text must outlive it, which holds for
// the length of a list_read() call.
class OneText : public RecordSource {
public:
    explicit OneText(std::string_view t) : t_(t) {}
    bool get_record(std::string &bytes) override {
        // Without this flag a read with too few values would get the same text again and again
        // instead of io_end.
        if (used_)
            return false;
        used_ = true;
        bytes.assign(t_);
        return true;
    }

private:
    std::string_view t_;
    bool used_ = false;
};

// A real in its shortest exact form, always with a point: "25.0", "0.15", "1.0E+20".
std::string real_text(double v, bool is_float) {
    char buf[64];
    // Narrowing back to float first gives the short form: 0.15f widened to double would print as
    // 0.15000000596046448 instead of 0.15.
    auto r = is_float ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                      : std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of("ni") != std::string::npos) // inf, nan
        return s;
    // For 1e20 to_chars gives "1e+20": mant is "1" and ex "E+20", so the point goes in before the
    // exponent and the result is "1.0E+20".
    std::string mant = s, ex;
    if (auto e = s.find('e'); e != std::string::npos) {
        mant = s.substr(0, e);
        ex = "E" + s.substr(e + 1);
    }
    if (mant.find('.') == std::string::npos)
        mant += ".0";
    return mant + ex;
}

} // namespace

int list_read(RecordSource &source, std::span<const FmtRef> items) {
    return read_impl(source, items);
}
int list_read(RecordSource &source, FmtRefs items) {
    return read_impl(source, std::span<const FmtRef>(items.begin(), items.size()));
}
int list_read(std::string_view text, std::span<const FmtRef> items) {
    OneText src(text);
    return read_impl(src, items);
}
int list_read(std::string_view text, FmtRefs items) {
    OneText src(text);
    return read_impl(src, std::span<const FmtRef>(items.begin(), items.size()));
}

std::vector<std::string> list_lines(std::span<const FmtArg> args) {
    constexpr std::size_t line_width = 80;
    std::vector<std::string> lines{" "};
    bool prev_text = true; // the leading blank separates the first item
    for (const OutItem &it : detail::flatten(args)) {
        const bool text = detail::is_text_kind(it.kind);
        std::string s;
        if (it.kind == ItemKind::Char)
            s = std::string(1, static_cast<char>(it.i));
        else if (text)
            s = std::string(it.text);
        else if (detail::is_int_kind(it.kind))
            s = std::to_string(it.i);
        else if (it.kind == ItemKind::Bool)
            s = it.i ? "T" : "F";
        else
            s = real_text(it.d, it.kind == ItemKind::R32);
        std::string &line = lines.back();
        const bool gap = line.size() > 1 && !(text && prev_text);
        // The 1 is the blank before the number. With three-digit numbers the 20th makes 76 + 1 + 3
        // = 80 and stays; the 21st starts a new line. Texts never cause a break, so a line can
        // grow past 80.
        if (!text && line.size() > 1 && line.size() + 1 + s.size() > line_width) {
            lines.emplace_back(" ");
        } else if (gap) {
            line += ' ';
        }
        // Fetched anew because emplace_back() may move the strings and leave the reference above
        // dangling.
        lines.back() += s;
        prev_text = text;
    }
    return lines;
}
std::vector<std::string> list_lines(FmtArgs items) {
    return list_lines(std::span<const FmtArg>(items.begin(), items.size()));
}

// An empty list still puts one record, a single blank.
void list_write(RecordSink &sink, std::span<const FmtArg> items) {
    for (const auto &line : list_lines(items))
        sink.put_record(line);
}
void list_write(RecordSink &sink, FmtArgs items) {
    list_write(sink, std::span<const FmtArg>(items.begin(), items.size()));
}

} // namespace plat
