// The stage driver: the statics of every sub-step with its results in "ergebn.dat", the stage print,
// the deep slip-surface check, the force lines for the second stage and the section design with its
// print. A failure shows its program text and stops the stage loop through KFEHL.
#include "Library/Msklib/shell/openan.h"
#include "incl/aushub.h"
#include "incl/bemerg.h"
#include "incl/bemort.h"
#include "incl/bempar.h"
#include "incl/bettun.h"
#include "incl/eindat.h"
#include "incl/grube.h"
#include "incl/nachwe.h"
#include "incl/rech1.h"
#include "incl/spund.h"
#include "incl/tovucm.h"
#include "incl/tvdatei.h"
#include "korlib5w/status.h"
#include "korlib5w/texts.h"
#include "korlib5w/windows.h"
#include "platform/runtime/format.h"
#include "platform/runtime/message.h"
#include "tovu/checks/nachtg.h"
#include "tovu/design/stage.h"
#include "tovu/listing/design_print.h"
#include "tovu/listing/stage_print.h"
#include "tovu/program/ausfol.h"
#include "tovu/program/ergebn.h"
#include "tovu/program/ergsp.h"
#include "tovu/run/run.h"
#include "tovu/statics/statics.h"

namespace tovu {

namespace {

constexpr std::string_view kErgebn = "ergebn.dat";

void status_text(std::int32_t suffix) {
    const std::string stage = kor::holtxt_string(1289) + plat::fmt_line("(I3)", {tovucm.IAUS}) + " ";
    kor::Berwin(plat::Text<25>(stage + kor::holtxt_string(suffix)), plat::Text<25>(""));
}

// The one program text of a failure in a box on the cleared screen.
void message(std::int32_t text) {
    kor::Winclr(0, 4);
    kor::Winerr(text, text);
    kor::Winclr(0, 4);
}

void stop(std::int32_t text) {
    message(text);
    tovucm.KFEHL = 1;
}

// The program text that stops the stage for a status of the statics; 0 when the sub-step has results.
// Every status that leaves no results stops the stage (635 for a code without its own text), so a
// failed solve is never printed, checked and handed on as if it were computed.
std::int32_t statics_stop_text(std::int16_t status) {
    if (results_exist(status))
        return 0;
    switch (status) {
    case 3:
        return 645;
    case 5:
        return 644;
    case 6:
        return 643;
    case 9:
        return 640;
    case 10:
        return 639;
    case 11:
        return 638;
    case 50:
        return 637;
    case CODE_NO_TOE:
        return 646;
    case CODE_TOE_PULLS:
        return 1340;
    case 60:
        return 636;
    default:
        return 635;
    }
}

void add_result_kind(std::int16_t status) {
    StageRun &run = stage_run;
    switch (status) {
    case 2:
        run.results += 2;
        break;
    case 7:
    case 17:
        if (aushub.KF != 2 && aushub.KF != 4)
            run.results += status == 7 ? 4 : 20;
        break;
    case 8:
        run.results += 8;
        break;
    default:
        break;
    }
}

// Writes the sub-step into "ergebn.dat": the first sub-step creates it, later ones append.
// Returns false when the stage has been stopped.
bool write_results(std::int16_t mode, bool first) {
    status_text(612);
    const int unit = tovucm.KANAL(4);
    int status = 0;
    msk::Openan(unit, status, static_cast<int>(kErgebn.size()), kErgebn, first ? 3 : 2, 2, first ? 2 : 3, 0,
                tvdatei.IORDN, 0);
    std::int16_t result = 0;
    float factor = 1;
    Scherg(result, factor, mode);
    int closed = 0;
    msk::Closan(unit, closed);
    if (result == 0 && closed != 0)
        result = 635;
    if (result != 0) {
        stop(result == 21 ? 639 : result == 23 ? 634 : 635);
        return false;
    }
    tovucm.KFEHL = 0;
    return true;
}

// The deep slip-surface check of the anchored wall and its print; false when it stopped the stage.
bool slip_surface_check() {
    const StageCase &c = eindat.stage;
    if (c.SGLEIT != 1 || nachwe.etatg <= 0)
        return true;
    status_text(611);
    if (stage_run.ZF2 != 0)
        rech.ZQ0 = stage_run.ZF2;
    std::int16_t ierr = 0;
    Nachtg(ierr);
    stage_run.slip_status = ierr;
    if (ierr != 0) {
        stop(635);
        return false;
    }
    for (int k = 1; k <= aushub.IANZA; ++k) {
        const int j = aushub.INDAH(k);
        if (j < 1 || j > grube.IAL || grube.KAL(j) != 0)
            continue;
        // 1 the anchor's end lies in the air, 2 its search did not settle, 4 no positive anchor force
        // (the check's codes); each has its warning, the stage goes on.
        switch (nachwe.ifank(j)) {
        case 1:
            message(1115);
            break;
        case 2:
            message(1116);
            break;
        case 3:
        case 4:
            message(1117);
            break;
        default:
            break;
        }
    }
    for (int k = 1; k <= aushub.IANZA; ++k) {
        const int j = aushub.INDAH(k);
        if (j >= 1 && j <= grube.IAL && grube.KAL(j) == 0 && nachwe.algv(j) < nachwe.alg(j))
            nachwe.algv(j) = nachwe.alg(j);
    }
    std::int16_t st = 0;
    Ausfol(1, st);
    if (st != 0) {
        tovucm.KFEHL = 1;
        return false;
    }
    Dr80(ierr);
    return true;
}

// The section design of the stage by wall type and its print; false when it stopped the stage.
bool section_design() {
    const StageCase &c = eindat.stage;
    if (eindat.EBEM != 1 || c.SBEM != 1)
        return true;
    status_text(610);
    if (eindat.EKW == 2) {
        bempar.IRIS = 0;
        if (c.SBSW(1) == 2) {
            bemort.IBER = 1;
            bemort.IBQ(1) = 0;
            bemort.BZ1(1) = aushub.ZF;
            bemort.IASS(1) = 0;
        }
    }
    std::int16_t rc = 0;
    Nachw0(rc);
    switch (eindat.EKW) {
    case 1:
    case 3:
        if (rc >= 1 && rc <= 5) {
            stop(1014 + rc);
            return false;
        }
        if (rc == 6)
            message(1020);
        break;
    case 4: {
        if (rc == 6)
            message(1020);
        if (rc == 8)
            stop(1099); // no adequate profile: the design is still printed, then the loop ends
        const int p = bemerg.NSPPR;
        rech.EINEU = p > 0 ? spund.RQ(p, 11) * bempar.ESTAHL / 1.0e8f : rech.EI;
        break;
    }
    default:
        if (rc == 6)
            message(1020);
        break;
    }
    Dr100(10);
    return true;
}

} // namespace

void Beraus(std::int16_t NSUB, std::int16_t KASE) {
    StageRun &run = stage_run;
    run = StageRun{};
    const StageCase &c = eindat.stage;
    status_text(613);
    std::int16_t st = 0;
    Ausfol(0, st);
    if (st != 0) {
        tovucm.KFEHL = 1; // the support state of the previous stage is not at hand
        return;
    }

    for (std::int16_t k = 1; k <= NSUB; ++k) {
        run.ZF2 = 0;
        if (KASE == 1 && bettun.NBETTI(2) == 0) {
            KASE = 3;
            run.ZF2 = aushub.ZF;
            aushub.ESPG = 1.0f;
        }
        std::int16_t mode = 0;
        if (k == 1 && NSUB == 1) {
            aushub.ETA = c.R76(10);
        } else if (k == 1) {
            mode = 1;
            aushub.ETA = c.R76(9);
        } else {
            mode = 2;
            aushub.ETA = c.R76(10);
        }
        aushub.KF = KASE;
        std::int16_t status = 0;
        Schnre(status, mode);
        if (std::int32_t text = statics_stop_text(status); text != 0) {
            // the code behind the text, for whoever looks into the run
            plat::run_log("Bauphase " + std::to_string(tovucm.IAUS) + ", Teilschritt " + std::to_string(k) +
                          ": Statik beendet mit Code " + std::to_string(status));
            stop(text);
            return;
        }
        add_result_kind(status);
        tovucm.KFEHL = 0;
        if (!write_results(mode, k == 1))
            return;
    }

    if (aushub.INDZV > 0)
        rech.WFED(aushub.INDZV) = rech.WAN(aushub.INDZV);
    Ausfol(1, st);
    if (st != 0) {
        tovucm.KFEHL = 1;
        return;
    }

    const auto both_limited = [](std::int32_t v) { return v == 1 || v == 3; };
    if (aushub.KEW == 1 && both_limited(c.R75(28)) && both_limited(c.R75(19)))
        run.results2 |= 8;
    Dru70(static_cast<std::int16_t>(c.R75(2)), static_cast<std::int16_t>(c.R75(26)), run.results,
          run.results2);

    if (!slip_surface_check())
        return;
    if (Ergsp() != 0) {
        tovucm.KFEHL = 1; // the second stage would miss this stage's force lines
        return;
    }
    section_design();
}

} // namespace tovu
