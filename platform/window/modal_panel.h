// A modal panel on the text screen: a framed box with a caption, text lines and a row of buttons,
// drawn over the screen and taken off again with the pixels it covered. The window front end shows
// the dialogs of the resource table and the message boxes with it.
#pragma once

#include "platform/screen/surface.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct PanelButton {
    int id = 0;          // result when chosen
    std::string text;    // code page 850
    bool cancel = false; // the button Esc and the close button choose
};

struct PanelContent {
    int dialog = 0; // resource number of a dialog, 0 for a message box
    long parameter = 0;
    std::string caption; // code page 850
    std::vector<std::string> lines;
    std::vector<PanelButton> buttons;
    // When given, the lines are a list to choose from: Up and Down move the bar, Enter or a click
    // on a line gives its number here.
    std::vector<int> choices;
};

class ModalPanel {
public:
    // Draws the panel centred in the text area; a panel without buttons gets an "OK" button (id 1).
    ModalPanel(Surface &surface, const CellGrid &grid, PanelContent content);
    ~ModalPanel(); // puts the covered pixels back
    ModalPanel(const ModalPanel &) = delete;
    ModalPanel &operator=(const ModalPanel &) = delete;

    // Keys by virtual-key number: Enter chooses the current line of a list or else the current
    // button, Esc the cancel button, Left, Right and Tab move between the buttons, Up and Down
    // between the lines of a list. A result once something is chosen.
    std::optional<int> key(int vk);
    // A left click at a pixel: the button under it.
    std::optional<int> click(int x, int y);
    int current() const { return current_; } // index of the current button
    int choice() const { return choice_; }   // index of the current line of a list
    int cancel_result() const;

private:
    void draw();

    Surface &surface_;
    CellGrid grid_;
    PanelContent content_;
    int col_ = 0, row_ = 0, width_ = 0, height_ = 0; // cells
    int current_ = 0;
    int choice_ = 0;
    std::vector<std::pair<int, int>> button_cells_; // first column and width of each button
    Image saved_;
    int x1_ = 0, y1_ = 0;
};

} // namespace plat
