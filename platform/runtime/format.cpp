// Formatted records: the format texts are parsed once into a tree of descriptors, which one
// interpreter walks for writing and for reading. Numbers go through their shortest exact decimal
// form, so rounding is done on the decimal digits, half away from zero, as the legacy run time did.
#include "format.h"
#include "format_items.h"
#include "format_number.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace plat {

// ---------------------------------------------------------------------------------------------
// The descriptor tree

struct Format::Node {
    // Data covers all descriptors that take an item, and code tells them apart. The other values
    // steer position, records or settings, or carry fixed text, so they run without an item.
    enum class Op { Group, Data, Literal, X, T, TL, TR, Slash, Colon, Dollar, BN, BZ, SP, SS };
    Op op = Op::Data;
    // At least 1 after parsing, because the interpreter runs the node this many times. X and H
    // keep 1 here, since the number before them is a column count or a text length.
    int repeat = 1;
    char code = 0;          // data descriptor: I F E D G A L
    int w = -1, d = -1;     // width and decimals (-1: not given)
    int e = -1, m = -1;     // exponent digits of E/G, minimum digits of I
    // For T this is a column counted from 1. For X, TL and TR it is a distance and may be 0.
    int n = 0;              // count of X, T, TL, TR
    std::string text;       // literal
    // A vector of the type still being defined. std::vector allows this since C++17, but many
    // other containers do not.
    std::vector<Node> kids; // group
};

namespace {

using Node = Format::Node;
using Op = Node::Op;

// Plain ASCII on purpose of the result: it does not depend on the locale, and bytes of UTF-8 text
// pass through unchanged.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
// Unlike std::isdigit this accepts a negative char, so non-ASCII bytes in a format are simply not
// digits.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Recursive descent over one format text. The parser holds a view, so the text must outlive it,
// and the cursor moves forward through the text, so one object serves one parse.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    // Consumes the opening parenthesis, then leaves the rest to parse_list, which consumes the
    // matching closing one. Any error leaves through fail as a FormatError, so no partial tree
    // gets out.
    std::vector<Node> parse_format() {
        skip_blanks();
        if (!take('('))
            fail("'(' am Anfang fehlt");
        auto list = parse_list();
        // Text after the closing parenthesis is ignored, as the legacy run time did.
        return list;
    }

private:
    // The reported position is the cursor counted from 1. Since many checks run after a character
    // was taken, it often points just behind the culprit.
    [[noreturn]] void fail(const std::string &why) const {
        throw FormatError("Formatfehler in \"" + std::string(t_) + "\" (Zeichen " + std::to_string(p_ + 1) +
                          "): " + why);
    }
    void skip_blanks() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t'))
            ++p_;
    }
    bool at_end() const { return p_ >= t_.size(); }
    // Skips blanks first, so an at_end() after it means that nothing but blanks was left. The '\0'
    // stands for the end, but callers ask at_end() as well, because the text could hold a NUL
    // itself.
    char peek() {
        skip_blanks();
        return at_end() ? '\0' : t_[p_];
    }
    // The argument must be upper case, as the text's character is raised before the comparison. On
    // a miss nothing but blanks has been passed, so several take calls can be tried in turn.
    bool take(char c) {
        if (upper(peek()) == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // An unsigned number, blanks inside allowed; -1 when there is none.
    int number() {
        if (!is_digit(peek()))
            return -1;
        // The limit is tested after each digit, so v stays far below overflow however long the
        // digit string is, and the cast to int loses nothing.
        long long v = 0;
        while (is_digit(peek())) {
            v = v * 10 + (t_[p_++] - '0');
            if (v > 1000000)
                fail("Zahl zu groß");
        }
        return static_cast<int>(v);
    }

    // Expects the opening parenthesis to be consumed already and returns after consuming the
    // matching one. A nested group calls it again, so both levels share the cursor.
    std::vector<Node> parse_list() {
        std::vector<Node> list;
        for (;;) {
            char c = peek();
            if (at_end())
                fail("')' fehlt");
            if (c == ')') {
                ++p_;
                return list;
            }
            // Commas are just skipped, so they may be missing or doubled. One is still needed
            // between two numbers: "I3,2X" is a field and a shift, while "I3 2X" reads as I32 and
            // X.
            if (c == ',') {
                ++p_;
                continue;
            }
            bool sign = false;
            if (c == '-' || c == '+') {
                sign = true;
                ++p_;
            }
            // The number stands before the letter and its meaning depends on that letter: a repeat
            // count, a shift for X or a text length for H. It is -1 when absent, which the
            // branches below tell apart from 0.
            int r = number();
            if (sign && r < 0)
                fail("Zahl nach dem Vorzeichen fehlt");
            c = upper(peek());
            if (at_end())
                fail("')' fehlt");
            // The letter is consumed before the switch, so each branch starts right behind it. For
            // "3F8.2" r is 3 and c is 'F', and data() then reads 8 and 2.
            ++p_;
            if (sign && c != 'P')
                fail("Vorzeichen ist nur vor P erlaubt");
            // A count of 0 is refused because the node would otherwise run once through the
            // default below. X accepts it as a shift of no columns, while H and P report their own
            // errors.
            if (r == 0 && c != 'P' && c != 'X' && c != 'H')
                fail("Wiederholungszahl 0");
            Node n;
            n.repeat = r > 0 ? r : 1;
            switch (c) {
            case '(':
                // The outermost parentheses are not counted, so 20 nested levels pass and the next
                // one fails. The limit also bounds the recursion of contains_data and run_list,
                // which follow the same tree.
                if (++depth_ > 20) // formats may come from data files: no unbounded recursion
                    fail("Klammern zu tief geschachtelt");
                n.op = Op::Group;
                n.kids = parse_list();
                --depth_;
                break;
            case '\'':
            case '"':
                n.op = Op::Literal;
                n.text = quoted(c);
                break;
            case 'H':
                if (r <= 0)
                    fail("Länge vor H fehlt");
                // Checked before the text is cut out, since substr would shorten it silently and
                // the cursor would then run past the end.
                if (p_ + static_cast<std::size_t>(r) > t_.size())
                    fail("H-Text reicht über das Formatende");
                n.op = Op::Literal;
                n.repeat = 1;
                // Taken byte by byte without peek(), so blanks, commas and parentheses count as
                // text: "5Ha,b)c" gives the literal a,b)c and parsing goes on behind it.
                n.text = std::string(t_.substr(p_, static_cast<std::size_t>(r)));
                p_ += static_cast<std::size_t>(r);
                break;
            case 'X':
                n.op = Op::X;
                // A bare X means one column. The count becomes a distance, so 3X is one step of
                // three columns rather than three steps.
                n.n = r >= 0 ? r : 1;
                n.repeat = 1;
                break;
            case 'T':
                // The second letter is tried first, and plain T remains when neither L nor R
                // follows. The column number is read after that.
                n.op = take('L') ? Op::TL : take('R') ? Op::TR : Op::T;
                if (r > 0 && n.op != Op::T)
                    fail("Wiederholungszahl vor TL/TR");
                n.n = number();
                // Plain T needs at least 1, because the interpreter subtracts 1 and converts to an
                // unsigned position. TL0 and TR0 are accepted and move nothing.
                if (n.n < 0 || (n.op == Op::T && n.n < 1))
                    fail("Spalte nach T fehlt");
                break;
            case '/':
                n.op = Op::Slash;
                break;
            case ':':
                n.op = Op::Colon;
                break;
            case '$':
            case '\\':
                n.op = Op::Dollar;
                break;
            case 'P':
                fail("Skalierungsfaktor P wird nicht unterstützt");
            case 'B':
                if (r > 0)
                    fail("Wiederholungszahl vor BN/BZ");
                // The comma expression is there to give the last branch the type Op. Its value is
                // not reached, because fail throws.
                n.op = take('N') ? Op::BN : take('Z') ? Op::BZ : (fail("BN oder BZ erwartet"), Op::BN);
                break;
            case 'S':
                if (r > 0)
                    fail("Wiederholungszahl vor S");
                // S alone and SS give the same node. The take('S') merely consumes the second
                // letter if it is there.
                n.op = take('P') ? Op::SP : (take('S'), Op::SS);
                break;
            case 'I':
            case 'F':
            case 'E':
            case 'D':
            case 'G':
            case 'A':
            case 'L':
                data(n, c);
                break;
            default:
                fail(std::string("unbekannter Deskriptor '") + c + "'");
            }
            list.push_back(std::move(n));
        }
    }

    // Called behind the opening quote. It reads the text directly instead of through peek(), so
    // blanks are kept. A doubled quote stands for one: 'it''s' gives it's, while the other kind of
    // quote is ordinary text.
    std::string quoted(char q) {
        std::string s;
        for (;;) {
            if (p_ >= t_.size())
                fail("Text ohne schließendes Hochkomma");
            char c = t_[p_++];
            if (c == q) {
                if (p_ < t_.size() && t_[p_] == q) {
                    s += q;
                    ++p_;
                    continue;
                }
                return s;
            }
            s += c;
        }
    }

    // Reads what follows the letter of a data descriptor and guarantees what Writer and Reader
    // rely on: w is at least 1 for every code but A, where -1 means that no width was given.
    void data(Node &n, char c) {
        n.op = Op::Data;
        n.code = c;
        n.w = number();
        if (n.w == 0)
            fail("Feldbreite 0");
        if (c == 'A') {
            if (peek() == '.')
                fail("A mit Dezimalstellen");
            return;
        }
        if (n.w < 0)
            fail(std::string("Feldbreite nach ") + c + " fehlt");
        if (c == 'L')
            return;
        if (take('.')) {
            int v = number();
            if (v < 0)
                fail("Zahl nach '.' fehlt");
            (c == 'I' ? n.m : n.d) = v;
        } else if (c != 'I') {
            n.d = 0;
        }
        // The exponent width can follow E and G but not D. In "E12.4E3" this gives w 12, d 4 and e
        // 3. When it is absent e stays -1, which the writer treats differently from an explicit 2.
        if ((c == 'E' || c == 'G') && upper(peek()) == 'E') {
            ++p_;
            n.e = number();
            if (n.e < 1)
                fail("Exponentenstellen nach E fehlen");
        }
    }

    std::string_view t_;
    std::size_t p_ = 0;
    int depth_ = 0;
};

// Looks into nested groups too. The result is kept with the format, so that a transfer with items
// can be refused before any record is touched.
bool contains_data(const std::vector<Node> &list) {
    for (const auto &n : list)
        if (n.op == Op::Data || (n.op == Op::Group && contains_data(n.kids)))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Steps of one transfer; far more than any format of the suite takes for its items.
constexpr long max_steps = 20000000;

// The interpreter. A handler gives the engine the item state and carries out each descriptor;
// `run_list` returns false when the transfer stops (no item left at a data descriptor or colon).

template <typename H> bool run_list(const std::vector<Node> &list, std::size_t from, H &h) {
    // The start index applies to this list alone. Nested groups run from their first node, so a
    // reversion repeats the chosen group with its full count and then whatever follows it.
    for (std::size_t k = from; k < list.size(); ++k) {
        const Node &n = list[k];
        for (int r = 0; r < n.repeat; ++r) {
            // The counter lives in the handler and is not reset per list or record, so it sums
            // over the whole transfer. Three nested groups repeated 1000 times each would ask for
            // a billion steps and are cut off here.
            if (++h.steps > max_steps) { // nested repeat counts of a wrong format: stop, do not hang
                h.runaway();
                return false;
            }
            switch (n.op) {
            case Op::Group:
                if (!run_list(n.kids, 0, h))
                    return false;
                break;
            case Op::Data:
                // This test must come before data(), which takes the next item without checking.
                // Literals before this point are already written, so "('x',I3)" without items
                // still gives x.
                if (!h.more())
                    return false;
                h.data(n);
                break;
            case Op::Colon:
                if (!h.more())
                    return false;
                break;
            case Op::Literal:
                h.literal(n.text);
                break;
            case Op::X:
            case Op::TR:
                // Just the position moves. The writer fills a gap when something is put behind it,
                // so a trailing 3X adds no blanks to the record.
                h.move_to(h.pos() + static_cast<std::size_t>(n.n));
                break;
            case Op::TL:
                // Positions are unsigned, so a shift past the start is held at column 0 instead of
                // wrapping round: TL10 at position 4 gives 0.
                h.move_to(h.pos() > static_cast<std::size_t>(n.n) ? h.pos() - static_cast<std::size_t>(n.n)
                                                                  : 0);
                break;
            case Op::T:
                // From columns counted from 1 to positions counted from 0. The parser has ensured
                // that n is at least 1.
                h.move_to(static_cast<std::size_t>(n.n - 1));
                break;
            case Op::Slash:
                h.next_record();
                break;
            case Op::Dollar:
                h.dollar();
                break;
            case Op::BN:
                h.blank_zero = false;
                break;
            case Op::BZ:
                h.blank_zero = true;
                break;
            case Op::SP:
                h.plus_sign = true;
                break;
            case Op::SS:
                h.plus_sign = false;
                break;
            }
            // The handler's methods return nothing and record trouble in their status, so it is
            // tested after each step. Without this a failed transfer would run on and could lose
            // the first error.
            if (h.failed())
                return false;
        }
    }
    return true;
}

// Walks the whole format: when items remain at its end, a new record begins and the format revers
// to its last top-level group (or to its start when it has none).
template <typename H> void run_format(const Format &f, H &h) {
    // False means that the items ran out or an error occurred. In both cases there is nothing to
    // repeat, and the caller finds the reason in the handler's status.
    if (!run_list(f.nodes(), 0, h))
        return;
    // With "(I3,2(F5.1))" and five items the first pass takes three. Then a new record begins and
    // the group alone takes the other two, so two records result.
    while (h.more()) {
        const std::size_t before = h.consumed();
        h.next_record();
        if (h.failed() || !run_list(f.nodes(), f.reversion_index(), h))
            return;
        if (h.consumed() == before) // the repeated part has no data descriptor: it would never end
            return h.no_data();
    }
}

// ---------------------------------------------------------------------------------------------
// Items

} // namespace

namespace detail {

// Turns scalars and arrays into one flat list, so the interpreter need not know about arrays. An
// array of count 0 adds nothing. Text items are views into the caller's memory, which must stay
// valid until the transfer ends.
std::vector<OutItem> flatten(std::span<const FmtArg> args) {
    std::vector<OutItem> out;
    for (const auto &a : args) {
        for (std::size_t k = 0; k < a.count(); ++k) {
            OutItem it;
            it.kind = a.kind();
            if (!a.is_array()) {
                switch (a.kind()) {
                case ItemKind::R32:
                    // The value widens to double without loss, but the kind stays R32. Writer
                    // passes that on, so the number formatter knows that the value came from a
                    // float.
                    it.d = a.float_value();
                    break;
                case ItemKind::R64:
                    it.d = a.double_value();
                    break;
                case ItemKind::Char:
                    // Goes through unsigned char so the code is not negative where char is signed.
                    // put_text turns it back into a char.
                    it.i = static_cast<unsigned char>(a.char_value());
                    break;
                case ItemKind::Text:
                case ItemKind::String:
                    it.kind = ItemKind::Text;
                    it.text = std::string_view(static_cast<const char *>(a.data()), a.text_len());
                    break;
                default:
                    it.i = a.int_value();
                }
            } else {
                const void *p = a.data();
                switch (a.kind()) {
                case ItemKind::I16:
                    it.i = static_cast<const short *>(p)[k];
                    break;
                case ItemKind::I32:
                    it.i = static_cast<const int *>(p)[k];
                    break;
                case ItemKind::I64:
                    it.i = static_cast<const long long *>(p)[k];
                    break;
                case ItemKind::R32:
                    it.d = static_cast<const float *>(p)[k];
                    break;
                case ItemKind::R64:
                    it.d = static_cast<const double *>(p)[k];
                    break;
                case ItemKind::Bool:
                    it.i = static_cast<const bool *>(p)[k];
                    break;
                case ItemKind::Char:
                    it.i = static_cast<unsigned char>(static_cast<const char *>(p)[k]);
                    break;
                case ItemKind::Text:
                case ItemKind::String:
                    it.kind = ItemKind::Text;
                    // Elements of a text array have a fixed length and lie back to back. With
                    // text_len 8, element 2 starts at byte 16.
                    it.text = std::string_view(static_cast<const char *>(p) + k * a.text_len(), a.text_len());
                    break;
                }
            }
            out.push_back(it);
        }
    }
    return out;
}

} // namespace detail

namespace {

using namespace detail;

const char *kind_name(ItemKind k) {
    if (is_int_kind(k))
        return "ganze Zahl";
    if (is_real_kind(k))
        return "reelle Zahl";
    if (k == ItemKind::Bool)
        return "logischer Wert";
    return "Text";
}

// ---------------------------------------------------------------------------------------------
// Writing

// Far beyond any record of the suite; bounds what a wrong format from a data file can do.
constexpr std::size_t max_record = 1 << 20;

// What the interpreter asks of a transfer in either direction: the items taken so far, the column in
// the record and the first failure.
template <typename Item> class Transfer {
public:
    explicit Transfer(std::vector<Item> items) : items_(std::move(items)) {}

    // These two settings are changed by BN, BZ, SP and SS and hold until the next such descriptor.
    // Neither a new record nor a reversion resets them.
    bool blank_zero = false;
    bool plus_sign = false;

    // A failure counts as having no more items, which also ends the loop in run_format.
    bool more() const { return status_ == io_ok && next_ < items_.size(); }
    bool failed() const { return status_ != io_ok; }
    long steps = 0;
    void runaway() {
        status_ = io_bad_format;
        message_ = "das Format kommt nicht zu einem Ende";
    }
    std::size_t consumed() const { return next_; }
    // Arises when the data descriptors stand before the repeated part. In "(I3,('x'))" with two
    // integers, I3 takes the first, and the group repeated for the second takes none.
    void no_data() {
        status_ = io_mismatch;
        message_ = "der wiederholte Teil des Formats hat keinen Datendeskriptor";
    }
    std::size_t pos() const { return pos_; }
    // Sets the position without a bounds check, since it may lie beyond the record's end. Code
    // that uses the position has to deal with that.
    void move_to(std::size_t p) { pos_ = p; }
    int status() const { return status_; }
    const std::string &message() const { return message_; }

protected:
    std::vector<Item> items_;
    // Index of the next item to take. The data methods advance it before they check anything, so
    // in messages it is the number of the current item counted from 1.
    std::size_t next_ = 0;
    std::string rec_;
    std::size_t pos_ = 0;
    int status_ = io_ok;
    std::string message_;
};

// Builds one record at a time in rec_ and hands it to the sink when a new one begins or finish()
// is called. The sink is held by reference and must outlive the writer.
class Writer : public Transfer<OutItem> {
public:
    Writer(RecordSink &sink, std::vector<OutItem> items, bool refuse_overflow)
        : Transfer(std::move(items)), sink_(sink), refuse_overflow_(refuse_overflow) {}

    void literal(std::string_view s) { put(s); }
    void dollar() { dollar_ = true; }
    // The $ mark is cleared with the record, so it has an effect only if it was met in the last
    // one.
    void next_record() {
        sink_.put_record(rec_);
        rec_.clear();
        pos_ = 0;
        dollar_ = false;
    }
    // To be called once after run_format, as the last record is still in the buffer. So "(/)"
    // gives two empty records. After a failure the unfinished record is dropped, but those already
    // passed to the sink stay there.
    void finish() {
        if (status_ != io_ok)
            return;
        if (dollar_)
            sink_.put_partial_record(rec_);
        else
            sink_.put_record(rec_);
    }
    void data(const Node &n) {
        const OutItem &it = items_[next_++];
        const int w = n.w;
        // The digit count falls back to 2, and fixed_e separately tells the formatter whether the
        // format asked for that width. E12.4 and E12.4E2 therefore differ in this flag alone.
        const int e = n.e < 0 ? 2 : n.e;
        const bool fixed_e = n.e >= 0;
        switch (n.code) {
        case 'I':
            if (!is_int_kind(it.kind))
                return mismatch(n, it);
            number(fmt_num::int_field(it.i, w, n.m, plus_sign), n);
            return;
        case 'F':
        case 'E':
        case 'D':
            if (!is_real_kind(it.kind))
                return mismatch(n, it);
            if (n.code != 'F' && n.d < 1)
                return no_digits(n);
            if (n.code == 'F')
                number(fmt_num::f_field(it.d, it.kind == ItemKind::R32, w, n.d, plus_sign), n);
            else
                number(
                    fmt_num::e_field(it.d, it.kind == ItemKind::R32, w, n.d, e, fixed_e, n.code, plus_sign),
                    n);
            return;
        case 'G':
            if (is_int_kind(it.kind))
                number(fmt_num::int_field(it.i, w, -1, plus_sign), n);
            else if (is_real_kind(it.kind) && n.d < 1)
                return no_digits(n);
            else if (is_real_kind(it.kind))
                number(fmt_num::g_field(it.d, it.kind == ItemKind::R32, w, n.d, e, fixed_e, plus_sign), n);
            else if (it.kind == ItemKind::Bool)
                put(std::string(static_cast<std::size_t>(w - 1), ' ') + (it.i ? 'T' : 'F'));
            else
                put_text(it, w);
            return;
        case 'L':
            if (it.kind != ItemKind::Bool)
                return mismatch(n, it);
            // The letter stands at the right edge, so L3 writes two blanks and a T or F. The width
            // is at least 1, so w - 1 cannot wrap.
            put(std::string(static_cast<std::size_t>(w - 1), ' ') + (it.i ? 'T' : 'F'));
            return;
        case 'A':
            if (!is_text_kind(it.kind))
                return mismatch(n, it);
            put_text(it, w);
            return;
        }
    }

private:
    // A number field: the number engine gives asterisks, and only asterisks, when it does not fit.
    void number(const std::string &field, const Node &n) {
        // The test for an empty field is needed because the search also finds nothing in an empty
        // string, which would then pass for an overflow. Without refuse_overflow_ the asterisks
        // are written like any field.
        if (refuse_overflow_ && !field.empty() && field.find_first_not_of('*') == std::string::npos) {
            status_ = io_overflow;
            message_ = "Zahl passt nicht in ihr Feld " + std::string(1, n.code) + std::to_string(n.w);
            return;
        }
        put(field);
    }
    // Overwrites from the current position and lengthens the record as needed.
    // "('abcdef',T3,'XY')" moves to position 2, replaces cd and leaves abXYef, because columns
    // behind the new text are kept.
    void put(std::string_view s) {
        // The position counts too, so a huge X or T before a short text is stopped here, before
        // the padding below would allocate that much.
        if (pos_ + s.size() > max_record) {
            status_ = io_bad_format;
            message_ = "Satz länger als " + std::to_string(max_record) + " Zeichen";
            return;
        }
        if (rec_.size() < pos_)
            rec_.resize(pos_, ' ');
        // The number of characters replaced is cut at the record's end. Putting xyz at position 5
        // of a record of 6 replaces one character and makes the record 8 long.
        rec_.replace(pos_, std::min(s.size(), rec_.size() - pos_), s);
        pos_ += s.size();
    }
    void put_text(const OutItem &it, int w) {
        char c = static_cast<char>(it.i);
        // A Char item has no text of its own, so the view points at the local c. That holds
        // because put copies the characters before this method returns.
        std::string_view s = it.kind == ItemKind::Char ? std::string_view(&c, 1) : it.text;
        if (w < 0)
            return put(s);
        const auto uw = static_cast<std::size_t>(w);
        // A field too narrow keeps the left part, a wider one is filled with blanks on the left:
        // A3 writes abcdef as abc, and A5 writes ab behind three blanks.
        if (uw <= s.size())
            return put(s.substr(0, uw));
        put(std::string(uw - s.size(), ' '));
        put(s);
    }
    // Ew.0, Dw.0 and Gw.0 of a real would write no digit of the value.
    void no_digits(const Node &n) {
        status_ = io_bad_format;
        message_ = std::string("Deskriptor ") + n.code +
                   " ohne Dezimalstellen für eine reelle Zahl (Element " + std::to_string(next_) + ")";
    }
    void mismatch(const Node &n, const OutItem &it) {
        status_ = io_mismatch;
        message_ = std::string("Deskriptor ") + n.code + " passt nicht zu Element " + std::to_string(next_) +
                   " (" + kind_name(it.kind) + ")";
    }

    RecordSink &sink_;
    bool refuse_overflow_;
    bool dollar_ = false;
};

// ---------------------------------------------------------------------------------------------
// Reading

} // namespace

// The reading counterpart gives each item the address of its element, so the reader stores
// straight into the caller's variables. These must stay alive and in place during the transfer.
std::vector<detail::InItem> detail::flatten(std::span<const FmtRef> refs) {
    std::vector<InItem> out;
    for (const auto &r : refs) {
        for (std::size_t k = 0; k < r.count(); ++k) {
            char *base = static_cast<char *>(r.data());
            std::size_t size = 0;
            switch (r.kind()) {
            case ItemKind::I16:
                size = sizeof(short);
                break;
            case ItemKind::I32:
                size = sizeof(int);
                break;
            case ItemKind::I64:
                size = sizeof(long long);
                break;
            case ItemKind::R32:
                size = sizeof(float);
                break;
            case ItemKind::R64:
                size = sizeof(double);
                break;
            case ItemKind::Bool:
                size = sizeof(bool);
                break;
            case ItemKind::Char:
                size = 1;
                break;
            case ItemKind::Text:
                // The step from one element to the next is the fixed text length here, whereas for
                // String below it is the size of the string object, not of its contents.
                size = r.text_len();
                break;
            case ItemKind::String:
                size = sizeof(std::string);
                break;
            }
            out.push_back({r.kind(), base + k * size, r.text_len()});
        }
    }
    return out;
}

// Stores with the item's own width and must be called for integer kinds. A value outside the range
// gives false and leaves the variable as it was; with a 16-bit short that happens for 40000.
bool detail::store_int(const InItem &it, long long v) {
    switch (it.kind) {
    case ItemKind::I16:
        if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
            return false;
        *static_cast<short *>(it.ptr) = static_cast<short>(v);
        return true;
    case ItemKind::I32:
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        *static_cast<int *>(it.ptr) = static_cast<int>(v);
        return true;
    default:
        *static_cast<long long *>(it.ptr) = v;
        return true;
    }
}

namespace {

// Takes fields from the current record and stores each value at once. If a later item fails, the
// earlier ones keep their new values.
class Reader : public Transfer<InItem> {
public:
    Reader(RecordSource &src, std::vector<InItem> items) : Transfer(std::move(items)), src_(src) {}

    // Must succeed before run_format, because the interpreter asks for a further record only at a
    // slash or a reversion. Without a first record the transfer ends with io_end and no item is
    // changed.
    bool start() {
        if (!src_.get_record(rec_)) {
            status_ = io_end;
            return false;
        }
        return true;
    }
    void literal(std::string_view s) { pos_ += s.size(); } // input skips the literal's columns
    void dollar() {}
    // When the source has no further record, the status becomes io_end. That ends the transfer
    // through failed() and more(), even if items are still waiting.
    void next_record() {
        pos_ = 0;
        if (!src_.get_record(rec_))
            status_ = io_end;
    }
    void data(const Node &n) {
        const InItem &it = items_[next_++];
        char code = n.code;
        // G is resolved by the item's kind, after which the common branches apply. Messages still
        // use n.code, so they name the descriptor as the format has it.
        if (code == 'G')
            code = is_int_kind(it.kind)        ? 'I'
                   : is_real_kind(it.kind)     ? 'F'
                   : it.kind == ItemKind::Bool ? 'L'
                                               : 'A';
        // Text leaves before the numeric field is cut, because a comma is an ordinary character in
        // it and its width may be missing. From here on n.w is at least 1.
        if (code == 'A')
            return read_text(n, it);
        const std::string f = numeric_field(static_cast<std::size_t>(n.w));
        switch (code) {
        case 'I': {
            if (!is_int_kind(it.kind))
                return mismatch(n, it);
            long long v = 0;
            if (!fmt_num::parse_int(f, blank_zero, v))
                return bad(f);
            // A number that reads well but does not fit the variable gets the same status as an
            // unreadable one.
            if (!store_int(it, v))
                return bad(f);
            return;
        }
        case 'F':
        case 'E':
        case 'D': {
            if (!is_real_kind(it.kind))
                return mismatch(n, it);
            // The result goes into a local of the item's own type first, so the caller's variable
            // changes only when the field could be read.
            if (it.kind == ItemKind::R32) {
                float v = 0;
                if (!fmt_num::parse_real(f, n.d, blank_zero, v))
                    return bad(f);
                *static_cast<float *>(it.ptr) = v;
            } else {
                double v = 0;
                if (!fmt_num::parse_real(f, n.d, blank_zero, v))
                    return bad(f);
                *static_cast<double *>(it.ptr) = v;
            }
            return;
        }
        case 'L': {
            if (it.kind != ItemKind::Bool)
                return mismatch(n, it);
            bool v = false;
            if (!fmt_num::parse_logical(f, v))
                return bad(f);
            *static_cast<bool *>(it.ptr) = v;
            return;
        }
        }
    }

private:
    // The next w columns of the record; a short record is padded with blanks.
    std::string field(std::size_t w) {
        std::string f;
        if (pos_ < rec_.size())
            f = rec_.substr(pos_, w);
        f.resize(w, ' ');
        pos_ += w;
        return f;
    }
    // A number field: a comma inside it ends the field early, and reading goes on after the comma.
    // Columns beyond the end of the record are absent.
    std::string numeric_field(std::size_t w) {
        // For the record "12,345" and two I5 fields the first cut is "12,34". The comma shortens
        // it to "12" and sets the position to 3, so the second field gives "345".
        std::string f = pos_ < rec_.size() ? rec_.substr(pos_, w) : std::string();
        std::size_t comma = f.find(',');
        if (comma != std::string::npos) {
            f.resize(comma);
            pos_ += comma + 1;
        } else {
            pos_ += w;
        }
        // Not padded, unlike a text field: with BZ in force blanks count as zeros, so added ones
        // could change the value.
        return f;
    }
    // Aw into an item of length len: w >= len takes the rightmost len characters of the field,
    // w < len the field followed by blanks. "A" alone takes the item's length.
    void read_text(const Node &n, const InItem &it) {
        if (!is_text_kind(it.kind))
            return mismatch(n, it);
        // A string has no fixed length, so it takes on that of the field, padding blanks included.
        // Without a width it takes the rest of the record, which may be empty.
        if (it.kind == ItemKind::String) {
            auto &s = *static_cast<std::string *>(it.ptr);
            std::size_t w =
                n.w >= 0 ? static_cast<std::size_t>(n.w) : (rec_.size() > pos_ ? rec_.size() - pos_ : 0);
            s = field(w);
            return;
        }
        const std::size_t len = it.kind == ItemKind::Char ? 1 : it.len;
        const std::size_t w = n.w >= 0 ? static_cast<std::size_t>(n.w) : len;
        const std::string f = field(w);
        // Both branches give exactly len characters. With length 3, A5 on abcde stores cde; with
        // length 4, A2 on ab stores ab and two blanks.
        std::string v = w >= len ? f.substr(w - len) : f + std::string(len - w, ' ');
        // Fills the item completely and adds no terminating NUL, as the target has room for just
        // len characters.
        std::copy(v.begin(), v.end(), static_cast<char *>(it.ptr));
    }
    void mismatch(const Node &n, const InItem &it) {
        status_ = io_mismatch;
        message_ = std::string("Deskriptor ") + n.code + " passt nicht zu Element " + std::to_string(next_) +
                   " (" + kind_name(it.kind) + ")";
    }
    void bad(const std::string &f) {
        status_ = io_bad_data;
        message_ = "Ungültige Eingabe \"" + f + "\" für Element " + std::to_string(next_);
    }

    RecordSource &src_;
};

// One record as a source, for internal reads.
class OneRecord : public RecordSource {
public:
    explicit OneRecord(std::string_view r) : r_(r) {}
    // Delivers the record once and then reports the end. A slash or a reversion in an internal
    // read therefore ends with io_end.
    bool get_record(std::string &bytes) override {
        if (used_)
            return false;
        used_ = true;
        bytes.assign(r_);
        return true;
    }

private:
    std::string_view r_;
    bool used_ = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Parsing and the cache

std::shared_ptr<const Format> Format::parse(std::string_view text) {
    // The object is filled completely before it is returned as const, so threads can share it
    // without locks. A wrong text throws FormatError from the parser.
    auto f = std::make_shared<Format>();
    f->text_ = std::string(text);
    f->nodes_ = std::make_shared<std::vector<Node>>(Parser(text).parse_format());
    // The loop overwrites the index at each top-level group, so the last one wins. In
    // "(I3,2(F5.1),A)" it is 1; without a group it stays 0 and the whole format repeats.
    f->reversion_ = 0;
    for (std::size_t k = 0; k < f->nodes_->size(); ++k)
        if ((*f->nodes_)[k].op == Op::Group)
            f->reversion_ = k;
    f->has_data_ = contains_data(*f->nodes_);
    return f;
}

// Returns the shared descriptor tree for a text and parses it on first use. The key is the exact
// text, so formats differing just in blanks or case have separate entries. A text that fails to
// parse throws before anything is stored.
std::shared_ptr<const Format> Format::get(std::string_view text) {
    static std::shared_mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Format>> cache;
    const std::string key(text);
    {
        // Readers share this lock, so lookups of known formats do not block one another. It is
        // released before parsing, since a shared_mutex cannot be upgraded to exclusive ownership.
        std::shared_lock lock(mutex);
        auto found = cache.find(key);
        if (found != cache.end())
            return found->second;
    }
    auto parsed = parse(text); // outside the lock; a second parse of the same text is harmless
    std::unique_lock lock(mutex);
    // Clearing drops the cache's own references. Transfers in progress hold a shared_ptr, so their
    // formats live on.
    if (cache.size() >= 20000) // formats built at run time are few; this bounds a runaway caller
        cache.clear();
    // If another thread stored the same text meanwhile, emplace keeps that entry and returns it,
    // and the tree parsed here is discarded.
    return cache.emplace(key, parsed).first->second;
}

std::string fmt_status_text(int status) {
    switch (status) {
    case io_ok:
        return "kein Fehler";
    case io_end:
        return "Dateiende erreicht";
    case io_bad_data:
        return "ungültiges Zeichen oder Zahl außerhalb des Bereichs";
    case io_bad_format:
        return "ungültiges Format";
    case io_mismatch:
        return "Format passt nicht zum Datenelement";
    case io_overflow:
        return "Zahl passt nicht in ihr Feld";
    default:
        // Other negative codes count as end of file too, while unknown positive ones are shown
        // with their number.
        return status < 0 ? "Dateiende erreicht" : "Ein-/Ausgabefehler " + std::to_string(status);
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// The common path of the writing functions: fetch the format, flatten the items, run and finish. A
// message pointer may be null. Otherwise it receives the error text, or an empty string on
// success.
int write_impl(RecordSink &sink, std::string_view format, std::span<const FmtArg> items, std::string *message,
               bool refuse_overflow = false) {
    std::shared_ptr<const Format> f;
    try {
        f = Format::get(format);
    } catch (const FormatError &e) {
        if (message)
            *message = e.what();
        return io_bad_format;
    }
    std::vector<OutItem> flat = flatten(items);
    // Tested before the run, because otherwise the first record would reach the sink before the
    // missing descriptor is noticed. Without items such a format is fine and writes its fixed
    // text.
    if (!flat.empty() && !f->has_data()) {
        if (message)
            *message = "Format \"" + std::string(format) + "\" hat keinen Datendeskriptor für die Elemente";
        return io_mismatch;
    }
    Writer w(sink, std::move(flat), refuse_overflow);
    run_format(*f, w);
    w.finish();
    if (message)
        *message = w.message();
    return w.status();
}

// Returns the status alone. The format and the has_data test come before start(), so a wrong
// format takes no record from the source.
int read_impl(RecordSource &src, std::string_view format, std::span<const FmtRef> items) {
    std::shared_ptr<const Format> f;
    try {
        f = Format::get(format);
    } catch (const FormatError &) {
        return io_bad_format;
    }
    std::vector<InItem> flat = flatten(items);
    if (!flat.empty() && !f->has_data())
        return io_mismatch;
    Reader r(src, std::move(flat));
    if (!r.start())
        return r.status();
    run_format(*f, r);
    return r.status();
}

} // namespace

int fmt_write(RecordSink &sink, std::string_view format, std::span<const FmtArg> items) {
    return write_impl(sink, format, items, nullptr);
}
int fmt_write(RecordSink &sink, std::string_view format, FmtArgs items) {
    // The span refers to the list's elements without copying them. They are needed only until the
    // call returns.
    return write_impl(sink, format, std::span<const FmtArg>(items.begin(), items.size()), nullptr);
}

// Collects the records in memory and turns every failing status into a FormatError, so the caller
// gets either all records or none.
std::vector<std::string> fmt_write(std::string_view format, std::span<const FmtArg> items) {
    LineSink sink;
    std::string message;
    if (write_impl(sink, format, items, &message) != io_ok)
        throw FormatError(message);
    // The explicit move is needed because lines is a member of a local object, which a return
    // statement would copy.
    return std::move(sink.lines);
}
std::vector<std::string> fmt_write(std::string_view format, FmtArgs items) {
    return fmt_write(format, std::span<const FmtArg>(items.begin(), items.size()));
}

// For formats that must give exactly one record. "(I3)" with two integers reverts and gives two,
// so it throws here.
std::string fmt_line(std::string_view format, std::span<const FmtArg> items) {
    auto lines = fmt_write(format, items);
    if (lines.size() != 1)
        throw FormatError("Format \"" + std::string(format) + "\" ergibt " + std::to_string(lines.size()) +
                          " Sätze statt einem");
    return std::move(lines.front());
}
std::string fmt_line(std::string_view format, FmtArgs items) {
    return fmt_line(format, std::span<const FmtArg>(items.begin(), items.size()));
}

// Reports by status instead of an exception for bad formats and data, and treats a number too wide
// for its field as an error. On any failure line is left empty; a result of several records counts
// as io_mismatch.
int fmt_line_checked(std::string_view format, std::span<const FmtArg> items, std::string &line) {
    line.clear();
    LineSink sink;
    int st = write_impl(sink, format, items, nullptr, true);
    if (st == io_ok && sink.lines.size() != 1)
        st = io_mismatch;
    if (st == io_ok)
        line = std::move(sink.lines.front());
    return st;
}
int fmt_line_checked(std::string_view format, FmtArgs items, std::string &line) {
    return fmt_line_checked(format, std::span<const FmtArg>(items.begin(), items.size()), line);
}

int fmt_read(RecordSource &source, std::string_view format, std::span<const FmtRef> items) {
    return read_impl(source, format, items);
}
int fmt_read(RecordSource &source, std::string_view format, FmtRefs items) {
    return read_impl(source, format, std::span<const FmtRef>(items.begin(), items.size()));
}
// The record serves as a source of its own for this call, so reading follows the same path as from
// a file.
int fmt_read(std::string_view record, std::string_view format, std::span<const FmtRef> items) {
    OneRecord src(record);
    return read_impl(src, format, items);
}
int fmt_read(std::string_view record, std::string_view format, FmtRefs items) {
    OneRecord src(record);
    return read_impl(src, format, std::span<const FmtRef>(items.begin(), items.size()));
}

// Formats one number without a format text or the cache. The plus sign is off, as it is at the
// start of a transfer, and a value that does not fit comes back as asterisks.
std::string fmt_i(long long value, int w, int m) {
    return fmt_num::int_field(value, w, m, false);
}
std::string fmt_f(double value, int w, int d, bool is_float) {
    return fmt_num::f_field(value, is_float, w, d, false);
}
std::string fmt_e(double value, int w, int d, int e, bool is_float) {
    // An e of 0 or less means not given: two digits and no fixed exponent width, which matches
    // what Writer::data passes for a descriptor without an exponent part.
    return fmt_num::e_field(value, is_float, w, d, e > 0 ? e : 2, e > 0, 'E', false);
}
std::string fmt_g(double value, int w, int d, int e, bool is_float) {
    return fmt_num::g_field(value, is_float, w, d, e > 0 ? e : 2, e > 0, false);
}

} // namespace plat
