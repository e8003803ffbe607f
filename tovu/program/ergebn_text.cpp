// The stage result file as labelled text, for the inspection tool and for other tools that read it.
#include "platform/runtime/channel.h"
#include "tovu/program/ergebn.h"

#include <cstdio>

namespace tovu {

namespace {

std::string digits(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The records of a section read before, one labelled line each.
class TextIo {
public:
    explicit TextIo(std::vector<std::string> &out) : out_(out) {}
    int reals(const char *label, RealSlots slots) {
        std::string line = label;
        for (const RealSlot &s : slots)
            line += std::string(" ") + s.name + "=" + digits(s.value);
        return put(std::move(line));
    }
    int real(const char *label, float &v) { return put(std::string(label) + " " + digits(v)); }
    int integer(const char *label, std::int16_t &v) {
        return put(std::string(label) + " " + std::to_string(v));
    }
    int letter(const char *label, char &v) { return put(std::string(label) + " " + v); }

private:
    int put(std::string line) {
        out_.push_back(std::move(line));
        return 0;
    }
    std::vector<std::string> &out_;
};

} // namespace

int ergebn_text(int unit, std::vector<std::string> &out) {
    TextIo text(out);
    for (;;) {
        ErgSection s;
        const int st = read_erg_section(unit, s);
        if (st == plat::kIoEof)
            return 0;
        if (st != 0)
            return st;
        erg_section_plan(text, s);
    }
}

} // namespace tovu
