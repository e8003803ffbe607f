// The record list of "commons.dat", written once for the writer and the second stage's reader.
// Every array is written whole at its declared size, the first index fastest.
#include "tovu/program/wrcom2.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/glloes.h"
#include "incl/grube.h"
#include "incl/quekr.h"
#include "incl/quepr.h"
#include "incl/quesp.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "tovu/program/meldung.h"
#include "tovu/program/record_items.h"

#include <memory>

namespace tovu {

namespace {

constexpr std::string_view kFile = "commons.dat";

// Builds the items of one record: scalars and whole arrays in storage order.
class Rec {
public:
    // Chaining calls appends to the same record, in the order of the calls. The argument is a
    // non-const reference because the reader fills the blocks through the same lists, so the items
    // have to lead back to the variables themselves. Array arguments take the overloads below,
    // which are more specialised.
    template <class T> Rec &operator()(T &v) {
        items_.emplace_back(v);
        return *this;
    }
    // Takes every element from Lo to Hi, whatever number of them is in use, so the record length
    // depends on the declaration alone.
    template <class T, long long Lo, long long Hi> Rec &operator()(plat::ArrB<T, Lo, Hi> &a) {
        for (T &v : a)
            items_.emplace_back(v);
        return *this;
    }
    // Walks the storage itself rather than the indices, so the file order is the memory order of
    // the array.
    template <class T, long long N1, long long N2> Rec &operator()(plat::Arr2<T, N1, N2> &a) {
        for (std::size_t k = 0; k < a.size(); ++k)
            items_.emplace_back(a.data()[k]);
        return *this;
    }
    const Items &items() const { return items_; }

private:
    Items items_;
};

// The records of the built-up steel section that this system keeps no member for: written as zeros
// at their declared sizes, so that the record order stays that of the second stage's reader.
struct SteelWork {
    // The sizes fix the record lengths: 2 * 34 floats make 272 bytes, the 595 floats of r86 make
    // 2380, and the 34 short integers of r92 make 68.
    plat::Arr2<float, 2, 34> r84{}, r85{}, r87{}, r89{}, r90{};
    plat::Arr<float, 595> r86{};
    plat::Arr<float, 68> r88{};
    plat::Arr2<std::int16_t, 2, 34> r91{};
    plat::Arr<std::int16_t, 34> r92{};
};

// Both directions run through this one list, so a record added, dropped or moved here changes
// writer and reader together. A file written with the former order no longer fits, and
// kCommonsRecords has to follow the new count.
template <class Io> int commons_plan(Io &io, SteelWork &work, float &bksch) {
    auto &a = aushub;
    auto &r = rech;
    auto &g = grube;
    auto &q = quepr;
    auto &bp = bempar;
    auto &be = bemerg;
    std::vector<Rec> recs;
    // Starts the next record. The returned reference holds only until the next call, since growing
    // the vector may move the records.
    auto rec = [&]() -> Rec & { return recs.emplace_back(); };
    // AUSHUB
    rec()(a.ZAUS)(a.ZF)(a.ZLN)(a.ESPG);
    rec()(a.ETA)(a.ETA2)(a.ETAZV)(a.ZUM);
    rec()(a.FUM)(a.FEAM);
    rec()(a.NUM)(a.IANZA);
    rec()(a.IANZH)(a.INDZV);
    rec()(a.INDAH);
    rec()(a.KATYP)(a.KF)(a.KC)(a.KEW)(a.KWL);
    rec()(a.KVIT)(a.KEL)(a.KFED)(a.KNUL);
    rec()(a.KEAM)(a.KBR);
    // RECH
    rec()(r.SBETT)(r.EI)(r.EINEU)(r.RWI)(r.RFI);
    rec()(r.GG)(r.SVL)(r.EAV)(r.EPV)(r.EPH)(r.DELE)(r.VC);
    rec()(r.DELPC)(r.EWID)(r.HC)(r.ZQ0)(r.ZKBR)(r.ETAHY);
    rec()(r.SVA)(r.FAKA)(r.DAFI)(r.ZZV)(r.ZSPW);
    rec()(r.ZTEPH)(r.AVORH)(r.AZUL)(r.AAVORH)(r.AAZUL)(r.AVORHW)(r.AZULW);
    rec()(r.WFED);
    rec()(r.PFED);
    rec()(r.WAN);
    rec()(r.PAN);
    rec()(r.ETAV)(r.WMAX)(r.ZWMAX)(r.TT)(r.RTZ)(r.HKOF);
    rec()(r.MKOPF)(r.ERWRE)(r.FUSTKR)(r.WSTM);
    rec()(r.WSTQ);
    rec()(r.RLR);
    rec()(r.RLK);
    rec()(r.ZRMAX)(r.ZERSB)(r.ZFMAXM)(r.ZSMINM);
    rec()(r.ZINFUE);
    rec()(r.NERG)(r.NANZDR)(r.KITDEL)(r.KV)(r.KFF);
    rec()(r.KEWW)(r.JSED)(r.JSEW)(r.JSAU)(r.JSWA);
    rec()(r.JSPF)(r.IZV)(r.KWEIS)(r.NDRUER)(r.NERBE);
    rec()(r.NTAUF)(r.ISC)(r.KATYPA)(r.ITRAE);
    rec()(r.KCAN);
    // All 200 values go out even when NERG is 12; the reader needs no count to know the length.
    rec()(r.ZERG);
    rec()(r.HDRUCU);
    rec()(r.HDRUCN);
    rec()(r.RWW);
    rec()(r.RMO);
    rec()(r.RQU);
    rec()(r.RNO);
    rec()(r.ITSCH);
    // GRUBE
    rec()(g.HNN)(g.ZOWA);
    // Each array becomes a record of its own, so these eight pointers give records 40 to 47, and
    // their order is file order.
    for (auto *arr : {&g.ZAL, &g.VAL, &g.CAL, &g.PVAL, &g.WAL, &g.SALMIN, &g.DALZ, &g.FAL})
        rec()(*arr);
    rec()(g.IAL)(g.KB)(g.KW)(g.KK)(g.KVOR)(g.KHNN);
    rec()(g.KAL);
    // QUEPR
    for (auto *arr : {&q.YBP, &q.ZBP, &q.ALPHA, &q.Z1, &q.Z2, &q.RIY, &q.RIZ, &q.RYZ, &q.A})
        rec()(*arr);
    rec()(q.Y);
    rec()(q.Z);
    rec()(q.YM);
    rec()(q.PSL);
    rec()(q.TSL);
    rec()(q.YV);
    rec()(q.ZV);
    rec()(q.TV);
    rec()(q.FV);
    for (auto *arr : {&q.YV1, &q.ZV1, &q.YV2, &q.ZV2})
        rec()(*arr);
    rec()(q.ABST)(q.BF1)(q.BF2)(q.ZF2);
    rec()(q.IPA)(q.ISV);
    rec()(q.NPN);
    rec()(q.NNSP);
    rec()(q.PTYP);
    rec()(q.AG)(q.YS)(q.ZS)(q.IYS)(q.IZS)(q.IYZS)(q.I1)(q.I2)(q.PHIH);
    for (auto *arr : {&q.SMAX, &q.SMIN, &q.TMAX, &q.S1MAX, &q.S2MIN, &q.SVMAX})
        rec()(*arr);
    // These nine are records 84 to 92; without them, all later records would move up by nine
    // places.
    rec()(work.r84);
    rec()(work.r85);
    rec()(work.r86);
    rec()(work.r87);
    rec()(work.r88);
    rec()(work.r89);
    rec()(work.r90);
    rec()(work.r91);
    rec()(work.r92);
    // QUEKR
    rec()(quekr.RA)(quekr.RBWA)(quekr.ASGB)(quekr.RBWH)(quekr.SEKT)(quekr.BLB);
    rec()(quekr.ISEKT);
    // QUESP
    rec()(quesp.FRASP);
    rec()(quesp.FRISP);
    rec()(quesp.FREO);
    rec()(quesp.FREU);
    rec()(quesp.ZFRSP);
    rec()(quesp.KFPRO)(quesp.IZFR);
    rec()(quesp.CPR1);
    rec()(quesp.CPR2);
    // Only the fifth element is handed over; reading leaves the other elements of CPR3 as they
    // are.
    rec()(quesp.CPR3(5));
    // BEMPAR; its integers in the block's order IBTYP, IBIE, ISCHU, IMINB, IRIS, IQTYP, INORM, ISTG,
    // ILF, IBTY: record 108 holds the 8th, 9th, 10th, 1st and 2nd, record 109 the 3rd to 7th.
    rec()(bp.BETAWN)(bp.BETAR)(bp.BETAS)(bp.RNU1)(bp.RNU2);
    rec()(bp.WKCA)(bp.RKZT)(bp.RKE)(bp.FAKZ)(bp.FAKL);
    rec()(bp.EPSBM)(bp.EPSBZD)(bp.EPSBD)(bp.EPSG)(bp.EPSEM)(bp.ESTAHL)(bp.SIGZ);
    rec()(bp.GAMF)(bp.GAMM);
    rec()(bp.ISTG)(bp.ILF)(bp.IBTY)(bp.IBTYP)(bp.IBIE);
    rec()(bp.ISCHU)(bp.IMINB)(bp.IRIS)(bp.IQTYP)(bp.INORM);
    // BEMORT
    rec()(bemort.ZAS);
    rec()(bemort.BASR);
    rec()(bemort.BZ1);
    rec()(bemort.BZ2);
    rec()(bemort.IBQ);
    rec()(bemort.IASS);
    rec()(bemort.IASR)(bemort.IBER);
    // SPUND
    rec()(spund.RQ);
    // The three arrays follow one another whole, not row by row: 150 * (1 + 1 + 4) = 900 bytes.
    rec()(spund.p1)(spund.p2)(spund.p3);
    rec()(spund.FNAM)(spund.PART)(spund.HEBEZ);
    rec()(spund.NRP);
    rec()(spund.NUP);
    rec()(spund.nf)(spund.nart)(spund.ispanz)(spund.idop);
    // BEMERG
    for (auto *arr : {&be.IBST, &be.IRST, &be.KPS, &be.IQPS})
        rec()(*arr);
    rec()(be.NSPPR)(be.KSPPR)(be.NDSCH);
    for (auto *arr :
         {&be.ASBA, &be.ASBI, &be.ASBG, &be.EPSA, &be.EPSI, &be.EPSB, &be.MUES, &be.MUEB, &be.MUEK,
          &be.XBEM, &be.ZHEB, &be.ASKA, &be.ASKI, &be.ASSA, &be.ASSI, &be.DSRI, &be.SSRI, &be.WKRI,
          &be.NRIL, &be.MRIL, &be.NRIZ, &be.MRIZ, &be.ZPS,  &be.NPS,  &be.MPS,  &be.QPS})
        rec()(*arr);
    rec()(be.ZBER);
    rec()(be.SIGMX);
    rec()(be.NSBER)(be.NPSCH);
    rec()(be.KQSCH);
    {
        // The N, M, Q columns of the design points, 200 each (the block keeps one spare row).
        Rec &sg = rec();
        // The column runs outside and the point inside, giving 200 * 3 * 4 = 2400 bytes. Passing
        // the whole array would add the spare row and change the length. The reference sg stays
        // valid because no further record is started within these loops.
        for (int k = 1; k <= 3; ++k)
            for (int i = 1; i <= MAX_RESULT_POINTS; ++i)
                sg(be.SGBEM(i, k));
    }
    // Goes through the caller's variable, not the block, so each caller decides when the block's
    // value is taken or set.
    rec()(bksch);
    rec()(be.KSCH);
    rec()(be.TAU0);
    rec()(be.TAUR);
    rec()(be.ASBU);
    rec()(be.MSX);
    rec()(be.MSK);
    for (auto *arr : {&be.MSN, &be.MSM, &be.MSQ, &be.MST0, &be.MSTR, &be.MSAS})
        rec()(*arr);
    rec()(be.KMABF)(be.KMABS);
    rec()(be.MMABF)(be.ZMABF)(be.MMABS)(be.ZMABS)(be.MWAB);
    // GLLOES
    rec()(glloes.ZKOOR);
    rec()(glloes.STRAEG);

    // Input and output begin only here, after all lists are built; the first status other than 0
    // ends the run through them.
    for (const Rec &x : recs)
        if (int st = io.record(x.items()); st != 0)
            return st;
    // Guards the list against the declared count: with 174 entries, every record would pass and
    // the result would still be kIoFraming.
    return recs.size() == static_cast<std::size_t>(kCommonsRecords) ? 0 : plat::kIoFraming;
}

int open_commons(int unit) {
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(kFile.size()), kFile, 3, 2, 2, 0, tvdatei.IORDN, 0);
    return unit;
}

int finish(int unit, int st, bool writing) {
    int closed = 0;
    // Closes after a failed record too, because the channel KANAL(4) also serves "lastda.dat" and
    // "ergebn.dat".
    msk::Closan(unit, closed);
    // The earlier failure wins: a record status of 7 stays 7 whatever the close returns, while a
    // failed close after good records becomes the result.
    if (st == 0)
        st = closed;
    if (st != 0)
        show_file_error(writing ? write_error_text(kFile, st) : read_error_text(kFile, 0, st));
    return st;
}

} // namespace

int Wrcom2() {
    const int unit = open_commons(tovucm.KANAL(4));
    // make_unique value-initialises the struct, which supplies the zeros for records 84 to 92.
    auto work = std::make_unique<SteelWork>();
    float bksch = bemerg.BKSCH;
    RecordWriter out(unit, plat::channels());
    // The plan is an argument of finish, so all records are written before the file is closed.
    return finish(unit, commons_plan(out, *work, bksch), true);
}

int read_commons() {
    const int unit = open_commons(tovucm.KANAL(4));
    // Takes in records 84 to 92 to keep the reading in step; their contents are dropped on return.
    auto work = std::make_unique<SteelWork>();
    float bksch = 0;
    RecordReader in(unit, plat::channels());
    const int st = commons_plan(in, *work, bksch);
    // BKSCH changes only after a complete read. The other blocks are filled directly and are not
    // put back on an error, so a caller must not use them then.
    if (st == 0)
        bemerg.BKSCH = bksch;
    return finish(unit, st, false);
}

} // namespace tovu
