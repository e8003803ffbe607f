// Writing the position's input file: eleven phases of free-format records from m02 to m07, in the
// current layout (marker 10000 after the first record, 10 closing the third output record).
#include "Program/Qel/Qel0123/wrdat.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/freerec.h"
#include "Program/Qel/Qel0123/qnrakt.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/files/arb1_records.h"
#include "incl/commal.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"
#include "incl/m07.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/replace_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qel {

namespace {

using plat::slice;

// The writer proper; returns the first positive status and leaves the phase in kwrite.
int write_all(int unit, int &kwrite) {
    RecordWriter out(unit);
    int st = 0;
    auto rec = [&](int s) {
        st = s;
        return st <= 0;
    };

    kwrite = 1;
    // The marker 100 only tells the running input program to keep its values; stored, it would make
    // a later modification of this position skip the defaults of its next new input.
    int marker = m02.dflt_marker == 100 ? 1 : m02.dflt_marker, unused = 0;
    if (!rec(arb1::design(out, unused, marker)))
        return st;
    int layout_marker = 10000;
    if (!rec(arb1::span_layout(out, layout_marker)) || !rec(arb1::unit_weight(out)))
        return st;

    kwrite = 2;
    if (!rec(arb1::span_layout(out, m03.n)))
        return st;

    kwrite = 3;
    for (int i = 1; i <= m03.n; ++i)
        if (!rec(arb1::span(out, i)))
            return st;
    int free = 0;
    Qnrakt(free);
    if (!rec(arb1::number(out, m03.nq)))
        return st;
    for (int q = 1; q <= m03.nq; ++q)
        if (!rec(arb1::number(out, m03.used(q))))
            return st;
    for (int q = 1; q <= m03.nq; ++q)
        if (!rec(arb1::section(out, m03.used(q))))
            return st;

    kwrite = 4;
    if (!rec(arb1::support_layout(out, m04.ns)))
        return st;
    kwrite = 5;
    for (int k = 1; k <= m04.ns; ++k)
        if (!rec(arb1::support(out, k)))
            return st;

    kwrite = 6;
    if (!rec(arb1::load_layout(out, m05.count)))
        return st;
    const int nlw = m05.count <= 99 ? m05.count : 40;
    kwrite = 7;
    for (int i = 1; i <= nlw; ++i)
        if (!rec(arb1::load_kind(out, i)))
            return st;
    kwrite = 8;
    for (int i = 1; i <= nlw; ++i)
        for (int j = 1; j <= 5; ++j)
            if (!rec(arb1::load_values(out, i, j)))
                return st;

    kwrite = 9;
    if (!rec(arb1::number(out, m05.table_rows)))
        return st;
    std::vector<int> zeros(std::size_t(std::max(nlw, 0)), 0);
    for (int r = 1; r <= m05.table_rows; ++r)
        if (!rec(arb1::load_table_row(out, zeros)))
            return st;

    kwrite = 10;
    const int n = m03.n;
    if (!rec(arb1::calc_switches(out)) || !rec(arb1::redistribution(out)) || !rec(arb1::states(out)) ||
        !rec(arb1::span_reals(out, n)) || !rec(arb1::span_ints(out, n)) || !rec(arb1::opening_count(out)))
        return st;
    for (const auto *ov : {&m06.ov1, &m06.ov2, &m06.ov3, &m06.ov4})
        for (int opening = 0; opening <= 1; ++opening)
            if (!rec(arb1::opening_values(out, *ov, opening, n)))
                return st;
    if (!rec(arb1::creep(out)) || !rec(arb1::crack_width(out)) || !rec(arb1::option_reals(out)))
        return st;

    kwrite = 11;
    if (!rec(arb1::output_modes(out)) || !rec(arb1::text_choices(out)) ||
        !rec(out.write({slice(m07.text_sel, 9, 12), slice(m07.graph_sel, 1, 5), 10})))
        return st;
    m07.graph_sel(10) = 0;
    rec(out.write({m07.graph_sel}));
    return st > 0 ? st : 0;
}

// The host file of a name in the work folder, found without regard to case.
std::filesystem::path work_host(std::string_view name) {
    std::filesystem::path host;
    plat::map_legacy_path(msk::openan_path(int(name.size()), name, 4), host);
    return host;
}

} // namespace

int open_fresh_work_file(std::shared_ptr<plat::MemoryFile> &fresh) {
    const int unit = msk::commal.kanarb;
    plat::channels().close(unit);
    fresh = std::make_shared<plat::MemoryFile>();
    return plat::channels().attach_memory(unit, fresh) == 0 ? unit : 0;
}

int replace_work_file(const plat::MemoryFile &fresh, std::string_view name, int status) {
    if (status != 0)
        return status;
    std::string bytes;
    for (const std::string &line : fresh.lines)
        bytes += line + "\r\n";
    return plat::replace_file(work_host(name), bytes);
}

void Wrdat(int &channel, int &status) {
    // The work file is written as a new file beside the old one, which it replaces only when every
    // record was written: a failed save never leaves a cut file behind.
    const bool own = channel == 0;
    std::shared_ptr<plat::MemoryFile> fresh;
    if (own)
        channel = open_fresh_work_file(fresh);
    int kwrite = 0;
    int st = plat::channels().is_open(channel) ? write_all(channel, kwrite) : plat::kIoNotOpen;
    const int cst = plat::channels().close(channel);
    if (st == 0 && cst > 0)
        st = cst;
    if (own)
        st = replace_work_file(*fresh, "ARB1", st);
    if (st > 0)
        window_line(free_line({"sCHREIBFEHLER QELINP.DAT :IOSTAT= ", st, "KWRITE=", kwrite}));
    status = st;
}

} // namespace qel
