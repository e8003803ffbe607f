// Saving a position: the work files go back to the project folder, the description to its data
// file, the position record gets its dates and mask group, and the claim of the user is freed.
// The claim is text A of the position's row: the user who has the position open.
#include "Library/Msklib/shell/mask.h"

#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/laenge.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/plsir.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/mskrun.h"
#include "incl/plann.h"
#include "incl/vem_mqw.h"
#include "platform/outside/tessal.h"
#include "platform/runtime/message.h"

#include <string>

namespace msk {

namespace {

std::string row_bytes(int row) {
    return plann.rows.substr(static_cast<std::size_t>(row - 1) * kPlannRow, kPlannRow);
}

bool in_list(int row) {
    return plann.loaded && row >= 1 && row <= rows_in_list();
}

// Text A with a first character NUL and blanks: free.
plat::Text<50> free_text() {
    return plat::Text<50>(std::string(1, '\0'));
}

// The first failure of a file operation stays in the status.
void keep_first(int &status, int st) {
    if (status == 0 && st != 0)
        status = st;
}

} // namespace

bool claim_is_free_or_mine(int row, const plat::Text<50> &user) {
    if (!in_list(row))
        return true;
    const std::string r = row_bytes(row);
    const char first = r[95];
    return r.substr(95, 10) == "      .000" || plat::Text<50>(r.substr(95, 50)) == user || first == ' ' ||
           first == '\0';
}

void take_claim(int row, const plat::Text<50> &user) {
    if (!in_list(row))
        return;
    plann.rows.replace(static_cast<std::size_t>(row - 1) * kPlannRow + 95, 50, user.view());
    plann.changed[static_cast<std::size_t>(row - 1)] = true;
    plann.modified = true;
}

void free_claim(int row, const plat::Text<50> &user) {
    if (!in_list(row))
        return;
    const std::string r = row_bytes(row);
    if (plat::Text<50>(r.substr(95, 50)) != user)
        return;
    plann.rows.replace(static_cast<std::size_t>(row - 1) * kPlannRow + 95, 50, free_text().view());
    plann.changed[static_cast<std::size_t>(row - 1)] = true;
    plann.modified = true;
}

void free_current_claim() {
    if (compos.posnr < 1)
        return;
    plat::Text<50> user;
    plat::get_name(user);
    const bool held = plann.loaded && plann.writer;
    Plnlad(1);
    free_claim(compos.posnr, user);
    if (!held)
        Plnfre(1);
}

// Pabspr: the save hook's interim save records the mask group and marks the record; a normal save
// clears both. A position claimed by another user is not saved: the status says so, the list is
// released and the work files stay for the caller.
void Pabspr(int &status) {
    status = 0;
    const int channel = 10;
    Plnlad(2);
    Plnlad(1);

    plat::Text<50> user;
    plat::get_name(user);
    if (!claim_is_free_or_mine(compos.posnr, user)) {
        plat::Message_LockPosition();
        status = kSaveRefused;
        Plnfre(1);
        Plnfre(2);
        return;
    }

    ArbiRecord arbi;
    Pllir(commal.kanarb, arbi);
    compos.posnr = arbi.posnr;
    compos.kinds = arbi.kinds;
    compos.pint = arbi.pint;
    compos.preal = arbi.preal;
    compos.ptext2 = arbi.text2;
    compos.ptitel = arbi.text34;
    compos.datnam = arbi.datnam;
    const plat::Text<16> pname = arbi.pname;
    int code_index = arbi.search;
    Posnsr(compos.posnr, 1, compos.datnam);
    if (code_index < 1 || code_index > 5)
        code_index = 1;
    const plat::Text<5> code = commal.prgids(code_index);

    // The files first; a failed copy stops the save before any data file is deleted.
    int st = 0;
    Sdatena(st);
    keep_first(status, st);
    Description lines;
    st = 0;
    Datarl(channel, lines, st);
    keep_first(status, st);
    plat::Text<14> desc;
    Posnsr(compos.posnr, 0, desc);
    st = 0;
    Datsw(channel, desc, lines, st);
    keep_first(status, st);
    for (int k = 1; k <= std::min(comzus.nkinds, 20); ++k) {
        const int kind = comzus.kinds(k);
        if (kind >= 1 && kind <= 20)
            compos.kinds.at(static_cast<std::size_t>(kind)) = '1';
        // A kind the input never made (no work copy) has nothing to copy back.
        const std::string work = work_copy_name(kind);
        st = 0;
        Openan(channel, st, static_cast<int>(work.size()), work, 5, 2, 1, 1, 0, 10);
        if (st != 1)
            continue;
        st = 0;
        Datu(compos.posnr, kind, 2, st);
        keep_first(status, st);
    }
    if (status != 0) {
        plat::message_box("Die Position " + trim(pname.view()) +
                              " wurde nicht vollst\x84ndig gesichert; die Arbeitsdateien bleiben erhalten.",
                          "Fehler", plat::BoxIcon::Error);
        Plnfre(1);
        Plnfre(2);
        return;
    }

    // Data files of the kinds the position no longer has, and all its output files 100 to 999.
    const std::string project = folder_path(2);
    for (int k = 1; k <= 20; ++k) {
        if (k == 15 || compos.kinds.at(static_cast<std::size_t>(k)) != '0')
            continue;
        plat::Text<14> dat;
        Posnsr(compos.posnr, k, dat);
        st = 0;
        Openan(channel, st, 11, dat, 4, 1, 2, 0, 2, 10);
    }
    for (char d = '1'; d <= '9'; ++d) {
        const std::string pattern = trim(compos.datnam.view()).substr(0, 8) + d + "??";
        st = 0;
        Openan(channel, st, static_cast<int>(pattern.size()), pattern, 4, 1, 2, 0, 2, 10);
    }

    // The record: mask group and interim mark, layout word, free claim and the dates.
    compos.pint(14) = comzus.interim == 1 ? static_cast<std::int16_t>(comzus.maskgroup) : std::int16_t{0};
    compos.pint(15) = comzus.interim == 1 ? std::int16_t{1} : std::int16_t{0};
    compos.pint(13) = 410;
    plat::Text<20> old_kinds;
    plat::Arr<std::int16_t, 15> old_int;
    plat::Arr<float, 15> old_real;
    plat::Text<50> f1, f2;
    plat::Text<34> old34;
    plat::Text<16> old_name;
    plat::Text<5> old_code;
    Plrr(compos.posnr, channel, old_kinds, old_int, old_real, f1, f2, old34, old_name, old_code);
    RowTexts &t = mskrun.last_row;
    t.text_a = free_text();
    plat::Text<25> date;
    plat::modify_date(project + trim(compos.datnam.view()) + '\0', date);
    t.modified = date;
    if (commal.status == 1) {
        plat::Text<50> creator = vem_mqw.user;
        if (creator.trimmed().empty())
            creator = user;
        t.text_b = creator;
        t.created = date;
    }
    compos.preal(1) = 1.0f;
    Plwr(compos.posnr, 14, compos.kinds, compos.pint, compos.preal, f1, f2, compos.ptitel, pname, code);
    st = 0;
    Closan(14, st);
    Plnfre(1);
    Plnfre(2);
}

} // namespace msk
