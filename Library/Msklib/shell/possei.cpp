// The position choice of the position shell: the matching positions are written to the work list
// "pos_dum" and shown as a list beside the name field, from which the user picks one by its line
// number, with the mouse or the cursor keys.
#include "Library/Msklib/shell/possei.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmpula.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/possr.h"
#include "incl/commal.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/plann.h"
#include "platform/runtime/channel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace msk {

namespace {

// Posss writes the list on this channel and Possaw reads it there, so it must stay open and unused
// by others between the two.
constexpr int kWorkChannel = 8;
constexpr int kPerPage = 15;

void open_work_list() {
    int st = 0;
    // The record length 36 is the sum of the fields Posszs joins: 16 + 5 + 5 + 2 + 8. It must
    // change together with the offsets in Posszl.
    Openan(kWorkChannel, st, 7, "pos_dum", 3, 2, 1, 36, 4, 10);
}

// Fills the item slots of the list for the lines from `first` on.
void fill_slots(int count, int first) {
    const int shown = std::min(count, kPerPage);
    for (int k = 1; k <= shown; ++k) {
        const int line = first + k - 1;
        plat::Text<5> code;
        plat::Text<16> name;
        plat::Text<8> tail;
        int mark = 0, number = 0;
        if (line <= count) {
            Posszl(line, code, name, mark, number, tail);
            mpull.item_text(k) = " " + std::string(name.view());
            // The value of a slot is its line number, not the position number; Possaw looks the
            // position up by this line.
            mpull.item_value(k) = static_cast<float>(line);
            mpull.disabled(k) = 0;
        } else {
            mpull.item_text(k) = "";
            mpull.item_value(k) = 0;
            mpull.disabled(k) = 1;
        }
    }
}

} // namespace

// Returns the status of the writing, 0 when it went well. The fields have no separators, so the
// fixed widths of the texts place them: name from 0, number from 16, code from 21, mark from 26,
// tail from 28.
int Posszs(int n, const plat::Text<5> &code, const plat::Text<16> &name, int mark, int number,
           const plat::Text<8> &tail) {
    std::string rec = std::string(name.view()) + int_field(number, 5) + std::string(code.view()) +
                      int_field(mark, 2) + std::string(tail.view());
    return plat::channels().write_direct(kWorkChannel, n, rec);
}

void Posszl(int n, plat::Text<5> &code, plat::Text<16> &name, int &mark, int &number, plat::Text<8> &tail) {
    std::string rec;
    long long num = 0, mk = 0;
    if (plat::channels().read_direct(kWorkChannel, n, rec) != 0 || rec.size() < 36 ||
        !read_int_field(rec.substr(16, 5), num) || !read_int_field(rec.substr(26, 2), mk)) {
        // A line that cannot be read: no position.
        name = "";
        code = "";
        tail = "";
        mark = 0;
        number = 0;
        return;
    }
    name = rec.substr(0, 16);
    number = static_cast<int>(num);
    code = rec.substr(21, 5);
    mark = static_cast<int>(mk);
    tail = rec.substr(28, 8);
}

// Collects the positions of program `code` whose name fits `pattern`, in the order of their slots.
// commal.status decides which entries qualify and who opens and loads: for 4 the work list is not
// opened here, and for 3 and 4 the position list is neither loaded nor freed.
void Posss(const plat::Text<5> &code, const plat::Text<16> &pattern, int &built, int &count) {
    const int action = commal.status;
    if (action != 4)
        open_work_list();
    if (action != 3 && action != 4)
        Plnlad(1);
    count = 0;
    // Example: steuer 3 allows 60 slots, but with 47 rows only 47 are searched. Pages 1 to 3 are
    // read, and the third stops after its seventh name.
    const int slots = std::min(commal.steuer * 20, rows_in_list());
    PageNames names;
    PageCodes codes;
    int written = 0;
    for (int p = 1; (p - 1) * 20 < slots && written == 0; ++p) {
        Porr(p, 0, names, codes);
        for (int s = 1; s <= 20; ++s) {
            const int number = (p - 1) * 20 + s;
            if (number > slots)
                break;
            // Names come from the page already in memory, so the full record is read only for
            // entries that are in use and fit the pattern.
            if (names(s) == plat::Text<16>(kFreeName) || !wildcard(16, names(s).view(), pattern.view()))
                continue;
            plat::Text<20> kinds;
            plat::Arr<std::int16_t, 15> pint;
            plat::Arr<float, 15> preal;
            plat::Text<50> f1, f2;
            plat::Text<34> t34;
            plat::Text<16> pname;
            plat::Text<5> pcode;
            if (Plrr(number, commal.kanpl, kinds, pint, preal, f1, f2, t34, pname, pcode) != 0)
                continue;
            const bool ours = pcode == code && kinds.at(1) == '1';
            // Stays false for a status outside 3 to 7, which gives an empty list. Status 3 takes
            // each entry of the program, 4 to 7 only those whose 15th number is 0.
            bool accept = false;
            if (action == 3)
                accept = ours;
            else if (action >= 4 && action <= 7)
                accept = ours && pint(15) == 0;
            // The count is raised before writing and serves as the record number, so the lines run
            // from 1 without gaps. A failed writing leaves this loop, and the nonzero status ends
            // the page loop too.
            if (accept && (written = Posszs(++count, pcode, pname, 0, number,
                                            plat::Text<8>(std::string(8, '\0')))) != 0)
                break;
        }
    }
    // Flushed here so that a failure held back in a buffer shows before the list is offered.
    if (written == 0 && count > 0)
        written = plat::channels().flush(kWorkChannel);
    // A list that cannot be written is not offered: the close says why, and no line is chosen
    // from a list cut short or from lines of an earlier search.
    if (written != 0) {
        int st = 0;
        Closan(kWorkChannel, st);
        count = 0;
    }
    // Same condition as for Plnlad above, and reached after a failed writing as well, so loading
    // and freeing stay paired.
    if (action != 3 && action != 4)
        Plnfre(1);
    built = 1;
}

// Shows the list and returns the choice in name and number, with the way it ended in commal.iexit:
// 0 for a chosen line, otherwise 1, 3, 4 or 5. With an empty list or a mode other than 1 nothing
// is shown, and name and number keep their values.
void Possaw(int count, plat::Text<16> &name, int &number, int /*w1*/, int /*w2*/, int /*w3*/, int mode) {
    int exit_word = 0;
    if (count >= 1 && mode == 1) {
        commal.fmode = 2;
        // The loop runs again only when `again` was set, so a `continue` after setting it rebuilds
        // the whole list, while a `break` leaves at once.
        for (bool again = true; again;) {
            again = false;
            rdmsk("..\\HOQX.MSK", 7);
            Lmpull();
            mpull.kind_set = -3;
            mpull.count = std::min(count, kPerPage);
            mpull.total = count;
            mpull.width = 18;
            mpull.col = count > kPerPage ? 58 : 59;
            mpull.row = 8;
            mpull.first = 1;
            int exit = 0;
            float value = 0;
            std::string text;
            // Activity 1 or 2 means the input goes on with the list changed: the slots are filled
            // anew from the current mpull.first, which is how lines beyond the fifteenth come into
            // view.
            do {
                fill_slots(count, mpull.first);
                Fne(59, 7, 4, "f3.0 ", 0.0f, 'N', 0.0f, "", exit, 2, value, text);
            } while (mpull.activity == 1 || mpull.activity == 2);
            bool chosen = false;
            if (exit == 0) {
                const long line = std::lround(value);
                if (line <= 0) {
                    exit_word = 1;
                    number = 0;
                    name = "";
                } else if (line > count) {
                    again = true; // no such line
                    continue;
                } else {
                    plat::Text<5> code;
                    plat::Text<8> tail;
                    int mark = 0;
                    Posszl(static_cast<int>(line), code, name, mark, number, tail);
                    chosen = true;
                }
            } else if (exit == 1 || exit == 3 || exit == 5) {
                exit_word = exit;
                break;
            } else if (exit == 2) {
                again = true;
                continue;
            } else if (exit == 4) {
                exit_word = 4;
            }
            // Only a chosen line or exit 4 goes through this end step; exits 1, 3 and 5 have left
            // the loop already. A state word below 2 finishes the choice.
            if (exit == 4 || chosen) {
                int state_word = 0;
                Lmgpma(2, 1, state_word);
                if (state_word < 2)
                    break;
                // The starting value 4 only lets the loop begin. Endc is asked again as long as it
                // returns 4; codes 2 and 5 bring the list back, any other code accepts the choice.
                for (int code = 4; code == 4;) {
                    int state = 2;
                    Endc(state, code);
                    if (code == 2 || code == 5)
                        again = true;
                }
            }
        }
    }
    // Mirrors Posss, which does not open the channel for status 4: it then stays open for the
    // caller.
    if (commal.status != 4)
        plat::channels().close(kWorkChannel);
    Lmfill(6, 57, 19, 22, 2);
    commal.iexit = exit_word;
}

// On entry `name` is the search pattern, on return the name of the chosen position. Posss must run
// first, as it delivers the count and the work list that Possaw shows. `built` is passed by value,
// so the 1 that Posss sets does not reach the caller.
void Possei(int &count, plat::Text<16> &name, int &number, int built, int mode, int spare1, int spare2,
            const plat::Text<5> &code) {
    int own = built;
    const plat::Text<16> pattern = name;
    Posss(code, pattern, own, count);
    Possaw(count, name, number, spare1, spare2, 0, mode);
}

void Mask0(int col, int row, const plat::Text<16> &name, const plat::Text<50> &title, const plat::Text<50> &,
           const plat::Text<50> &, const plat::Text<80> &text2, const plat::Text<80> &) {
    std::string line = " --------------------------------";
    // Lengthened past the 34 columns printed, so the title and its closing blank can be put in by
    // position.
    line.resize(50, ' ');
    const int m = Laenge(34, title.view().substr(0, 34));
    // Centres the title in the dashed line. With 10 characters it starts in column 12 and ends in
    // 21, and column 22 gets the blank that parts it from the dashes.
    const int from = 17 - m / 2;
    line.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(m + 1),
                 std::string(title.view().substr(0, static_cast<std::size_t>(m))) + " ");
    Lmphel(row, col, 2, 34, 0);
    Lmprin(17, 18, col, row, 34, line.substr(0, 34), 0);
    // Eleven characters of the text and the 16 of the name make up the 27 printed.
    Lmprin(17, 18, col, row + 1, 27, std::string(text2.view().substr(0, 11)) + std::string(name.view()), 0);
    // Counterpart of the Lmphel call before the printing, with the same cell and size; a return
    // added between the two would leave it out.
    Lmphel(row, col, 2, 34, 1);
}

} // namespace msk
