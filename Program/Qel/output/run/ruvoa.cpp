// The output program's main: start-up with the shell, the input of the position, the result
// listing in its fixed order, the summary, the position list, the load transfer and the chain.
#include "Program/Qel/output/run/ruvoa.h"

#include "Library/Msklib/shell/chaist.h"
#include "Library/Msklib/shell/datu.h"
#include "Library/Msklib/shell/inialr.h"
#include "Library/Msklib/shell/lbconf.h"
#include "Library/Msklib/shell/loadbind.h"
#include "Library/Msklib/shell/openan.h"
#include "Library/Msklib/shell/pfadx.h"
#include "Library/Msklib/shell/plsir.h"
#include "Library/Msklib/shell/zeilzn.h"
#include "Program/Qel/Qel0123/atxte.h"
#include "Program/Qel/Qel0123/atxte1.h"
#include "Program/Qel/Qel0123/atxte2.h"
#include "Program/Qel/Qel0123/derive.h"
#include "Program/Qel/Qel0123/listing_templates.h"
#include "Program/Qel/Qel0123/pentavo.h"
#include "Program/Qel/Qel0123/position_entry.h"
#include "Program/Qel/Qel0123/projtest.h"
#include "Program/Qel/Qel0123/qel0123.h"
#include "Program/Qel/Qel0123/services.h"
#include "Program/Qel/output/aduerr.h"
#include "Program/Qel/output/atxtsk.h"
#include "Program/Qel/output/design/design.h"
#include "Program/Qel/output/pictures/ausgra.h"
#include "Program/Qel/output/results.h"
#include "Program/Qel/output/ruvcom.h"
#include "Program/Qel/output/wrt007.h"
#include "incl/ardcom.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "korlib5w/status.h"
#include "platform/runtime/channel.h"
#include "platform/runtime/cp850_literal.h"
#include "platform/runtime/format.h"
#include "platform/runtime/guarded.h"
#include "platform/runtime/message.h"

#include <algorithm>
#include <string>

namespace qel {

using namespace plat::literals;

namespace {

using echo_step::control;
using echo_step::line;

// The output choice as the input program stores it (the position of the chosen check box) turned
// into the output program's codes: 0 none, 1 short, 2 long or all, 3 selection.
int remapped_choice(int stored) {
    switch (stored) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return stored;
    }
}

// The engine's message why it dropped the redistribution the input asks for (5012, 5013, 5016 to
// 5018 among the result records), 0 when it did not.
int redistribution_dropped(const RunResults &results) {
    for (const ResultRecord &r : results.records)
        if (r.kenn == MessageRecord::kCode) {
            const int number = from_record<MessageRecord>(r).number;
            if (number == 5012 || number == 5013 || (number >= 5016 && number <= 5018))
                return number;
        }
    return 0;
}

// Steps 1 to 3: start-up, the input of the position, the remapped output choices.
void start_up() {
    ardcom.capacity = -20000;
    ruvcom.shear_picture = 0;
    plat::Arr<plat::Text<12>, 5> files;
    plat::Arr<plat::Text<5>, 5> codes;
    msk::Inialr(16, 10, 0, 0, 16, plat::Text<5>("Q.065"), files, plat::Text<50>("STAHLBETONTRÄGER"_cp850), 7,
                plat::Text<8>("RECHNEN"), plat::Text<5>(""), plat::Text<10>("15.11.1990"), codes, 0, 2);

    // The input is read without binding the load transfer: the refresh below does that once.
    load_transfer_switch = 0;
    int channel = 0, status = 0;
    Rddat(channel, status);
    if (status != 0)
        end_after_failure("Eingabedatei ARB1 kann nicht gelesen werden (Status " + std::to_string(status) +
                          ")");
    // The beam as the calculation completed it: widths and self-weight that the file lacks.
    derive_input_values();
    for (int k = 1; k <= std::min(m04.ns, kMaxSupports); ++k)
        if (m04.type(k) == 2)
            m04.width(k) = 0;
    m07.text_mode = remapped_choice(m07.text_mode);
    m07.graph_mode = remapped_choice(m07.graph_mode);
}

// Step 7: the loads that other positions hand over replace the entered values of bound cells. A
// bound position that has lost its values since the calculation ends the run with a message, as in
// the calculation program: its marker is no load to list.
void refresh_handed_over_loads() {
    msk::Lwverw();
    msk::Lwinit(1, 42, 5, 2);
    for (int i = 1; i <= std::min(entered_loads(m05.count), kLoadSlots); ++i)
        for (int j = 1; j <= kLoadRows; ++j) {
            double g = m05.g(i, j), p = m05.p(i, j);
            bound_value(g, i, j, 1);
            bound_value(p, i, j, 2);
            m05.g(i, j) = static_cast<float>(g);
            m05.p(i, j) = static_cast<float>(p);
        }
    msk::Lwverw();
}

// Steps 10 and 11: the head of the listing and the position heading of template block 39.
void listing_head(const msk::ArbiRecord &arbi) {
    control(28, 1);
    control(18, 0, msk::compos.pname.view());
    control(19, 0, arbi.text1.view());
    control(20, 0, msk::commal.titel.view());
    control(21, 0, msk::commal.versio.view());
    control(22, 0, arbi.text2.view());
    control(27, 15, "80 8 0 12 0");
    control(27, 5, "2 18 79 8 25 80");
    control(27, 99);
    control(23, 1);

    echo_step::request_wide(39);
    const int v = std::clamp(echo.v4, 1, 25);
    const std::string heading(echo.wide(v).view());
    const std::size_t x = heading.find('x');
    const int l = x == std::string::npos ? 0 : static_cast<int>(x) + 1;
    const int length = l + 1 > 66 ? 0 : 66 - l;
    int status = 0;
    msk::Potxa(status, 10, 1, length, length > 0 ? std::string_view(heading).substr(std::size_t(l)) : " ");
}

// Step 13 for a result file that does not hold a whole run: block 98, then what ended it.
void list_failed_run(const RunResults &results) {
    control(23, 2);
    echo_step::request_wide(98);
    control(9, 6);
    for (int k = 1; k <= std::min(echo.N, 25); ++k)
        echo_step::row(k, echo.L);
    if (results.fatal_at != 0) {
        int channel = msk::commal.kanarb, code = results.fatal_code, number = results.fatal_number,
            enable = 1;
        Aduerr(channel, code, number, enable, echo.print);
    } else {
        line(" " + results.why);
    }
}

void list_broken_calculation() {
    control(9, 8);
    line("    ");
    line(" FEHLER IM SYSTEM !!!");
    line(" BERECHNUNG WURDE ABGEBROCHEN !!!");
    line("    ");
    control(9, 80);
}

bool any_load(int first_kind, int last_kind) {
    for (int i = 1; i <= std::min(entered_loads(m05.count), kLoadSlots); ++i)
        if (m05.kind(i) >= first_kind && m05.kind(i) <= last_kind)
            return true;
    return false;
}

// Step 14.6: the pictures on one page of the listing, four to a page.
void picture_page(const plat::Text<14> &print_file) {
    control(23, 4);
    std::int32_t e14 = 0, e15 = 0, e16 = 0;
    msk::Gbconf(14, e14);
    msk::Gbconf(15, e15);
    msk::Gbconf(16, e16);
    if (m07.text_mode != 0)
        control(9, e14 - e15 - e16);
    // A page too short for four pictures (settings of 0) still gives each a line.
    const int h = std::max(1, (e14 - e15 - e16 - 9) / 4 - 2);
    control(27, 15, "80 8 0 " + plat::fmt_line("(I2)", {h}) + " 0");
    control(27, 99);
    control(24, h);
    control(25, 0, std::string(picture_reference(print_file.view(), 101).view()));
    auto reference = [&](int number) {
        control(9, h + 1);
        control(24, h);
        control(25, 0, std::string(picture_reference(print_file.view(), number).view()));
    };
    if (any_load(0, 2))
        reference(102);
    if (any_load(3, 4))
        reference(110);
    if (m02.design != 0) {
        reference(103);
        if (ruvcom.shear_picture != 0)
            reference(104);
    } else {
        reference(107);
        reference(108);
        // the picture of the temperature loads (110) may be the higher one
        ruvcom.highest_picture = std::max(ruvcom.highest_picture, 8);
    }
}

// Step 14.7: the position's entry in the position list says that the listing exists and how many
// pictures it has.
void update_position_entry(msk::ArbiRecord &arbi) {
    arbi.pint(1) = static_cast<std::int16_t>(ruvcom.highest_picture);
    mark_listing_present(arbi);
}

// A template block the listing cannot use ends the listing with the message: no summary and no
// reactions of this run go on, a box tells the user (never in a batch run, which goes on with the
// batch controller) and the run ends after the failure with the message in the run log.
[[noreturn]] void stop_on_unusable_template(const std::string &why, int &unit,
                                            const plat::Text<14> &print_file, msk::ArbiRecord &arbi) {
    line("");
    line(" " + why);
    control(2, 0);
    int status = 0;
    msk::Closan(unit, status);
    remove_summary(print_file);
    arbi.kinds.data()[6] = '0';
    update_position_entry(arbi);
    if (msk::qwmeta.wert(3) != 2)
        plat::message_box(why, "Fehler", plat::BoxIcon::Error);
    end_after_failure(why);
}

// Step 14: the result listing of a whole run. Returns true when the support reactions were read
// and checked, so that they may go to the load transfer.
bool result_listing(int &unit, const plat::Text<14> &print_file, const plat::Text<8> &prefix,
                    msk::ArbiRecord &arbi) {
    pack_load_count();
    const int forces = Atxtsk(unit, print_file);
    unpack_load_count();
    if (forces != kForcesListed)
        return false; // the listing says why; no summary, no results in the position list
    Wrt007(print_file, arbi);
    if (m02.design == 1) {
        pack_load_count();
        Atxtbe(unit, prefix);
        unpack_load_count();
    }
    if (m02.openings == 1)
        Atxtoe(unit);
    if (m02.design == 1)
        Atxtzu(unit);
    if (m07.graph_mode == 1)
        picture_page(print_file);
    update_position_entry(arbi);
    return true;
}

// Step 16: hand-over, load transfer, the way back of the project test and the chain.
[[noreturn]] void close_down(msk::ArbiRecord &arbi, bool export_reactions) {
    arbi.folder = plat::Text<80>("STAPEL.EXE");
    arbi.folder_len = 10;
    msk::Plsir(msk::commal.kanal, arbi, 0);
    int status = 0;
    msk::Closan(msk::commal.kanal, status);
    if (export_reactions) {
        int values = 1;
        pentavo(values);
    } else {
        // reactions that were not read from a whole run never reach other positions
        plat::run_log("ruvoa: keine Auflagerkräfte an die Lastweiterleitung (Ergebnis unvollständig)"_cp850);
    }
    plat::Text<31> own("Ruvoa.exe");
    int mode = 1;
    Projtest(own, mode);
    int output_mode = 0;
    msk::Zeilzn(6, -1, output_mode, 1, " ");
    msk::Prgend();
    const plat::Text<30> next(output_mode == 2 ? "STAPEL" : "AUSG");
    if (!export_reactions)
        msk::chain_after_failure(next, plat::kExitFault, std::string("Ergebnis unvollständig"_cp850));
    msk::Chai30(next);
}

} // namespace

void Ruvoa() {
    start_up();

    msk::ArbiRecord arbi = msk::take_handed_position(msk::commal.kanal);
    // The print list is the position's data file of kind 3; its first 8 characters name the
    // pictures and the summary.
    plat::Text<14> print_file;
    msk::Posnsr(arbi.posnr, 3, print_file);
    const plat::Text<8> prefix(print_file.view().substr(0, 8));

    kor::Berwin(plat::Text<25>("Formatierung läuft"_cp850), plat::Text<25>(""));
    int status = 0;
    msk::Ldatena(status);
    unpack_load_count();
    refresh_handed_over_loads();
    pack_load_count();

    if (m07.graph_mode != 0) {
        int length = 0;
        plat::Text<80> folder;
        msk::Pfadnr(2, length, folder);
        Ausgra(print_file, folder, length, ruvcom.highest_picture);
    }
    unpack_load_count();

    // The print list.
    int unit = 0;
    msk::Zeilzn(12, 1, unit, 1, " ");
    msk::Zeilzn(5, -1, unit, 1, " ");
    status = 0;
    msk::Openan(unit, status, 11, print_file, 3, 1, 2, 0, 2, 0);
    echo.print = unit;
    bool reactions_valid = false;
    try {
        // The results are read first: the echo says which of the options the calculation dropped.
        load_run_results();
        const RunResults &results = run_results();
        echo.redistribution_dropped = redistribution_dropped(results);
        listing_head(arbi);
        Atxte1(unit, prefix);
        pack_load_count();
        Atxte2(unit, prefix);
        unpack_load_count();

        // The results: a whole run is listed, anything else is listed as what it is.
        if (!results.sound()) {
            list_failed_run(results);
        } else {
            control(23, 2);
            if (run_marker_left())
                list_broken_calculation();
            else
                reactions_valid = result_listing(unit, print_file, prefix, arbi);
        }
    } catch (const TemplateFault &fault) {
        stop_on_unusable_template(fault.what(), unit, print_file, arbi);
    }
    control(2, 0);
    msk::Closan(unit, status);
    if (!reactions_valid) {
        // The listing says why there are no results; marked as present it is shown as it is, and
        // never replaced by the print of the input. The summary is gone.
        remove_summary(print_file);
        arbi.kinds.data()[6] = '0';
        update_position_entry(arbi);
    }
    close_down(arbi, reactions_valid);
}

} // namespace qel
