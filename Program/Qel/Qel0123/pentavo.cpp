// The load-transfer export of the support reactions. Supports that are cantilever ends carry no
// reaction and are not exported; the others are named "A", "B", ... in order.
#include "Program/Qel/Qel0123/pentavo.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Program/Qel/Qel0123/services.h"
#include "incl/compos.h"
#include "incl/lwcom.h"
#include "incl/m04.h"
#include "incl/m06.h"
#include "platform/outside/pentavo.h"
#include "platform/runtime/cp850_literal.h"

#include <algorithm>
#include <array>
#include <string>

namespace qel {

using namespace plat::literals;

Lwcom lwcom;

void reset_lwcom() {
    lwcom = Lwcom{};
}

namespace {

constexpr std::array<const char *, 4> kLoadNames = {"Ag", "Aq", "min Ap = minA-Ag", "max Ap = maxA-Ag"};

// The store's error box of a failing step: "Error N" (9 characters) and the text of the status.
void show_store_error(int step, std::int16_t status) {
    const std::string text = "Error \"" + std::to_string(step) + "\"";
    msk::Lwfehl(text, static_cast<int>(text.size()), status);
}

// The value of a load case: the permanent reaction and the reaction under full load as the listing
// and the summary file name them ("A g", "A voll", "Aq"), then the live extremes less the permanent
// one. A position taking the permanent load once pairs its g with "Ag" and its p with "max Ap";
// "Aq" alone is the whole reaction.
double reaction(int load_case, int t) {
    switch (load_case) {
    case 0:
        return lwcom.ag(t);
    case 1:
        return lwcom.aq(t);
    case 2:
        return static_cast<double>(lwcom.mina(t)) - lwcom.ag(t);
    default:
        return static_cast<double>(lwcom.maxa(t)) - lwcom.ag(t);
    }
}

// The store file: the work copy in the current folder, or the position's data file of kind 17.
std::string store_file(int values_flag) {
    if (values_flag == 0)
        return "Arb17";
    int length = 0;
    plat::Text<80> folder;
    msk::Pfadnr(2, length, folder);
    plat::Text<14> name;
    msk::Posnsr(msk::compos.posnr, 17, name);
    std::string path(folder.view().substr(0, static_cast<std::size_t>(std::clamp(length, 0, 80))));
    path += std::string(name.view().substr(0, 11));
    return path.substr(0, 256);
}

} // namespace

void pentavo(int &values_flag) {
    // The store belongs to a position: a run bound to none has nowhere to publish its reactions.
    if (msk::compos.posnr <= 0) {
        window_line(
            "Keine Position zugeordnet: Auflagerkräfte nicht an die Lastweiterleitung übergeben."_cp850);
        return;
    }
    const int count = m04.ns;
    int n = count;
    if (count >= 1 && m04.type(1) == 2)
        --n;
    if (count >= 2 && m04.type(count) == 2)
        --n;
    const int load_cases = state_on(m06.state(2)) ? 4 : 1;

    int handle = 0;
    auto fail = [&](int step, std::int16_t status) {
        show_store_error(step, status);
        plat::LoadFreeData(handle);
    };
    std::int16_t st = plat::LoadAllocData(values_flag, n, load_cases, handle);
    if (st != 0)
        return fail(1, st);

    // The exported supports in order, with their store index.
    auto for_each_support = [&](auto &&step) {
        int s = 0;
        for (int t = 1; t <= count && s < n; ++t) {
            if (m04.type(t) == 2)
                continue;
            if (!step(t, s))
                return false;
            ++s;
        }
        return true;
    };

    const bool allocated = for_each_support([&](int, int s) {
        for (int l = 0; l < load_cases; ++l)
            if ((st = plat::LoadAllocReaction(s, l, 1, handle)) != 0)
                return fail(2, st), false;
        return true;
    });
    if (!allocated)
        return;

    const bool named = for_each_support([&](int t, int s) {
        const std::string name(1, static_cast<char>('A' + s));
        if ((st = plat::LoadSetSupportName(s, name, handle)) != 0)
            return fail(3, st), false;
        for (int l = 0; l < load_cases; ++l) {
            if ((st = plat::LoadSetReactionName(s, l, 0, 3, "Fz", handle)) != 0)
                return fail(4, st), false;
            if (values_flag == 1 && (st = plat::LoadSetReactionValue(s, l, 0, reaction(l, t), handle)) != 0)
                return fail(5, st), false;
        }
        return true;
    });
    if (!named)
        return;

    for (int l = 0; l < load_cases; ++l)
        if ((st = plat::LoadSetLoadName(l, kLoadNames[static_cast<std::size_t>(l)], handle)) != 0)
            return fail(6, st);

    if ((st = plat::LoadSerializeData(0, store_file(values_flag), handle)) != 0)
        show_store_error(7, st);
    plat::LoadFreeData(handle);
}

} // namespace qel
