// The page store of the batch print and the input-lists dialog of a batch print run: the page
// switch and number that the batch mask stores and the print of each position reads back.
#include "platform/outside/tessal.h"

#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"
#include "platform/runtime/replace_file.h"
#include "platform/window/window.h"

#include <cstdio>
#include <sstream>

namespace plat {

namespace {

constexpr const char *kPageStore = "\\vemtrax\\p1w\\pages.dbs";

std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(n == std::string_view::npos ? s : s.substr(0, n));
}

} // namespace

int RW_Page_dbs(int mode, int &page_switch, int &page_number) {
    std::filesystem::path file;
    if (map_legacy_path(kPageStore, file) != 0)
        return -1;
    if (mode == 1) {
        page_switch = 0;
        page_number = 0;
        std::istringstream in(slurp(file).value_or(std::string()));
        int s = 0, n = 0;
        if (in >> s >> n && s >= 0 && s <= 9 && n >= 0 && n <= 9999) {
            page_switch = s;
            page_number = n;
        }
        return 0;
    }
    if (page_switch < 0 || page_switch > 9 || page_number < 0 || page_number > 9999)
        return -1; // the page fields have one and four digits
    char text[32];
    std::snprintf(text, sizeof text, "%d %d\n", page_switch, page_number);
    return replace_file(file, text) == 0 ? 0 : -1;
}

void Create_Listen_der_Eingabe_Dialog(std::string_view program_number, std::string_view argument) {
    const std::string line = "LISTEN|" + up_to_null(program_number) + "|" + up_to_null(argument);
    run_log(line);
    if (has_current_window())
        current_window().note(line);
}

} // namespace plat
