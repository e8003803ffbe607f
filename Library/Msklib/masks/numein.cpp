// The numeric field: shows a number in its picture (I, F or E) or edits it, refuses input that is
// no number, lies outside its limits, is not in a required list or does not fit the picture, and
// carries the load-transfer binding tag of a bound value.
#include "Library/Msklib/masks/numein.h"

#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmknoa.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/picture.h"
#include "Library/Msklib/masks/strinp.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/loadmenu.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/mskcom.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program_end.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace msk {

void field_stop(const std::string &text) {
    plat::message_box(text, "Programmabbruch");
    throw plat::ProgramEnd(1, "", text);
}

namespace {

// The 20-character display text of a value.
std::string display(const Picture &p, float value) {
    std::string s;
    if (p.letter == 'E' && std::fabs(value) < 100000.0f)
        s = write_fixed(value, 10, 3);
    else
        s = write_picture(p, value);
    s.resize(20, ' ');
    return s;
}

// The typed text accepted as a number of the field, or false.
bool accept(const Picture &p, const std::string &typed, float min, float max, float &result) {
    double v = 0;
    if (!read_field_real(typed + ",", v))
        return false;
    float r = static_cast<float>(v);
    float item = 0;
    std::string item_text;
    if (list_chosen(item, item_text))
        r = item;
    if (std::abs(list_kind()) > 10 && !list_has_value(r))
        return false;
    if (p.letter == 'I') {
        if (std::fabs(r) > 1.0e9f)
            return false;
        const long long k = round_away(r);
        if (write_int(k, p.width)[0] == '*')
            return false;
        r = static_cast<float>(k);
    } else {
        const float r8 = round_e8(r);
        const std::string s = write_picture(p, r8);
        if (s[0] == '*')
            return false;
        double back = 0;
        if (!read_field_real(s, back))
            return false;
        r = round_e8(static_cast<float>(back));
    }
    if (!(min <= r && r <= max))
        return false;
    result = r;
    return true;
}

} // namespace

void Numein(int col, int row, int nch, std::string_view picture, float value, float deflt, int &exit,
            int mode, float &result, float min, float max) {
    // nch counts the characters of the picture; a count beyond the text reads no further.
    const std::string pic(picture.substr(0, static_cast<std::size_t>(std::max(0, nch))));
    nch = static_cast<int>(pic.size());
    const char letter =
        pic.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(pic[0])));
    if (letter == 'I' && nch > 3)
        field_stop("*F*NUMEIN: NCH>3");
    if (letter != 'I' && letter != 'F' && letter != 'E')
        field_stop("NUMEIN: F/I-FMT");
    // The width has one digit when an I picture has two characters or the "." is the third one.
    const bool one = (letter == 'I' && nch == 2) || (letter != 'I' && nch >= 3 && pic[2] == '.');
    const std::string wtext = pic.substr(1, one ? 1 : 2);
    int width = 0;
    for (char c : wtext)
        width = std::isdigit(static_cast<unsigned char>(c)) ? width * 10 + (c - '0') : width;
    if (width > 19)
        field_stop("*F*NUMEIN: NFW>19");
    Picture p;
    if (!parse_picture(pic, p) || p.width != width)
        field_stop("NUMEIN: F/I-FMT");
    mskcom.picture = "(" + pic + ")";
    mskcom.int_field = letter == 'I';
    mskcom.text_field = 0;
    const int n = width;

    set_number_cell(col, row);
    std::string shown = display(p, value);
    // The binding number of the field being edited: the load-transfer menu's copy of its cell.
    int &request = loadmenu.number;
    if (mode == 1) {
        exit = 4;
        if (list_owns_cell(col, row))
            return;
        if (request != 0)
            Lmknop(col, row, n, binding_tag(request), 0, 0);
        else
            Lmprin(4, 5, col, row, n, shown, 1);
        return;
    }
    if (list_yes_no())
        list_yes_no_setup(1.0f, 0.0f);
    const std::string keep = shown;
    result = value;

    for (;;) {
        if (request != 0) {
            if (maske.state == 1 && mode == 2) {
                Lmknop(col, row, n, binding_tag(request), 0, 0);
                result = value;
                return;
            }
            int hit = 0;
            const std::string tag = binding_tag(request);
            Lmtein(col, row, n, tag, 0, exit, 2, 1, hit);
            if (hit != 1) {
                exit = 4;
                result = value;
                break;
            }
            const int before = request;
            Lmknop(col, row, n, tag, 0, 1);
            Lwdial(request);
            Lmknop(col, row, n, binding_tag(request != 0 ? request : before), 0, 0);
            maske.state = 1;
            if (request == 0) {
                Menakt(1, 120);
                Menakt(1, 121);
                continue;
            }
            exit = 0;
            result = value;
            if ((request < 0) != (before < 0))
                request = lowest_free_binding(request < 0 ? -1 : 1);
            else
                request = before;
            Lmknop(col, row, n, binding_tag(request), 0, 0);
            return;
        }
        std::string buffer;
        Strinp(col + n - 1, col, buffer, shown, n, row);
        if (list_taken_over())
            return;
        exit = mskcom.exit;
        if (exit > 0) {
            if (exit == 999) {
                exit = 0;
                result = deflt;
            } else {
                result = value;
            }
            shown = display(p, result);
            break;
        }
        float r = 0;
        if (exit == 0 && accept(p, buffer, min, max, r)) {
            result = r;
            shown = display(p, result);
            break;
        }
        Belmsk(1);
        shown = keep;
        result = value;
    }
    if (!(maske.state >= 2 && exit != 1)) {
        if (request != 0)
            Lmknop(col, row, n, binding_tag(request), 0, 0);
        else
            Lmprin(6, 5, col, row, n, shown, 1);
    }
    list_close();
}

} // namespace msk
