// Writing the position's input file: eleven phases of free-format records from m02 to m07, in the
// current layout (marker 10000 after the first record, 10 closing the third output record).
#include "Program/Qel/Qel0123/wrdat.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/Qel0123/freerec.h"
#include "Program/Qel/Qel0123/qnrakt.h"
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

using plat::FmtArg;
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
    const int marker = m02.dflt_marker == 100 ? 1 : m02.dflt_marker;
    if (!rec(out.write({m02.design, 0, 0, m02.selfweight, m02.picture, marker, m02.openings, m02.concrete,
                        m02.grade, m02.steel_bending, m02.steel_shear, m02.emod})))
        return st;
    if (!rec(out.write(
            {10000, m03.row_limit, m03.span_limit, m03.fields_per_row, m03.count_mark, m03.haunch})))
        return st;
    if (!rec(out.write({m02.unit_weight})))
        return st;

    kwrite = 2;
    if (!rec(out.write(
            {m03.n, m03.row_limit, m03.span_limit, m03.fields_per_row, m03.count_mark, m03.haunch})))
        return st;

    kwrite = 3;
    for (int i = 1; i <= m03.n; ++i)
        if (!rec(out.write({m03.length(i), m03.haunch_l(i), m03.haunch_r(i), m03.bm_top(i), m03.bm_bot(i),
                            m03.kind(i), m03.cs(i), m03.cs_l(i), m03.cs_r(i), m03.hkind_l(i),
                            m03.hkind_r(i)})))
            return st;
    int free = 0;
    Qnrakt(free);
    if (!rec(out.write({m03.nq})))
        return st;
    for (int q = 1; q <= m03.nq; ++q)
        if (!rec(out.write({m03.used(q)})))
            return st;
    for (int q = 1; q <= m03.nq; ++q) {
        const int k = m03.used(q);
        std::vector<FmtArg> items{m03.type(k)};
        for (int j = 1; j <= 11; ++j)
            items.emplace_back(m03.dim(k, j));
        if (!rec(out.write(items)))
            return st;
    }

    kwrite = 4;
    if (!rec(out.write({m04.ns, m04.companion, m04.max_supports, m04.fields_per_row})))
        return st;
    kwrite = 5;
    for (int k = 1; k <= m04.ns; ++k)
        if (!rec(out.write({m04.type(k), m04.bearing(k), m04.col_code(k), m04.width(k), m04.fixity(k),
                            m04.rot_spring(k), m04.vert_spring(k), m04.below_h(k), m04.below_d1(k),
                            m04.below_d2(k), m04.below_fix(k), m04.above_h(k), m04.above_d1(k),
                            m04.above_d2(k), m04.above_fix(k)})))
            return st;

    kwrite = 6;
    if (!rec(out.write({m05.count, m05.slot_limit, m05.per_page, m05.fields_per_load, m05.companion,
                        m05.rows_per_load})))
        return st;
    const int nlw = m05.count <= 99 ? m05.count : 40;
    kwrite = 7;
    for (int i = 1; i <= nlw; ++i)
        if (!rec(out.write({m05.kind(i), m05.span(i)})))
            return st;
    kwrite = 8;
    for (int i = 1; i <= nlw; ++i)
        for (int j = 1; j <= 5; ++j)
            if (!rec(out.write({m05.a(i, j), m05.g(i, j), m05.p(i, j)})))
                return st;

    kwrite = 9;
    if (!rec(out.write({m05.table_rows})))
        return st;
    const std::vector<int> zeros(std::size_t(std::max(nlw, 0)), 0);
    for (int r = 1; r <= m05.table_rows; ++r)
        if (!rec(out.write({zeros})))
            return st;

    kwrite = 10;
    const int n = m03.n;
    if (!rec(out.write({m06.calc})) || !rec(out.write({m06.redis_pct, m06.redis_var})) ||
        !rec(out.write({m06.state})) || !rec(out.write({slice(m06.span_real, 1, n)})) ||
        !rec(out.write({slice(m06.span_int, 1, n)})) || !rec(out.write({m06.open_count})))
        return st;
    for (const auto *ov : {&m06.ov1, &m06.ov2, &m06.ov3, &m06.ov4})
        for (int opening = 0; opening <= 1; ++opening)
            if (!rec(out.write({slice(*ov, 10 * opening + 1, 10 * opening + n)})))
                return st;
    if (!rec(out.write({m06.creep, m06.shrinkage, m06.tensile})) || !rec(out.write({m06.crack_width})) ||
        !rec(out.write({m06.opt_real1, m06.opt_real2})))
        return st;

    kwrite = 11;
    if (!rec(out.write({m07.text_mode, m07.graph_mode})) || !rec(out.write({slice(m07.text_sel, 1, 8)})) ||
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
