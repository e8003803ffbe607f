// Load list ALAST of the engine input. Line and temperature loads are cut at the span ends, with
// the ordinates at a cut interpolated along their row; point loads and moments are placed into
// their spans, take their values from the load transfer, and are checked against their positions.
#include "Program/Qel/Qel0123/trflst.h"

#include "Library/Msklib/shell/loadbind.h"
#include "Program/Qel/Qel0123/beamfiles.h"
#include "Program/Qel/Qel0123/services.h"
#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/trflst.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <vector>

namespace qel {

using namespace plat::literals;

namespace {

// The two record forms of the load list.
constexpr const char *kFormatA = "(I3,',',I3,',',A2,',',I2,',',4(F8.3,',',F8.3,',',F8.3,','))";
constexpr const char *kFormatB = "(I3,',',I3,',',A2,',',I2,',',4(F8.3,',',F8.3,',',F8.4,','))";

// The load list's channel, which must be open; a failed write is kept by the channel, whose close
// then reports it and keeps the old engine input.
int out_channel(int unit) {
    if (!plat::channels().is_open(unit)) {
        const std::string text =
            "Lastliste: Kanal " + std::to_string(unit) + std::string(" ist nicht geöffnet"_cp850);
        window_line(text);
        end_after_failure(text);
    }
    return unit;
}

// Ends the run when the load list cannot be built: the message, then on to the project manager or
// the batch controller, as the framework's other failures do. The end carries the load and why, for
// the print list.
[[noreturn]] void no_calculation(int load, const std::string &why) {
    const std::string text = "KEINE BERECHNUNG MOEGLICH";
    window_line(text);
    end_after_failure(text + ": Last " + std::to_string(load) + " " + why);
}

// The span of a load in the numbering of m03: with a left cantilever that is span 1.
int m03_span(int i) {
    return m05.span(i) + (m04.type(1) == 2 ? 1 : 0);
}

int rows_in_use(int i) {
    for (int j = 1; j <= 5; ++j)
        if (Trlfnz(j, i) == 0)
            return j - 1;
    return 5;
}

float sum_to(const Pts &S, int is) {
    float s = 0.0f;
    for (int k = 1; k <= is; ++k)
        s += S(k);
    return s;
}

} // namespace

int Trlfnz(int &j, int &i) {
    for (int m = j; m <= 5; ++m)
        if (std::fabs(m05.g(i, m)) >= 0.01f || std::fabs(m05.p(i, m)) >= 0.01f || m05.a(i, m) >= 0.01f)
            return 1;
    return 0;
}

void BERLOR(int &i, int &IT, int &IS, Pts &SG, Pts &SP, float &REST) {
    const float b = m05.a(i, IT);
    if (b < 0.0001f) {
        stdout_line(" DIVISION DURCH NULL IN SUBR. BERLOR");
        return;
    }
    const float g = m05.g(i, IT - 1) + (m05.g(i, IT) - m05.g(i, IT - 1)) / b * (b - REST);
    const float p = m05.p(i, IT - 1) + (m05.p(i, IT) - m05.p(i, IT - 1)) / b * (b - REST);
    SG(IS) = g < 0.002f ? 0.0f : g;
    SP(IS) = p < 0.002f ? 0.0f : p;
}

void Trwlst(int &IS, Pts &S, Pts &SG, Pts &SP, int &IFLD, int &channel, const std::string &letter, int &len,
            int &gneg, int &pneg) {
    if (IS < 2 || IS > 4)
        return;
    std::string kind = letter.substr(0, std::size_t(std::max(0, std::min(len, 2))));
    kind = std::string(2 - kind.size(), ' ') + kind;
    std::vector<plat::FmtArg> items{IFLD, IFLD, kind, IS};
    for (int k = 1; k <= 4; ++k) {
        // Groups after the last point carry zeros.
        float g = k <= IS ? SG(k) : 0.0f;
        float p = k <= IS ? SP(k) : 0.0f;
        const float s = k <= IS ? S(k) : 0.0f;
        if (gneg != 0 && g > 0.0f)
            g = -g;
        if (pneg != 0 && p > 0.0f)
            p = -p;
        if (std::fabs(g) < 0.0012f)
            g = 0.0f;
        if (std::fabs(p) < 0.0012f)
            p = 0.0f;
        items.insert(items.end(), {g, p, s});
    }
    plat::channels().write_record(out_channel(channel), plat::fmt_line(kFormatA, items));
}

void Trwls4(int &IFLD, int &IS, Pts &S, Pts &SG, Pts &SP, int &kind, int &channel) {
    if (IS < 1 || IS > 4)
        return;
    const int l = ++trflst.nlines;
    trflst.ifspei(l) = IFLD;
    trflst.nspalt(l) = IS;
    std::vector<plat::FmtArg> items{IFLD, IFLD, kind == 1 ? " P" : " M", IS};
    for (int k = 1; k <= IS; ++k) {
        const float g = std::fabs(SG(k)) < 0.0012f ? 0.0f : SG(k);
        const float p = std::fabs(SP(k)) < 0.0012f ? 0.0f : SP(k);
        trflst.gspeic(l, k) = g;
        trflst.pspeic(l, k) = p;
        trflst.dspeic(l, k) = S(k);
        items.insert(items.end(), {g, p, S(k)});
    }
    plat::channels().write_record(out_channel(channel), plat::fmt_line(kFormatB, items));
}

void Trfeld(int &i, int &channel) {
    const int n = m03.n;
    std::string letter = m05.kind(i) == 3 ? "T" : "Q";
    int len = 1;
    int gneg = 0;
    int pneg = 0;
    for (int j = 1; j <= 5; ++j) {
        if (m05.g(i, j) < 0.0f)
            gneg = 1;
        if (m05.p(i, j) < 0.0f)
            pneg = 1;
    }
    for (int j = 1; j <= 5; ++j) {
        if (gneg != 0)
            m05.g(i, j) = -m05.g(i, j);
        if (pneg != 0)
            m05.p(i, j) = -m05.p(i, j);
    }
    Pts S, SG, SP;
    const int NT = rows_in_use(i);
    if (NT == 0)
        return;
    int IFLD = m03_span(i);
    if (IFLD < 1 || IFLD > n)
        no_calculation(i,
                       "auf Feld " + std::to_string(IFLD) + std::string(", das der Träger nicht hat"_cp850));
    auto og = [&](int j) { return m05.g(i, j) < 0.002f ? 0.0f : m05.g(i, j); };
    auto op = [&](int j) { return m05.p(i, j) < 0.002f ? 0.0f : m05.p(i, j); };
    int IS = 0;
    auto write = [&] { Trwlst(IS, S, SG, SP, IFLD, channel, letter, len, gneg, pneg); };
    // From the current first point to the end of the beam with constant ordinates.
    auto to_end = [&](float g, float p) {
        for (;;) {
            IS = 2;
            S(2) = m03.length(IFLD) - S(1);
            SG(2) = g;
            SP(2) = p;
            if (S(2) > 0.001f)
                write();
            if (IFLD == n)
                return;
            ++IFLD;
            S(1) = 0.0f;
            SG(1) = g;
            SP(1) = p;
        }
    };

    // Row 1: the start of the load, possibly in a later span.
    float REST = m05.a(i, 1) - m03.length(IFLD);
    while (REST > 0.001f) {
        if (IFLD == n)
            return;
        ++IFLD;
        REST -= m03.length(IFLD);
    }
    IS = 1;
    S(1) = m03.length(IFLD) + REST;
    SG(1) = og(1);
    SP(1) = op(1);
    if (NT == 1) {
        to_end(SG(1), SP(1));
        return;
    }

    for (int IT = 2; IT <= NT; ++IT) {
        float DELTAL = sum_to(S, IS);
        if (Trlfnz(IT, i) == 1 && m05.a(i, IT) < 0.005f) {
            // A jump of the ordinates at the current point.
            if (IS > 1 && S(IS) > 0.001f)
                write();
            S(1) = DELTAL;
            SG(1) = og(IT);
            SP(1) = op(IT);
            IS = 1;
            if (IT < NT)
                continue;
            // The last row without a length: its ordinates hold to the end of the beam.
            to_end(og(NT), op(NT));
            return;
        }
        REST = m05.a(i, IT);
        for (;;) {
            REST = DELTAL + REST - m03.length(IFLD);
            if (REST < -0.005f) {
                // The row ends inside the span; the part of it in this span is its length when it
                // started here, and what is left of it when it came from an earlier span.
                const float part = REST + m03.length(IFLD) - DELTAL;
                ++IS;
                if (IS < 5) {
                    S(IS) = part;
                    SG(IS) = og(IT);
                    SP(IS) = op(IT);
                    if (IT == NT) {
                        if (S(IS) > 0.001f)
                            write();
                        return;
                    }
                    break;
                }
                // A fifth point in the span: four points, then a record from point 4 on.
                IS = 4;
                if (S(4) > 0.001f)
                    write();
                S(1) = sum_to(S, 4);
                SG(1) = SG(4);
                SP(1) = SP(4);
                S(2) = part;
                SG(2) = og(IT);
                SP(2) = op(IT);
                IS = 2;
                if (S(2) > 0.001f)
                    write();
                if (IT == NT)
                    return;
                break;
            }
            // The row reaches or passes the end of the span: a point there, then the next span.
            if (IS == 4) {
                write();
                S(1) = DELTAL;
                SG(1) = SG(4);
                SP(1) = SP(4);
                IS = 1;
            }
            ++IS;
            S(IS) = m03.length(IFLD) - DELTAL;
            int it = IT;
            int is = IS;
            BERLOR(i, it, is, SG, SP, REST);
            if (S(IS) > 0.001f)
                write();
            if (IFLD == n)
                return;
            const float g = SG(IS);
            const float p = SP(IS);
            ++IFLD;
            S(1) = 0.0f;
            SG(1) = g;
            SP(1) = p;
            IS = 1;
            DELTAL = 0.0f;
            if (!(REST > 0.005f))
                break;
        }
    }
}

void Trdelt(int &i, int &channel) {
    trflst = {};
    const int n = m03.n;
    const int NT = rows_in_use(i);
    if (NT == 0)
        return;
    int kind = m05.kind(i);
    int IFLD = m03_span(i);
    float offset = 0.0f;
    if (IFLD == n + 1 && n >= 1) {
        // A load at the last support: the end of the last span.
        IFLD = n;
        offset = m03.length(n);
    }
    if (IFLD < 1 || IFLD > n)
        no_calculation(i,
                       "auf Feld " + std::to_string(IFLD) + std::string(", das der Träger nicht hat"_cp850));
    Pts S, SG, SP;
    int IS = 0;
    float pos = 0.0f; // position of the last point in its span
    for (int IT = 1; IT <= NT; ++IT) {
        float x = IT == 1 ? offset + m05.a(i, 1) : pos + m05.a(i, IT);
        float rest = x - m03.length(IFLD);
        // A point beyond the end of a span goes into the next span; one that lies up to 0.005 beyond
        // the end of the beam stays in the last span.
        bool off_beam = false;
        while (rest > (IFLD == n ? 0.005f : 0.001f)) {
            Trwls4(IFLD, IS, S, SG, SP, kind, channel);
            IS = 0;
            if (IFLD == n) {
                off_beam = true;
                break;
            }
            ++IFLD;
            x = rest;
            rest = x - m03.length(IFLD);
        }
        if (off_beam)
            break;
        ++IS;
        S(IS) = IS == 1 ? x : x - pos;
        pos = x;

        // The values of a point come through the load transfer.
        double gv = m05.g(i, IT);
        double pv = m05.p(i, IT);
        int row = IT;
        bound_value(gv, i, row, 1);
        bound_value(pv, i, row, 2);
        m05.g(i, IT) = float(gv);
        m05.p(i, IT) = float(pv);
        if (kind == 1 && (gv < 0.0 || pv < 0.0)) {
            show_help(119);
            end_after_failure(std::string("Einzellast aus Lastübernahme negativ"_cp850));
        }
        SG(IS) = m05.g(i, IT);
        SP(IS) = m05.p(i, IT);
        if (IS == 4 && IT < NT) {
            Trwls4(IFLD, IS, S, SG, SP, kind, channel);
            IS = 0;
        }
    }
    Trwls4(IFLD, IS, S, SG, SP, kind, channel);
}

namespace {

// True when the value is written in an F8.3 field without asterisks. The field itself decides: a
// bound such as 9999.9995 has no exact single-precision value to compare with.
bool fits_f83(float v) {
    return plat::fmt_line("(F8.3)", {v}).find('*') == std::string::npos;
}

// The check of a placed point load or moment: positions, values and distances of the records in
// trflst against the load as entered.
int check_points(int i) {
    const int s = m03_span(i);
    double xaufl = 0.0;
    for (int m = 1; m < s; ++m)
        xaufl += m03.length(m);
    const int NT = rows_in_use(i);
    double x = xaufl;
    for (int j = 1; j <= NT; ++j) {
        x += m05.a(i, j);
        trflst.xlast(j) = float(x);
    }
    int err = 0;
    int iln = 0;
    for (int l = 1; l <= trflst.nlines; ++l) {
        const int f = trflst.ifspei(l);
        double sumdx = 0.0;
        for (int m = 1; m < f; ++m)
            sumdx += m03.length(m);
        for (int k = 1; k <= trflst.nspalt(l); ++k) {
            ++iln;
            if (iln > NT)
                return err + 1000;
            sumdx += trflst.dspeic(l, k);
            if (std::fabs(sumdx - trflst.xlast(iln)) > 0.0001)
                err += 1;
            // A value that is no number or does not fit its field of the list fails as well.
            if (!(std::fabs(trflst.gspeic(l, k) - m05.g(i, iln)) <= 0.0011f) ||
                !fits_f83(trflst.gspeic(l, k)))
                err += 10;
            if (!(std::fabs(trflst.pspeic(l, k) - m05.p(i, iln)) <= 0.0011f) ||
                !fits_f83(trflst.pspeic(l, k)))
                err += 100;
            if (std::fabs(trflst.dspeic(l, k)) > m03.length(f) + 0.0011f)
                err += 2;
        }
    }
    if (iln != NT)
        err += 1000;
    return err;
}

} // namespace

void Trflst(int &channel) {
    const int unit = out_channel(channel);
    msk::Lwinit(1, 42, 5, 2);
    int n = m05.count;
    int k = 0;
    if (m05.count >= 100) {
        n = entered_loads(m05.count);
        k = selfweight_loads(m05.count);
        m05.count = n;
    }
    plat::channels().write_record(unit, "ALAST");
    for (int i = 1; i <= n; ++i) {
        const int kind = m05.kind(i);
        if (kind == 0 || kind == 3) {
            Trfeld(i, channel);
        } else if (kind == 1 || kind == 2) {
            Trdelt(i, channel);
            // tens and hundreds of the check count values, the rest positions
            if (const int err = check_points(i); err != 0)
                no_calculation(i, std::string(kind == 1 ? "(Einzellast) " : "(Moment) ") +
                                      std::string((err / 10) % 100 != 0
                                                      ? "mit einem Wert, den die Lastliste nicht fasst"
                                                      : "liegt nicht ganz auf dem Träger"_cp850));
        }
    }
    for (int slot = 40; slot >= 41 - k; --slot)
        Trfeld(slot, channel);
    if (m02.selfweight > 0)
        m05.count = n + 100 * k;
    msk::Lwverw();
}

} // namespace qel
