// Reader of the sheet-pile profile table "spupro.dat" and of the designation list "spubez.dat", with
// the small field helpers of the profile input. The profile table is organised by classes and groups;
// each profile carries values 1 to 4 on its head line and values 5 to 13 once per value variant.
#include "incl/spund.h"
#include "platform/runtime/format.h"
#include "platform/runtime/list_directed.h"
#include "platform/runtime/message.h"
#include "tovu/design/sheetpile.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tovu {

namespace {

constexpr float NOT_GIVEN = -1.0f;

// All lines of a text file without their CR LF; false when the file cannot be opened.
bool read_lines(const char *name, std::vector<std::string> &lines) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

void data_error(const std::string &text) {
    plat::message_box(text, "Datenfehler");
}

// Blank-separated tokens of a line from column `from` (0-based).
std::vector<std::string> tokens(const std::string &line, std::size_t from) {
    std::vector<std::string> out;
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// One value token: "-" and a token that is no number leave the value not given.
float value_of(const std::string &token) {
    if (token == "-")
        return NOT_GIVEN;
    char *end = nullptr;
    const float v = std::strtof(token.c_str(), &end);
    return end != nullptr && *end == '\0' && end != token.c_str() ? v : NOT_GIVEN;
}

// Class of a letter (1..nf; 0 when none), and the position of group g among the groups of class c.
int class_of(char letter) {
    for (int c = 1; c <= spund.nf; ++c)
        if (spund.FNAM(c).view()[0] == letter)
            return c;
    return 0;
}

int group_of(char letter) {
    for (int g = 1; g <= spund.nart; ++g)
        if (spund.PART(g).view()[0] == letter)
            return g;
    return 0;
}

int group_position(int c, int g) {
    int pos = 0;
    for (int i = 1; i <= g; ++i)
        if (spund.NRP(c) & (1 << (i - 1)))
            ++pos;
    return (spund.NRP(c) & (1 << (g - 1))) ? pos : 0;
}

int bit_count(int bits, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += (bits >> i) & 1;
    return count;
}

// Reads the head of the table: counts, names, the group sets and the variant sets.
bool read_head(plat::LineSource &src) {
    short nf = 0, nart = 0;
    if (plat::fmt_read(src, "(2I5)", {nf, nart}) != plat::io_ok || nf < 1 || nf > SPUND_NMAX || nart < 1 ||
        nart > SPUND_NMAX)
        return false;
    spund.nf = nf;
    spund.nart = nart;
    for (int c = 1; c <= nf; ++c)
        if (plat::fmt_read(src, "(A8)", {spund.FNAM(c)}) != plat::io_ok)
            return false;
    for (int g = 1; g <= nart; ++g)
        if (plat::fmt_read(src, "(A12)", {spund.PART(g)}) != plat::io_ok)
            return false;
    if (plat::list_read(src, {std::span<short>(spund.NRP.data(), static_cast<std::size_t>(nf))}) !=
        plat::io_ok)
        return false;
    std::vector<short> sets;
    for (int c = 1; c <= nf; ++c)
        sets.resize(sets.size() + static_cast<std::size_t>(bit_count(spund.NRP(c), nart)));
    if (!sets.empty() && plat::list_read(src, {sets}) != plat::io_ok)
        return false;
    std::size_t next = 0;
    for (int c = 1; c <= nf; ++c)
        for (int pos = 1; pos <= bit_count(spund.NRP(c), nart); ++pos)
            spund.NUP(c, pos) = sets[next++];
    return true;
}

} // namespace

void Readsp(std::int16_t IVAR, std::int16_t, std::int16_t LAST) {
    spund.RQ.fill(NOT_GIVEN);
    std::vector<std::string> lines;
    plat::LineSource src;
    if (!read_lines("spupro.dat", lines)) {
        data_error("Die Spundwandprofildatei spupro.dat fehlt.");
        spund.nf = spund.nart = spund.ispanz = 0;
        return;
    }
    src.lines = std::move(lines);
    if (!read_head(src)) {
        data_error("Der Kopf der Spundwandprofildatei spupro.dat ist nicht lesbar.");
        spund.nf = spund.nart = spund.ispanz = 0;
        return;
    }
    int count = 0;
    char group = ' ';
    std::string line;
    while (count < SPUND_MAXSP && src.get_record(line)) {
        line.resize(100, ' ');
        const std::size_t c1 = line.find_first_not_of(' ');
        if (c1 == std::string::npos)
            continue; // an empty line is no profile
        const int p = ++count;
        spund.p1(p) = std::string(1, line[c1]);
        if (c1 + 2 < line.size() && line[c1 + 2] != ' ')
            group = line[c1 + 2];
        spund.p2(p) = std::string(1, group);
        std::size_t cd = line.find_first_not_of(' ', c1 + 3);
        if (cd == std::string::npos)
            cd = c1 + 4;
        spund.p3(p) = line.substr(cd, 4);
        const bool extra = cd + 4 < line.size() && line[cd + 4] == '1';
        const std::vector<std::string> head = tokens(line, cd + 5);

        // the variants of the profile's class and group, lowest first
        const int c = class_of(line[c1]), g = group_of(group);
        const int pos = c > 0 && g > 0 ? group_position(c, g) : 0;
        const int sets = pos > 0 ? spund.NUP(c, pos) : 1;
        std::vector<int> variants;
        for (int v = 1; v <= 15; ++v)
            if (sets & (1 << (v - 1)))
                variants.push_back(v);
        if (variants.empty())
            variants.push_back(1);

        for (std::size_t i = 0; i < head.size() && i < 4; ++i)
            spund.RQ(p, static_cast<long long>(i + 1)) = value_of(head[i]);
        const auto take = [&](const std::vector<std::string> &values, std::size_t first) {
            for (std::size_t i = first; i < values.size() && i - first < 9; ++i)
                spund.RQ(p, static_cast<long long>(i - first + 5)) = value_of(values[i]);
        };
        if (variants.front() == IVAR)
            take(head, 4);
        bool ended = false;
        for (std::size_t v = 1; v < variants.size(); ++v) {
            if (!src.get_record(line)) {
                ended = true;
                break;
            }
            if (variants[v] == IVAR)
                take(tokens(line, 1), 0);
        }
        if (!ended && extra) {
            if (src.get_record(line))
                spund.HEBEZ = line;
            else
                ended = true;
        }
        if (ended || (LAST > 0 && count >= LAST))
            break;
    }
    if (LAST <= 0)
        spund.ispanz = static_cast<std::int16_t>(count);
}

namespace {

// Walks the records "(3I3,1X,A4)" of "spubez.dat" until `found` says so; a record that cannot be
// read ends the search, and so does a missing file.
template <typename Found> void search_spubez(Found found) {
    std::vector<std::string> lines;
    if (!read_lines("spubez.dat", lines))
        return;
    for (const std::string &line : lines) {
        short c = 0, g = 0, n = 0;
        plat::Text<4> des;
        if (plat::fmt_read(line, "(3I3,1X,A4)", {c, g, n, des}) != plat::io_ok || found(c, g, n, des))
            return;
    }
}

} // namespace

void Getspn(const plat::Text<4> &DES, std::int16_t &NR) {
    NR = 0;
    search_spubez([&](short, short, short n, const plat::Text<4> &des) {
        if (des != DES)
            return false;
        NR = n;
        return true;
    });
}

void Getspb(std::int16_t ICL, std::int16_t IGR, std::int16_t NR, plat::Text<4> &DES, std::int16_t &FLAG) {
    DES = "";
    FLAG = 0;
    if (NR == 0)
        return;
    FLAG = 1;
    search_spubez([&](short c, short g, short n, const plat::Text<4> &des) {
        if (c != ICL || g != IGR || n != NR)
            return false;
        DES = des;
        FLAG = 0;
        return true;
    });
}

void Dcod(std::int16_t BITS, std::int16_t NB, std::int16_t &COUNT, IVec LIST) {
    COUNT = 0;
    for (int g = NB; g >= 1; --g)
        if (BITS & (1 << (g - 1)))
            LIST(++COUNT) = static_cast<std::int16_t>(g);
}

void Chtor4(std::string_view TEXT, std::int16_t LEN, std::int16_t COUNT, std::int16_t WIDTH, RVec VALUES,
            std::int16_t &ERR) {
    ERR = 0;
    const std::string format = "(F" + plat::fmt_i(WIDTH, 3) + ".0)";
    const std::string_view text =
        TEXT.substr(0, std::min<std::size_t>(TEXT.size(), static_cast<std::size_t>(LEN)));
    for (int i = 1; i <= COUNT; ++i) {
        const std::size_t from = static_cast<std::size_t>((i - 1) * WIDTH);
        const std::string field =
            from < text.size() ? std::string(text.substr(from, static_cast<std::size_t>(WIDTH))) : "";
        float v = 0;
        if (plat::fmt_read(field, format, {v}) != plat::io_ok) {
            ERR = static_cast<std::int16_t>(i);
            return;
        }
        VALUES(i) = v;
    }
}

void Chkblk(std::string_view TEXT, std::int16_t LEN, std::int16_t &FLAG) {
    FLAG = 0;
    for (std::size_t i = 0; i < TEXT.size() && i < static_cast<std::size_t>(LEN); ++i)
        if (static_cast<unsigned char>(TEXT[i]) > ' ') {
            FLAG = 1;
            return;
        }
}

} // namespace tovu
