// The position main mask of the input program: the current project, the main menu (new position,
// open or copy, batch run, show a listing), the name screens with their checks, the description
// step, and the hand-over of the chosen position to the input or to the next program.
#include "Library/Msklib/shell/mask.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/endc.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmgpma.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmpscr.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/rdmsk.h"
#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/listing_pager.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/lstapcom.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/position_steps.h"
#include "Library/Msklib/shell/possei.h"
#include "Library/Msklib/shell/possr.h"
#include "Library/Msklib/shell/projak.h"
#include "Library/Msklib/shell/pronsl.h"
#include "Library/Msklib/shell/stapeiqw.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/mpull.h"
#include "incl/mskrun.h"
#include "incl/qwmeta.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <cmath>
#include <string>

namespace msk {

namespace {

ShellWork &work() {
    return comzus.work;
}

// The screens of the main mask; each returns the next one.
enum class Screen { Main, NewName, NewDescription, Open, OpenDescription, Listing, Done };

void menu_return() {
    Menspe(commal.status >= 1 && commal.status <= 3 ? 1 : 0);
}

bool write_protected(const char *list_file) {
    return plat::Is_Projekt_Schreibgeschuzt(folder_path(2) + list_file + '\0') != 0;
}

void search(int mode, const plat::Text<16> &name, int &result, int &slot) {
    int count = 0;
    Possr(0, commal.steuer, mode, count, result, slot, work().code, name, work().code_index, commal.prgids);
}

// The slot of the name in the mode; a miss shows the error mask and gives 0.
int found_slot(int mode, const plat::Text<16> &name, int error_mask) {
    int found = 0, slot = 0;
    search(mode, name, found, slot);
    if (found == 0 && slot != 0)
        return slot;
    rdmsk(kShellMasks, -error_mask);
    return 0;
}

// The current position becomes the one named by the working fields.
void take_position(int number, const plat::Text<16> &name, const plat::Text<50> &text1,
                   const plat::Text<50> &text2, const plat::Text<5> &code) {
    compos.posnr = number;
    compos.pname = name;
    compos.ptext1 = text1;
    compos.ptext2 = text2;
    compos.prgid = code;
    Posnsr(compos.posnr, 1, compos.datnam);
}

// The end step of a screen: Endc until it gives something but 4 (which asks again); the code is
// left in the field exit code.
int end_step(int &state, int code) {
    do
        Endc(state, code);
    while (code == 4);
    commal.iexit = code;
    return code;
}

// The header fields of the main screen: drive letter and project name.
void draw_project(int row, int col) {
    std::string drive;
    plat::Text<38> name;
    int number = 0;
    Projnm(folder_path(2), drive, name, number);
    Fnw(col + 10, row, 1, drive.substr(0, 1));
    Fnw(col + 31, row, 37, name.view().substr(0, 37));
}

// Main screen and menu: the state word of the chosen item, or 0 for Escape (leave the program).
int main_menu() {
    Eas();
    commal.status = 1;
    commal.fmode = 2;
    rdmsk(kShellMasks, 19);
    const int head_row = mskpar(1), head_col = mskpar(2);
    draw_project(head_row, head_col);
    Lmtief(25, 27, 43, "");
    for (int k = 1; k <= 3; ++k)
        Fnw(3, 20 + k, 76, comdru.fuss(k).view().substr(0, 76));
    for (;;) {
        Lmclbf();
        rdpull(1);
        if (mpull.count > 9) {
            mpull.kind_set = -11;
            for (int k = 5; k <= mpull.count; ++k) {
                mpull.item_value(k) = static_cast<float>(k);
                mpull.mark(k) = k < 10 ? 2801 : 2702;
            }
        }
        mpull.row -= std::max(0, (mpull.count - 6) / 2);
        mskrun.redraw = 0;
        Tmpsfl(0);
        float value = 1.0f;
        Numein(mpull.col, mpull.row - 1, 2, "I2", 1.0f, 1.0f, commal.iexit, 2, value, 1.0f, 99.0f);
        Tmpsfl(1);
        if (mskrun.redraw != 0) {
            // The project was changed through the window: the list and the header of the new one.
            mskrun.redraw = 0;
            Plnakt();
            std::string drive;
            plat::Text<38> name;
            int number = 0;
            Projak(drive, name, number);
            draw_project(head_row, head_col);
            commal.iexit = 4;
        }
        if (commal.iexit == 3)
            return 0;
        if (commal.iexit != 0)
            continue;
        if (write_protected("plann")) {
            // Nothing but leaving is allowed: say so, or the choice looks ignored.
            plat::message_box("Projekt schreibgesch\x81tzt - nur Ansehen und Beenden", "Bemerkung",
                              plat::BoxIcon::Info);
            continue;
        }
        const long v = std::lround(value);
        switch (v) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 7;
        default:
            return static_cast<int>(v) + 4;
        }
    }
}

// The chaining tail: the batch file and the last position, then the next program (or, for a
// print of the input, back to the main program).
void chaining_tail(const plat::Text<30> &next) {
    write_stapcom_and_lposn();
    if (commal.status == 5 && commal.iexit != 3)
        return;
    Prgend();
    Chai30(next);
}

// The description step of a new position: Done (state 1), Main or NewName.
Screen description_of_new() {
    Datbed(work().description);
    if (commal.iexit == 3)
        return Screen::Main;
    if (commal.iexit == 5)
        return Screen::NewName;
    int st = 0;
    Datarw(commal.kandat, work().description, st);
    delete_transfer_work_files();
    return Screen::Done;
}

// The list button beside a name field: a hit makes the name "*" (the whole list).
bool list_button(int col, int row, plat::Text<16> &entered) {
    int exit = 4, hit = 0;
    Lmtein(col + 17, row, 3, " * ", 0, exit, 2, 1, hit);
    if (hit == 0)
        return false;
    Lmfill(row, 38, 1, 35, 2);
    entered = "*";
    work().name = "*";
    int one = 1;
    Lmgpma(1, 1, one);
    int keep = commal.iexit;
    std::string shown;
    Alfein(col, row, 16, entered.view(), "", keep, 1, shown);
    return true;
}

// A name typed or chosen from the list in a name field: false to edit the field again; sets
// `to_main` for Escape in the list.
bool resolve_name(int col, int row, plat::Text<16> &entered, bool &to_main) {
    to_main = false;
    if (entered.blank())
        return false;
    int place = 0;
    Posz(entered.view(), 16, place);
    if (place == 0)
        return true;
    int count = 0, number = 0;
    Possei(count, entered, number, 0, 1, 0, 0, commal.prgkod);
    // No position matches: the pattern itself is looked up, and reported as not found.
    if (count == 0)
        return true;
    if (commal.iexit == 3 || (commal.iexit == 5 && commal.status == 3)) {
        to_main = true;
        return false;
    }
    if (commal.iexit != 0)
        return false;
    std::string shown;
    int keep = 4;
    Alfein(col, row, 16, entered.view(), "", keep, 1, shown);
    return true;
}

// Reads the found position's record into the current position and the working texts.
void read_found_record(int slot) {
    plat::Text<50> f1, f2;
    plat::Text<16> pname;
    plat::Text<5> code;
    Plrr(slot, commal.kanpl, compos.kinds, compos.pint, compos.preal, f1, f2, compos.ptitel, pname, code);
    work().text1 = f1;
    work().text2 = f2;
}

// Menu item 2: open an existing position of the program, or copy it under a new name first.
Screen open_or_copy() {
    ShellWork &w = work();
    w.target = "";
    w.target_number = 0;
    w.target1 = w.target2 = "";
    Plnlad(2);
    Plnlad(1);
    if (!w.name.blank()) {
        int found = 0, slot = 0;
        search(commal.status, w.name, found, slot);
        if (found != 0) {
            w.name = "";
            w.number = 0;
        }
    }
    Eas();
    rdmsk(kShellMasks, 32);
    int col = 0, row = 0;
    name_field_place(col, row);
    commal.fmode = 1;
    w.not_found = 1;
    w.code = commal.prgkod;
    plat::Text<16> entered = w.name;
    int copy = 0;
    auto to_main = [&]() {
        Plnfre(2);
        Plnfre(1);
        return Screen::Main;
    };
    Lmknop(col + 17, row, 3, " * ", 0, 0);
    for (;;) {
        // Name field.
        std::string result;
        Alfein(col, row, 16, entered.view(), "", commal.iexit, commal.fmode, result);
        if (commal.iexit == 3 || commal.iexit == 5)
            return to_main();
        if (commal.iexit == 0) {
            entered = result;
            Lmfill(row, 38, 1, 35, 2);
        }
        if (commal.fmode == 2) {
            if (commal.iexit == 4)
                list_button(col, row, entered);
            bool main = false;
            if (!resolve_name(col, row, entered, main)) {
                if (main)
                    return to_main();
                continue;
            }
            const int slot = found_slot(commal.status, entered, 100);
            if (slot == 0)
                continue;
            w.name = entered;
            w.number = slot;
            w.not_found = 0;
            read_found_record(slot);
        }
        if (commal.iexit == 2)
            continue;
        // Copy switch: a yes/no field.
        for (bool copy_again = true; copy_again;) {
            copy_again = false;
            rdpull(101);
            mpull.col = 41;
            mpull.row = 16;
            float v = static_cast<float>(copy);
            Numein(38, 16, 2, "I1", static_cast<float>(copy), 1.0f, commal.iexit, commal.fmode, v, 0.0f,
                   1.0f);
            if (commal.iexit == 3)
                return to_main();
            if (commal.iexit == 0 && std::lround(v) != copy) {
                copy = static_cast<int>(std::lround(v));
                if (copy == 0)
                    Lmfill(18, 2, 6, 78, 2);
                else
                    mpull.load_state = 0;
            }
            if (copy == 1) {
                // Copy box and target field.
                rdmsk(kShellMasks, 33);
                const plat::Text<50> title(msktxt(1).view().substr(0, 50));
                const plat::Text<80> label = msktxt(2);
                Mask0(5, 11, w.name, title, w.text1, w.text2, label, plat::Text<80>());
                if (w.target.blank())
                    w.target = w.name;
                std::string t;
                Alfein(27, 18, 16, w.target.view(), w.name.view(), commal.iexit, commal.fmode, t);
                if (commal.iexit == 3)
                    return to_main();
                if (commal.iexit == 2) {
                    copy_again = true;
                    continue;
                }
                if (commal.iexit == 0) {
                    w.target = t;
                    Lmfill(18, 46, 1, 35, 2);
                }
                if (commal.fmode == 2) {
                    int place = 0;
                    Posz(w.target.view(), 16, place);
                    if (w.target.blank() || place != 0) {
                        copy_again = true;
                        continue;
                    }
                    w.target_number = found_slot(1, w.target, 104);
                    if (w.target_number == 0) {
                        copy_again = true;
                        continue;
                    }
                }
                w.target1 = w.target2 = "";
            } else {
                w.text1 = w.text2 = "";
            }
        }
        if (commal.iexit == 5)
            continue;
        const int code = end_step(commal.fmode, commal.iexit);
        if (code == 3)
            return to_main();
        if (code == 2 || code == 5 || w.not_found == 1)
            continue;
        if (copy == 1 && (w.target.blank() || w.target_number == 0))
            continue;

        // Accept: the claim, the current position and its work copies.
        plat::Text<50> user;
        plat::get_name(user);
        if (copy == 0) {
            if (claim_is_free_or_mine(w.number, user))
                take_claim(w.number, user);
            else
                plat::Message_LockPosition();
        }
        take_position(w.number, w.name, w.text1, w.text2, w.code);
        int st = 0;
        copy_work_files(st);
        if (st != 0) {
            // A write-protected input file was not copied: the work file holds another position.
            if (copy == 0)
                free_claim(w.number, user);
            plat::message_box("Die Eingabedatei der Position " + trim(w.name.view()) +
                                  " ist schreibgesch\x81tzt; die Position kann nicht ge\x94"
                                  "ffnet werden.",
                              "Fehler", plat::BoxIcon::Error);
            return to_main();
        }
        description_to_work_copy();
        if (copy == 0) {
            Plnfre(2);
            Plnfre(1);
        } else {
            const int slot = found_slot(1, w.target, 104);
            if (slot == 0)
                continue;
            compos.kinds.at(1) = '1';
            take_position(slot, w.target, w.target1, w.target2, w.code);
            Plnfre(2);
        }
        write_current_arbi("");
        return Screen::OpenDescription;
    }
}

Screen description_of_opened() {
    Datbed(work().description);
    if (commal.iexit == 3) {
        // Left unsaved: no claim stays, and a copy's list is let go.
        free_current_claim();
        Plnfre(1);
        return Screen::Main;
    }
    if (commal.iexit == 5)
        return Screen::Open;
    int st = 0;
    Datarw(commal.kandat, work().description, st);
    return Screen::Done;
}

// The position last worked on in the project ("LPOSN", written by every chain of the project), when
// it is one of this program: a fresh start knows no current position of its own.
bool last_position_of_program(plat::Text<16> &name, int &number) {
    int st = 0, nr = 0;
    plat::Text<16> last;
    plat::Text<50> t1, t2;
    plat::Text<5> id;
    Lposle(commal.kanal, st, nr, last, t1, t2, id);
    int cst = 0;
    Closan(commal.kanal, cst);
    if (st != 0 || last.blank() || id != commal.prgkod)
        return false;
    name = last;
    number = nr;
    return true;
}

// Menu item 4: the listing of a position is paged through in the window (without a print file the
// input is printed first: Done with state 5). Returns Main.
Screen show_listing() {
    ShellWork &w = work();
    Eas();
    rdmsk(kShellMasks, 70);
    Plnlad(2);
    int col = 0, row = 0;
    name_field_place(col, row);
    Lmknop(col + 17, row, 3, " * ", 0, 0);
    commal.iexit = 2;
    commal.fmode = 2;
    w.number = compos.posnr;
    w.code = commal.prgkod;
    if (compos.prgid == commal.prgkod) {
        w.name = compos.pname;
    } else if (!last_position_of_program(w.name, w.number)) {
        w.name = "";
        w.number = 0;
    }
    if (!w.name.blank()) {
        int found = 0, slot = 0;
        search(4, w.name, found, slot);
        if (found != 0) {
            w.name = "";
            w.number = 0;
            w.not_found = 0;
        }
    }
    plat::Text<16> entered = w.name;
    for (;;) {
        std::string result;
        Alfein(col, row, 16, entered.view(), "", commal.iexit, 2, result);
        if (commal.iexit == 2)
            continue;
        if (commal.iexit == 3 || commal.iexit == 5) {
            Plnfre(2);
            return Screen::Main;
        }
        if (commal.iexit == 0) {
            entered = result;
            Lmfill(row, 38, 1, 35, 2);
        }
        int state_word = 0;
        if (commal.iexit == 4 && list_button(col, row, entered))
            state_word = 1;
        bool main = false;
        if (!resolve_name(col, row, entered, main)) {
            if (main) {
                Plnfre(2);
                return Screen::Main;
            }
            continue;
        }
        const int slot = found_slot(4, entered, 100);
        if (slot == 0)
            continue;
        w.name = entered;
        w.number = slot;
        Plnlad(1);
        read_found_record(slot);
        Plnfre(1);
        // Without a listing the input is printed; without either there is nothing to show.
        if (compos.kinds.at(3) != '1' && compos.kinds.at(1) != '1') {
            plat::message_box("Die Position " + trim(entered.view()) +
                                  " hat weder einen Ausdruck noch eine Eingabe; es gibt nichts anzuzeigen.",
                              "Hinweis", plat::BoxIcon::Info);
            continue;
        }
        if (compos.kinds.at(3) != '1')
            commal.status = 5;
        if (state_word != 1) {
            int state = 2;
            const int code = end_step(state, commal.iexit);
            if (code == 3) {
                Plnfre(2);
                return Screen::Main;
            }
            if (code == 2 || code == 5)
                continue;
        }
        // Accept.
        Easlin();
        take_position(w.number, w.name, w.text1, w.text2, w.code);
        int st = 0;
        Pronsl(commal.kanpn, st, w.code, commal.titel);
        int place = 0;
        Posuz(compos.ptitel.view(), 34, place);
        if (place != 0)
            compos.ptitel = "";
        Posuz(compos.ptext2.view(), 37, place);
        if (place != 0)
            compos.ptext2 = "";
        write_current_arbi(std::string(commal.prgdat(1).view()));
        Plnfre(2);
        copy_work_files(st);
        if (commal.status == 5)
            return Screen::Done;
        // The listing is paged through in the window; the main mask follows.
        page_print_list(w.number, trim(w.name.view()));
        return Screen::Main;
    }
}

// Batch run: the batch mask chains by itself; coming back it shows the main screen.
Screen batch_run() {
    for (int i = 16; i <= 18; ++i)
        qwmeta.wert(i) = 1;
    int status = 0;
    Stapeiqw(status);
    if (commal.iexit == 0 && status == 0)
        chaining_tail(plat::Text<30>(commal.nexprg.view()));
    return Screen::Main;
}

} // namespace

bool new_position_screen(bool direct) {
    ShellWork &w = work();
    Eas();
    rdmsk(kShellMasks, 13);
    Plnlad(2);
    int col = 0, row = 0;
    name_field_place(col, row);
    commal.fmode = 1;
    w.not_found = 1;
    commal.prgkod = commal.prgids(1);
    w.code = commal.prgkod;
    w.text1 = compos.ptext1;
    w.text2 = compos.ptext2;
    w.code_index = 1;
    auto leave = [&]() {
        Plnfre(2);
        if (direct) {
            Lwmode(2);
            Prgend();
            throw plat::ProgramEnd(0, "", "Neue Position abgebrochen");
        }
        return false;
    };
    for (;;) {
        // Name field.
        std::string result;
        Alfein(col, row, 16, w.name.view(), "", commal.iexit, commal.fmode, result);
        const int exit = commal.iexit;
        if (exit == 2)
            continue;
        if (exit == 3 || exit == 5)
            return leave();
        plat::Text<16> entered = w.name;
        if (exit == 0) {
            entered = result;
            Lmfill(row, 36, 1, 35, 2);
        }
        if (commal.fmode == 2) {
            int place = 0;
            Posz(entered.view(), 16, place);
            if (entered.blank() || place != 0)
                continue;
            const int slot = found_slot(1, entered, 101);
            if (slot == 0)
                continue;
            w.name = entered;
            w.number = slot;
            w.not_found = 0;
        }
        if (exit == 1) {
            // straight to the end step
        } else if (exit == 0) {
            w.text1 = "";
            w.text2 = "";
        }
        const int code = end_step(commal.fmode, exit);
        if (code == 3)
            return leave();
        if (code == 2 || code == 5)
            continue;
        // Accept.
        compos.kinds = std::string(20, '0');
        compos.pint.fill(0);
        compos.preal.fill(0.0f);
        if (w.name.blank() || w.not_found == 1 || w.number == 0)
            continue;
        Plnfre(2);
        take_position(w.number, w.name, w.text1, w.text2, commal.prgkod);
        compos.kinds.at(1) = '1';
        write_current_arbi("");
        return true;
    }
}

void Mask() {
    ShellWork &w = work();
    mpull.load_state = 0;
    Menspe(0);
    if (commal.iexit == 3)
        finish_escaped_input();
    Eas();

    Screen screen = Screen::Main;
    if (commal.iexit == 5 && (commal.status == 1 || commal.status == 3)) {
        w.name = compos.pname;
        w.number = compos.posnr;
        w.text1 = compos.ptext1;
        w.text2 = compos.ptext2;
        screen = commal.status == 1 ? Screen::NewDescription : Screen::OpenDescription;
    }
    for (;;) {
        switch (screen) {
        case Screen::Main: {
            const int state = main_menu();
            if (state == 0) {
                // Escape: the end path.
                const plat::Text<30> next("ENDE ");
                if (write_protected("plann")) {
                    Prgend();
                    Chai30(next);
                }
                commal.iexit = 3;
                chaining_tail(next);
                return;
            }
            commal.status = state;
            if (state >= 9) {
                menu_return();
                return;
            }
            if (state == 1) {
                mpull.load_state = 0;
                w.description.fill(plat::Text<66>());
                w.name = "";
                w.number = 0;
                screen = Screen::NewName;
            } else if (state == 3) {
                if (compos.prgid == commal.prgkod) {
                    w.name = compos.pname;
                    w.number = compos.posnr;
                } else {
                    w.name = "";
                    w.number = 0;
                }
                w.text1 = compos.ptext1;
                w.text2 = compos.ptext2;
                screen = Screen::Open;
            } else if (state == 4) {
                screen = batch_run();
            } else if (state == 7) {
                screen = show_listing();
            } else {
                screen = Screen::Main;
            }
            break;
        }
        case Screen::NewName:
            screen = new_position_screen(false) ? Screen::NewDescription : Screen::Main;
            break;
        case Screen::NewDescription:
            screen = description_of_new();
            if (screen == Screen::Done)
                commal.status = 1;
            break;
        case Screen::Open:
            screen = open_or_copy();
            break;
        case Screen::OpenDescription:
            screen = description_of_opened();
            if (screen == Screen::Done)
                commal.status = 3;
            break;
        case Screen::Listing:
            screen = show_listing();
            break;
        case Screen::Done:
            menu_return();
            return;
        }
    }
}

} // namespace msk
