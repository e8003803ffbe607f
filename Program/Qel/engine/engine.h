// The blocks of the beam engine MIRAVO, kept in one context so that several runs can share a process,
// and the engine's routines. Every routine takes the context first and then its own arguments.
#pragma once

#include "platform/runtime/arr.h"
#include "platform/runtime/format.h"

#include <cstdint>
#include <functional>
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

// Fatal engine numbers of our own, for conditions the engine would otherwise not survive.
constexpr int kErrUnstable = -4520;    // kinematically unstable system (zero pivot or determinant)
constexpr int kErrPointTable = -4503;  // a point-load table would need more than 60 points
constexpr int kErrLoadOutside = -4530; // a load starts beyond the end of its span
constexpr int kErrNoParam = -1001;     // run-parameter file missing or unreadable
constexpr int kErrNoInput = -1002;     // engine input file missing
constexpr int kErrCodeWord = -1004;    // keyword line that does not scan as a keyword
constexpr int kErrBadSection = -1176;  // a section with zero moment of inertia or area
constexpr int kErrInternal = -9900;    // an internal limit of the engine was exceeded

// An input value truncated toward zero to an integer; values beyond the integer range are held at
// its ends (the readers then refuse them by their own range tests).
inline int itrunc(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// One result record: code, five integers, fifteen reals (144 bytes on disk).
struct ResultRecord {
    std::int32_t kenn = 0;
    Arr<std::int32_t, 5> iw{};
    Arr<double, 15> w{};
};

// Where the result records go: the binary result file in a run, a list in a test.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    virtual void put(const ResultRecord &r) = 0;
    // 0, or the status of a write or close that failed (the old file is then kept).
    virtual int close() = 0;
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

struct Engine;

// The design stages of the run (bending design, shear design, deflection, web openings). The design
// part of the engine fills them in; a stage left empty does nothing.
struct DesignStages {
    std::function<void(Engine &)> bemsni, schubm, dubieg, oefbem;
};

struct Engine {
    DesignStages design;
    // The calculation status window of the calculation program (two texts of 25 characters, code page
    // 850); the engine run alone has none.
    std::function<void(const std::string &, const std::string &)> berwin;
    // The screen window of the engine (stage names, echoed input lines); standard error when unset.
    std::function<void(const std::string &)> screen;

    // run control (argum, cmrv, germrv)
    std::string folder;     // host folder of the run ("" = current)
    bool run_files = false; // the run writes its files (set by Miravo; tests that fill blocks do not)
    std::string input_name = "POS.MRV";
    std::string listing_name = "MIRAVO.ERG";
    double version = 3.61;
    int integrated = 1;
    int result_on = 1;
    int test_print = 0, stage_echo = 0, echo_input = 1;
    int shear_def = 1, coact = 1, neg_load = 1;
    int nseq = 100;
    int ifehlm = 0, err_count = 0;
    Arr<int, 30> iopt{};
    int nunter = 20;
    double steif = 1.0e10, tolsrt = -1.0;
    int nauftr = 0;
    int ntitel = 0;
    Arr<std::string, 4> titel{};
    std::vector<int> warnings; // warning numbers in order, for the run log

    // routine trace (germrv): nesting level, indentation, names by level, the trace text (channel 7)
    int nesting = 1, indent = 0;
    Arr<std::string, 50> trace_names{};
    std::string trace;

    // listing page control (ioprot)
    int page_len = 60, lines_left = 0, page_no = 0;
    std::string listing; // the listing text, written to the listing file at the end

    // materials and switches (cbems, cbieg)
    int nfeld = 0, iplatt = 0, itraeg = 0, invrb = 0;
    double emod = 3.4e7, gamma = 0, alfat = 1.0e-5, betar = 23, betabz = 3.2, betasb = 500, betass = 500;
    int no_kombin = 1, durbie = 0, risse = 0;
    double creep = 2.5, shrink = 0.0003, share = 1.0, wcal = 0.4000000059604645;
    int print_mode = 0, full_mode = 0, nosubmin = 0, variant = 0;
    double f_sabmin = 0, f_sanheb = 0;
    int negmind = 0, rndmom = 0, mxfmom = 0;
    Arr<double, 12> buek{};

    // cstab: members
    int nstab = 0, ifvar = 0, iteil = 0, ilang = 0;
    Arr<double, 12> ftyp{}, flae{}, fq1{}, fq2{}, fqr{}, fvl{}, fvr{};
    Arr<double, 12> fj1{}, fj2{}, fjr{}, ff1{}, ff2{}, ffr{};
    Arr2<double, 12, 3> bmit{};
    Arr<int, 12> iplba{};

    // cquer: sections
    Arr<double, 30> qtyp{}, qbreit{}, qhoehe{}, qsteg{}, qgurt{}, qhso{}, qhsu{};
    int iqdim = 1;

    // caufl: supports and support forces
    Arr<double, 13> aubr{}, aucf{}, audf{}, ause{}, ausf{};
    Arr<double, 13> aufeig{}, aufmax{}, aufmin{}, aufvol{}, drmmax{}, drmmin{};
    Arr<int, 13> iunt{}, kindl{};
    int kinda = 1, kinde = 1;
    double eina = 0, eine = 0;
    int idreh = 0, isenk = 0, isetz = 0;

    // cbela: load records
    Arr<double, 800> lastpl{};
    ArrB<int, 0, 12> lstanf{};
    int iverk = 0;

    // cntel: section points and output divisions
    Arr2<double, 60, 12> xs{};
    Arr<int, 12> nxs{}, nteil{};

    // cqabsz: breakpoint table of the member at hand
    int nqab = 0;
    Arr<double, 6> qabx{};
    Arr<double, 6> qabf{}; // flexibility column written by rststf
    Arr<int, 6> qabs{};

    // cumat, clvec, credu, csvol, cvoll, causw
    Arr2<double, 4, 12> ukoef{};
    Arr<Arr2<double, 4, 12>, 13> lvek{};
    int nlf = 1;
    Arr2<double, 13, 13> xunb{};
    Arr<Arr2<double, 4, 12>, 2> zvanf{};
    Arr2<double, 4, 12> endvol{};
    Arr2<double, 24, 12> endsni{};
    Arr<double, 13> delta_m{}; // redistribution amounts of variant 1

    // cbuff and the scratch file (records 1 .. 3 n)
    WTable wbuf{};
    std::vector<WTable> scratch;
    Arr<int, 12> flag_left{}, flag_right{};

    // coeffn: web openings
    int noeff = 0;
    Arr<int, 20> ioeff{};
    Arr<double, 20> oefa{}, oefb{}, oefh{}, oefl{};

    // columns of the STUETZE block
    Arr<double, 13> stbo{}, stdo{}, stlo{}, stbu{}, stdu{}, stlu{};
    Arr<int, 13> isto{}, istu{};

    // cxwer: zero points
    Arr<double, 12> x1{}, x2{}, x3{}, x4{};
    Arr<double, 3> a1{}, a2{}, a3{}, a4{};

    // clamped-span start state (moment, shear at x = 0) for the point walks of codes 100 and more
    double clamp_m0 = 0, clamp_q0 = 0;

    // result records
    std::unique_ptr<RecordWriter> results;
    ResultRecord rec{};
    std::unique_ptr<std::string> debug_echo; // "mrvdat.lst" text while a file "printdat" exists
};

// ---- error routine, trace, listing pages, result records (mrverr.cpp, putdat.cpp)
void mrverr(Engine &e, int number);
void Trc(Engine &e, const char *name);
void Trcret(Engine &e);
void newpag(Engine &e);
void Uebctl(Engine &e, int &lines_left, int head_lines, int row_lines, int head_pending, int &print_head);
void listing_line(Engine &e, const std::string &line);
void finish_listing(Engine &e);
// A line on the screen window; with name only when the stage-echo switch is on.
void screen_line(Engine &e, const std::string &text);
void stage_echo(Engine &e, const char *name);
// Writes the records of a format (the descriptors of the listing) to the listing.
void listing_fmt(Engine &e, std::string_view format, std::initializer_list<plat::FmtArg> items);
// One row of a listing table under the head protocol: a new page and the head when the page control
// asks for them, then the row; the lines count against the page whether or not they are printed.
void table_row(Engine &e, int &head_pending, std::string_view head, int head_lines, int row_lines,
               const std::function<void()> &row);
void Clrarr(Engine &e);
void Putdat(Engine &e);
void Namseq(const std::string &pattern, std::string &name, int number);
std::unique_ptr<RecordWriter> open_result_file(const std::string &path);
// Closes the result file; one that cannot be written whole ends the run (end_unwritable).
void close_results(Engine &e);
// Says that a file of the run cannot be written and ends the program with status 1 and no chain,
// so that no output program takes an old file for this run's (throws plat::ProgramEnd).
[[noreturn]] void end_unwritable(const std::string &path, int status);

// ---- member model (sorsni.cpp, qsbtyp.cpp, rststf.cpp, felsum.cpp, inpech.cpp)
void sorsni(Engine &e, Arr<double, 60> &x, int &n, double xn, Arr<int, 60> *flags = nullptr);
void sorsni_xs(Engine &e, int span, double xn);
void qsbtyp(Engine &e, int typ, double l, int q1, int q2, int q3, double la, double lb, int &n);
void dikipl(Engine &e, double x, int n, double &h, double &ho, double &hu);
void liqpol(Engine &e, int member, int n, double x, double &b, double &h, double &b0, double &d, int &typ,
            double &hso, double &hsu);
void lipoqu(Engine &e, int n, double x, double &b, double &h, double &b0, double &d, double &dh_left,
            double &dh_right, int &typ, double &hso, double &hsu);
void rststf(Engine &e, double l, double j1, double j2, double j3, double la, double lb, double a1, double a2,
            double a3, Arr<double, 6> &as, double emod, int &n, int k);
void felsum(Engine &e, Arr<double, 60> &y1, const Arr<double, 60> &y2, Arr<double, 60> &x1,
            const Arr<double, 60> &x2, int &n1, int n2);
void lastgl(double l, double q, Tab &t);
void lastdr(double l, double a, double q, Tab &t);
void lasttr(Engine &e, double l, double a, double b, double q, Tab &t);
void lastab(double l, double a, double c, double qa, double qb, Tab &t);
void lastek(Engine &e, double a, double v, Tab &t);
void tab_reset(Tab &t, double l);
void inpech(Engine &e);

// ---- transfer matrices, load vectors (uebmat.cpp, rststf.cpp, lasvek.cpp, zvekta.cpp, fldzpm.cpp)
void uebmat(Engine &e);
void transf(Engine &e, int n, const Arr<double, 6> &x, const Arr<double, 6> &f, const Arr<double, 6> &s,
            double emod, Vec4 &c);
void transfer_table(Engine &e, int i, int &n, Arr<double, 6> &x, Arr<double, 6> &f, Arr<double, 6> &s);
void lasvek(Engine &e);
void belstb(Engine &e, int sel, int i, MemberLoads &t);
void ueblvk(Engine &e, int ns, const Arr<double, 6> &sx, const Arr<double, 6> &sf, const Arr<double, 6> &as,
            MemberLoads &t, double xe, Vec4 &z);
void tralvk(Engine &e, double xa, double xb, double fa, double fb, double qa, double qb, double ta, double tb,
            double sa, double sb, Vec4 &z);
void zvekta(Engine &e, int i, double l, int lk, const Vec4 &lv, const Vec4 &c, const Arr<double, 13> &x,
            Vec4 &za, Vec4 &ze, double cf);
void trflod(double xa, double xb, double qa, double qb, double ma, double qqa, double &mb, double &qqb);
void matmul(int n, const Arr<double, 10> &a, Vec4 &v);
void fldzpm(Tab &t, double x1, double x2);
void fldzwi(Tab &t, double x1, double x2);

// ---- load cases (ueverf.cpp, uebmgr.cpp)
void ueprep(Engine &e);
void ueverf(Engine &e, int n, const int ke[2], const Arr2<double, 4, 12> &c, const Arr<double, 13> &df,
            const Arr2<double, 4, 12> &lv, double ls, Arr<double, 13> &x, const Arr<double, 13> &cf);
void uebmgr(Engine &e, int iext, int nz, int i, int r, const Arr<double, 60> &sx, int ns,
            const MemberLoads &t);
void mnull(int code, double ma, double mb, double xa, double xb, double l, double &z1, double &z2, double &z3,
           double &z4);
void qnull(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe, double ma,
           double mb, double &me);
void mimamf(Engine &e, double qa, double qb, double xa, double xb, double pa, double pb, double &xe,
            double ma, double mb, double &me, int mode, double &xmax, double &xmin, double &mmax,
            double &mmin);

// ---- superposition, redistribution (suppos.cpp, mumlag.cpp)
void supomf(Engine &e, int k, Arr<int, 13> &umax, Arr<int, 13> &umin, int &count);
void spmaxa(Engine &e, int k, Arr<int, 13> &list, int &count);
void spmina(Engine &e, int k, Arr<int, 13> &list, int &count);
void spmaxb(Engine &e, int k, Arr<int, 13> &list, int &count);
void spminb(Engine &e, int k, Arr<int, 13> &list, int &count);
void suppos(Engine &e);
void suppor(Engine &e);
void lagall(Engine &e);
void maxdrm(Engine &e);
void mumlag(Engine &e);
void umlheb(Engine &e);
void umlsnk(Engine &e);

// ---- internal forces (nlmxmf.cpp, snistb.cpp, trexsn.cpp)
void nlmxmf(Engine &e);
void snistb(Engine &e);
void clcsni(Engine &e, int code, int span, const Arr<double, 6> &x, int n, const MemberLoads &t);
void nulalg(Engine &e);
void ntlsni(Engine &e, int span, Arr<double, 60> &x, Arr<int, 60> &flags, int &count, double &face_l,
            double &face_r);
void trexsn(Engine &e, int span, int code, const Arr<double, 60> &x, const Arr<int, 60> &flags, int n,
            const MemberLoads &t, double face_l, double face_r, int &row_l, int &row_r);
void sorbuf(Engine &e, int row, double x, double m, double q, const Arr<int, 60> &flags, int code);
void strund(Engine &e, int j, double &dm1, double &dm2, double &dm3);
void fmomax(Engine &e, double m0, double q0, const Arr<double, 60> &x, int count, const MemberLoads &t,
            double &xmax, double &mmax);
// clamped-span rules (dn1542.cpp); bc = (left, right) end conditions, 1 hinged, 3 clamped
void dn1542(Engine &e, int span, double &ml, double &mr, double emod, const WTable &wbuf);
void dmsrn1(Engine &e, int span, int bc[2], int &ok);
void dmsrn2(Engine &e, int span, const int bc[2], const MemberLoads &t, double face_l, double face_r,
            int row_l, int row_r, double &ml, double &mr);
void dn1543(Engine &e, int span, double &mmax, double &xmax);
void dpsfm1(Engine &e, int span, int bc[2], int &ok);
void dpsmf2(Engine &e, int span, const int bc[2], int &ok);
void dn1544(Engine &e, int span, double &mmin, const WTable &wbuf);
void dingmf(Engine &e, WTable &table, int kind);

// ---- input (wertin.cpp, dimbal.cpp, queinp.cpp, laginp.cpp, stbinp.cpp, laainp.cpp, stolod.cpp, ergste.cpp)
struct Scanner {
    std::vector<std::string> lines;
    Arr<int, 32> kodanf{}, kodend{};
    int kodakt = 0, zeilnr = 0;
    Arr<double, 100> wert{};
    Arr<int, 100> wpos{};
    Arr<std::string, 50> wtext{};
    Arr<int, 50> tpos{};
    int nwert = 0, ntext = 0, istat = 0;
};
void inprep(Engine &e, Scanner &s);
void inposi(Engine &e, Scanner &s, const char *keyword, int &ifehl);
void wertin(Engine &e, Scanner &s);
void Wdeco(Engine &e, const std::string &item, double &wert1);
void eingab(Engine &e, Scanner &s);
void dimbal(Engine &e, Scanner &s);
void queinp(Engine &e, Scanner &s);
void qwcalc(Engine &e, int ifeld);
void laginp(Engine &e, Scanner &s);
void stbinp(Engine &e, Scanner &s);
void laainp(Engine &e, Scanner &s);
void lasinp(Engine &e, Scanner &s);
void Stolod(Engine &e, int typ, int count, const Arr2<double, 7, 4> &rows, int first, int last, int lcase);
int lbeleg(int typ);
void negvl(Engine &e);
void kmbinp(Engine &e, Scanner &s);
void dbiinp(Engine &e, Scanner &s);
void ergste(Engine &e, Scanner &s);

// ---- run sequence (miravo.cpp)
// Runs the engine in the folder: reads "MIRAVOEA.DAT" and the engine input, analyses, writes the result
// file "MRVDAT.<seq>" and the listing. Throws plat::ProgramEnd (next program "RUVOA.EXE") on a fatal end,
// after the result file holds record 9999 and is closed.
void Miravo(Engine &e);
void Argkor(Engine &e);
// The analysis stages after the input, in the run's order (also used by tests that fill the blocks).
void analyse(Engine &e);

// Host path of a file of the run folder, for writing (the name as given).
std::string run_path(const Engine &e, const std::string &name);
// Host path of an existing file of the run folder, its name looked up regardless of case; the name as
// given when there is none. A name with a folder part never leaves the run folder: it gives "".
std::string find_path(const Engine &e, const std::string &name);

} // namespace miravo
