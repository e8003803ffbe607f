// Reads the program-name file "pronamew" written by the environment: one direct-access record of 58
// bytes per program number, holding two 12-character fields and the 30-character program name.
#include "Library/Msklib/shell/pronsl.h"

#include "Library/Msklib/shell/openan.h"
#include "platform/runtime/channel.h"

#include <cctype>
#include <string>

namespace msk {

namespace {

// Returns false without touching the channel for numbers below 65, which includes the -1 of a
// malformed code. Record 1 belongs to program 65, so "Q.065" reads record 1 and "Q.070" record 6.
bool read_record(int channel, const plat::Text<5> &program_code, std::string &rec) {
    const int n = program_number(program_code.view());
    if (n < 65)
        return false;
    plat::channels().read_direct(channel, n - 64, rec); // a short record reads as blanks
    // Guarantees 58 characters, so the callers can cut fixed columns with substr without running
    // past the end.
    rec.resize(58, ' ');
    return true;
}

} // namespace

// Ignores the first two characters and builds the number digit by digit: "Q.065" gives 0, 6, 65.
// Characters after the fifth are not looked at.
int program_number(std::string_view program_code) {
    if (program_code.size() < 5)
        return -1;
    int n = 0;
    for (std::size_t i = 2; i < 5; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(program_code[i])))
            return -1;
        n = n * 10 + (program_code[i] - '0');
    }
    return n;
}

void Pronl(int channel, int &status, const plat::Text<5> &program_code, plat::Text<50> &name) {
    std::string rec;
    if (!read_record(channel, program_code, rec)) {
        status = 1;
        return;
    }
    // The name follows the two 12-character fields, hence offset 24.
    name = rec.substr(24, 30);
    status = 0;
}

void Pronsl(int channel, int &status, const plat::Text<5> &program_code, plat::Text<50> &name) {
    status = 0;
    Openan(channel, status, 8, "pronamew", 2, 2, 1, 58, 4, 10);
    Pronl(channel, status, program_code, name);
    // Closing reports into its own variable, so the caller still gets the status set by Pronl.
    int st = 0;
    Closan(channel, st);
}

void pronamew_fields(int channel, const plat::Text<5> &program_code, plat::Text<12> &first,
                     plat::Text<12> &second) {
    int status = 0;
    Openan(channel, status, 8, "pronamew", 2, 2, 1, 58, 4, 10);
    std::string rec;
    if (read_record(channel, program_code, rec)) {
        first = rec.substr(0, 12);
        second = rec.substr(12, 12);
    } else {
        first = "";
        second = "";
    }
    Closan(channel, status);
}

} // namespace msk
