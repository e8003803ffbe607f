// Reading and setting the mask state by parameter number, and the conversion of a block of text
// cells into the pixel rectangle it covers.
#include "Library/Msklib/masks/lmgpma.h"

#include "Library/Msklib/masks/lmtime.h"
#include "incl/maske.h"
#include "incl/vem_mqw.h"

#include <climits>

namespace msk {

// Mode 1 sets, any other mode reads. Parameter 2 reads as 0 and cannot be set, and setting an
// unknown number does nothing.
void Lmgpma(int mode, int parameter, int &value) {
    if (mode == 1) {
        switch (parameter) {
        case 1:
            maske.state = value;
            break;
        case 3:
            maske.mouse_row = value;
            break;
        case 4:
            maske.mouse_col = value;
            break;
        case 5:
            maske.clock_mode = value;
            maske.last_clock = INT_MIN; // the new form shows even when its value equals the old one
            Lmtime();
            break;
        case 6:
            maske.field_row = value;
            break;
        case 7:
            maske.field_col = value;
            break;
        case 8:
            maske.mouse_button = value;
            break;
        case 9:
            maske.mouse_x = value;
            break;
        case 10:
            maske.mouse_y = value;
            break;
        default:
            break;
        }
        return;
    }
    switch (parameter) {
    case 1:
        value = maske.state;
        break;
    case 2:
        value = 0;
        break;
    case 3:
        value = maske.mouse_row;
        break;
    case 4:
        value = maske.mouse_col;
        break;
    case 5:
        value = maske.clock_mode;
        break;
    case 6:
        value = maske.field_row;
        break;
    case 7:
        value = maske.field_col;
        break;
    case 8:
        value = maske.mouse_button;
        break;
    case 9:
        value = maske.mouse_x;
        break;
    case 10:
        value = maske.mouse_y;
        break;
    default:
        // Palette slots 1 to 19 are read as 101 to 119 and cannot be set through this routine. For
        // any other number value keeps what the caller put in, so it should be initialised before
        // the call.
        if (parameter >= 101 && parameter <= 119)
            value = maske.palette(parameter - 100);
        break;
    }
}

// Rows and columns count from 1 and the pixel bounds are inclusive. With 640 x 400 pixels, 25 rows
// and no margins, column 3 with n = 2 gives x 16 to 31, and row 2 gives y 16 to 31.
void Lmxypi(int col, int n, int &x1, int &x2, int row, int &y1, int &y2) {
    const int w = maske.xmax + 1;
    const int h = maske.ymax + 1;
    const int r = maske.rows > 0 ? maske.rows : 25;
    const float fx = static_cast<float>(col - 1) * static_cast<float>(w) / 80.0f;
    const float fy = static_cast<float>(row - 1) * static_cast<float>(h) / static_cast<float>(r);
    x1 = static_cast<int>(static_cast<float>(vem_mqw.randlx) + fx);
    x2 = static_cast<int>(static_cast<float>(vem_mqw.randlx + (w * n / 80)) + fx - 1.0f);
    y1 = static_cast<int>(static_cast<float>(vem_mqw.randoy) + fy);
    // h / r drops the fraction while fy keeps it, so rows need not meet when r does not divide h:
    // with 480 pixels and 25 rows, row 5 ends at 94 and row 6 starts at 96.
    y2 = static_cast<int>(static_cast<float>(vem_mqw.randoy + (h / r)) + fy - 1.0f);
}

} // namespace msk
