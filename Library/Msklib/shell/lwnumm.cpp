// The cells of the load-transfer binding table: binding numbers, copying and unbinding a cell, the
// free numbers of each sign and the tag a listing line shows for a bound value.
#include "Library/Msklib/shell/loadbind.h"

#include "incl/loadbind.h"

#include <cstdlib>
#include <vector>

namespace msk {

namespace {

// Keeps the binding numbers in the shared loadbind table, where one slot index addresses both a
// cell's record and its name, and a negative index means no such cell. Number 0 marks an unbound
// cell; the sign tells the two kinds of binding apart, and each sign has its own numbering. Lwneun
// renumbers a cell through lowest_free_binding, which relies on the table scan in Lwnrfr.
plat::BindRecord *cell(int s, int l, int r) {
    const long at = loadbind.slot(s, l, r);
    return at < 0 ? nullptr : &loadbind.cells[static_cast<std::size_t>(at)];
}

} // namespace

int Lwnumm(int support, int load, int reaction) {
    const plat::BindRecord *c = cell(support, load, reaction);
    return c ? rec_int(*c, BindField::number) : 0;
}

void Lwkopi(int s1, int l1, int r1, int s2, int l2, int r2) {
    const long from = loadbind.slot(s1, l1, r1), to = loadbind.slot(s2, l2, r2);
    if (from < 0 || to < 0)
        return;
    // The number is copied too, so both cells share it until Lwneun gives one of them its own.
    loadbind.cells[static_cast<std::size_t>(to)] = loadbind.cells[static_cast<std::size_t>(from)];
    loadbind.names[static_cast<std::size_t>(to)] = loadbind.names[static_cast<std::size_t>(from)];
}

void Lwloes(int support, int load, int reaction) {
    const long at = loadbind.slot(support, load, reaction);
    if (at < 0)
        return;
    // Number 0 alone unbinds the cell; the factor and the other record fields keep their old
    // contents.
    set_rec_int(loadbind.cells[static_cast<std::size_t>(at)], BindField::number, 0);
    plat::Text<260> name;
    name.set_sub(1, 1, std::string_view("\0", 1));
    loadbind.names[static_cast<std::size_t>(at)] = name;
}

void Lwnrfr(int &negative, int &positive) {
    const long n = static_cast<long>(loadbind.cells.size());
    // One entry more than there are cells, so that a magnitude from 1 to n is its own index.
    std::vector<bool> used_neg(static_cast<std::size_t>(n + 1)), used_pos(static_cast<std::size_t>(n + 1));
    for (const auto &c : loadbind.cells) {
        const long k = rec_int(c, BindField::number);
        if (k < 0 && -k <= n)
            used_neg[static_cast<std::size_t>(-k)] = true;
        if (k > 0 && k <= n)
            used_pos[static_cast<std::size_t>(k)] = true;
    }
    bool neg_found = false, pos_found = false;
    // With three cells numbered -1, -3 and 2, negative becomes 2 and positive 1. Both results are
    // magnitudes; a sign with no free number leaves its argument unchanged.
    for (long j = 1; j <= n; ++j) {
        if (!neg_found && !used_neg[static_cast<std::size_t>(j)]) {
            negative = static_cast<int>(j);
            neg_found = true;
        }
        if (!pos_found && !used_pos[static_cast<std::size_t>(j)]) {
            positive = static_cast<int>(j);
            pos_found = true;
        }
    }
}

int lowest_free_binding(int sign) {
    int negative = 1, positive = 1;
    Lwnrfr(negative, positive);
    return sign < 0 ? -negative : positive;
}

void Lwneun(int support, int load, int reaction) {
    plat::BindRecord *c = cell(support, load, reaction);
    if (!c || rec_int(*c, BindField::number) == 0)
        return;
    // The sign must be read before the number is cleared, or the kind of binding would be lost.
    const bool negative = rec_int(*c, BindField::number) < 0;
    set_rec_int(*c, BindField::number, 0); // its own number is free for the search
    set_rec_int(*c, BindField::number, lowest_free_binding(negative ? -1 : 1));
}

void Lwkenn(std::string &text, int column, int support, int load, int reaction) {
    const int number = Lwnumm(support, load, reaction);
    if (number == 0)
        return;
    // Blanked first, so a tag that does not fit leaves an empty field.
    text.assign(text.size(), ' ');
    const int magnitude = std::abs(number);
    if (magnitude >= 100000)
        return;
    const std::string digits = std::to_string(magnitude);
    const std::string tag = (number < 0 ? std::string(1, '\x9A') : std::string("V")) + digits; // "Ü" in 850
    // The last digit lands on column: number 12 at column 8 puts "V12" in places 6 to 8.
    const long first = column - static_cast<long>(digits.size());                              // 1-based
    if (first < 1 || column > static_cast<long>(text.size()))
        return;
    text.replace(static_cast<std::size_t>(first - 1), tag.size(), tag);
}

} // namespace msk
