// The resource library "vem_res.dll" of the programs: the frame title (string 4000), the program
// menu 102 and the dialogs of the window commands and the project and load-transfer dialogs, as
// built-in tables with our own German texts. Texts come out in the ANSI code page, as the window
// layer takes them.
#pragma once

#include "platform/window/window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace msk {

// Handle of the library (1) when the name is "vem_res.dll" in any case, else 0.
int load_resource_library(std::string_view name);
void free_resource_library(int handle);
bool resource_library_loaded();

// String `id` of the library, at most `max` characters; empty when there is none.
std::string resource_string(int library, int id, std::size_t max = 80);
// Menu `id` (102); none for another number or no library.
std::optional<plat::Menu> resource_menu(int library, int id);

struct DialogItem {
    int id = 0;                         // control number the dialog procedures use
    std::string kind;                   // "text", "button", "edit", "list", "combo"
    std::string text;                   // ANSI; for 1027 and 1028 of dialog 122 a format with one "%d"
    int column = 0, row = 0, width = 0; // cells inside the dialog
};

struct DialogResource {
    int id = 0;
    std::string caption; // ANSI
    int columns = 0, rows = 0;
    std::vector<DialogItem> items;
    const DialogItem *item(int id) const;
};

// Dialog `id` (103 about, 112 temporary save, 113 project, 114 project list, 122 binding).
const DialogResource *resource_dialog(int library, int id);

// A dialog as a modal panel of the window: its texts (code page 850, "%d" filled with the
// parameter) and its buttons (2 is the cancel button and ends the dialog with 0). A dialog the library lacks
// is an empty panel.
plat::PanelContent dialog_panel(int library, int id, long parameter);

} // namespace msk
