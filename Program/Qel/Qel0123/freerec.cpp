// Writing and reading free-format records. Reals are written with the fewest digits that read
// back to the same 32-bit value; the reader takes blanks or commas between values, signs, decimal
// points, exponents (E or D), repeat counts r*v, null values and a slash that ends the record.
#include "Program/Qel/Qel0123/freerec.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qel {

std::string real_text(float v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

RecordWriter &RecordWriter::i(int v) {
    line_ += ' ';
    line_ += std::to_string(v);
    return *this;
}

RecordWriter &RecordWriter::r(float v) {
    line_ += ' ';
    line_ += real_text(v);
    return *this;
}

int RecordWriter::end() {
    int st = c_.write_line(line_);
    line_.clear();
    return st;
}

void RecordReader::begin() {
    have_line_ = false;
    ended_ = false;
    repeat_ = 0;
    line_.clear();
    pos_ = 0;
}

namespace {
bool is_sep(char c) {
    return c == ' ' || c == '\t' || c == ',';
}
} // namespace

int RecordReader::next_token(std::string &tok, bool &null) {
    if (repeat_ > 0) {
        --repeat_;
        tok = rep_tok_;
        null = rep_null_;
        return 0;
    }
    null = false;
    bool comma_seen = false;
    for (;;) {
        if (!have_line_ || pos_ >= line_.size()) {
            if (have_line_ && comma_seen) {
                // A comma at the end of a line leaves no null value behind it.
                comma_seen = false;
            }
            int st = c_.read_line(line_);
            if (st != 0)
                return st;
            have_line_ = true;
            pos_ = 0;
            continue;
        }
        char c = line_[pos_];
        if (c == ' ' || c == '\t') {
            ++pos_;
            continue;
        }
        if (c == ',') {
            ++pos_;
            if (comma_seen) {
                null = true; // two commas: a null value
                tok.clear();
                return 0;
            }
            comma_seen = true;
            continue;
        }
        if (c == '/') {
            ended_ = true;
            null = true;
            tok.clear();
            return 0;
        }
        std::size_t start = pos_;
        while (pos_ < line_.size() && !is_sep(line_[pos_]) && line_[pos_] != '/')
            ++pos_;
        tok = line_.substr(start, pos_ - start);
        // Step over the separator after the value, so that a following comma is not a null.
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
        if (pos_ < line_.size() && line_[pos_] == ',')
            ++pos_;
        std::size_t star = tok.find('*');
        if (star != std::string::npos) {
            int count = 0;
            auto [p, ec] = std::from_chars(tok.data(), tok.data() + star, count);
            if (ec != std::errc() || p != tok.data() + star || count < 1)
                return kBadValue;
            rep_tok_ = tok.substr(star + 1);
            rep_null_ = rep_tok_.empty();
            repeat_ = count - 1;
            tok = rep_tok_;
            null = rep_null_;
        }
        return 0;
    }
}

int RecordReader::get(int &v) {
    if (ended_)
        return 0;
    std::string tok;
    bool null = false;
    int st = next_token(tok, null);
    if (st != 0 || null)
        return st;
    const char *b = tok.data();
    const char *e = b + tok.size();
    if (b != e && *b == '+')
        ++b;
    long long value = 0;
    auto [p, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || p != e || value < INT32_MIN || value > INT32_MAX)
        return kBadValue;
    v = int(value);
    return 0;
}

int RecordReader::get(float &v) {
    if (ended_)
        return 0;
    std::string tok;
    bool null = false;
    int st = next_token(tok, null);
    if (st != 0 || null)
        return st;
    for (char &c : tok)
        if (c == 'd' || c == 'D')
            c = 'E';
    // A number as free-format input writes it: sign, digits, a point, an exponent; or NaN, Infinity.
    bool digit = false;
    for (char c : tok)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
    char *end = nullptr;
    double d = std::strtod(tok.c_str(), &end);
    if (end != tok.c_str() + tok.size())
        return kBadValue;
    if (!digit && !std::isnan(d) && !std::isinf(d))
        return kBadValue;
    if (tok.find_first_of("xX") != std::string::npos)
        return kBadValue; // no hexadecimal numbers
    v = float(d);
    return 0;
}

} // namespace qel
