// The input's text form: parsed into the input image through a table of named fields, then the image
// is written through the same record plan its reader uses.
#include "tovu/program/input_text.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/text.h"
#include "tovu/program/input_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tovu {

namespace {

// Reads a text of "NAME(i,j) = values" statements and STUFE/ENDE blocks into a TovuInput, and
// writes a TovuInput out as framed records. Parsing goes line by line: assign finds the name in
// the fields() table, checks indices and hands each token to store, which converts it and writes
// it through a pointer into the image. The line of each stored element is kept in Lines, so that
// check_sense, run after the last line, can name the line behind a fault. Writing drives
// input_main and input_tail with an InputWriter. Both entry points return "" on success and
// otherwise a German message for the user.
enum class Kind { I2, I4, R4, Text };

// One named field of the image: its element kind, the bounds of its indices, where an element is.
struct Field {
    // The kind decides which type store casts the pointer from at to, so it must match the type of
    // the member that at points into.
    Kind kind = Kind::I4;
    std::size_t width = 0;                 // texts
    std::vector<int> bounds;               // one per index, empty for a scalar
    bool per_stage = false;                // a field of a stage block
    // Used for integers only. The default is wider than 16 bits, so store makes a second check for
    // I2.
    int lo = -2147483647, hi = 2147483647; // allowed integer values
    // Indices count from 1, and unused ones hold 1. The function is bound to a member and not to
    // an object, so one shared table serves any TovuInput passed in.
    std::function<void *(TovuInput &, int stage, const std::array<int, 3> &)> at;
};

// Whatever is not a 16-bit integer, a 32-bit integer or a float counts as text. A member of
// another number type, such as double, then fails to compile in width_of, because it has no
// size().
template <class T> constexpr Kind kind_of() {
    if constexpr (std::is_same_v<T, std::int16_t>)
        return Kind::I2;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Kind::I4;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::R4;
    else
        return Kind::Text;
}
// The length of a text comes from its type, so a table entry cannot state a different one. Zero
// for numbers, where store does not look at it.
template <class T> constexpr std::size_t width_of() {
    if constexpr (kind_of<T>() == Kind::Text)
        return T::size();
    else
        return 0;
}

// Kind and width are taken from the member's type. The empty bounds make assign refuse an index
// and accept exactly one value.
template <class T> Field scalar(T Eindat::*m, int lo = -2147483647, int hi = 2147483647) {
    Field f{kind_of<T>(), width_of<T>(), {}, false, lo, hi, nullptr};
    f.at = [m](TovuInput &in, int, const std::array<int, 3> &) -> void * { return &(in.image.*m); };
    return f;
}
// One bound, N, which assign checks before at is called. There are no range parameters here; an
// array of counts gets its limits set on the table entry afterwards, as ENSCH does.
template <class T, long long N> Field arr(plat::Arr<T, N> Eindat::*m) {
    Field f{kind_of<T>(), width_of<T>(), {static_cast<int>(N)}, false, -2147483647, 2147483647, nullptr};
    f.at = [m](TovuInput &in, int, const std::array<int, 3> &i) -> void * { return &(in.image.*m)(i[0]); };
    return f;
}
// The second index is the one a value list runs along: "(2,1) = a b c" fills (2,1), (2,2) and
// (2,3).
template <class T, long long N1, long long N2> Field arr2(plat::Arr2<T, N1, N2> Eindat::*m) {
    Field f{kind_of<T>(), width_of<T>(), {static_cast<int>(N1), static_cast<int>(N2)}, false, -2147483647,
            2147483647,   nullptr};
    f.at = [m](TovuInput &in, int, const std::array<int, 3> &i) -> void * {
        return &(in.image.*m)(i[0], i[1]);
    };
    return f;
}
// The integers of a stage travel through the stage case file, whose fields hold eight characters.
template <class T> Field sscalar(T StageCase::*m, int lo = kLastdaIntMin, int hi = kLastdaIntMax) {
    Field f{kind_of<T>(), width_of<T>(), {}, true, lo, hi, nullptr};
    // The stage number is used directly as the index into in.stages. assign refuses these fields
    // at stage 0, so s is at least 1 here.
    f.at = [m](TovuInput &in, int s, const std::array<int, 3> &) -> void * { return &(in.stages[s].*m); };
    return f;
}
// As arr, but inside a stage block and with the eight-character limits on integers.
template <class T, long long N> Field sarr(plat::Arr<T, N> StageCase::*m) {
    Field f{kind_of<T>(), width_of<T>(), {static_cast<int>(N)}, true, kLastdaIntMin, kLastdaIntMax, nullptr};
    f.at = [m](TovuInput &in, int s, const std::array<int, 3> &i) -> void * {
        return &(in.stages[s].*m)(i[0]);
    };
    return f;
}
// As arr2 for a stage block: values run along the second index, integers keep the eight-character
// limits.
template <class T, long long N1, long long N2> Field sarr2(plat::Arr2<T, N1, N2> StageCase::*m) {
    Field f{kind_of<T>(),  width_of<T>(), {static_cast<int>(N1), static_cast<int>(N2)}, true, kLastdaIntMin,
            kLastdaIntMax, nullptr};
    f.at = [m](TovuInput &in, int s, const std::array<int, 3> &i) -> void * {
        return &(in.stages[s].*m)(i[0], i[1]);
    };
    return f;
}
// A per-stage array of the image, set inside a stage block without an index.
template <class T, long long N> Field stage_element(plat::Arr<T, N> Eindat::*m) {
    // The bounds stay empty although the member is an array, because the stage number is the
    // index. "EZAUS = 3.5" in stage 2 sets EZAUS(2) of the image, while writing "EZAUS(2)" is
    // refused as too many indices.
    Field f{kind_of<T>(), width_of<T>(), {}, true, kLastdaIntMin, kLastdaIntMax, nullptr};
    f.at = [m](TovuInput &in, int s, const std::array<int, 3> &) -> void * { return &(in.image.*m)(s); };
    return f;
}

// Built once, on the first call, and constant afterwards. The keys are in capitals because assign
// converts the name to capitals before the lookup; a key with a small letter would not be found.
const std::map<std::string, Field> &fields() {
    static const std::map<std::string, Field> table = [] {
        std::map<std::string, Field> t;
        t["ETITEL"] = arr(&Eindat::ETITEL);
        t["EHOK"] = scalar(&Eindat::EHOK);
        t["EHNN"] = scalar(&Eindat::EHNN);
        // The same range is tested again in check_sense, which also catches a text that leaves EKW
        // out, since no value then passes through store.
        t["EKW"] = scalar(&Eindat::EKW, 1, 4);
        t["EKK"] = scalar(&Eindat::EKK);
        t["EKVOR"] = scalar(&Eindat::EKVOR);
        t["EKEN4"] = scalar(&Eindat::EKEN4);
        t["EKEN2"] = scalar(&Eindat::EKEN2);
        t["EKEN3"] = scalar(&Eindat::EKEN3);
        t["EBKL"] = arr(&Eindat::EBKL);
        t["EPKIND"] = scalar(&Eindat::EPKIND);
        t["EWR"] = arr(&Eindat::EWR);
        t["EPSER"] = scalar(&Eindat::EPSER);
        t["EPB1"] = scalar(&Eindat::EPB1);
        t["EPB2"] = scalar(&Eindat::EPB2);
        t["ESPTAB"] = scalar(&Eindat::ESPTAB);
        // The counts of rows are limited to the capacity of their tables, so a loop up to the
        // count stays inside the array.
        t["ENSP"] = scalar(&Eindat::ENSP, 0, kMaxSheetRows);
        t["ESPT"] = arr2(&Eindat::ESPT);
        t["ESPN1"] = scalar(&Eindat::ESPN1);
        t["ESPN2"] = scalar(&Eindat::ESPN2);
        t["ESPC1"] = scalar(&Eindat::ESPC1);
        t["ESPC2"] = scalar(&Eindat::ESPC2);
        t["ESPC3"] = scalar(&Eindat::ESPC3);
        t["ESPOPT"] = arr(&Eindat::ESPOPT);
        t["ESPPRO"] = arr(&Eindat::ESPPRO);
        t["EKEP"] = arr(&Eindat::EKEP);
        t["EREP"] = arr(&Eindat::EREP);
        t["ENSCH"] = arr(&Eindat::ENSCH);
        // These limits hold for both elements that check_sense reads, the layers behind the wall
        // (1) and in front of it (2).
        t["ENSCH"].lo = 0, t["ENSCH"].hi = kMaxLayers;
        t["ESNAM"] = arr2(&Eindat::ESNAM);
        // Written out by hand because it has three indices and the helpers stop at two. The text
        // gives layer, side, parameter, but the image is addressed parameter first, so at reorders
        // them. As the last index runs along the values, "ESCH(3,1,1) = ..." takes up to 16
        // parameters of layer 3 behind the wall.
        Field esch{Kind::R4, 0, {kMaxLayers, 2, 16}, false, -2147483647, 2147483647, nullptr};
        esch.at = [](TovuInput &in, int, const std::array<int, 3> &i) -> void * {
            return &in.image.ESCH(i[2])(i[0], i[1]);
        };
        t["ESCH"] = esch;
        t["ESKAW"] = arr2(&Eindat::ESKAW);
        t["EBKS"] = arr(&Eindat::EBKS);
        t["ENBK"] = arr(&Eindat::ENBK);
        t["ENBK"].lo = 0, t["ENBK"].hi = kMaxLayers;
        t["EBOSW"] = scalar(&Eindat::EBOSW);
        t["EBKM"] = arr2(&Eindat::EBKM);
        t["EBKZ"] = arr2(&Eindat::EBKZ);
        t["ENLA"] = scalar(&Eindat::ENLA, 0, kMaxSurcharges);
        t["ELAALL"] = scalar(&Eindat::ELAALL);
        // The first pair fixes the element type of the list, so the members named in one loop must
        // share one type. A field of another type needs its own line or another loop.
        for (auto [n, m] : {std::pair{"ELAZ", &Eindat::ELAZ},
                            {"ELAXA", &Eindat::ELAXA},
                            {"ELAXE", &Eindat::ELAXE},
                            {"ELAQ", &Eindat::ELAQ}})
            t[n] = arr(m);
        for (auto [n, m] : {std::pair{"ELAART", &Eindat::ELAART},
                            {"ELAKB", &Eindat::ELAKB},
                            {"ELATYP", &Eindat::ELATYP},
                            {"ELAGR", &Eindat::ELAGR}})
            t[n] = arr(m);
        t["EGULG"] = arr(&Eindat::EGULG);
        t["ENLW"] = scalar(&Eindat::ENLW, 0, kMaxWallLoads);
        t["ELWALL"] = scalar(&Eindat::ELWALL);
        for (auto [n, m] : {std::pair{"ELWQ", &Eindat::ELWQ},
                            {"ELWZA", &Eindat::ELWZA},
                            {"ELWZE", &Eindat::ELWZE},
                            {"ELWHA", &Eindat::ELWHA},
                            {"ELWHE", &Eindat::ELWHE}})
            t[n] = arr(m);
        t["ELWART"] = arr(&Eindat::ELWART);
        t["ELWTYP"] = arr(&Eindat::ELWTYP);
        t["ETKOPT"] = scalar(&Eindat::ETKOPT);
        t["ETKSW"] = scalar(&Eindat::ETKSW);
        t["ENTK"] = scalar(&Eindat::ENTK, 0, kMaxFactorRows);
        t["ETKI"] = arr(&Eindat::ETKI);
        t["ETKF"] = arr2(&Eindat::ETKF);
        t["EBEM"] = scalar(&Eindat::EBEM);
        t["ENQ"] = scalar(&Eindat::ENQ, 0, kMaxRectRows);
        t["EQNORM"] = scalar(&Eindat::EQNORM);
        t["EQMIN"] = scalar(&Eindat::EQMIN);
        t["EQWERT"] = arr(&Eindat::EQWERT);
        t["EQREC"] = arr2(&Eindat::EQREC);
        t["EQSYM"] = arr2(&Eindat::EQSYM);
        t["EQKR"] = arr(&Eindat::EQKR);
        t["EQST"] = arr(&Eindat::EQST);
        t["EQSP"] = scalar(&Eindat::EQSP);
        t["EQRIS"] = arr(&Eindat::EQRIS);
        t["ENAL"] = scalar(&Eindat::ENAL, 0, kMaxSupports);
        t["EALALL"] = scalar(&Eindat::EALALL);
        t["EALK"] = arr(&Eindat::EALK);
        for (auto [n, m] : {std::pair{"EALZ", &Eindat::EALZ},
                            {"EALN", &Eindat::EALN},
                            {"EALW", &Eindat::EALW},
                            {"EALX", &Eindat::EALX},
                            {"EALS", &Eindat::EALS},
                            {"EALV", &Eindat::EALV},
                            {"EALD", &Eindat::EALD},
                            {"EALF", &Eindat::EALF}})
            t[n] = arr(m);
        t["EDRU"] = arr(&Eindat::EDRU);
        for (auto [n, m] : {std::pair{"EDR70", &Eindat::EDR70},
                            {"EDR74", &Eindat::EDR74},
                            {"EDR75", &Eindat::EDR75},
                            {"EDR80", &Eindat::EDR80}})
            t[n] = arr(m);
        t["EDR7"] = arr(&Eindat::EDR7);
        t["EDR100"] = arr(&Eindat::EDR100);
        t["ESOPT"] = arr2(&Eindat::ESOPT);
        t["ER134"] = arr(&Eindat::ER134);
        // The same scheme for scalars: these have no limits beyond the 32-bit default, which is
        // why the two counts that follow are entered separately.
        for (auto [n, m] : {std::pair{"EHUELL", &Eindat::EHUELL},
                            {"EHBEM", &Eindat::EHBEM},
                            {"EHBER", &Eindat::EHBER},
                            {"EHASR", &Eindat::EHASR},
                            {"EHBIE", &Eindat::EHBIE},
                            {"EHRIS", &Eindat::EHRIS},
                            {"EDSNORM", &Eindat::EDSNORM}})
            t[n] = scalar(m);
        t["EHNBER"] = scalar(&Eindat::EHNBER, 0, kMaxEnvelopeRows);
        t["EHNASR"] = scalar(&Eindat::EHNASR, 0, kMaxEnvelopeRows);
        t["EHBZ"] = arr(&Eindat::EHBZ);
        t["EHBASR"] = arr(&Eindat::EHBASR);
        t["EHBA"] = arr(&Eindat::EHBA);
        t["EHBQ"] = arr(&Eindat::EHBQ);
        t["EHASL"] = arr(&Eindat::EHASL);
        t["EHRISW"] = arr(&Eindat::EHRISW);
        t["EGAMF"] = scalar(&Eindat::EGAMF);
        t["EGAMM"] = scalar(&Eindat::EGAMM);
        t["EGAM3"] = scalar(&Eindat::EGAM3);
        // fields of a stage block
        t["EATIT"] = stage_element(&Eindat::EATIT);
        t["EKATYP"] = stage_element(&Eindat::EKATYP);
        t["EZAUS"] = stage_element(&Eindat::EZAUS);
        t["R75"] = sarr(&StageCase::R75);
        t["R76"] = sarr(&StageCase::R76);
        t["SBET"] = sarr2(&StageCase::SBET);
        t["SVOR"] = sarr2(&StageCase::SVOR);
        t["SLI"] = sarr2(&StageCase::SLI);
        t["SLR"] = sarr2(&StageCase::SLR);
        t["SBEM"] = sscalar(&StageCase::SBEM);
        t["SBBER"] = sscalar(&StageCase::SBBER);
        t["SBSW"] = sarr(&StageCase::SBSW);
        // The limits given here replace the eight-character default, as the row count has to fit
        // the stage's tables.
        t["SNP"] = sscalar(&StageCase::SNP, 0, kMaxStageRows);
        t["SPZ"] = sarr(&StageCase::SPZ);
        t["SPI"] = sarr2(&StageCase::SPI);
        t["SNB"] = sscalar(&StageCase::SNB, 0, kMaxStageRows);
        t["SBK"] = sarr(&StageCase::SBK);
        t["SBV"] = sarr(&StageCase::SBV);
        t["SBFAK"] = sarr(&StageCase::SBFAK);
        t["SGLEIT"] = sscalar(&StageCase::SGLEIT);
        t["SETAGL"] = sscalar(&StageCase::SETAGL);
        t["SLSW"] = sarr(&StageCase::SLSW);
        t["SNLA"] = sscalar(&StageCase::SNLA, 0, kMaxSurcharges);
        t["SLAI"] = sarr2(&StageCase::SLAI);
        t["SLAR"] = sarr2(&StageCase::SLAR);
        t["SGULG"] = sarr(&StageCase::SGULG);
        t["SNLW"] = sscalar(&StageCase::SNLW, 0, kMaxWallLoads);
        t["SLWI"] = sarr2(&StageCase::SLWI);
        t["SLWR"] = sarr2(&StageCase::SLWR);
        return t;
    }();
    return table;
}

// The tokens of a value list: numbers and words as they stand, texts without their quotes.
bool split_values(std::string_view s, std::vector<std::string> &out, std::vector<bool> &quoted) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
        } else if (s[i] == '"') {
            // There is no escape for a quotation mark, so a text cannot contain one. Two marks in
            // a row give an empty text, which store turns into blanks.
            const std::size_t end = s.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            out.emplace_back(s.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
        } else {
            // A word ends only at a blank or tab. "1,5" therefore stays one token, which lets
            // store recognise the decimal comma and say so.
            std::size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\t')
                ++end;
            out.emplace_back(s.substr(i, end - i));
            quoted.push_back(false);
            i = end;
        }
    }
    return true;
}

// The line without its comment ("#" outside quotes).
std::string_view strip_comment(std::string_view line) {
    // A "#" inside a text is kept: from ETITEL = "Los #2" # note, just the note is cut off. With
    // an unclosed quotation mark the rest of the line stays, and split_values then reports the
    // open text.
    bool in_text = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            in_text = !in_text;
        else if (line[i] == '#' && !in_text)
            return line.substr(0, i);
    }
    return line;
}

// The whole token must be a number: "12" and "-3" pass, while "", "+3", "12.0" and a value too
// large for long long give no result.
std::optional<long long> to_integer(std::string_view s) {
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<float> to_real(std::string_view s) {
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string z(s);
    char *end = nullptr;
    const float v = std::strtof(z.c_str(), &end);
    // The test for an empty string is needed because the end pointer would then equal the end of
    // the text and pass as 0. Words such as "inf" and "nan" do get through here and are stopped in
    // store.
    if (z.empty() || end != z.c_str() + z.size())
        return std::nullopt;
    return v;
}

// No value of an excavation input comes near this (moduli in kN/m² stay below it); a larger one is a
// typing error that would overflow the calculation.
constexpr float kLargestReal = 1.0e9f;

// Converts one token and writes it to p, which must point to an element of the field's kind. The
// write comes after all checks, so a refused token leaves the element as it was. Returns "" or the
// reason without line or name, which the callers add.
std::string store(const Field &f, void *p, const std::string &token, bool quoted) {
    if (f.kind == Kind::Text) {
        if (!quoted)
            return "Text in Anführungszeichen erwartet";
        // The length is measured after conversion: "ü" takes two bytes in UTF-8 but one in code
        // page 850, so umlauts do not use up extra room.
        const std::string oem = plat::utf8_to_cp850(token);
        if (oem.size() > f.width)
            return "Text länger als " + std::to_string(f.width) + " Zeichen";
        std::string padded = oem;
        // The image holds texts at fixed width, filled with blanks and without a terminator.
        // Filling the full width also wipes the rest of a longer text set earlier.
        padded.resize(f.width, ' ');
        std::copy(padded.begin(), padded.end(), static_cast<char *>(p));
        return "";
    }
    if (quoted)
        return "Zahl erwartet statt Text";
    if (f.kind == Kind::R4) {
        const auto v = to_real(token);
        // the listing and the messages write a decimal comma, so a user may well type one
        if (!v && token.find(',') != std::string::npos)
            return "Zahl erwartet: \"" + token + "\" (Dezimalpunkt)";
        if (!v)
            return "Zahl erwartet: \"" + token + "\"";
        // Has to come before the size test, as a comparison with NaN is false and would let it
        // pass. A token like "1e50" overflows to infinity in strtof and is refused here as well.
        if (!std::isfinite(*v))
            return "Zahl \"" + token + "\" ist keine endliche Zahl";
        if (std::fabs(*v) > kLargestReal)
            return "Zahl " + token + " unzulässig groß";
        *static_cast<float *>(p) = *v;
        return "";
    }
    const auto v = to_integer(token);
    if (!v)
        return "ganze Zahl erwartet: \"" + token + "\"";
    // Compared as long long before any narrowing, so 3000000000 is refused instead of wrapping
    // round to a negative number.
    if (*v < f.lo || *v > f.hi)
        return "Wert " + token + " außerhalb " + std::to_string(f.lo) + " bis " + std::to_string(f.hi);
    if (f.kind == Kind::I2) {
        // 40000 lies within the default limits but not within a 16-bit element, hence this second
        // test.
        if (*v < -32768 || *v > 32767)
            return "Wert " + token + " passt nicht in 16 Bit";
        *static_cast<std::int16_t *>(p) = static_cast<std::int16_t>(*v);
    } else {
        *static_cast<std::int32_t *>(p) = static_cast<std::int32_t>(*v);
    }
    return "";
}

// The line each element was given on, by element_key.
using Lines = std::map<std::string, int>;

// The key must be built the same way when storing and when looking up: stage 0 for fields outside
// a block, 1 for unused indices. EZAUS of stage 2 is "EZAUS|2|1,1,1". The name stands before the
// first "|", where tail_value_dropped cuts it off.
std::string element_key(const std::string &name, int stage, const std::array<int, 3> &at) {
    return name + "|" + std::to_string(stage) + "|" + std::to_string(at[0]) + "," + std::to_string(at[1]) +
           "," + std::to_string(at[2]);
}

// One statement "NAME(i,j) = values"; stage 0 outside a stage block.
std::string assign(std::string_view stmt, int stage, int line, TovuInput &in, Lines &lines) {
    // The first "=" divides the statement, so a text value may contain further ones.
    const std::size_t eq = stmt.find('=');
    if (eq == std::string_view::npos)
        return "\"=\" fehlt";
    std::string_view lhs = plat::trim(stmt.substr(0, eq));
    std::vector<int> idx;
    std::string name(lhs);
    if (const std::size_t open = lhs.find('('); open != std::string_view::npos) {
        if (lhs.back() != ')')
            return "\")\" fehlt";
        name = std::string(plat::trim(lhs.substr(0, open)));
        // The part between the brackets: for "ESPT(2,3)" the bracket is at 4 and the length is 9,
        // giving 9 - 4 - 2 = 3 characters, "2,3".
        std::string_view list = lhs.substr(open + 1, lhs.size() - open - 2);
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            const auto v = to_integer(plat::trim(list.substr(0, comma)));
            if (!v)
                return "Index ist keine ganze Zahl";
            idx.push_back(static_cast<int>(*v));
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
    }
    name = plat::upper(name);
    const auto it = fields().find(name);
    if (it == fields().end())
        return "unbekannter Name " + name;
    const Field &f = it->second;
    // Keeps the two kinds of field apart in both directions. Without it a stage field outside a
    // block would land in in.stages[0], which neither check_sense nor the stage numbering covers.
    if (f.per_stage && stage == 0)
        return name + " gehört in einen Block STUFE";
    if (!f.per_stage && stage != 0)
        return name + " gehört nicht in einen Block STUFE";
    if (idx.size() > f.bounds.size())
        return "zu viele Indizes für " + name;
    // Indices left out count as 1, so an array named without brackets is filled from its first
    // element.
    std::array<int, 3> at{1, 1, 1};
    for (std::size_t k = 0; k < idx.size(); ++k) {
        if (idx[k] < 1 || idx[k] > f.bounds[k])
            return "Index " + std::to_string(idx[k]) + " von " + name + " außerhalb 1 bis " +
                   std::to_string(f.bounds[k]);
        at[k] = idx[k];
    }
    std::vector<std::string> tokens;
    std::vector<bool> quoted;
    if (!split_values(stmt.substr(eq + 1), tokens, quoted))
        return "Anführungszeichen nicht geschlossen";
    if (tokens.empty())
        return "Wert fehlt";
    const std::size_t last = f.bounds.empty() ? 0 : f.bounds.size() - 1;
    // The free places from the starting index to the end of the last dimension. ESCH(2,1,3) with
    // 16 parameters has room for 16 - 3 + 1 = 14 values, and a list does not run on into the next
    // row.
    const int room = f.bounds.empty() ? 1 : f.bounds[last] - at[last] + 1;
    if (static_cast<int>(tokens.size()) > room)
        return "zu viele Werte für " + name;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        std::array<int, 3> here = at;
        if (!f.bounds.empty())
            here[last] += static_cast<int>(k);
        // Values before a faulty one are already stored by then; the parse ends with the message,
        // so the image is not to be used after an error.
        if (std::string err = store(f, f.at(in, stage, here), tokens[k], quoted[k]); !err.empty())
            return err + " (" + name + ")";
        // A later statement for the same element replaces both value and line, so messages point
        // to the value that counts.
        lines[element_key(name, stage, here)] = line;
    }
    return "";
}

// A value in the German form of the listing: two decimals, decimal comma.
std::string german(float v) {
    // For messages only: 3.456 becomes "3,46".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    std::string t = buf;
    if (const auto dot = t.find('.'); dot != std::string::npos)
        t[dot] = ',';
    return t;
}

// The fields that only the optional tail of the file carries (R103 to R150): "OHNE ANHANG" drops them.
bool only_in_tail(const std::string &name) {
    // Holds image fields and stage fields alike. A field added to the tail needs its name here
    // too, or its value would be lost silently under "OHNE ANHANG".
    static const char *const tail[] = {
        "ESPPRO", "EHUELL", "EHBEM", "EHBER",  "EHASR",  "EHBIE",  "EHRIS",   "EHNBER", "EHBZ",  "EHBA",
        "EHBQ",   "EHNASR", "EHASL", "EHBASR", "EHRISW", "ESPOPT", "ER134",   "ESOPT",  "SLSW",  "SNLA",
        "SLAI",   "SLAR",   "SGULG", "SNLW",   "SLWI",   "SLWR",   "EDSNORM", "EGAMF",  "EGAMM", "EGAM3"};
    return std::find(std::begin(tail), std::end(tail), name) != std::end(tail);
}

// A value given for the tail in a text that ends without it would be dropped without a word: the
// first such line, or "".
std::string tail_value_dropped(const Lines &lines, int ohne_anhang_line) {
    const Lines::value_type *first = nullptr;
    // The map is sorted by key and not by line, so the whole of it is searched for the smallest
    // line number.
    for (const auto &l : lines)
        if (only_in_tail(l.first.substr(0, l.first.find('|'))) && (!first || l.second < first->second))
            first = &l;
    if (!first)
        return "";
    return "Zeile " + std::to_string(first->second) + ": " + first->first.substr(0, first->first.find('|')) +
           " steht im Anhang, den OHNE ANHANG (Zeile " + std::to_string(ohne_anhang_line) + ") ausschließt";
}

// Values each fine on its own that make no wall, refused with the line that gave them: the first
// fault, or "".
std::string check_sense(const TovuInput &in, const Lines &lines) {
    // Relies on NAUS being set already, since the loops over the stages run up to it.
    const Eindat &e = in.image;
    const auto fault = [&](const std::string &name, int stage, std::array<int, 3> at,
                           const std::string &what) {
        // An element the text did not set has no line; the message then stands without the "Zeile"
        // prefix.
        const auto it = lines.find(element_key(name, stage, at));
        return (it == lines.end() ? std::string() : "Zeile " + std::to_string(it->second) + ": ") + what;
    };
    // Every wall has its kind; a text without one is no wall (the writer would refuse it as a count).
    if (e.EKW < 1 || e.EKW > 4)
        return "Wandart EKW fehlt (1 bis 4)";
    // A switch outside its values would be taken as "no" without a word.
    for (int s = 1; s <= e.NAUS; ++s) {
        // A copy, because in is const and w.at is handed an object it could modify.
        StageCase c = in.stages[s];
        // An index of 0 marks a switch that is no array element. assign files such a field under
        // index 1, so the lookup changes 0 to 1.
        for (const StageSwitch &w : kStageSwitches)
            if (const std::int32_t v = w.at(c); v < 0 || v > w.hi)
                return fault(w.name, s, {w.index == 0 ? 1 : w.index, 1, 1},
                             "Schalter " + switch_text(w, v) + " (Bauphase " + std::to_string(s) + ")");
    }
    // The depth table of the calculation ends at 99 m.
    constexpr float kDeepest = 99.0f;
    for (int s = 1; s <= e.NAUS; ++s) {
        // Depths count downwards from 0: 98.99 passes, 99 does not. The value lies in the image,
        // but it was given inside the stage block, so its key carries the stage number and not an
        // array index.
        const float z = e.EZAUS(s);
        if (z < 0 || z >= kDeepest)
            return fault("EZAUS", s, {1, 1, 1},
                         "Aushubtiefe " + german(z) + " m ungültig (Bauphase " + std::to_string(s) + ")");
    }
    // A support acting in a stage must lie above that stage's excavation level.
    for (int s = 1; s <= e.NAUS && e.EALALL != 2; ++s) {
        const StageCase &c = in.stages[s];
        // R75(14) is the number of supports acting in the stage, and R75(3) to R75(12) hold their
        // rows in the support table. The limit of 10 keeps k within those places whatever the
        // count says.
        for (int k = 1; k <= c.R75(14) && k <= 10; ++k) {
            const int row = c.R75(2 + k);
            // The row is tested before it is used as an index; one outside the table is passed
            // over. With an excavation level of 4.00 m, a support at 4.00 m passes and one at 4.50
            // m is refused.
            if (row < 1 || row > e.ENAL || e.EALZ(row) <= e.EZAUS(s))
                continue;
            // The support table belongs to the whole image, so its line is filed under stage 0
            // although the fault concerns stage s.
            return fault("EALZ", 0, {row, 1, 1},
                         std::string(e.EALK(row) == 2 ? "Steife " : "Anker ") + std::to_string(row) + " in " +
                             german(e.EALZ(row)) + " m liegt unter der Aushubsohle " + german(e.EZAUS(s)) +
                             " m (Bauphase " + std::to_string(s) + ")");
        }
    }
    // Friction angle and cohesion of every layer; a layer with neither has no strength (with
    // cohesion alone it is an undrained clay). Given coefficients carry their own strength.
    const bool given[3] = {false, e.EKEP(1) >= 3, e.EKEP(8) == 3};
    // Side 1 is behind the wall, side 2 in front. The first entry of given is a filler, so that
    // the side can index it directly.
    for (int side = 1; side <= 2; ++side) {
        for (int i = 1; i <= e.ENSCH(side) && i <= kMaxLayers; ++i) {
            const float phi = e.ESCH(esch::friction_angle)(i, side), c = e.ESCH(esch::cohesion)(i, side);
            const std::string where =
                " (Schicht " + std::to_string(i) + (side == 1 ? " hinter" : " vor") + " der Wand)";
            // Zero is allowed at this point, as an undrained clay has no friction angle; the
            // combined test further down decides on it.
            if (phi < 0 || phi >= 90)
                return fault("ESCH", 0, {i, side, esch::friction_angle},
                             "Reibungswinkel " + german(phi) + "° ungültig" + where);
            if (c < 0)
                return fault("ESCH", 0, {i, side, esch::cohesion},
                             "Kohäsion " + german(c) + " kN/m² ungültig" + where);
            // Friction angle 0 with cohesion 25 passes, both 0 is refused, unless coefficients are
            // given for that side. The line named is that of the friction angle.
            if (phi == 0 && c == 0 && !given[side])
                return fault("ESCH", 0, {i, side, esch::friction_angle},
                             "Boden ohne Festigkeit: Reibungswinkel und Kohäsion 0" + where);
        }
    }
    return "";
}

// The writer of the record plan: framed records on a channel, the stage's case data swapped in.
class InputWriter {
public:
    // Keeps a reference to the input, which must outlive the writer.
    InputWriter(TovuInput &in, int unit) : in_(in), records_(unit, plat::channels()) {}
    int record(const Items &items) { return records_.record(items); }
    int stage_begin(int s) {
        // The record plan works on image.stage, so the stage's data has to be copied there before
        // its records are written. This changes the input, which is why write_tovu_input takes it
        // as non-const; the last stage written remains there.
        in_.image.stage = in_.stages[s];
        return 0;
    }
    // Nothing to copy back after writing, since the records do not alter the stage.
    int stage_done(int) { return 0; }
    int tail_stage_begin(int s) { return stage_begin(s); }
    int tail_stage_done(int) { return 0; }
    // Notes the text only. write_tovu_input picks it up through bad() after the plan has returned
    // and puts "Anzahl zu groß" in front.
    void bad_count(const char *name, std::int32_t value, int bound) {
        bad_ = std::string(name) + " = " + std::to_string(value) + " ist größer als " + std::to_string(bound);
    }
    // A finished message, reported without that prefix when the plan returns kSwitchOutside.
    void bad_switch(const std::string &text) { bad_ = "Schalter " + text; }
    const std::string &bad() const { return bad_; }

private:
    TovuInput &in_;
    RecordWriter records_;
    std::string bad_;
};

} // namespace

// Returns "" or the first fault found. in is filled as the lines are read, so it is partly changed
// after an error. in.tail can be switched off here but not on; the caller sets its starting value.
// stage is the open block, 0 for none, and stages the number of blocks opened so far.
std::string parse_tovu_input(std::string_view text, TovuInput &in) {
    int stage = 0, stages = 0, line_no = 0, ohne_anhang_line = 0;
    Lines lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // Without a line break nl is npos and the rest of the text is taken, so a last line needs
        // no line end.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the numbers match those in the
        // user's editor.
        ++line_no;
        const std::string_view stmt = plat::trim(strip_comment(line), "\r");
        if (stmt.empty())
            continue;
        // Ends at "=" or "(" as well, so "EKW=1" is recognised without blanks. Only the keywords
        // are compared with it; assign reads the name anew.
        const std::string head = plat::upper(stmt.substr(0, stmt.find_first_of(" \t=(")));
        std::string err;
        if (head == "STUFE") {
            // Blocks must come in order without gaps: after two of them only STUFE 3 is accepted.
            // This is what lets NAUS be a plain count and has stages 1 to NAUS all opened. A
            // missing number reads as no integer and gives the same message.
            const auto n = to_integer(plat::trim(stmt.substr(5)));
            if (stage != 0)
                err = "ENDE der Stufe " + std::to_string(stage) + " fehlt";
            else if (!n || *n != stages + 1 || *n > kMaxStages)
                err = "Stufe " + std::to_string(stages + 1) + " erwartet (höchstens " +
                      std::to_string(kMaxStages) + ")";
            else
                stage = stages = static_cast<int>(*n);
        } else if (head == "ENDE") {
            if (stage == 0)
                err = "ENDE ohne STUFE";
            stage = 0;
        } else if (plat::upper(stmt) == "OHNE ANHANG") {
            // May stand before or after the values it excludes, so the check for dropped values
            // waits until the whole text is read.
            in.tail = false;
            ohne_anhang_line = line_no;
        } else {
            err = assign(stmt, stage, line_no, in, lines);
        }
        if (!err.empty())
            return "Zeile " + std::to_string(line_no) + ": " + err;
    }
    if (stage != 0)
        return "ENDE der Stufe " + std::to_string(stage) + " fehlt";
    if (stages == 0)
        return "keine Stufe angegeben";
    // The number of stages is counted and has no name in the table, so a text cannot contradict
    // its own blocks.
    in.image.NAUS = stages;
    if (!in.tail) {
        if (std::string err = tail_value_dropped(lines, ohne_anhang_line); !err.empty())
            return err;
    }
    // Comes last because its checks compare values that may be given in any order, such as support
    // depths and excavation levels.
    return check_sense(in, lines);
}

std::string write_tovu_input(TovuInput &in, const std::filesystem::path &file) {
    constexpr int kUnit = 91;
    // said in German here; the system's own text for it is English
    if (const auto folder = file.parent_path(); !folder.empty() && !std::filesystem::is_directory(folder))
        return "Datei " + file.string() + " nicht anlegbar: Ordner " + folder.string() + " gibt es nicht";
    plat::ChannelTable &ch = plat::channels();
    if (int st =
            ch.open(kUnit, file, {plat::OpenMode::Unknown, plat::Form::Binary, plat::Access::Sequential, 0});
        st != 0)
        return "Datei " + file.string() +
               " nicht anlegbar: " + plat::cp850_to_utf8(plat::channel_status_text(st));
    InputWriter out(in, kUnit);
    // The plan calls back into out for records, stages and refused values; the tail follows in the
    // same file, and only if the main part succeeded.
    int st = input_main(out, in.image);
    if (st == 0 && in.tail)
        st = input_tail(out, in.image);
    // Closed before any result is examined, so that no return below leaves the channel open. The
    // status is kept apart so as not to hide an earlier write error.
    const int closed = ch.close(kUnit);
    // Tested ahead of the counts, as both leave their text in bad() and a switch would otherwise
    // be reported as a count that is too large.
    if (st == kSwitchOutside)
        return out.bad();
    if (!out.bad().empty())
        return "Anzahl zu groß: " + out.bad();
    // A failed close counts as a failed write, because data may be lost at that point too.
    if (st == 0)
        st = closed;
    if (st != 0)
        return "Datei " + file.string() +
               " nicht geschrieben: " + plat::cp850_to_utf8(plat::channel_status_text(st));
    return "";
}

} // namespace tovu
