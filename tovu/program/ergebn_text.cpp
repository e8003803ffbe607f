// The stage result file as labelled text, for the inspection tool and for other tools that read it.
#include "incl/const.h"
#include "platform/runtime/channel.h"
#include "tovu/program/ergebn.h"

#include <cstdio>

namespace tovu {

namespace {

struct Labels {
    const char *row;
    std::vector<const char *> names;
};

const Labels &labels(int code) {
    static const Labels bedding{"BETTUNG", {"MODUL", "GRENZE1", "GRENZE2", "PRESSUNG", "TIEFE"}};
    static const Labels pressure{
        "DRUCK",
        {"TIEFE", "ERDDRUCK", "WASSER", "GRUPPE1", "GRUPPE2", "GRUPPE3", "GRUPPE4", "ERDWIDERSTAND"}};
    static const Labels design{"PUNKT", {"HDRUCU", "HDRUCN", "M", "N", "Q", "W", "TIEFE"}};
    static const Labels support{"STUETZUNG", {"VORSPANNUNG", "KRAFT", "WEGVOR", "WEG", "TIEFE"}};
    switch (code) {
    case 1:
        return bedding;
    case 2:
        return pressure;
    case 3:
        return design;
    default:
        return support;
    }
}

std::string real(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string labelled(const char *head, const std::vector<const char *> &names, const float *v) {
    std::string line = head;
    for (std::size_t k = 0; k < names.size(); ++k)
        line += std::string(" ") + names[k] + "=" + real(v[k]);
    return line;
}

} // namespace

int ergebn_text(int unit, std::vector<std::string> &out) {
    for (;;) {
        ErgSection s;
        const int st = read_erg_section(unit, s);
        if (st == plat::kIoEof)
            return 0;
        if (st != 0)
            return st;
        const Labels &l = labels(s.code);
        out.push_back("ABSCHNITT " + std::to_string(s.code));
        out.push_back("ANZAHL " + std::to_string(s.rows.size()));
        if (s.code == 4)
            out.push_back("KOPFMOMENT " + real(s.head_moment));
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            out.push_back(labelled(l.row, l.names, s.rows[i].data()));
            if (s.code == 4) {
                out.push_back("NUMMER " + std::to_string(s.numbers[i]));
                out.push_back(std::string("ZEICHEN ") + s.letters[i]);
            }
        }
        if (s.code == 3)
            out.push_back(labelled("EXTREMA",
                                   {"MMAX", "N_MMAX", "Q_MMAX", "QMAX", "M_QMAX", "N_QMAX", "MMIN", "N_MMIN",
                                    "Q_MMIN", "QMIN", "M_QMIN", "N_QMIN"},
                                   s.extremes.data()));
    }
}

} // namespace tovu
