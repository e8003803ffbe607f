// Reads and writes the batch file "stapcom", the last-position file "LPOSN" and the control file
// "steuern": one value per line, integers in the narrowest width, texts in full width.
#include "Library/Msklib/shell/lstapcom.h"

#include "Library/Msklib/shell/handfeld.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/message.h"

#include <string>

namespace msk {

namespace {

void put(int ch, const std::string &s) {
    plat::channels().write_record(ch, s);
}
void put_int(int ch, long long v) {
    put(ch, narrow_int_field(v));
}
// The text is brought to exactly 14 characters, the width Reader::real cuts to before parsing, and
// the 3 decimals match the 3 passed there.
void put_real(int ch, float v) {
    std::string f = real_field(v, 7, 3);
    f.resize(14, ' ');
    put(ch, f);
}

// Reads the records one by one and remembers the first that failed.
struct Reader {
    // The channel must already be open; Reader neither opens nor closes it.
    int ch;
    int record = 0;
    int failed = 0;
    std::string line() {
        std::string s;
        // Counting comes before the read, so numbers start at 1 and a missing record still uses up
        // its own number.
        ++record;
        if (plat::channels().read_record(ch, s) != 0 && failed == 0)
            failed = record;
        return s;
    }
    // A missing record has already set `failed` in line(), so the check here adds only lines that
    // are present but not numeric. Reading goes on after a failure, which keeps later items on
    // their own records.
    int integer() {
        long long v = 0;
        const std::string s = line();
        if (!read_int_field(s.substr(0, std::min<std::size_t>(s.size(), 14)), v) && failed == 0)
            failed = record;
        return static_cast<int>(v);
    }
    float real() {
        double v = 0;
        const std::string s = line();
        if (!read_real_field(s.substr(0, std::min<std::size_t>(s.size(), 14)), 3, v) && failed == 0)
            failed = record;
        return static_cast<float>(v);
    }
};

} // namespace

// The order of the calls is the file format: Lstapcom finds each item only by its position, so an
// added or moved record must be changed in both functions.
void Sstapcom(const StapcomRecord &rec, int channel) {
    int st = 0;
    Openan(channel, st, 7, "stapcom", 2, 1, 2, 0, 1, 10);
    put_int(channel, rec.head);
    // Value i lands in record i + 1, because the head is record 1. Value 8 is replaced by 0 but
    // still takes up record 9, so value 9 stays in record 10.
    for (int i = 1; i <= 20; ++i)
        put_int(channel, i == 8 ? 0 : rec.values(i));
    put_int(channel, rec.action);
    put_int(channel, rec.shell1);
    put_int(channel, rec.shell2);
    put_int(channel, rec.posnr);
    put_int(channel, rec.not_started);
    for (int i = 1; i <= 3; ++i)
        put_int(channel, rec.flags(i));
    put_int(channel, rec.r30);
    put_real(channel, rec.real1);
    put_real(channel, rec.real2);
    put_real(channel, rec.real3);
    put(channel, rec.pname.str());
    put(channel, rec.program.str());
    put(channel, rec.text1.str());
    put(channel, rec.text2.str());
    // These two blank lines hold the places of foot1 and foot2, whose contents in `rec` are not
    // written. Without them Lstapcom would take more(1) and more(2) for the foot texts.
    put(channel, std::string(80, ' '));
    put(channel, std::string(80, ' '));
    for (int i = 1; i <= 4; ++i)
        put_int(channel, rec.more(i));
    Closan(channel, st);
}

// Unlike Sstapcom, this needs the channel opened by the caller. `rec` is filled as the records
// come in, so after a nonzero return it holds a mix of good and failed items.
int Lstapcom(StapcomRecord &rec, int channel) {
    Reader r{channel};
    rec.head = r.integer();
    for (int i = 1; i <= 20; ++i)
        rec.values(i) = r.integer();
    rec.action = r.integer();
    rec.shell1 = r.integer();
    rec.shell2 = r.integer();
    rec.posnr = r.integer();
    rec.not_started = r.integer();
    for (int i = 1; i <= 3; ++i)
        rec.flags(i) = r.integer();
    rec.r30 = r.integer();
    rec.real1 = r.real();
    rec.real2 = r.real();
    rec.real3 = r.real();
    // Text records can fail only by being missing; their content is not checked.
    rec.pname = r.line();
    rec.program = r.line();
    rec.text1 = r.line();
    rec.text2 = r.line();
    rec.foot1 = r.line();
    rec.foot2 = r.line();
    for (int i = 1; i <= 4; ++i)
        rec.more(i) = r.integer();
    // The file is closed before the message box appears, so it is not held open while the user
    // reads it.
    int st = 0;
    Closan(channel, st);
    if (r.failed != 0)
        plat::message_box("Stapeldatei stapcom: Satz " + std::to_string(r.failed) +
                              " fehlt oder ist keine Zahl",
                          "Bemerkung", plat::BoxIcon::Warning);
    return r.failed;
}

void Lposle(int channel, int &status, int &posnr, plat::Text<16> &pname, plat::Text<50> &text1,
            plat::Text<50> &text2, plat::Text<5> &prgid) {
    status = 0;
    Openan(channel, status, 5, "LPOSN", 5, 1, 2, 0, 2, 10);
    // Status 1 from the first open leads to a second open with 3 in place of 5; any other status
    // goes straight to writing the defaults.
    if (status == 1) {
        status = 0;
        Openan(channel, status, 5, "LPOSN", 3, 1, 2, 0, 2, 10);
        if (status == 0 && plat::channels().is_open(channel)) {
            auto &ch = plat::channels();
            std::string l[5];
            bool ok = true;
            // After the first failed read, `ok` short-circuits and no further record is requested.
            for (std::string &s : l)
                ok = ok && ch.read_record(channel, s) == 0;
            long long n = 0;
            // A blank first record counts as unreadable, whatever read_int_field says of it, and
            // leads to a fresh file.
            ok = ok && read_int_field(l[0].substr(0, std::min<std::size_t>(l[0].size(), 14)), n) &&
                 plat::len_trim(l[0]) != 0;
            // The outputs are set only once all five records are in, so a half-read file never
            // mixes with the defaults below.
            if (ok) {
                posnr = static_cast<int>(n);
                pname = l[1];
                text1 = trim(l[2]);
                text2 = trim(l[3]);
                prgid = l[4];
                return; // the caller closes the file
            }
        }
    }
    // The channel has to be released here because Lposwr opens it again. The caller therefore gets
    // an open file only from the return above, not from this path.
    int st = 0;
    Closan(channel, st);
    posnr = 1;
    pname = "";
    text1 = "";
    text2 = "";
    prgid = "";
    // `status` now reports the open inside Lposwr, which resets it first.
    Lposwr(channel, status, posnr, pname, text1, text2, prgid);
}

void Lposwr(int channel, int &status, int posnr, const plat::Text<16> &pname, const plat::Text<50> &text1,
            const plat::Text<50> &text2, const plat::Text<5> &prgid) {
    status = 0;
    Openan(channel, status, 5, "LPOSN", 3, 1, 2, 0, 2, 10);
    if (status == 6414)
        return;
    put_int(channel, posnr);
    put(channel, pname.str());
    put(channel, text1.str());
    put(channel, text2.str());
    put(channel, prgid.str());
    // A separate variable keeps the close from overwriting the open's status that the caller
    // receives.
    int st = 0;
    Closan(channel, st);
}

// v5 stands third in the parameter list but fifth in the file. Records 1, 2, 3, 4, 5 thus reach
// the arguments, in call order, as 1, 2, 5, 3, 4; Ssteun has the same parameter order.
void Lsteun(int &v1, int &v2, int &v5, int &v3, int &v4, int channel) {
    int *values[5] = {&v1, &v2, &v3, &v4, &v5};
    for (int *v : values) {
        std::string s;
        // `n` starts at 0 for each record, so no value carries over from the one before.
        long long n = 0;
        plat::channels().read_record(channel, s);
        read_int_field(s.substr(0, std::min<std::size_t>(s.size(), 5)), n);
        *v = static_cast<int>(n);
    }
}

// Only the first three characters are kept, sign included: 999 and -99 are written whole, while
// 1234 becomes 123.
void Ssteun(int v1, int v2, int v5, int v3, int v4, int channel) {
    for (int v : {v1, v2, v3, v4, v5})
        put(channel, std::to_string(v).substr(0, 3));
}

} // namespace msk
