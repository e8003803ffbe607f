// Reading of the excavation input file through the one record plan of input_plan.h, and the
// completion of what an early end of its optional tail leaves out.
#include "tovu/program/datinp.h"

#include "incl/eindat.h"
#include "incl/tovucm.h"
#include "platform/runtime/channel.h"
#include "tovu/program/input_plan.h"
#include "tovu/program/lastda_plan.h"
#include "tovu/program/meldung.h"
#include "tovu/program/writla.h"

#include <string>

namespace tovu {

namespace {

constexpr std::string_view kFile = "ARB1";

void copy_general_loads(Eindat &e);

class InputReader {
public:
    explicit InputReader(int unit) : records_(unit, plat::channels()) {}
    // A NaN or an infinity would run through the calculation as a number (or into an index); an
    // integer of a stage wider than its field of "lastda.dat" could not be read back from there.
    int record(const Items &items) {
        ++count_;
        if (const int st = records_.record(items); st != 0)
            return st;
        for (const Item &it : items) {
            if (!it.finite())
                return kInputNotFinite;
            if (const auto v = it.integer(); in_stage_ && v && (*v < kLastdaIntMin || *v > kLastdaIntMax)) {
                bad_ = std::to_string(*v) + " (höchstens 8 Stellen)";
                return kFieldOverflow;
            }
        }
        return 0;
    }
    int stage_begin(int stage) {
        tovucm.IAUS = stage;
        in_stage_ = true;
        return 0;
    }
    int stage_done(int stage) {
        in_stage_ = false;
        Writla(stage);
        return 0;
    }
    int tail_stage_begin(int stage) {
        tovucm.IAUS = stage;
        const int st = Readla(stage);
        stage_fault_ = st != 0;
        in_stage_ = true;
        return st;
    }
    int tail_stage_done(int stage) {
        in_stage_ = false;
        copy_general_loads(eindat);
        Writla(stage);
        tail_done_ = stage;
        return 0;
    }
    void bad_count(const char *name, std::int32_t value, int bound) {
        bad_ =
            std::string(name) + " = " + std::to_string(value) + " (höchstens " + std::to_string(bound) + ")";
    }
    void bad_switch(const std::string &text) { bad_ = text; }
    long records() const { return count_; }
    const std::string &bad() const { return bad_; }
    bool stage_fault() const { return stage_fault_; }
    int tail_done() const { return tail_done_; } // the last stage whose loads the tail gave

private:
    RecordReader records_;
    long count_ = 0;
    std::string bad_;
    bool stage_fault_ = false;
    bool in_stage_ = false;
    int tail_done_ = 0;
};

void report(const InputReader &in, int status) {
    std::string text = read_error_text(kFile, in.records(), status);
    if (!in.bad().empty())
        text += ": " + in.bad();
    show_file_error(text);
}

// The general loads of the position that act in every stage, copied into the current stage where
// it gives no loads of that kind of its own.
void copy_general_loads(Eindat &e) {
    StageCase &c = e.stage;
    const bool given = c.SLSW(1) == 1;
    if (e.ELAALL == 1 && e.ENLA > 0 && !(given && c.SLSW(2) == 1)) {
        c.SNLA = e.ENLA;
        for (int k = 1; k <= e.ENLA; ++k) {
            c.SLAI(k, 1) = e.ELAART(k);
            c.SLAI(k, 2) = e.ELAKB(k);
            c.SLAI(k, 3) = e.ELATYP(k);
            c.SLAI(k, 4) = e.ELAGR(k);
            c.SLAR(k, 1) = e.ELAZ(k);
            c.SLAR(k, 2) = e.ELAXA(k);
            c.SLAR(k, 3) = e.ELAXE(k);
            c.SLAR(k, 4) = e.ELAQ(k);
        }
        for (int g = 1; g <= 4; ++g)
            c.SGULG(g) = e.EGULG(g);
        c.SLSW(2) = 1;
    }
    if (e.ELWALL == 1 && e.ENLW > 0 && !(given && c.SLSW(3) == 1)) {
        c.SNLW = e.ENLW;
        for (int k = 1; k <= e.ENLW; ++k) {
            c.SLWI(k, 1) = e.ELWART(k);
            c.SLWI(k, 2) = e.ELWTYP(k);
            c.SLWR(k, 1) = e.ELWQ(k);
            c.SLWR(k, 2) = e.ELWZA(k);
            c.SLWR(k, 3) = e.ELWZE(k);
            c.SLWR(k, 4) = e.ELWHA(k);
            c.SLWR(k, 5) = e.ELWHE(k);
        }
        c.SLSW(3) = 1;
    }
    if (!given)
        c.SLSW(1) = 2;
}

} // namespace

int Datinp(int unit) {
    Eindat &e = eindat;
    InputReader in(unit);
    // A surcharge or wall load taken over from another position keeps its file value: this
    // program has no load-transfer binding of its own to replace it.
    if (int st = input_main(in, e); st != 0) {
        report(in, st);
        return st;
    }
    for (int k = 2; k <= 5; ++k)
        e.ESPPRO(k) = "";
    const int tail = input_tail(in, e);
    if (tail == 0) {
        tovucm.IAUS = e.NAUS + 1;
        return 0;
    }
    // Only the end of the file after a whole record is an early end; a record cut or damaged in the
    // tail, or a count beyond its array, is an input error like one in the main part (defaults in
    // place of damaged values would pass for the user's input). A stage block that cannot be read
    // back has been reported.
    if (in.stage_fault())
        return tail;
    if (tail != plat::kIoEof) {
        report(in, tail);
        return tail;
    }
    // The stages the tail did not reach take the general loads.
    for (int s = in.tail_done() + 1; s <= e.NAUS; ++s) {
        tovucm.IAUS = s;
        if (int st = Readla(s); st != 0)
            return st;
        copy_general_loads(e);
        Writla(s);
    }
    e.EDSNORM = 2;
    e.EGAMF = 1.35f;
    e.EGAMM = 1.1f;
    tovucm.IAUS = e.NAUS + 1;
    return 0;
}

} // namespace tovu
