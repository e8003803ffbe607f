// The project dialog and the project-list dialog of the program window, shown as modal panels: the
// first shows the current project and leads to the second, which lists the projects of every
// usable drive to choose from.
#include "Library/Msklib/shell/projak.h"

#include "Library/Msklib/shell/fensub.h"
#include "Library/Msklib/shell/vemres.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/host_path.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace msk {

namespace {

constexpr int kMaxProject = 80;

// Lines of the list answer with their number from here on, apart from the buttons' ids.
constexpr int kFirstChoice = 1000;

bool file_there(const std::string &legacy) {
    std::filesystem::path host;
    std::error_code ec;
    return plat::map_legacy_path(legacy, host) == 0 && std::filesystem::is_regular_file(host, ec);
}

} // namespace

int Projdl(ProjectShown &chosen) {
    ProjectShown shown;
    if (Projnm(window_glue().project_folder, shown.drive, shown.name, shown.number) == 0 &&
        shown.drive.empty())
        shown.drive = "  ";
    for (;;) {
        plat::PanelContent panel = dialog_panel(window_glue().reslib, 113, 0);
        const DialogResource *d = resource_dialog(window_glue().reslib, 113);
        const auto label = [&](int id) {
            const DialogItem *item = d ? d->item(id) : nullptr;
            return item ? plat::ansi_to_oem(item->text) + " " : std::string();
        };
        panel.lines = {label(1001) + shown.drive, label(1002) + std::string(shown.name.trimmed())};
        if (window_glue().switch_lock != 0) // the project may not be switched now
            std::erase_if(panel.buttons, [](const plat::PanelButton &b) { return b.id == 3; });
        const int result = plat::current_window().show_panel(panel);
        if (result == 3) {
            ProjectShown listed = shown;
            if (Projli(listed) == 1)
                shown = listed;
            continue;
        }
        if (result != 1)
            return 0;
        chosen = shown;
        return 1;
    }
}

int Projli(ProjectShown &chosen) {
    plat::PanelContent panel = dialog_panel(window_glue().reslib, 114, 0);
    // A line is chosen with Enter or a click; the panel keeps only the button that cancels.
    std::erase_if(panel.buttons, [](const plat::PanelButton &b) { return !b.cancel; });
    std::vector<ProjectShown> entries;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (Lfwtst(letter) == 0)
            continue;
        // A drive is listed when one of its projects has a position list.
        bool listed = false;
        for (int n = 1; n <= kMaxProject && !listed; ++n)
            listed = file_there(project_folder_of(letter, n) + "PLANN");
        if (!listed)
            continue;
        for (int n = 1; n <= kMaxProject; ++n) {
            std::string name;
            if (Namlis(letter, n, name) == 0)
                continue;
            ProjectShown e{std::string(1, letter) + ":",
                           plat::Text<38>(plat::ansi_to_oem(name.substr(0, 38))), n};
            char line[80];
            std::snprintf(line, sizeof line, "[-%c-] %2d  %s", letter, n,
                          std::string(e.name.trimmed()).c_str());
            panel.lines.push_back(line);
            panel.choices.push_back(kFirstChoice + static_cast<int>(entries.size()));
            entries.push_back(e);
        }
    }
    const int result = plat::current_window().show_panel(panel);
    if (result < kFirstChoice || result >= kFirstChoice + static_cast<int>(entries.size()))
        return 0;
    chosen = entries[static_cast<std::size_t>(result - kFirstChoice)];
    return 1;
}

} // namespace msk
