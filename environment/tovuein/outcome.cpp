// A chain ends towards the batch controller in order even after a failed stage, with the status of
// the failure; a status of 0 alone still does not say that the position was calculated (a chain
// that is only logged, a listing not marked).
#include "environment/tovuein/outcome.h"

#include "incl/plann.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/guarded.h"

#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace env {

namespace {

// The texts of the boxes the run showed, without the general one that only says that it stopped.
std::string box_texts(std::string_view log) {
    std::vector<std::string> seen;
    std::istringstream lines{std::string(log)};
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("MSGBOX|", 0) != 0)
            continue;
        const std::size_t bar = l.find('|', 7);
        const std::string text = bar == std::string::npos ? l.substr(7) : l.substr(bar + 1);
        if (text.empty() || text == "Berechnung wegen eines Fehlers beendet")
            continue;
        bool known = false;
        for (const std::string &s : seen)
            known = known || s == text;
        if (!known)
            seen.push_back(text);
    }
    std::string out;
    for (const std::string &s : seen)
        out += (out.empty() ? "" : "; ") + s;
    return out;
}

std::string with_reason(std::string why, const std::string &boxes) {
    if (boxes.empty() || why == boxes)
        return why;
    return why.empty() ? boxes : why + " (" + boxes + ")";
}

// The reason of the line "*** Berechnung abgebrochen: ... ***" the print list ends with, if any.
std::optional<std::string> stopped_reason(const std::filesystem::path &print_list) {
    std::ifstream in(print_list, std::ios::binary);
    const std::string text = plat::cp850_to_utf8(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string head = "*** Berechnung abgebrochen: ";
    const std::size_t at = text.rfind(head);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + head.size();
    const std::size_t end = text.find(" ***", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The third status character of the row: "1" once its print list holds a finished calculation.
bool listing_marked(const PositionFiles &f) {
    std::ifstream in(f.position_list, std::ios::binary);
    in.seekg(std::streamoff(f.row - 1) * msk::kPlannRow + 2);
    char mark = 0;
    return in.get(mark) && mark == '1';
}

} // namespace

Outcome chain_outcome(int wait_status, const std::optional<PositionFiles> &files, std::string_view log) {
    const std::string boxes = box_texts(log);
    // A refused calculation ends with kExitFault; its print list then says why it stopped.
    if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == plat::kExitFault && files)
        if (const auto why = stopped_reason(files->print_list))
            return {false, with_reason(*why, boxes), files->print_list};
    if (!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) {
        const std::string how =
            WIFEXITED(wait_status)
                ? "Programm mit Rückgabewert " + std::to_string(WEXITSTATUS(wait_status)) + " beendet"
                : "Programm abgebrochen";
        return {false, with_reason(boxes.empty() ? how : "", boxes), files ? files->print_list : ""};
    }
    if (!files)
        return {false, with_reason("nicht gestartet", boxes), {}};
    if (const auto why = stopped_reason(files->print_list))
        return {false, with_reason(*why, boxes), files->print_list};
    if (!listing_marked(*files))
        return {false, with_reason("Berechnung nicht abgeschlossen", boxes), files->print_list};
    return {true, "", files->print_list};
}

std::string standing_listing(const std::filesystem::path &print_list,
                             std::filesystem::file_time_type started) {
    std::error_code ec;
    const auto written = print_list.empty() ? started : std::filesystem::last_write_time(print_list, ec);
    if (print_list.empty() || ec)
        return "eine Druckliste gibt es noch nicht";
    const std::string name = print_list.filename().string();
    if (written >= started)
        return "die Druckliste " + name + " ist die dieses Laufs";
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    char date[32] = "";
    if (::localtime_r(&t, &local))
        std::strftime(date, sizeof date, "%d.%m.%Y %H:%M", &local);
    const std::string which = name + " vom " + date;
    if (stopped_reason(print_list))
        return "es gilt die Druckliste des letzten Laufs (" + which + "), der abgebrochen war";
    return "es gilt die Druckliste des letzten vollständigen Laufs (" + which + ")";
}

} // namespace env
