// The text field: shows a text or edits it, takes the default on Tab, takes a list item chosen with
// the mouse, and refuses a text that a strict list does not hold. Fne chooses between a numeric and
// a text field by a kind letter.
#include "Library/Msklib/masks/alfein.h"

#include "Library/Msklib/masks/field_list.h"
#include "Library/Msklib/masks/lmdraw.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/masks/numein.h"
#include "Library/Msklib/masks/strinp.h"
#include "incl/maske.h"
#include "incl/mskcom.h"

#include <cstdlib>
#include <string>

namespace msk {

// Cuts or pads the text to n characters, then either draws it or lets Strinp edit it in a loop,
// where the field's list can supply the text or refuse it. The exit code and maske.state then
// decide which text is drawn last. Fne edits nothing itself: it rewrites the picture for Numein or
// passes the call on to Alfein.
void Alfein(int col, int row, int n, std::string_view text, std::string_view deflt, int &exit, int mode,
            std::string &result, int /*extra*/) {
    if (n <= 0)
        field_stop("*F*ALFEIN: NCH<0");
    if (col < 0)
        field_stop("*F*ALFEIN: NSPALT<0");
    if (row < 0)
        field_stop("*F*ALFEIN: NZEIL<0");
    mskcom.text_field = 1;
    mskcom.int_field = 0;
    auto padded = [n](std::string_view s) {
        std::string t(s.substr(0, static_cast<std::size_t>(n)));
        t.resize(static_cast<std::size_t>(n), ' ');
        return t;
    };
    const std::string shown = padded(text);
    if (mode == 1) {
        exit = 4;
        if (!list_owns_cell(col, row))
            Lmprin(4, 5, col, row, n, shown, 1);
        if (list_kind() < 0) {
            list_open(shown);
            list_close();
        }
        return;
    }
    std::string buffer;
    for (;;) {
        list_search(shown);
        Strinp(col, col, buffer, shown, n, row);
        // After a takeover by the list the field leaves at once: this pass sets neither exit nor
        // result, and the last drawing and list_close are skipped.
        if (list_taken_over())
            return;
        exit = mskcom.exit < 0 ? 0 : mskcom.exit;
        result = buffer;
        if (exit == 999) {
            result = padded(deflt);
            exit = 0;
        }
        float item = 0;
        std::string item_text;
        if (list_chosen(item, item_text)) {
            result = padded(item_text);
            break;
        }
        // Only exit 0 is checked against the list, so a field left with another code is not held
        // back. After a refusal Strinp starts again from shown, not from the refused text.
        if (std::abs(list_kind()) > 10 && exit == 0 && !list_has_text(result)) {
            Belmsk(1);
            continue;
        }
        break;
    }
    if (maske.state == 1)
        Lmprin(6, 5, col, row, n, exit == 0 ? result : shown, 1);
    list_close();
}

void Fne(int col, int row, int n, std::string_view picture, float value, char kind, float deflt,
         std::string_view deftext, int &exit, int mode, float &result, std::string &restext) {
    if (kind == 'N') {
        const std::string pic(picture.substr(0, static_cast<std::size_t>(std::max(0, n))));
        // n is the length of the picture: "F5.0" with n = 4 becomes "I5" with length 2, "F10.0"
        // with n = 5 becomes "I10" with length 3. Below 3 the count n - 3 would be negative.
        if (!pic.empty() && pic.back() == '0' && n >= 3) {
            const std::string ip = "I" + pic.substr(1, static_cast<std::size_t>(n - 3));
            Numein(col, row, n - 2, ip, value, deflt, exit, mode, result, -1.2e38f, 1.2e38f);
        } else {
            const std::string fp = "F" + pic.substr(1);
            Numein(col, row, n, fp, value, deflt, exit, mode, result, -1.2e38f, 1.2e38f);
        }
        return;
    }
    Alfein(col, row, n, picture, deftext, exit, mode, restext, 0);
}

} // namespace msk
