// Drawing and answering of a modal panel: the box sits on whole cells of the text screen, its
// buttons are cell ranges in its last row, and the pixels under it are saved and put back.
#include "platform/window/modal_panel.h"

#include "platform/runtime/codepage.h"
#include "platform/window/window_message.h"

#include <algorithm>

namespace plat {

// Lays a box out in screen cells, saves the pixels beneath it, paints it and turns keys and clicks
// into a result. The constructor fixes the geometry once; draw, key and click then work from the
// same rows and button cells, so a change to the layout must be made in all of them. key moves the
// current button or line and repaints the whole box, while a returned result leaves the panel
// standing until its owner destroys it. The surface is held by reference and must outlive the
// panel, whose destructor writes the saved pixels back over whatever was drawn there meanwhile.
ModalPanel::ModalPanel(Surface &surface, const CellGrid &grid, PanelContent content)
    : surface_(surface), grid_(grid), content_(std::move(content)) {
    // Guarantees at least one button, which the modulo and the indexing in key rely on.
    if (content_.buttons.empty())
        content_.buttons.push_back({1, "OK", true});
    int inner = static_cast<int>(content_.caption.size());
    for (const auto &l : content_.lines)
        inner = std::max(inner, static_cast<int>(l.size()));
    // Each button takes its text, four characters for "[ " and " ]" and a gap of two: "Ja" and
    // "Nein" need 8 + 10 = 18 columns.
    int row_width = 0;
    for (const auto &b : content_.buttons)
        row_width += static_cast<int>(b.text.size()) + 4 + 2;
    inner = std::min(std::max(inner, row_width), grid_.columns - 4);
    width_ = inner + 4;
    // Five rows besides the lines: caption, blank row, blank row, buttons, bottom row.
    height_ = std::min(static_cast<int>(content_.lines.size()) + 5, grid_.rows - 1);
    // Cells count from 1. On 80 columns a box 41 wide starts at column (80 - 41) / 2 + 1 = 20.
    col_ = (grid_.columns - width_) / 2 + 1;
    row_ = (grid_.rows - height_) / 2 + 1;
    int c = col_ + (width_ - row_width) / 2 + 1;
    for (const auto &b : content_.buttons) {
        const int w = static_cast<int>(b.text.size()) + 4;
        button_cells_.push_back({c, w});
        c += w + 2;
    }
    x1_ = grid_.column_x(col_);
    y1_ = grid_.row_y(row_);
    // Must come before draw, or the box itself would be saved. The right and bottom edges are
    // inclusive, hence the start of the next cell less one pixel.
    saved_ = surface_.get_image(x1_, y1_, grid_.column_x(col_ + width_) - 1, grid_.row_y(row_ + height_) - 1);
    draw();
}

ModalPanel::~ModalPanel() {
    surface_.put_image(x1_, y1_, saved_);
}

void ModalPanel::draw() {
    auto cells = [&](int c1, int r1, int c2, int r2, int colour) {
        surface_.set_colour(colour);
        surface_.fill_rect(grid_.column_x(c1), grid_.row_y(r1), grid_.column_x(c2 + 1) - 1,
                           grid_.row_y(r2 + 1) - 1);
    };
    const bool oem = surface_.oem_font();
    auto text = [&](int c, int r, const std::string &t, int colour) {
        surface_.set_colour(colour);
        // Cuts the text before the box's last column. The lower bound of 0 matters because a
        // negative length would turn into a huge unsigned one and cut nothing.
        const std::string shown = t.substr(0, std::max(0, col_ + width_ - 1 - c));
        // A font that is no OEM font is handed ANSI text.
        surface_.text(grid_.column_x(c), grid_.row_y(r), oem ? shown : oem_to_ansi(shown));
    };
    const int last_col = col_ + width_ - 1, last_row = row_ + height_ - 1;
    cells(col_, row_, last_col, last_row, 7);
    cells(col_, row_, last_col, row_, 1);
    text(col_ + 1, row_, content_.caption, 15);
    // Stops above the button row when the height was capped and not every line fits.
    for (std::size_t i = 0; i < content_.lines.size() && row_ + 2 + static_cast<int>(i) < last_row - 1; ++i) {
        const int r = row_ + 2 + static_cast<int>(i);
        const bool bar = !content_.choices.empty() && static_cast<int>(i) == choice_;
        if (bar)
            cells(col_ + 1, r, last_col - 1, r, 1);
        text(col_ + 2, r, content_.lines[i], bar ? 15 : 0);
    }
    for (std::size_t i = 0; i < content_.buttons.size(); ++i) {
        const auto [c, w] = button_cells_[i];
        const bool cur = static_cast<int>(i) == current_;
        cells(c, last_row - 1, c + w - 1, last_row - 1, cur ? 1 : 8);
        text(c, last_row - 1, "[ " + content_.buttons[i].text + " ]", 15);
    }
    // Frame lines around the box.
    surface_.set_colour(0);
    // Drawn last, since the fills above would cover the frame; it stays within the saved
    // rectangle.
    const int x2 = grid_.column_x(last_col + 1) - 1, y2 = grid_.row_y(last_row + 1) - 1;
    surface_.move_to(x1_, y1_);
    surface_.line_to(x2, y1_);
    surface_.line_to(x2, y2);
    surface_.line_to(x1_, y2);
    surface_.line_to(x1_, y1_);
}

int ModalPanel::cancel_result() const {
    for (const auto &b : content_.buttons)
        if (b.cancel)
            return b.id;
    // No button is marked as the cancel button.
    return 0;
}

std::optional<int> ModalPanel::key(int vk) {
    const int n = static_cast<int>(content_.buttons.size());
    switch (vk) {
    case kVkReturn:
        // In a list Enter takes the line even after Left or Right has moved the current button.
        if (!content_.choices.empty())
            return content_.choices[choice_];
        return content_.buttons[current_].id;
    case kVkUp:
    case kVkDown:
        if (content_.choices.empty())
            return std::nullopt;
        choice_ = (choice_ + static_cast<int>(content_.choices.size()) + (vk == kVkUp ? -1 : 1)) %
                  static_cast<int>(content_.choices.size());
        break;
    case kVkEscape:
        return cancel_result();
    case kVkLeft:
        current_ = (current_ + n - 1) % n;
        break;
    case kVkRight:
    case kVkTab:
        current_ = (current_ + 1) % n;
        break;
    default:
        return std::nullopt;
    }
    draw();
    return std::nullopt;
}

std::optional<int> ModalPanel::click(int x, int y) {
    for (std::size_t i = 0; i < content_.choices.size() && i < content_.lines.size(); ++i) {
        const int line = row_ + 2 + static_cast<int>(i);
        // The whole width of the box counts as the line, not just its text.
        if (y >= grid_.row_y(line) && y < grid_.row_y(line + 1) && x >= grid_.column_x(col_) &&
            x < grid_.column_x(col_ + width_))
            return content_.choices[i];
    }
    const int r = row_ + height_ - 2;
    if (y < grid_.row_y(r) || y >= grid_.row_y(r + 1))
        return std::nullopt;
    for (std::size_t i = 0; i < button_cells_.size(); ++i) {
        const auto [c, w] = button_cells_[i];
        // The two columns between buttons belong to neither, so a click there gives no result.
        if (x >= grid_.column_x(c) && x < grid_.column_x(c + w))
            return content_.buttons[i].id;
    }
    return std::nullopt;
}

} // namespace plat
