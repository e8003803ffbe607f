// The print list paged through in the program window.
#include "Library/Msklib/shell/listing_pager.h"

#include "Library/Msklib/masks/alfein.h"
#include "Library/Msklib/masks/eas.h"
#include "Library/Msklib/masks/lmseti.h"
#include "Library/Msklib/metafile/bsview.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "incl/maske.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace msk {

// Cuts a stored print list into screen pages and lets the user leaf through them. page_print_list
// builds the path from the position number, reads the whole file once and has the pages cut to the
// rows free between title and key line. It then draws one page per turn and waits for a key. There
// is at least one page, so an empty list still shows as page 1 of 1.
std::vector<std::vector<std::string>> print_list_pages(const std::string &bytes, int rows) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string &line : split_lines(bytes)) {
        // Lines starting with a backslash are control lines and are not shown. Code 1 on a still
        // empty page adds none, so a leading one leaves no blank page.
        if (!line.empty() && line[0] == '\\') {
            // Code 1 starts a printed page.
            if (line.size() >= 5 && std::atoi(line.substr(1, 4).c_str()) == 1 && !pages.back().empty())
                pages.emplace_back();
            continue;
        }
        // A full page is closed only when another line arrives, so exactly rows lines stay on one
        // page.
        if (static_cast<int>(pages.back().size()) >= rows)
            pages.emplace_back();
        pages.back().push_back(line.substr(0, 80));
    }
    // A code 1 at the very end leaves an empty page, which is dropped.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}

void page_print_list(int posnr, const std::string &name) {
    plat::Text<14> list;
    Posnsr(posnr, 3, list);
    const std::string legacy = folder_path(2) + trim(list.view());
    std::filesystem::path host;
    std::string bytes;
    if (plat::map_legacy_path(legacy, host) != 0 || plat::slurp(host, bytes) != 0) {
        plat::message_box("Der Ausdruck " + legacy + " kann nicht gelesen werden.", "Fehler",
                          plat::BoxIcon::Error);
        return;
    }
    // Row 1 names the position and the page, the last text row tells the keys, the status bar stays.
    const int bottom = maske.rows, first = 3, last = bottom - 3;
    // With 25 rows the text takes rows 3 to 22, 20 lines a page, and the keys go to row 24.
    const auto pages = print_list_pages(bytes, last - first + 1);
    const int count = static_cast<int>(pages.size());
    for (int page = 0;;) {
        Eas();
        const std::string title = " Ausdruck der Position " + name + "   Seite " + std::to_string(page + 1) +
                                  " von " + std::to_string(count);
        Fnw(1, 1, static_cast<int>(title.size()), title);
        int row = first;
        for (const std::string &line : pages[static_cast<std::size_t>(page)]) {
            // An empty line draws nothing but still uses up its row.
            if (!line.empty())
                Fnw(1, row, static_cast<int>(line.size()), line);
            ++row;
        }
        // The literal is split because the c after \x81 would otherwise be read as another hex
        // digit.
        const std::string keys = " Bild ab/Eingabe: weiter   Bild auf: zur\x81"
                                 "ck   Esc: Positionsverwaltung";
        Fnw(1, bottom - 1, static_cast<int>(keys.size()), keys);
        int code = 0, state = 2;
        std::string unused;
        Alfein(76, bottom, 1, " ", " ", code, state, unused, 0);
        if (code == 3)
            return;
        // Going back stops at the first page. Other codes go forward; on the last page code 0
        // leaves and the rest draw it again.
        if (code == 5 || code == 2)
            page = std::max(page - 1, 0);
        else if (page + 1 < count)
            ++page;
        else if (code == 0)
            return;
    }
}

} // namespace msk
