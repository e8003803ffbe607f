// The load-transfer dialog as two panels of the program window: the exported reactions of the
// project's other positions to choose from, then the kind of binding.
#include "platform/outside/quirel.h"

#include "platform/outside/pentavo.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/replace_file.h"
#include "platform/runtime/text.h"
#include "platform/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plat {

namespace {

// Choice ids start here so that an id minus this base is the candidate's index. The cancel
// button's 0 becomes -1000 and fails the range check after the panel.
constexpr int kFirstChoice = 1000;
constexpr int kLinked = 1, kStored = 3;

struct Candidate {
    std::string stem; // "datNNNN"
    int support = 0, load = 0, reaction = 0;
    double value = 0.0;
};

// Cuts at the first null, since the callers' strings may carry null padding; a string without one
// is kept whole.
std::string up_to_null(std::string_view s) {
    const auto n = s.find('\0');
    return std::string(n == std::string_view::npos ? s : s.substr(0, n));
}

// The reactions of one position's load store, one line each.
void add_store(const std::string &folder, int row, const std::string &pname, std::vector<Candidate> &out,
               std::vector<std::string> &lines) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "dat%04d", row);
    int handle = 0;
    // A position whose store does not load, or gives no handle, adds nothing to the list, and
    // there is no handle to free.
    if (LoadSerializeData(1, folder + stem + ".017", handle) != 0 || handle == 0)
        return;
    std::string sname, lname, rname;
    int word = 0;
    // Supports and loads are counted from 0 until the name call returns a negative value. Load
    // names do not depend on the support, so each support runs through the same loads.
    for (int s = 0; LoadGetSupportName(s, sname, handle) >= 0; ++s)
        for (int l = 0; LoadGetLoadName(l, lname, handle) >= 0; ++l)
            for (int r = 0; r < load_store_reactions(s, l, handle); ++r) {
                double v = 0.0;
                const bool has_value = LoadGetReactionValue(s, l, r, v, handle) == 0;
                LoadGetReactionName(s, l, r, word, rname, handle);
                char line[100];
                // Four columns cut to 16 characters, each with a blank, take 68; with at most 10
                // for the value the line fits the buffer.
                std::snprintf(line, sizeof line, "%-16.16s %-16.16s %-16.16s %-16.16s %s", pname.c_str(),
                              sname.c_str(), lname.c_str(), rname.c_str(),
                              has_value ? std::to_string(v).substr(0, 10).c_str() : "");
                // Line and candidate are added together: the index picked later must mean the same
                // entry in both vectors.
                lines.push_back(line);
                out.push_back({stem, s, l, r, has_value ? v : 0.0});
            }
    LoadFreeData(handle);
}

} // namespace

// The reference parameters are written only after both panels were answered, so a result of 0
// leaves them as they were.
int DoModalLoadTransferDialog(int &number, std::int16_t unit, int &support_id, int &load_id, int &reaction_id,
                              double &factor, double &value, int &word1, int &word2, int &word3,
                              std::string &path, std::string_view position_name) {
    (void)unit;
    (void)word1;
    (void)word2;
    (void)word3;
    if (!has_current_window())
        return 0;
    const std::string p = up_to_null(path);
    const auto cut = p.rfind('\\');
    if (cut == std::string::npos)
        return 0;
    // The trailing backslash stays, so file names are appended directly.
    const std::string folder = p.substr(0, cut + 1);

    // The other positions of the project's list ("PLANN", 400 bytes a row, name at 346).
    std::filesystem::path list;
    if (map_legacy_path(folder + "PLANN", list) != 0)
        return 0;
    // An unreadable list counts as empty and ends in the result 0 below.
    const std::string plann = slurp(list).value_or(std::string());
    const std::string own(trim(up_to_null(position_name)));
    std::vector<Candidate> candidates;
    PanelContent choose;
    // The literal is split because the hex escape would otherwise take in the "be" that follows.
    choose.caption = "Last \x81"
                     "bernehmen aus";
    choose.buttons.push_back({0, "Abbrechen", true});
    // Only whole rows count: 1000 bytes give two. Row index 0 belongs to dat0001, hence the r + 1
    // below.
    for (std::size_t r = 0; (r + 1) * 400 <= plann.size(); ++r) {
        const std::string name(trim(plann.substr(r * 400 + 345, 16)));
        if (name.empty() || name == std::string(16, 'x') || name == own)
            continue;
        add_store(folder, static_cast<int>(r + 1), name, candidates, choose.lines);
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        choose.choices.push_back(kFirstChoice + static_cast<int>(i));
    if (candidates.empty())
        return 0;
    const int picked = current_window().show_panel(choose) - kFirstChoice;
    if (picked < 0 || picked >= static_cast<int>(candidates.size()))
        return 0;

    PanelContent kind;
    kind.caption = "Art der Bindung";
    kind.lines = {choose.lines[static_cast<std::size_t>(picked)]};
    kind.buttons = {{kLinked, "Verkn\x81pfen", false},
                    {kStored,
                     "Wert \x81"
                     "bernehmen",
                     false},
                    {0, "Abbrechen", true}};
    const int how = current_window().show_panel(kind);
    if (how != kLinked && how != kStored)
        return 0;

    const Candidate &c = candidates[static_cast<std::size_t>(picked)];
    // A magnitude of at least 1 lets the sign carry the kind: -5 becomes 5 when linked, 0 becomes
    // -1 when stored.
    const int magnitude = number == 0 ? 1 : std::abs(number);
    number = how == kLinked ? magnitude : -magnitude;
    support_id = c.support;
    load_id = c.load;
    reaction_id = c.reaction;
    if (factor == 0.0)
        factor = 1.0;
    value = c.value;
    path = folder + c.stem;
    return 1;
}

} // namespace plat
