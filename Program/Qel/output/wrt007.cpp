// The result summary file "datNNNN.007": the support values of the run as labelled lines, read back
// by the load mask of other positions (code in columns 16 to 18, value in columns 20 to 27).
#include "Program/Qel/output/wrt007.h"

#include "Library/Msklib/shell/openan.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/output/force_tables.h"
#include "Program/Qel/output/ruvcom.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"

#include <cmath>
#include <vector>

namespace qel {

namespace {

constexpr int kSummaryChannel = 63;

// The widths add up to 28 columns: label 1 to 15, code and bracket 16 to 19, value 20 to 27,
// closing bracket 28. The code must have three characters, padded with blanks, or the bracket
// leaves column 19.
std::string force_line(const std::string &label, const char *code, float value) {
    return plat::fmt_line("(A15,A4,F8.1,A1)", {label, std::string(code) + "[", value, std::string("]")});
}

// The label must fill 15 characters, so that "Mz " lands in the code columns 16 to 18.
std::string moment_line(const std::string &label, float value) {
    return plat::fmt_line("(A19,F8.1,A1)", {label + "Mz [", value, std::string("]")});
}

// Every cross-section in use is a slab of the first one's width: the reactions per metre are due.
bool per_metre(float &b1) {
    // The width goes back to the caller even when the answer is false; it may be divided by only
    // after true.
    b1 = m03.nq >= 1 ? m03.dim(m03.used(1), 1) : 0;
    if (m03.nq < 1 || b1 <= 0)
        return false;
    for (int k = 1; k <= m03.nq; ++k) {
        const int cs = m03.used(k);
        // One section of another kind or width rules out the values per metre for the whole beam:
        // slabs of 100 and 150 cm give false. The tolerance absorbs rounding of the float widths.
        if (cs < 1 || cs > kMaxSections || m03.type(cs) != 1 || std::fabs(m03.dim(cs, 1) - b1) > 0.001f)
            return false;
    }
    return true;
}

} // namespace

std::string summary_file_name(const plat::Text<14> &print_file) {
    // The eight characters include the dot, so "dat0001.003" becomes "dat0001.007".
    return plat::lower(std::string(print_file.view().substr(0, 8))) + "007";
}

void remove_summary(const plat::Text<14> &print_file) {
    const std::string name = summary_file_name(print_file);
    int status = 0;
    // The 4, where Wrt007 passes 3 for writing, makes this call delete the file.
    msk::Openan(kSummaryChannel, status, int(name.size()), name, 4, 1, 2, 0, 2, 0);
}

void Wrt007(const plat::Text<14> &print_file, msk::ArbiRecord &entry) {
    const std::string name = summary_file_name(print_file);
    ForceTables t;
    // Also fills the support values in ruvcom that the lines below print, so it must come first.
    if (!read_force_tables(t)) {
        remove_summary(print_file);
        return;
    }

    const bool full_load = state_on(m06.state(2));
    float b1 = 0;
    const bool metre = per_metre(b1);
    const bool cantilever_left = m04.type(1) == 2;
    const int ns = std::min(m04.ns, kOutputSupports);
    // Cantilever ends (type 2) have no reaction and get no lines: types 2, 1, 0, 1, 2 leave
    // supports 2 to 4.
    const int i1 = cantilever_left ? 2 : 1;
    const int i2 = m04.type(ns) == 2 ? ns - 1 : ns;
    const bool columns = any_column(t.supports);

    // The lines are gathered before the file is opened, so the old summary is touched only when
    // the new one is complete.
    std::vector<std::string> lines;
    bool moments = false;
    for (int m = i1; m <= i2; ++m) {
        const std::string L(1, support_letter(m)), l(1, support_letter(m, true));
        lines.push_back(force_line(" max " + L + "   in kN ", "V  ", ruvcom.rmax(m)));
        lines.push_back(force_line(" min " + L + "   in kN ", "V  ", ruvcom.rmin(m)));
        lines.push_back(force_line("     " + L + "g  in kN ", "V  ", ruvcom.rg(m)));
        if (full_load)
            lines.push_back(force_line("     " + L + "q  in kN ", "V  ", ruvcom.rv(m)));
        if (metre) {
            // The width is in cm, hence the 100: 37.5 kN on 150 cm gives 25.0 kN/m.
            lines.push_back(force_line(" max " + L + " in  kN/m", "Av ", ruvcom.rmax(m) / b1 * 100));
            lines.push_back(force_line(" min " + L + " in  kN/m", "Av ", ruvcom.rmin(m) / b1 * 100));
            lines.push_back(force_line("     " + L + "g in kN/m", "Av ", ruvcom.rg(m) / b1 * 100));
            if (full_load)
                lines.push_back(force_line("     " + L + "q in kN/m", "Av ", ruvcom.rv(m) / b1 * 100));
        }
        // A hinged support takes no moment, so it ends here and leaves the moments mark alone.
        if (m04.type(m) == 0)
            continue;
        const int arrangement = m04.col_code(m);
        const ColumnMoments c =
            columns && m04.type(m) == 1 && m <= t.supports ? column_moments(m) : ColumnMoments{};
        // Without columns the spring moments are listed as they are. Codes 1 and 3 list the column
        // below (u), 2 and 3 the one above (o), so code 3 yields four lines.
        if (arrangement == 0) {
            lines.push_back(moment_line(" max M" + l + "  in kNm", ruvcom.smax(m)));
            lines.push_back(moment_line(" min M" + l + "  in kNm", ruvcom.smin(m)));
        }
        if (arrangement == 1 || arrangement == 3) {
            lines.push_back(moment_line(" min M" + l + "u in kNm", c.Mau));
            lines.push_back(moment_line(" max M" + l + "u in kNm", c.Mbu));
        }
        if (arrangement == 2 || arrangement == 3) {
            lines.push_back(moment_line(" min M" + l + "o in kNm", c.Mao));
            lines.push_back(moment_line(" max M" + l + "o in kNm", c.Mbo));
        }
        moments = true;
    }

    int status = 0;
    msk::Openan(kSummaryChannel, status, int(name.size()), name, 3, 1, 2, 0, 2, 0);
    for (const std::string &s : lines)
        plat::channels().write_record(kSummaryChannel, s);
    msk::Closan(kSummaryChannel, status);
    if (status != 0)
        return; // the old summary stays whole and unmarked; Closan said why

    // Set only after a successful close, so that the entry does not announce a summary that was
    // not written.
    entry.kinds.data()[6] = '1';
    // A raw byte value, not a digit: per metre and moments together give 7, moments alone 5.
    entry.text34.data()[0] = static_cast<char>(1 + 2 * (metre ? 1 : 0) + 4 * (moments ? 1 : 0));
    entry.text34.data()[2] = static_cast<char>(23);
}

} // namespace qel
