// The framework's run state: what its routines keep between calls beside the blocks - the requests
// one mask leaves for the next, the beeps, the surface drawn on, the texts of the last row of the
// position list, the saved screen images and the folder of the settings files. It lives for one
// program run; the framework's reset clears it with the blocks.
#pragma once

#include "platform/runtime/text.h"
#include "platform/screen/surface.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace msk {

// Texts A and B and the two dates of the last row read by Plrr or to be written by Plwr.
struct RowTexts {
    plat::Text<50> text_a, text_b;
    plat::Text<25> created, modified;
};

// A position that offers results to the load mask: its name, its row in the position list and its
// four take-over flag bytes.
struct LoadMaskPosition {
    plat::Text<16> name;
    int number = 0;
    unsigned char flags[4] = {0, 0, 0, 0};
};

// Where a thumb drag of a pull-down list began: the mouse height, the first visible item then, and
// the bar's height.
struct DragOrigin {
    int y = 0, first = 1, bar_height = 1;
};

struct MskRun {
    // Set by the keyboard reader after the project dialog; the position main mask redraws on it.
    int redraw = 0;
    // 1 when the last key took the default (Tab or "+"); the load-transfer menu reads it.
    int default_taken = 0;
    // Beeps sounded so far (the window may have none to sound them).
    int beeps = 0;
    // The cell of the numeric field being shown or edited (a yes/no field there shows "J" or "N").
    int number_col = 0, number_row = 0;
    // The surface drawn on when a program or test installs one; none: the program window's, or the
    // library's own when there is no window.
    plat::Surface *surface = nullptr;
    // The library's own surface (640 x 350), made on the first draw of a run without a window.
    std::unique_ptr<plat::Surface> own_surface;
    // Of the position list.
    RowTexts last_row;
    // The three screen image stores: under a pull-down list, the whole window, a block being moved.
    std::optional<plat::Image> list_store, window_store, move_store;
    // The caption the start-up built for the program window (ANSI), also without a window.
    std::string caption;
    // Folder of the settings files ("vemtrax.ini", "bconf") when a run names it; empty: the rule of
    // the settings access (the Windows folder of the configuration).
    std::filesystem::path profile_folder;
    // The load mask's list of the project's positions that offer results, and the project folder
    // it was built from (legacy path up to its last backslash). Kept in memory for the run, so that
    // no two users or programs share one temporary file.
    std::vector<LoadMaskPosition> load_positions;
    std::string load_folder;
    DragOrigin drag_origin;
};

extern MskRun mskrun;

} // namespace msk
