// The data blocks of the beam engine MIRAVO, one struct per block under the block's own name. The
// engine keeps them together in its context (engine.h) so that several runs can share a process; a
// routine that reads only a few blocks takes those, and a test can reset one block alone.
#pragma once

#include "Program/Qel/files/result_record.h"
#include "platform/runtime/arr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace miravo {

using plat::Arr;
using plat::Arr2;
using plat::ArrB;

constexpr int kMaxSpans = 12;
constexpr int kMaxSupports = 13;
constexpr int kMaxPoints = 60;

// One result record: code, five integers, fifteen reals (144 bytes on disk).
using qel::ResultRecord;

// Where the result records go: the binary result file in a run, a list in a test.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    virtual void put(const ResultRecord &r) = 0;
    // 0, or the status of a write or close that failed (the old file is then kept).
    virtual int close() = 0;
    // The host path of the file written, for messages (empty for a list in a test).
    virtual const std::string &path() const {
        static const std::string none;
        return none;
    }
};

// A member load table with one value column: points (x, y), x ascending, at most 60 points.
struct Tab {
    int n = 0;
    Arr<double, kMaxPoints> x{};
    Arr<double, kMaxPoints> y{};
};

// A member load table with a permanent and a live column.
struct Tab2 {
    int n = 0;
    Arr<double, kMaxPoints> x{};
    Arr<double, kMaxPoints> g{};
    Arr<double, kMaxPoints> p{};
};

// The six load tables of one member for one load part.
struct MemberLoads {
    Tab q, f, c, t, dw, db; // distributed, single forces, single moments, temperature, DW, DB
};

using WTable = Arr2<double, 60, 11>;
using Vec4 = Arr<double, 4>;

// argum: run parameters of the engine run.
struct Argum {
    std::string folder;     // host folder of the run ("" = current)
    bool run_files = false; // the run writes its files (set by Miravo; tests that fill blocks do not)
    std::string input_name = "POS.MRV";
    std::string listing_name = "MIRAVO.ERG";
};

// cmrv: the result-record buffer and the run flags.
struct Cmrv {
    double version = 3.61;
    int integrated = 1; // integrated mode, always on in this system
    int result_on = 1;  // result-file switch: records are written only while it is on
    int test_print = 0, stage_echo = 0, echo_input = 1;
    int shear_def = 1, coact = 1, neg_load = 1; // shear deformation, co-acting width, negvl step
    int nseq = 100;                             // sequence number of the result file name
    int ifehlm = 0, err_count = 0;              // warning limit, warnings counted so far
    int fatal = 0;                              // the number of a fatal end, for the program's message
    Arr<int, 30> iopt{};                        // run options of the OPTION block
    int nunter = 20;                            // divisions of a span for the field extremes
    double steif = 1.0e10, tolsrt = -1.0;       // stiff spring of a settlement, merge tolerance
    int nauftr = 0;                             // order number of the START block
    std::vector<int> warnings;                  // warning numbers in order, for the run log
    std::unique_ptr<RecordWriter> results;      // where records go; none while no file is open
    ResultRecord rec{};                         // the record being built
    std::unique_ptr<std::string> debug_echo;    // "mrvdat.lst" text while a file "printdat" exists
};

// germrv: routine trace (nesting level, indentation, names by level, the trace text of channel 7).
struct Germrv {
    int nesting = 1, indent = 0;
    Arr<std::string, 50> trace_names{};
    std::string trace;
};

// ioprot: listing page control and the title lines of the TEXT block.
struct Ioprot {
    int page_len = 60, lines_left = 0, page_no = 0;
    std::string listing; // the listing text, written to the listing file at the end
    int ntitel = 0;
    Arr<std::string, 4> titel{};
};

// cbems: materials and design switches.
struct Cbems {
    int nfeld = 0, iplatt = 0, itraeg = 0, invrb = 0;            // spans, slab, girder mode, not static load
    double emod = 3.4e7, gamma = 0, alfat = 1.0e-5;              // E [kN/m²], unit weight, thermal expansion
    double betar = 23, betabz = 3.2, betasb = 500, betass = 500; // strengths [MN/m²]
    int no_kombin = 1;                                           // 1 while there is no KOMBIN block
    int print_mode = 0, full_mode = 0, nosubmin = 0;
    int variant = 0; // redistribution: 0 none, 1 SANHEB, 2 SABMIN
    double f_sabmin = 0, f_sanheb = 0;
    int negmind = 0, rndmom = 0, mxfmom = 0;
    Arr<double, 12> buek{}; // constructive stirrup area per span [cm²/m]
};

// cbieg: deflection and crack-width values.
struct Cbieg {
    int durbie = 0, risse = 0;
    double creep = 2.5, shrink = 0.0003, share = 1.0;
    double wcal = 0.4000000059604645; // limit crack width [mm]: the single-precision 0.4 the files hold
};

// cstab: members (spans), their shape, sections and section values.
struct Cstab {
    int nstab = 0, ifvar = 0, iteil = 0, ilang = 0;
    Arr<double, 12> ftyp{}, flae{}, fq1{}, fq2{}, fqr{}, fvl{}, fvr{};
    Arr<double, 12> fj1{}, fj2{}, fjr{}, ff1{}, ff2{}, ffr{};
    Arr2<double, 12, 3> bmit{}; // co-acting widths of the three sections of a span
    Arr<int, 12> iplba{};       // 1 slab span, 0 beam span
};

// cquer: cross sections 1..30 [m]. The bottom flange of a double-T section (kind 4) is qbreitu
// wide and qgurtu thick; 0 there means a symmetric section (the top flange's size).
struct Cquer {
    Arr<double, 30> qtyp{}, qbreit{}, qhoehe{}, qsteg{}, qgurt{}, qhso{}, qhsu{};
    Arr<double, 30> qbreitu{}, qgurtu{};
    int iqdim = 1;
};

// caufl: supports, the columns of the STUETZE block and the support forces.
struct Caufl {
    Arr<double, 13> aubr{}, aucf{}, audf{}, ause{}, ausf{};
    Arr<double, 13> aufeig{}, aufmax{}, aufmin{}, aufvol{}, drmmax{}, drmmin{};
    Arr<int, 13> iunt{}, kindl{};
    int kinda = 1, kinde = 1; // end kinds: 1 hinged, 2 free end, 3 full fixity, -1 elastic fixity
    double eina = 0, eine = 0;
    int idreh = 0, isenk = 0, isetz = 0;
    Arr<double, 13> stbo{}, stdo{}, stlo{}, stbu{}, stdu{}, stlu{}; // columns above and below
    Arr<int, 13> isto{}, istu{};
};

// cbela: the chained load pool.
struct Cbela {
    Arr<double, 800> lastpl{};
    ArrB<int, 0, 12> lstanf{};
    int iverk = 0; // 1 when any load has a live part
};

// cntel: section points and output divisions.
struct Cntel {
    Arr2<double, 60, 12> xs{};
    Arr<int, 12> nxs{}, nteil{};
};

// cqabsz: breakpoint table of the member at hand.
struct Cqabsz {
    int nqab = 0;
    Arr<double, 6> qabx{};
    Arr<double, 6> qabf{}; // flexibility column written by rststf
    Arr<int, 6> qabs{};
};

// cumat: transfer coefficients.
struct Cumat {
    Arr2<double, 4, 12> ukoef{};
};

// clvec: load vectors per load case, and the number of load cases.
struct Clvec {
    Arr<Arr2<double, 4, 12>, 13> lvek{};
    int nlf = 1;
};

// credu: the unknowns of every load case.
struct Credu {
    Arr2<double, 13, 13> xunb{};
};

// csvol: start vectors of the permanent case (column 1) and the full load (column 2).
struct Csvol {
    Arr<Arr2<double, 4, 12>, 2> zvanf{};
};

// cvoll: end values under the full load.
struct Cvoll {
    Arr2<double, 4, 12> endvol{};
};

// What one slot of an arrangement of ENDSNI holds: moment and shear at the member's left end (M_a,
// Q_a) and at its right end (M_e, Q_e).
enum class EndValue { Ma, Qa, Me, Qe };

// Row of ENDSNI for an arrangement 1..6 (1/2 extreme/opposite at the left support, 3/4 at the right
// support, 5/6 field maximum/minimum). Arrangements 3 and 4 keep their decisive right end first
// (M_e, Q_e, M_a, Q_a); the others keep the order M_a, Q_a, M_e, Q_e.
constexpr int endsni_row(int arrangement, EndValue v) {
    const int k = static_cast<int>(v);
    const bool right_first = arrangement == 3 || arrangement == 4;
    return 4 * (arrangement - 1) + (right_first ? (k + 2) % 4 : k) + 1;
}

// causw: member end values of the six load arrangements, and the amounts of variant 1.
struct Causw {
    Arr2<double, 24, 12> endsni{};
    Arr<double, 13> delta_m{}; // redistribution amounts of variant 1 per support

    double &end(int arrangement, EndValue v, int member) {
        return endsni(endsni_row(arrangement, v), member);
    }
    double end(int arrangement, EndValue v, int member) const {
        return endsni(endsni_row(arrangement, v), member);
    }
};

// cbuff: the member buffer, the scratch file (records 1 .. 3 n) and the clamped-span start state.
struct Cbuff {
    WTable wbuf{};
    std::vector<WTable> scratch;
    Arr<int, 12> flag_left{}, flag_right{};
    double clamp_m0 = 0, clamp_q0 = 0; // moment, shear at x = 0 for the point walks of codes 100 and more
};

// coeffn: web openings.
struct Coeffn {
    int noeff = 0;
    Arr<int, 20> ioeff{};
    Arr<double, 20> oefa{}, oefb{}, oefh{}, oefl{};
};

// cxwer: zero points of the moment envelopes.
struct Cxwer {
    Arr<double, 12> x1{}, x2{}, x3{}, x4{};
    Arr<double, 3> a1{}, a2{}, a3{}, a4{};
};

// cbemz: the state of the bending design listing: the head pending flag of the table being listed and
// the design-point file "ZWISCH.TMP" (one line per section design of a division point) while it is
// written.
struct Cbemz {
    int head_pending = 1;
    bool zwisch_open = false;
    std::string zwisch;
};

// One row of the shear table of a member: abscissa, shear after and before the reduction near the
// support, moment, section values (height, width, flange, web, kind), haunch slope -dH/dx and the
// reinforcement edge distances [cm].
struct ShearRow {
    double x = 0, q = 0, qorg = 0, m = 0, h = 0, b = 0, d = 0, b0 = 0;
    int typ = 1;
    double alfa = 0, hso = 0, hsu = 0;
    double bu = 0, du = 0; // bottom flange of a double-T section
};

// cmatr: the shear table of the member at hand (rows 1..n; it grows as the walk needs, so many single
// loads never overflow it), the values of the part being designed and the section values at the
// member's breakpoints with its haunch slopes.
struct Cmatr {
    std::vector<ShearRow> rows; // rows[0] is row 1
    int ftyp = 1, nzero = 0, pass = 0;
    double l = 0;
    double taumax = 0, taumrd = 0;
    int zone = 1;
    double factor = 1, asmin = 0, sigma = 0, asmin_row = 0;
    Arr<double, 6> h{}, b{}, d{}, b0{}, hso{}, hsu{};
    Arr<double, 6> bu{}, du{}; // the bottom flange, the top one's size for a symmetric section
    Arr<int, 6> typ{};
    int na = 0;
    Arr<double, 6> xa{}, alfa{};
    Arr<double, 15> prev{}; // the values of the previous listed row of the part, for the duplicate test
    bool have_prev = false;

    int n() const { return static_cast<int>(rows.size()); }
    ShearRow &row(int i) { return rows.at(static_cast<std::size_t>(i - 1)); }
    const ShearRow &row(int i) const { return rows.at(static_cast<std::size_t>(i - 1)); }
};

} // namespace miravo
