// Check of the user's sheet-pile choice against the profile table: profiles by designation, or the
// classes and groups named by their first letters.
#include "incl/spund.h"
#include "tovu/design/sheetpile.h"

namespace tovu {

namespace {

// Looks the letters of TEXT up among NAMES (first letters); a letter given twice is blanked out.
template <std::size_t L, std::size_t W, long long NN>
void letters(plat::Text<L> &text, const plat::Arr<plat::Text<W>, NN> &names, int count, std::int16_t &found,
             plat::Arr<std::int16_t, 10> &list, std::int16_t &status) {
    for (std::size_t i = 0; i < L; ++i) {
        const char letter = text.data()[i];
        if (letter == ' ')
            continue;
        bool earlier = false;
        for (std::size_t j = 0; j < i; ++j)
            earlier = earlier || text.data()[j] == letter;
        if (earlier) {
            text.data()[i] = ' ';
            continue;
        }
        for (int c = 1; c <= count; ++c)
            if (names(c).view()[0] == letter) {
                list(++found) = static_cast<std::int16_t>(c);
                --status;
                break;
            }
    }
}

} // namespace

void Chkpro(plat::Text<4> &CLS, plat::Text<5> &GRP, plat::Arr<plat::Text<4>, 5> &DES, std::int16_t &NK,
            std::int16_t &NG, std::int16_t &NB, plat::Arr<std::int16_t, 10> &IK,
            plat::Arr<std::int16_t, 10> &IG, plat::Arr<std::int16_t, 150> &IP, std::int16_t MODE,
            std::int16_t &STATUS, std::int16_t &ERR) {
    NK = NG = NB = 0;
    STATUS = ERR = 0;
    IK.fill(0);
    IG.fill(0);
    IP.fill(0);
    bool read = false;
    const auto read_table = [&] {
        if (!read)
            Readsp(4, 0, 0);
        read = true;
    };

    // profiles named by their designation
    for (int i = 1; i <= 5; ++i) {
        std::int16_t content = 0;
        Chkblk(DES(i).view(), 4, content);
        if (content == 0)
            break;
        read_table();
        int found = 0;
        for (int p = 1; p <= spund.ispanz && found == 0; ++p)
            if (spund.p3(p) == DES(i))
                found = p;
        if (found == 0) {
            ERR = static_cast<std::int16_t>(i);
            return;
        }
        IP(++NB) = static_cast<std::int16_t>(found);
    }
    if (NB > 0)
        return;

    // classes, then groups
    STATUS = 4;
    if (!CLS.blank())
        read_table();
    letters(CLS, spund.FNAM, spund.nf, NK, IK, STATUS);
    if (STATUS == 4 && MODE == 1)
        return;
    STATUS = 5;
    if (!GRP.blank())
        read_table();
    letters(GRP, spund.PART, spund.nart, NG, IG, STATUS);
    if (STATUS == 5 && MODE == 1)
        return;
    STATUS = 0;
}

} // namespace tovu
