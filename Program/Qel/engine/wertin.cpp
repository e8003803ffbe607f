// The input scanner of the engine: the pre-scan of the keyword blocks of the input file, positioning on
// a block, and the splitting of a value line into its numbers and words.
#include "Program/Qel/engine/engine.h"
#include "Program/Qel/engine/input.h"
#include "Program/Qel/engine/mrverr.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format_number.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace miravo {

namespace {

// Input is read in two passes over the same lines. inprep first notes the first and last line of
// each keyword block, indexed by the 1-based place in this table; inposi then selects a block and
// consumes its keyword line, and each further wertin call delivers one value line. The line
// counter and the active block in the Scanner are the shared state, so a block reader must call
// inposi before it reads. The check functions examine the line wertin split last.
const char *const kKodtab[32] = {
    "START",  "TEXT",    "STEUER",    "OPTION",    "INTERN",   "QUERS",  "POLQUE", "FELDER",
    "FELD",   "LAGER",   "STUETZE",   "OEFFNUNG",  "ALAST",    "SLAST",  "KOMBIN", "RISSE",
    "DURBIE", "SCHNITT", "KURZDRUCK", "LANGDRUCK", "NOSUBMIN", "LAGVOL", "SUBVOL", "SABMIN",
    "SANHEB", "NEGMIND", "RNDMOM",    "MXFMOM",    "DRUPLOT",  "GRAFIK", "ENDE",   "STOP"};

// Both sides are padded to 16 characters and compared whole, so FELD does not match FELDER. 0
// means the line is no keyword.
int keyword_number(const std::string &word16) {
    for (int k = 0; k < 32; ++k) {
        std::string key = kKodtab[k];
        key.resize(16, ' ');
        if (word16 == key)
            return k + 1;
    }
    return 0;
}

bool letter(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

void inprep(Engine &, Scanner &s) {
    s.kodanf.fill(0);
    s.kodend.fill(0);
    int current = 0;
    s.zeilnr = 0;
    for (const std::string &raw : s.lines) {
        ++s.zeilnr;
        std::string buf = raw.substr(0, 16);
        buf.resize(16, ' ');
        // Only eight columns are upper-cased, so a longer keyword in lower case, such as
        // kurzdruck, is not recognised.
        for (int c = 0; c < 8; ++c)
            buf[c] = static_cast<char>(std::toupper(static_cast<unsigned char>(buf[c])));
        const int k = keyword_number(buf);
        if (k == 0)
            continue;
        if (current != 0)
            s.kodend(current) = s.zeilnr - 1;
        // A repeated keyword overwrites its earlier entry, so the last block of that name is the
        // one read.
        s.kodanf(k) = s.zeilnr;
        current = k;
    }
    if (current != 0)
        s.kodend(current) = s.zeilnr;
}

void inposi(Engine &e, Scanner &s, const char *keyword, int &ifehl) {
    ifehl = 0;
    std::string key = keyword;
    key.resize(16, ' ');
    const int k = keyword_number(key);
    if (k == 0)
        mrverr(e, kErrCodeWord); // a keyword outside the table: ends the run with record 9999
    if (s.kodanf(k) == 0) {
        ifehl = 1;
        return;
    }
    s.kodakt = k;
    // Stepping back one line makes wertin read the keyword line itself, and the next call then
    // returns the first value line. kodakt must already be set, because wertin checks the end of
    // the block with it.
    s.zeilnr = s.kodanf(k) - 1;
    wertin(e, s);
    if (s.istat > 2)
        mrverr(e, kErrCodeWord);
}

// A number item as the descriptor F25.0 reads it (sign, digits, point, an exponent with E or D or a
// sign alone); the empty item is 0.
void Wdeco(Engine &e, const std::string &item, double &wert1) {
    if (!plat::fmt_num::parse_real(item, 0, false, wert1))
        mrverr(e, -5);
}

void wertin(Engine &e, Scanner &s) {
    s.istat = -1;
    s.nwert = 0;
    s.ntext = 0;
    s.wert.fill(0.0);
    s.wpos.fill(0);
    for (auto &t : s.wtext)
        t.clear();
    s.tpos.fill(0);
    s.trailing_comma = false;
    std::string raw;
    while (true) {
        // zeilnr is the last line read. The test looks one line ahead, so the next block's keyword
        // is never taken for values; with kodakt = 0 only the end of the file stops the reading.
        if (s.kodakt > 0 && s.kodend(s.kodakt) < s.zeilnr + 1) {
            s.istat = -7;
            return;
        }
        if (s.zeilnr >= static_cast<int>(s.lines.size())) {
            s.istat = -7;
            return;
        }
        raw = s.lines[s.zeilnr].substr(0, 127);
        ++s.zeilnr;
        // Only spaces count as blank; a line holding just a tab goes on and yields a single 0.
        const bool blank = raw.find_first_not_of(' ') == std::string::npos;
        if (blank || raw[0] == 'C' || raw[0] == 'c')
            continue;
        break;
    }
    if (e.cmrv.iopt(7)) {
        char head[32];
        std::snprintf(head, sizeof head, " %-12.12s%5d:", e.argum.input_name.c_str(), s.zeilnr);
        screen_line(e, head + raw.substr(0, 61));
    }
    std::string z;
    // Blanks vanish even inside a number, so "1 2,3" gives 12 and 3.
    for (char c : raw) {
        if (c == ' ' || c == '\t')
            continue;
        z += static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
    std::size_t start = 0;
    // A leading word followed by a comma is dropped and not counted as an item. Without a comma,
    // start stays 0 and the word itself becomes item 1.
    if (!z.empty() && letter(z[0])) {
        const auto comma = z.find(',');
        if (comma == std::string::npos) {
            s.istat = 1;
        } else {
            s.istat = 2;
            start = comma + 1;
        }
    } else {
        s.istat = 3;
    }
    // Numbers and words share one position count: "3,B,R,30000" puts the numbers at 1 and 4 and
    // the words at 2 and 3.
    int item = 0;
    const std::string body = z.substr(std::min(start, z.size()));
    std::size_t a = 0;
    while (true) {
        const auto b = body.find(',', a);
        const std::string it = body.substr(a, b == std::string::npos ? std::string::npos : b - a);
        if (it.size() > 25) {
            s.istat = -2;
            mrverr(e, -2);
        }
        // The first character decides, so E5 is a word while 5E5 is a number.
        if (!it.empty() && letter(it[0])) {
            if (s.ntext >= 50) {
                s.istat = -4;
                mrverr(e, -4);
            }
            ++s.ntext;
            s.wtext(s.ntext) = it.substr(0, 16);
            s.tpos(s.ntext) = ++item;
        } else {
            if (s.nwert >= 100) {
                s.istat = -3;
                mrverr(e, -3);
            }
            if (it.find_first_not_of("0123456789+-.ED ") != std::string::npos) {
                s.istat = -5;
                mrverr(e, -5);
            }
            double v = 0;
            Wdeco(e, it, v);
            ++s.nwert;
            s.wert(s.nwert) = v;
            s.wpos(s.nwert) = ++item;
        }
        if (b == std::string::npos) {
            // "1,2," gives three numbers, the last an empty 0. The flag lets check_items leave it
            // out of the count; a lone empty item does not set it.
            s.trailing_comma = it.empty() && item > 1;
            break;
        }
        a = b + 1;
    }
}

namespace {
void refuse_line(Engine &e, const Scanner &s, const char *what, int number) {
    // The explanation is shown first, because mrverr may end the run.
    screen_line(e,
                plat::utf8_to_cp850(e.argum.input_name + " Zeile " + std::to_string(s.zeilnr) + ": " + what));
    mrverr(e, number);
}
} // namespace

// Refuses a word at an item position not listed in words, and more numbers than the block takes. A
// decimal comma is caught this way when it splits one number into two.
void check_items(Engine &e, const Scanner &s, int max_numbers, std::initializer_list<int> words) {
    for (int k = 1; k <= s.ntext; ++k)
        if (std::find(words.begin(), words.end(), s.tpos(k)) == words.end())
            refuse_line(e, s, "Wort an einer Stelle, an der eine Zahl stehen muss", kErrWordForNumber);
    const int numbers = s.nwert - (s.trailing_comma ? 1 : 0);
    if (numbers > max_numbers)
        refuse_line(e, s, "mehr Zahlen, als der Block liest (Dezimalkomma statt Punkt?)", kErrLineItems);
}

void check_unread(Engine &e, const Scanner &s, int first, int last) {
    // first and last count numbers, not item positions. A 0 passes, so unused places may be filled
    // with zeros.
    for (int k = first; k <= last && k <= s.nwert; ++k)
        if (s.wert(k) != 0)
            refuse_line(e, s, "Zahl an einer Stelle, die der Block nicht liest (Dezimalkomma statt Punkt?)",
                        kErrLineItems);
}

// The readers share one Scanner and run in this fixed order.
void eingab(Engine &e, Scanner &s) {
    Trc(e, "eingab");
    stage_echo(e, " EINGAB");
    queinp(e, s);
    laginp(e, s);
    stbinp(e, s);
    laainp(e, s);
    lasinp(e, s);
    kmbinp(e, s);
    dbiinp(e, s);
    ergste(e, s);
    Trcret(e);
}

} // namespace miravo
