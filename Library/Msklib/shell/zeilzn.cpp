// Writes the print list of a position: text lines of at most 80 columns and the control lines the
// editor interprets, the switches that start the list and choose printing or showing, and the page
// header with the position name and description.
#include "Library/Msklib/shell/zeilzn.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pronsl.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "platform/runtime/channel.h"

#include <cstdio>
#include <string>

namespace msk {

namespace {

// Brings the text to exactly the given length, limited to 0 ... 80: cut("abc", 5) gives "abc" and
// two blanks, cut("abc", 2) gives "ab".
std::string cut(std::string_view text, int length) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, 80));
    std::string s(text.substr(0, std::min(n, text.size())));
    s.resize(n, ' ');
    return s;
}

// An integer in four columns, right-aligned; one that does not fit is four asterisks, so the
// fields after it stay in their columns.
std::string i4(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", v);
    // Four columns hold -999 ... 9999; the sign takes one of them, so -1000 is already too wide.
    return v > 9999 || v < -999 ? std::string("****") : std::string(buf);
}

void control_line(int code, int subcode, int length, std::string_view text) {
    std::string line = "\\" + i4(code) + i4(subcode) + i4(length);
    if (length > 0)
        line += cut(text, length);
    plat::channels().write_record(qwmeta.kanakt, line);
}

} // namespace

// The result is set only by the queries, subcode -1 of codes 5, 6 and 12; otherwise the caller's
// value stays. Codes 5 and 6 never write a line, and code 12 does so only for subcodes 2 ... 6.
void Zeilzn(int code, int subcode, int &result, int length, std::string_view text) {
    switch (code) {
    case 5:
        if (subcode == -1)
            result = commal.kandru;
        return;
    case 6:
        if (subcode == -1)
            result = qwmeta.wert(3);
        else if (subcode == -2)
            qwmeta.extra = 0;
        else if (subcode == -3)
            qwmeta.extra = 1;
        else {
            // Every subcode other than -1, -2 and -3 is stored as the value that the query
            // returns; 2 also sets the copy channel to the print channel.
            qwmeta.wert(3) = subcode;
            if (subcode == 2)
                qwmeta.kankop = commal.kandru;
        }
        return;
    case 12:
        if (subcode == 1) {
            // Starting the list copies commal.kandru, so that channel must be set beforehand; a
            // later change reaches the current channel only with the next start. An nstart of 0
            // means started.
            qwmeta.nstart = 0;
            qwmeta.gestar = 1;
            qwmeta.kanakt = commal.kandru;
            qwmeta.kankop = commal.kandru;
        } else if (subcode == -1) {
            result = qwmeta.nstart;
        } else if (subcode >= 2 && subcode <= 6) {
            control_line(code, subcode, length, text);
        }
        return;
    default:
        control_line(code, subcode, length, text);
    }
}

// The line has exactly the given length, padded with blanks when the text is shorter; length 0
// writes an empty line. The list must have been started, since the channel comes from there.
void Fnwz7(int length, std::string_view text) {
    plat::channels().write_record(qwmeta.kanakt, cut(text, length));
}

void Wprint(std::string_view text) {
    Fnwz7(66, text);
}

void Prbezl(int channel, const plat::Text<5> &program_id, plat::Text<30> &name, int &status, int spare) {
    (void)spare;
    Openan(channel, status, 8, "pronamew", 2, 2, 1, 58, 4, 10);
    // Cleared before the check, so the caller gets a blank name when the file does not open.
    name = "";
    if (status != 0)
        return;
    plat::Text<50> n;
    Pronl(channel, status, program_id, n);
    name = n.view().substr(0, 30);
    // The close has its own status, so the status of Pronl reaches the caller.
    int st = 0;
    Closan(channel, st);
}

// The header is written whatever status Dat0 returns. A failure to find the program name stays in
// a local variable and only leaves the name off the header line.
void Potxa(int &status, int spare, int own_name, int name_length, std::string_view name) {
    (void)spare;
    status = 0;
    plat::Text<14> dat;
    Posnsr(compos.posnr, 0, dat);
    Description lines;
    Dat0(11, dat, lines, status, 10);

    std::string beside;
    if (own_name == 1) {
        beside = trim(name.substr(
            0, std::min<std::size_t>(name.size(), static_cast<std::size_t>(std::clamp(name_length, 0, 40)))));
    } else {
        plat::Text<30> n;
        int st = 0;
        Prbezl(1, compos.prgid, n, st, 10);
        beside = trim(n.view());
    }
    int r = 0;
    Zeilzn(1, 0, r, 1, " ");
    Zeilzn(30, 0, r, 21, "POSITIONSBESCHREIBUNG");
    // The line is filled to 66 characters, of which 65 are written: "POS.: DECKE 7
    // BAUGRUBENVERBAU" has 31 and is followed by 34 blanks.
    std::string head =
        (commal.planfl == 1 ? "PLAN: " : "POS.: ") + trim(compos.pname.view()) + "   " + beside;
    head.resize(66, ' ');
    Fnwz7(1, " ");
    Fnwz7(1, " ");
    Fnwz7(65, head);
    Fnwz7(1, " ");
    Fnwz7(1, " ");
    Zeilzn(23, 1, r, 1, " ");
    // For these two programs the header ends here, without the description.
    if (compos.prgid == "Q.089" || compos.prgid == "Q.090")
        return;
    int last = 0;
    for (int i = 1; i <= 25; ++i) {
        bool empty = true;
        for (char c : lines(i).view())
            if (c != ' ' && c != '\0')
                empty = false;
        if (!empty)
            last = i;
    }
    if (last == 0)
        return;
    for (int i = 1; i <= last; ++i) {
        const std::string l = trim(lines(i).view());
        // Each line is written at its trimmed length, so a blank one between others becomes an
        // empty line.
        Fnwz7(static_cast<int>(l.size()), l);
    }
    Fnwz7(1, " ");
}

void Drucom(int field, int length, std::string_view text) {
    std::string buf(80, ' ');
    // The period in column 50 survives unless the text reaches that far. Only the title takes 50
    // characters: "ABC" becomes "ABC", 46 blanks and a period, while the shorter fields never
    // include it.
    buf[49] = '.';
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::clamp(length, 0, 80)));
    buf.replace(0, n, text.substr(0, n));
    switch (field) {
    case 1:
        comdru.feld1 = buf.substr(0, 16);
        break;
    case 2:
        comdru.feld2 = buf.substr(0, 37);
        break;
    case 3:
        comdru.feld3 = buf.substr(0, 37);
        break;
    case 4:
        comdru.titel = buf.substr(0, 50);
        break;
    case 5:
        comdru.versio = buf.substr(0, 5);
        break;
    default:
        break;
    }
}

} // namespace msk
