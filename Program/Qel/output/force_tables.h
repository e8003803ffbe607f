// The section forces of a run as the listing and the summary take them from the results: the field
// maxima per span (records 510), the decisive points (records 500), the support values (records 530,
// also kept for the load transfer), the column moments, and the total vertical load of the input.
#pragma once

#include "Program/Qel/output/results.h"

#include "platform/runtime/arr.h"

#include <functional>
#include <string>

namespace qel {

inline constexpr int kDecisivePoints = 120;
inline constexpr int kTableSpans = 10;

struct ForceTables {
    // per span: largest upper-envelope moment and its abscissa, largest lower-envelope moment
    int spans = 0; // counted in the records 500
    plat::Arr<float, kTableSpans> maxU, xU, maxL, xL;
    // per decisive point (records 500 in file order)
    int points = 0;
    plat::Arr<float, kDecisivePoints> x, Q, Mmax, Mmin;
    plat::Arr<int, kDecisivePoints> kind;
    int supports = 0; // records 530 read (their values are in ruvcom and lwcom)
    // why the tables are not whole (empty when they are)
    std::string failure;
};

// Called for every record 510 with its span and whether it is the span's first row.
using SectionRow = std::function<void(const OutputPointRecord &, int span, bool first_row)>;

// Reads the three groups from the run's results: the records 510 (each handed to `row` when one is
// given), then from the start the records 500, then on from there the records 530. Returns false
// when the file ends or breaks inside the records 500, or holds more spans, points or supports than
// the tables do; tables.failure then says why and nothing after the records 500 is taken.
bool read_force_tables(ForceTables &tables, const SectionRow &row = {});

// Moments of the columns at an elastically fixed support, shared from the rotational spring's
// moments Smin, Smax by the columns' shares in the spring: the pair of the column above (Mao <= Mbo)
// and of the column below (Mau <= Mbu). A moment is positive when it stretches the column's side that
// faces the beam's right end; the listing and the result summary give them so.
struct ColumnMoments {
    float Mao = 0, Mbo = 0, Mau = 0, Mbu = 0;
};
ColumnMoments column_moments(int support);
// True when any of the supports 1 to m has a column.
bool any_column(int m);

// The resultant of all vertical loads of the input (entered loads and loads from self-weight),
// with the load count unpacked: h loads from self-weight.
float total_vertical_load(int h);

// Letter of support m ("0ABCDEFGHIJK" or in small letters): the first real support is "A".
char support_letter(int m, bool small = false);

} // namespace qel
