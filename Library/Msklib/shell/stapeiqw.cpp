// The batch input mask: the user names a position of the program, chooses batch run, print or
// show, and starts; the mask writes the batch list "STAP", the hand-over and batch files and the
// work copies, and chains to the calculation program that belongs to the position.
#include "Library/Msklib/shell/stapeiqw.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/position_steps.h"
#include "Library/Msklib/shell/possei.h"
#include "Library/Msklib/shell/possr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/message.h"

#include <cmath>
#include <string>

namespace msk {

namespace {

constexpr int kNameCol = 15, kNameRow = 6, kListCol = 34, kStartRow = 8, kButtonRow = 11;

// State of one run of the mask, shared by the steps of Stapeiqw and by start. The label index
// follows the text line number, so label[0] stays unused.
struct BatchMask {
    plat::Text<80> label[9]; // text lines 1 to 8 of mask 44
    int width = 25;          // width of the buttons
    int mode = 2;            // 0 batch run, 1 print, 2 show
    // Loaded when the mask opens, edited in the Pages step, and written back by start only for a
    // print.
    int page_switch = 0, page_number = 0;
    plat::Text<16> name;
    int number = 0;
    int pending = 0; // navigation code of a button
};

// Cuts the text to the button width, with the limit of 80 being the length of a label.
std::string label(const BatchMask &m, int k) {
    return std::string(m.label[k].view().substr(0, static_cast<std::size_t>(std::min(m.width, 80))));
}

// Puts the arrow in the last place but one, so a 25-character label gets it at index 23. The
// length test keeps the index from going below zero with a very narrow button.
std::string start_label(const BatchMask &m) {
    std::string s = label(m, 4);
    if (s.size() >= 2)
        s[s.size() - 2] = static_cast<char>(175); // "»"
    return s;
}

// The mode buttons take labels 1 to 3 for modes 0 to 2, in rows 11 to 13. Stapgl marks the one
// that matches the mode: with mode 2 only k = 3 gets a 1.
void draw_buttons(const BatchMask &m) {
    for (int k = 1; k <= 3; ++k)
        Lmknop(kNameCol, kButtonRow + k - 1, m.width, label(m, k), 1, Stapgl(k - 1, m.mode));
    Lmknop(kNameCol, kStartRow, m.width, start_label(m), 1, 0);
    Lmknop(kListCol, kNameRow, 3, " * ", 0, 0);
}

// The position of the name: 0 when it may be started, else the refusal was shown.
int check_position(BatchMask &m) {
    // Looks the name up with Possr, then reads the found record with Plrr into locals, so that a
    // refused position leaves compos unchanged. The tests run in order and the first that fails
    // shows its message.
    int count = 0, result = 0, slot = 0, code_index = 1;
    plat::Text<5> code = commal.prgkod;
    CodeList ids;
    // Every entry gets the first program id, unlike the lookup in Stapeiqw, which passes the whole
    // list.
    ids.fill(commal.prgids(1));
    Possr(0, commal.steuer, 3, count, result, slot, code, m.name, code_index, ids);
    if (result != 0 || slot == 0) {
        plat::message_box(m.label[7].trimmed(), "Fehler", plat::BoxIcon::Error);
        return 1;
    }
    plat::Text<20> kinds;
    plat::Arr<std::int16_t, 15> pint;
    plat::Arr<float, 15> preal;
    plat::Text<50> f1, f2;
    plat::Text<34> t34;
    plat::Text<16> pname;
    plat::Text<5> pcode;
    Plrr(slot, commal.kanpl, kinds, pint, preal, f1, f2, t34, pname, pcode);
    if (kinds.at(1) != '1') {
        plat::message_box(m.label[8].trimmed(), "Fehler", plat::BoxIcon::Error);
        return 2;
    }
    if (pint(15) == 1) {
        plat::message_box("Die Position ist nur zwischengespeichert; sie kann erst nach dem Speichern der "
                          "vollst\x84ndigen Eingabe berechnet werden.",
                          "Hinweis", plat::BoxIcon::Info);
        return 3;
    }
    // Set only after all tests have passed; start relies on this number to read the position.
    m.number = slot;
    return 0;
}

// Common way out of the mask without a start. It undoes the Openan of kandum and the Plnlad(1) of
// Stapeiqw, and the caller has to return straight after it.
void leave(int &status) {
    plat::channels().close(commal.kandum);
    Plnfre(1);
    status = 1;
    commal.iexit = 3;
}

// The start button pressed: the position is checked once more; a refusal releases the button.
bool may_start(BatchMask &m) {
    // Draws the button pressed before the check. After a successful check it stays that way,
    // because start does not come back to the mask.
    Lmknop(kNameCol, kStartRow, m.width, start_label(m), 1, 1);
    if (check_position(m) == 0)
        return true;
    Lmknop(kNameCol, kStartRow, m.width, start_label(m), 1, 0);
    return false;
}

} // namespace

// Writes 60 rows, taking the given ones first and fillers for the rest: with one row given, rows 2
// to 60 are fillers. Rows beyond 60 are ignored. The first error ends the loop and is returned.
// The channel stays open, and the caller must close it.
int write_batch_rows(const std::vector<std::string> &rows) {
    int st = 0;
    Openan(commal.kanstp, st, 4, "STAP", 3, 2, 1, 36, 4, 10);
    // The parts add up to the record length: 16 + 5 + 4 + 11 = 36.
    const std::string empty = std::string(16, 'x') + "xxxxx" + "xxxx" + std::string(11, ' ');
    int wst = plat::channels().replace_at_close(commal.kanstp, true);
    for (int r = 1; r <= 60 && wst == 0; ++r)
        wst = plat::channels().write_direct(commal.kanstp, r,
                                            std::size_t(r) <= rows.size() ? rows[std::size_t(r - 1)] : empty);
    return wst;
}

namespace {

// The start: batch list, batch values, work copies, hand-over and batch files, and the chain.
[[noreturn]] void start(BatchMask &m) {
    // a row that cannot be written stops the start before anything is handed on
    int st = 0;
    // Lays down fillers only; the row of the position replaces row 1 near the end of start.
    int wst = write_batch_rows({});
    // Flushing brings a delayed write error to light here, while the start can still be stopped.
    if (wst == 0)
        wst = plat::channels().flush(commal.kanstp);
    if (wst != 0)
        Closan_or_end(commal.kanstp, wst);

    if (m.mode == 0) {
        qwmeta.wert(3) = 2;
        for (int i = 16; i <= 19; ++i)
            qwmeta.wert(i) = 0;
        qwmeta.flags(1) = 0;
    } else {
        // wert(3) thus becomes 2 for a batch run, 0 for print and 1 for show.
        qwmeta.wert(3) = m.mode == 1 ? 0 : 1;
        for (int i = 16; i <= 19; ++i)
            qwmeta.wert(i) = 1;
        if (m.mode == 2)
            qwmeta.flags(1) = 0;
        else
            plat::RW_Page_dbs(0, m.page_switch, m.page_number);
    }

    plat::Text<50> f1, f2;
    plat::Text<16> pname;
    // Fills compos with the chosen position. This has to come before the search below, which
    // compares compos.prgid.
    Plrr(m.number, commal.kanpl, compos.kinds, compos.pint, compos.preal, f1, f2, compos.ptitel, pname,
         compos.prgid);
    compos.posnr = m.number;
    compos.pname = pname;
    compos.ptext1 = f1;
    compos.ptext2 = f2;
    Posnsr(compos.posnr, 1, compos.datnam);
    // The work copies and their file-kind flags first: the hand-over file then carries the final
    // flags, so a later save never deletes the load-transfer files as missing.
    copy_work_files(st);

    // The next program: the program-file entry after the running program's own, for the first
    // program id that is the position's.
    plat::Text<12> next = commal.nexprg;
    // k stays 0 when no id matches. A match at 2 makes prgdat(3) the next program; a match at 5
    // has no entry after it, so next keeps the old nexprg.
    int k = 0;
    for (int i = 1; i <= 5 && k == 0; ++i)
        if (commal.prgids(i) == compos.prgid)
            k = i;
    if (k >= 1 && k < 5)
        next = commal.prgdat(k + 1);
    if (k >= 1)
        comzus.work.code_index = k;
    comzus.work.code = compos.prgid;

    write_current_arbi("", 2, std::string(commal.prgdat(1).trimmed()));

    // Same layout as a filler row: name, program id, four-digit number, then 10 characters here
    // and one blank added at the write, which fill the last 11.
    const std::string rec1 = std::string(compos.pname.view()) + std::string(compos.prgid.view()) +
                             int_field(compos.posnr, 4) + "   0      ";
    Closan_or_end(commal.kanstp, plat::channels().write_direct(commal.kanstp, 1, rec1 + ' '));

    commal.wert1 = commal.wert2 = 1;
    commal.nexprg = next;
    write_stapcom_and_lposn(true);
    // The mask's resources are released here as in leave, since control passes to the next program
    // and Stapeiqw gets no chance to do it.
    Plnfre(1);
    plat::channels().close(commal.kandum);
    Prgend();
    Chai30(plat::Text<30>(next.view()));
}

} // namespace

// Consumes a pending button code: 3 is returned once, pending drops to 0 and mode becomes 2. For a
// code outside 1 to 3 it returns 0 and leaves both arguments alone.
int Stapsf(int &pending, int &mode) {
    const int code = pending;
    if (code < 1 || code > 3)
        return 0;
    pending = 0;
    mode = 2;
    return code;
}

int Stapgl(int a, int b) {
    return a == b ? 1 : 0;
}

// Runs the mask as a loop over four steps, where each step reads its fields and names the next
// one. It returns only after leave, with status 1, because a successful start chains away.
void Stapeiqw(int &status) {
    status = 0;
    BatchMask m;
    int st = 0;
    Openan(commal.kandum, st, 7, "POS_DUM", 3, 2, 1, 36, 4, 10);
    Plnlad(1);
    Eas();
    rdmsk(kShellMasks, commal.planfl == 1 ? 244 : 44);
    for (int k = 1; k <= 8; ++k)
        m.label[k] = msktxt(k);
    // A mask parameter that is zero or negative falls back to 25 columns.
    m.width = mskpar(4) > 0 ? mskpar(4) : 25;
    plat::RW_Page_dbs(1, m.page_switch, m.page_number);
    // Offers the current position as the default name if it belongs to the running program. The
    // name is cleared again when the lookup reports an error.
    if (compos.prgid == commal.prgkod) {
        m.name = compos.pname;
        m.number = compos.posnr;
        int count = 0, result = 0, slot = 0, ci = 1;
        plat::Text<5> code = commal.prgkod;
        Possr(0, commal.steuer, 3, count, result, slot, code, m.name, ci, commal.prgids);
        if (result != 0)
            m.name = "";
    }
    draw_buttons(m);

    enum class Step { Name, Mode, Pages, End } step = Step::Name;
    for (;;) {
        switch (step) {
        case Step::Name: {
            std::string result;
            int exit = 0;
            Alfein(kNameCol, kNameRow, 16, m.name.view(), "", exit, 2, result);
            int list_exit = 4, hit = 0;
            Lmtein(kListCol, kNameRow, 3, " * ", 0, list_exit, 2, 3, hit);
            if (hit == 3)
                m.pending = 3;
            // A throwaway target: Stapsf sets its mode argument to 2, which must not overwrite the
            // mode chosen in m.mode.
            int mode = 0;
            const int nav = Stapsf(m.pending, mode);
            if (nav == 1) {
                step = Step::Mode;
                break;
            }
            // The exit code of the field counts only when no button code was pending, so a click
            // on the list button wins over it.
            if (nav == 0 && (exit == 3 || exit == 5)) {
                leave(status);
                return;
            }
            if (nav == 0 && exit == 2)
                break;
            // The list button acts as if "*" had been typed, which sends the name through the
            // selection below. Exit codes other than 0 keep the previous name.
            if (nav == 3)
                m.name = "*";
            else if (exit == 0)
                m.name = result;
            int place = 0;
            Posz(m.name.view(), 16, place);
            if (place != 0) {
                int count = 0, number = 0;
                Possei(count, m.name, number, 0, 1, 0, 0, commal.prgkod);
                std::string shown;
                int keep = 4;
                Alfein(kNameCol, kNameRow, 16, m.name.view(), "", keep, 1, shown);
                if (commal.iexit != 0)
                    break;
            }
            // A blank name asks again without a message; check_position shows its own.
            if (m.name.blank() || check_position(m) != 0)
                break;
            step = Step::Mode;
            break;
        }
        case Step::Mode: {
            // Redrawn on each pass, so the marked button follows a change of m.mode.
            draw_buttons(m);
            // The selected output mode as a one-digit field beside the buttons; Up and Down move
            // the selection, a hot key or a click chooses a button.
            float v = static_cast<float>(m.mode + 1);
            int exit = 0;
            // The field shows the mode plus one, limited to 1 to 3; mode 2 appears as 3. The way
            // back below subtracts the one again.
            Numein(kNameCol + m.width + 2, kButtonRow, 2, "I1", v, v, exit, 2, v, 1.0f, 3.0f);
            int hit = 0, e = 4;
            Lmtein(kNameCol, kStartRow, m.width, start_label(m), 1, e, 2, 1, hit);
            if (hit != 0) {
                if (!may_start(m)) {
                    step = Step::Name;
                    break;
                }
                start(m);
            }
            // Stops at the first button hit; a hit on the second one, k = 2, selects mode 1.
            for (int k = 1; k <= 3 && hit == 0; ++k) {
                Lmtein(kNameCol, kButtonRow + k - 1, m.width, label(m, k), 1, e, 2, k, hit);
                if (hit != 0)
                    m.mode = k - 1;
            }
            Lmtein(kListCol, kNameRow, 3, " * ", 0, e, 2, 3, hit);
            if (hit == 3) {
                m.pending = 3;
                step = Step::Name;
                break;
            }
            if (exit == 0)
                m.mode = static_cast<int>(std::lround(v)) - 1;
            if (exit == 3) {
                leave(status);
                return;
            }
            // Exit 2 moves up without wrapping, from 2 to 1 to 0 and then to the name field. Exit
            // 5 goes to the name field from any mode.
            if (exit == 2 || exit == 5) {
                if (m.mode == 0 || exit == 5)
                    step = Step::Name;
                else
                    --m.mode;
                break;
            }
            if (exit == 4) {
                // Moving down wraps around: from mode 2 the selection goes to 0.
                m.mode = (m.mode + 1) % 3;
                break;
            }
            step = Step::Pages;
            break;
        }
        case Step::Pages: {
            // Only a print asks for page numbering. For the other modes the two rows are filled
            // over, so that nothing remains from an earlier print selection.
            if (m.mode != 1) {
                Lmfill(16, kNameCol, 1, 25, 2);
                Lmfill(18, kNameCol, 1, 25, 2);
                step = Step::End;
                break;
            }
            Fnw(kNameCol, 16, 15, label(m, 5).substr(0, 15));
            float v = static_cast<float>(m.page_switch);
            std::string text;
            int exit = 0;
            Fne(36, 16, 4, "f1.0", v, 'N', v, "", exit, 2, v, text);
            if (exit == 3) {
                leave(status);
                return;
            }
            if (exit == 2) {
                step = Step::Mode;
                break;
            }
            // Only a value that rounds to 1 switches numbering on; a 2 counts as 0.
            m.page_switch = std::lround(v) == 1 ? 1 : 0;
            if (m.page_switch == 1) {
                Fnw(kNameCol, 18, 15, label(m, 6).substr(0, 15));
                float p = static_cast<float>(m.page_number);
                Fne(33, 18, 4, "f4.0", p, 'N', p, "", exit, 2, p, text);
                if (exit == 3) {
                    leave(status);
                    return;
                }
                m.page_number = static_cast<int>(std::lround(p));
            } else {
                Lmfill(18, kNameCol, 1, 25, 2);
            }
            step = Step::End;
            break;
        }
        case Step::End: {
            int state = 2, code = 0;
            // Codes not handled below leave the step unchanged, so the end prompt comes up again.
            Endc(state, code);
            if (code == 1) {
                if (!may_start(m)) {
                    step = Step::Name;
                    break;
                }
                start(m);
            }
            // Goes back to the page fields only for a print. In the other modes the Pages step
            // would lead straight forward to End again, and the user could never get back.
            if (code == 2)
                step = m.mode == 1 ? Step::Pages : Step::Mode;
            else if (code == 3) {
                leave(status);
                return;
            } else if (code == 5)
                step = Step::Name;
            break;
        }
        }
    }
}

} // namespace msk
