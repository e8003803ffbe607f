// Bending design of a rectangular reinforced-concrete section with one layer near each face. The
// strain plane is iterated through Innkra until the resisting forces meet the acting ones; a
// compression zone deeper than the limit gets compression reinforcement, and the minimum rules
// follow. Status: 0 designed; 1 minimum governs (or the minimum iteration ran); 2 the normal force
// alone needs more than the largest steel; 3 the largest steel does not reach the moment; 6 the
// eccentricity search stalled; 8 the normal-force search stalled; 9 more than 400 evaluations;
// 10 the dimensions leave no section (width or depth not positive, covers overlapping);
// -1 designed without lever arm; -2 no reinforcement; 11, 12 as -1, -2 when the minimum governs.
#include "platform/runtime/arr.h"
#include "tovu/design/concrete.h"

#include <algorithm>
#include <cmath>

namespace tovu {

namespace {

constexpr float TINY = 1.0e-8f;
constexpr float NONE = -3.3e38f;
constexpr int MAX_EVALUATIONS = 400;

// The working state of one call: the inputs, the working system in which layer 1 is the tension
// layer, and the memories of the secant steps.
struct Design {
    // inputs
    float fc, gc, fy, gs, es, b, h, dba, dbi, n, m, g1, g2, ecu, esu;
    std::int16_t isym, minmod;
    BemplbOut &out;

    // fixed values
    float epsy = 0, kl = 0, area = 0, asmax = 0, mumin = 0, fd = 1, asmin = 0, asn = 0;
    float sigs2 = 0; // steel stress at 2 per mille
    // working system
    bool negative = false;
    float d = 0, z1 = 0, z2 = 0, ms = 0, ns = 0, e = 0;
    plat::Arr<float, 5> py{}, pz{};
    plat::Arr<float, 2> zs{}, as{};
    int layers = 1;
    float as1 = 0, as2 = 0, k = 0, kmin = 0;
    // last evaluation
    std::int16_t raised = 1; // Innkra sets it to 0 when it raised k to kmin
    float nr = 0, mr = 0, nrmin = 0, mrmin = 0, ecmin = 0, esmax = 0, esmin = 0;
    int count = 0;
    bool evaluated = false;
    // control
    int mode = 0; // 0 main iteration, 1 and 2 minimum iteration
    bool retry = false, min_governs = false, small_ecc = false, sym = false;
    float tn = 0.001f, tm = 0.0005f, tz = 0.05f;
    // secant memories
    float kprev = 0, nprev = 0, slope = 0, eprev = 0;
    float as0 = 0, as_prev = 1.0e38f, mr_prev = 0;
    bool area_step = false;
    bool to_f = false;   // the minimum iteration ends straight in the lever arm
    bool cstate = false; // compression-steel state
    int cstep = 0;
    float ac = 0, ac_prev = 0, nc_prev = 0, cslope = 0;
    float k_remembered = 0;
    // face strains at the end
    float eps_a = 0, eps_i = 0, eps_b = 0;

    float residual() const { return (nr - ns) / (std::fabs(ns) + fc * area * 0.85f / gc * 10.0f); }

    // One evaluation of the strain plane; false once the evaluations are used up.
    bool evaluate() {
        if (++count > MAX_EVALUATIONS) {
            out.IST = 9;
            return false;
        }
        zs(1) = z1;
        zs(2) = z2;
        as(1) = as1;
        as(2) = as2;
        const std::int16_t nl = static_cast<std::int16_t>(as2 > 0 || layers == 2 ? 2 : 1);
        Innkra(fc, gc, fy, gs, es, RVec(py), RVec(pz), 5, RVec(zs), nl, RVec(as), h, d, kmin, g1, g2, ecu,
               esu, raised, k, nrmin, nr, mrmin, mr, ecmin, esmax, esmin);
        evaluated = true;
        return true;
    }

    void run();
    bool direct_cases();
    void start_iteration();
    bool iterate(); // true: results (E); false: go to the lever arm (F) directly
    bool main_step(bool first, bool &to_area, bool &to_end);
    bool area_step_and_eval();
    bool compression_steel(bool &to_area);
    bool enter_compression_steel();
    bool min_step();
    void converged_end();
    void record_mode0();
    void min_rules_34();
    bool run_min();
    void results();
    void lever_arm();
};

void Design::run() {
    // A. set-up
    out = BemplbOut{};
    out.IST = 0;
    area = b * h;
    asmax = area * 900.0f;
    epsy = fy / gs / es * 1000.0f;
    kl = ecu / (ecu + 3.0f);
    mumin = minmod == 1 ? 0.5f : minmod == 2 ? 0.0f : 0.8f;
    negative = m < -0.0001f;
    d = negative ? h - dba : h - dbi;
    fd = d < 0.07f ? 15.0f / (100.0f * d + 8.0f) : 1.0f;
    sym = isym == 1 || isym == 3 || isym == 5;
    z1 = h / 2 - dbi;
    z2 = dba - h / 2;
    out.A = area;
    ms = m;
    ns = n;
    py = {};
    pz = {};
    const float y0[5] = {-b / 2, b / 2, b / 2, -b / 2, -b / 2},
                zz[5] = {-h / 2, -h / 2, h / 2, h / 2, -h / 2};
    for (int i = 1; i <= 5; ++i) {
        py(i) = y0[i - 1];
        pz(i) = zz[i - 1];
    }
    if (!(b > 0) || !(h > dba + dbi) || !(dba >= 0) || !(dbi >= 0)) { // no section to design
        out.IST = 10;
        return;
    }
    if (std::fabs(6.0f * m / (h * area)) + std::fabs(n / area) < 0.01f) { // low load: nothing needed
        k = 0;
        results();
        return;
    }
    if (direct_cases())
        return;
    start_iteration();
    if (iterate())
        results();
    else
        lever_arm();
}

// B. Tension members and centric compression are solved without iteration. True when done.
bool Design::direct_cases() {
    if (n > 0) {
        asn = g1 * n * fd * 10.0f / (fy / gs);
        if (asn > asmax) {
            out.IST = 2;
            results();
            return true;
        }
        e = ms / n;
        if (z2 <= e && e <= z1) { // the force lies between the layers
            float asi = (e - z2) * asn / (z1 - z2), asa = (z1 - e) * asn / (z1 - z2);
            negative = asi < asa;
            const float large = std::max(asi, asa), small = std::min(asi, asa);
            const float e1 = esu, e2 = sym ? epsy * (large > 0 ? small / large : 0.0f) : epsy;
            if (sym)
                asi = asa = large;
            const bool inner = asi >= asa && !negative;
            eps_i = inner ? e1 : e2;
            eps_a = inner ? e2 : e1;
            eps_b = 0;
            const float c = inner ? dba : dbi;
            d = inner ? h - dbi : h - dba;
            k = std::min((c * e1 / d - e2) / (e1 - e2), 0.0f);
            out.ASA = asa;
            out.ASI = asi;
            mode = 0;
            record_mode0();
            min_rules_34();
            lever_arm();
            return true;
        }
    } else {
        const float nn = d < 0.07f ? fd * n : n;
        sigs2 = fy / gs / es >= 0.002f ? es * 0.002f : fy / gs;
        asn = std::max(-(g2 * nn + fc * area * 0.85f / gc * 1000.0f) * 10.0f / sigs2, 0.0f);
        if (asn > 0.999f * asmax) {
            out.IST = 2;
            results();
            return true;
        }
    }
    asmin = area * mumin * 100.0f;
    if (n < 0 && std::fabs(m / n) <= 0.0001f) { // centric compression
        const float face = asn / 2 > 0.0001f ? asn / 2 : 0.0f;
        out.ASA = out.ASI = out.ASSA = out.ASSI = face;
        out.EPSA = out.EPSI = out.EPSB = -2.0f;
        k = 10000.0f;
        d = h - dbi;
        if (asmin <= 2 * face) {
            out.X = d * k;
        } else { // the minimum governs: scaled to the force the minimum steel carries
            const float nrm = -((asmin / 10.0f) * sigs2 + fc * area * 0.85f * 1000.0f / gc) / g2;
            out.ASA = out.ASI = (n / nrm) * asmin / 2;
            mode = 1;
            sym = true;
            out.X = d * k; // x is not otherwise written on this path
            out.IST = 1;
        }
        lever_arm();
        return true;
    }
    return false;
}

// C. Start of the iteration.
void Design::start_iteration() {
    const float c = negative ? dbi : dba;
    d = negative ? h - dba : h - dbi;
    kmin = std::min((esu * c / d - epsy) / (esu - epsy), 0.0f);
    if (negative) {
        z1 = h / 2 - dba;
        z2 = dbi - h / 2;
        ms = -ms;
    }
    as1 = ((ms - z1 * ns) * g1 * 10.0f / (h - dba - dbi)) / (fy / gs) + g1 * ns * 10.0f / (fy / gs);
    if (as1 < asn)
        as1 = 1.1f * asn;
    as1 = std::min(std::max(as1, 1.0f), asmax);
    as2 = sym ? as1 : 0.0f;
    layers = sym ? 2 : 1;
    as0 = asn;
    as_prev = 1.0e38f;
    if (d < 0.07f) {
        fd = 15.0f / (100.0f * d + 8.0f);
        ns *= fd;
        ms *= fd;
    }
    if (layers == 1)
        kmin = 0;
    if (ns < 0) {
        e = ms / ns;
        if (-e <= 3.5f * h) {
            tn = 0.0002f;
            tm = 0.005f;
            tz = -e < 0.001f * h ? 1.0f : -e < 0.1f * h ? 0.5f : -e < 0.5f * h ? 0.1f : tz;
            small_ecc = true;
        }
    } else if (ns != 0) {
        e = ms / ns;
    }
    k = 0;
    evaluate();
    nprev = nr;
    raised = 1;
    kprev = 0;
    k = 1;
}

// D. The iteration; true when it ends in the results (E), false for a direct end in F.
bool Design::iterate() {
    if (!evaluate())
        return true;
    bool first = true;
    for (;;) {
        bool to_area = false, to_end = false;
        if (mode == 1 || mode == 2) {
            if (!min_step())
                return true;
            continue;
        }
        if (!main_step(first, to_area, to_end))
            return true; // status set, results follow
        first = false;
        if (to_end) {
            converged_end();
            return true;
        }
        if (to_area) {
            // 4. the normal force is met: test the moment, else step the area
            const float total = as1 + as2;
            if (total < 0.01f && ms - 0.01f < mr) {
                converged_end();
                return true;
            }
            if (total > asmax - 0.01f && mr < ms + 0.01f) {
                out.IST = 3;
                return true;
            }
            if (std::fabs(mr - ms) < fc * area * h * tz * 0.85f / gc ||
                (ms >= std::fabs(ns) * tm && ms >= 0.1f && std::fabs(1.0f - mr / ms) < tm)) {
                converged_end();
                return true;
            }
            if (!area_step_and_eval())
                return true;
        }
    }
}

// 3. Mode 0: secant on the resisting normal force over k. Returns false when the results follow at
// once (a status is set); sets to_area when the normal force is met, to_end for the convergence end.
bool Design::main_step(bool first, bool &to_area, bool &to_end) {
    if (nr == nprev) { // the search stalls; also keeps the secant below from dividing by zero
        out.IST = 8;
        if (std::fabs(residual()) > 10.0f * tn)
            return false;
        out.IST = 0;
        if ((as1 + as2 < 0.001f && ms < mr + 0.01f) || std::fabs(mr - ms) < 0.1f ||
            (ms != 0 && std::fabs(1.0f - mr / ms) < tm))
            to_end = true;
        else
            to_area = true;
        return true;
    }
    if (!first && cstate) {
        if (!compression_steel(to_area))
            return false;
        return true;
    }
    if (!area_step || first) {
        slope = (k - kprev) / (nr - nprev);
        if (count > 100)
            slope *= 0.5f;
    }
    float knew = (ns - nr) * slope + k;
    if (small_ecc && count > 20 && knew < kmin)
        knew = 0.9f * k;
    if (area_step || std::fabs(nr - ns) <= std::fabs(nprev - ns)) {
        kprev = k;
        nprev = nr;
    }
    area_step = false; // the area step counts for the one step right after it
    k = knew;
    if (knew > kmin || raised != 0) {
        if (std::fabs(residual()) < tn) {
            to_area = true;
            return true;
        }
    } else {
        k = kmin;
        nr = nrmin;
        mr = mrmin;
        if ((sym || kprev <= kl) && std::fabs(residual()) < tn) {
            to_area = true;
            return true;
        }
        area_step = false;
    }
    if (kprev == 1.0f || kprev < kl || k < kl || sym)
        return evaluate();
    if ((ecu + 3.0f) * (h / 2 + z2) / d - ecu <= 0) { // layer 2 compressed at kl: compression steel
        cstate = true;
        cstep = 0;
        layers = 2;
        as2 = 0;
        ac = as1 < 10.0f ? as1 / 10.0f : 10.0f;
        as_prev = 1.0e38f;
        area_step = true;
        return enter_compression_steel();
    }
    return evaluate();
}

// 4. Secant step of the total reinforcement on the moment, then an evaluation.
bool Design::area_step_and_eval() {
    // in the compression-steel state the compression layer follows the normal force, so the step
    // works on the tension layer alone
    const float total = cstate ? as1 : as1 + as2;
    float as_new;
    if (as_prev >= 1.0e37f) {
        as_prev = total;
        mr_prev = mr;
        as_new = mr != 0 ? total + (ms - mr) * (total - as0) / mr : 0.9f * total;
    } else {
        float s = mr != mr_prev ? (total - as_prev) / (mr - mr_prev) : -1.0f;
        if (s <= 0) {
            s = ms != mr ? std::fabs(total * 0.0001f / (ms - mr) * count) : 0.0001f;
            as_prev = total;
            mr_prev = mr;
        }
        as_new = (ms - mr_prev) * s + as_prev;
        if (as_new < 0)
            as_new = as_prev / 2;
        if (std::fabs(mr - ms) <= std::fabs(mr_prev - ms)) {
            as_prev = total;
            mr_prev = mr;
        }
    }
    as_new = std::clamp(as_new, 0.0f, asmax);
    if (as_new < as0)
        as_new = (count + 0.01f) * as0 / count;
    if (sym)
        as1 = as2 = as_new / 2;
    else
        as1 = as_new;
    raised = 1;
    area_step = true;
    return evaluate();
}

// 5. Compression-steel state: k held at kl, the layer-2 area searched for the normal force.
bool Design::compression_steel(bool &to_area) {
    ++cstep;
    if (cstep == 1) {
        // first step: a secant start from the stiffness of yielding compression steel
        cslope = -g1 * 10.0f / (fy / gs);
        ac_prev = ac;
        nc_prev = nr;
    } else if (!area_step && nr != nc_prev) {
        cslope = (ac - ac_prev) / (nr - nc_prev);
    }
    float ac_new = (ns - nr) * cslope + ac;
    if (ac_new + as1 < as0)
        ac_new = (as0 - as1) * (count + 1) / count;
    if (cstep < 4 || std::fabs(nr - ns) <= std::fabs(nc_prev - ns)) {
        ac_prev = ac;
        nc_prev = nr;
    }
    ac = ac_new;
    if (std::fabs(residual()) < tn) {
        to_area = true;
        return true;
    }
    area_step = false;
    return enter_compression_steel();
}

// 6. Enter or continue the compression steel.
bool Design::enter_compression_steel() {
    k = kl;
    if (ac >= 0) {
        as2 = ac;
        if (as1 < ac) {
            cstate = false;
            as1 = as2 = ac;
            sym = true;
            area_step = true;
            as_prev = 1.0e38f;
        }
    } else {
        layers = 1;
        as2 = 0;
        cstate = false;
    }
    return evaluate();
}

// 1, 2. Minimum-reinforcement iteration: k whose resisting eccentricity equals the acting one.
bool Design::min_step() {
    if (mode == 1) {
        mode = 2;
        kprev = k;
        eprev = nr != 0 ? mr / nr : 0.0f;
        float f = ns != 0 ? std::clamp(1.0f + (ns - nr) / ns, 0.5f, 2.0f) : 1.0f;
        if (ns == nr)
            f *= 1.0001f;
        k *= f;
        return evaluate();
    }
    float er = nr != 0 ? mr / nr : 0.0f, dk = 0;
    if (mr <= 0.0001f && nr <= 0 && ms >= 0) {
        dk = -0.05f * k;
    } else if (nr < 0.99f * ns) {
        if (std::fabs(er - e) < 0.005f * h) {
            as1 *= ns / nr;
            as2 *= ns / nr;
            return false;
        }
        if (er == eprev) {
            out.IST = 6;
            return false;
        }
        dk = (e - er) * (k - kprev) / (er - eprev);
    } else {
        if (kmin < k) {
            if (retry && e < er) {
                to_f = true;
                return false;
            }
            kmin = k;
        }
        dk = 0.5f / count;
    }
    float knew = k + dk;
    if (knew < kmin)
        knew = kmin + 0.001f / (float(count) * count);
    if (kprev < kmin || std::fabs(e - er) <= std::fabs(eprev - e)) {
        kprev = k;
        eprev = er;
    }
    k = knew;
    return evaluate();
}

// 7. Convergence end.
void Design::converged_end() {
    if (as1 + as2 > asmax)
        out.IST = 3;
    else if (mode != 0 && nr != 0) {
        as1 *= ns / nr;
        as2 *= ns / nr;
    }
}

// E3: the strain state of the main iteration into the results.
void Design::record_mode0() {
    out.X = d * k;
    if (k <= 0) {
        out.RHO = (out.ASA + out.ASI) / (area * 100.0f);
    } else if (k <= 1) {
        const float x = out.X;
        const float tension = negative ? out.ASA : out.ASI;
        const float other = negative ? out.ASI : out.ASA;
        const float cover = negative ? dbi : dba;
        out.RHO = (tension + (x < cover ? other : 0.0f)) / ((h - x) * b * 100.0f);
    }
    out.EPSA = eps_a;
    out.EPSI = eps_i;
    out.EPSB = eps_b;
    out.ASSA = out.ASA;
    out.ASSI = out.ASI;
}

// E4: the minimum rules of modes 3 and 4, only for a section designed in order.
void Design::min_rules_34() {
    if ((minmod != 3 && minmod != 4) || out.IST != 0)
        return;
    const float sum = out.ASA + out.ASI;
    if (minmod == 3) {
        const float asmin3 = std::max(-g1 * n * 0.15f * 10.0f / (fy / gs), 30.0f * area);
        if (sum < TINY) {
            out.ASA = out.ASI = asmin3 / 2;
            min_governs = true;
        } else if (sum < asmin3) {
            out.ASA *= asmin3 / sum;
            out.ASI *= asmin3 / sum;
            min_governs = true;
        }
        return;
    }
    if (!(out.EPSA > 0 || out.EPSI > 0) || sum < TINY)
        return;
    const bool both = out.EPSA > 0 && out.EPSI > 0;
    const float dm = both ? h - dba - dbi : negative ? h - dba : h - dbi;
    const float asmin4 = std::max(b * dm * 0.6f / fy * 10000.0f, 15.0f * b * dm);
    if (both) {
        if (sum < asmin4) {
            out.ASA *= asmin4 / sum;
            out.ASI *= asmin4 / sum;
            min_governs = true;
        }
    } else if (out.EPSA > 0 && out.ASA < asmin4) {
        out.ASA = asmin4;
        min_governs = true;
    } else if (out.EPSI > 0 && out.ASI < asmin4) {
        out.ASI = asmin4;
        min_governs = true;
    }
}

// E7 and the minimum iteration; false when it ends straight in the lever arm (F).
bool Design::run_min() {
    kmin = 0;
    k = k_remembered;
    if (sym) {
        as1 = as2 = asmin / 2;
    } else {
        const float as2_old = as2;
        if (isym < 2)
            as1 = as1 * asmin / (as1 + as2);
        as2 = asmin - as1;
        if (isym >= 2)
            as2 = std::max(as2, asmin / 4);
        as2 = std::max(as2, 1.0001f * as2_old);
    }
    layers = 2;
    if (!evaluate())
        return true;
    to_f = false;
    while (min_step()) {
    }
    return !to_f;
}

// E. Results: the faces from the working system, the minimum rules, the one retry.
void Design::results() {
    for (;;) {
        // 1. layer strains of the last evaluation; a retry keeps only a smaller total
        if (!retry || as1 + as2 <= out.ASA + out.ASI) {
            const float e1 = evaluated ? esmax : 0.0f;
            const float e2 = evaluated && layers == 2 ? esmin : 0.0f;
            out.ASI = negative ? as2 : as1;
            out.ASA = negative ? as1 : as2;
            eps_i = negative ? e2 : e1;
            eps_a = negative ? e1 : e2;
            eps_b = evaluated ? ecmin : 0.0f;
            if (mode != 0 && out.IST < 2) // 2.
                out.IST = 1;
            if (mode == 0) {
                record_mode0();
                min_rules_34();
                // 5. a compression member with too little steel enters the minimum iteration
                if (minmod != 2 && minmod != 3 && minmod != 4 && out.IST < 2 &&
                    ((small_ecc && as1 + as2 < asmin) || (isym > 3 && as2 < asmin / 2))) {
                    mode = 1;
                    as1 = std::max(as1, 0.01f);
                    as2 = std::max(as2, 0.0f);
                    if (isym > 1 && as1 < asmin / 2)
                        sym = true;
                    k = std::min(k * asmin / (as1 + as2), 1.0f);
                    k_remembered = k;
                    if (!run_min())
                        break;
                    continue;
                }
            }
        }
        // 6. one retry with symmetric working
        if (mode == 0 || retry || sym)
            break;
        count = 0;
        sym = true;
        retry = true;
        mode = 1;
        if (!run_min())
            break;
    }
    lever_arm();
}

// F. Lever arm of the internal forces from the steel forces and the acting normal force.
void Design::lever_arm() {
    out.Z = NONE;
    out.A = area;
    const float zc = h / 2;
    const float rho = (out.ASSA + out.ASSI) / (area * 100.0f);
    if (out.IST == 1) {
        min_governs = true;
        out.IST = 0;
    }
    if (out.IST == 0) {
        if (rho < 1.0e-10f) {
            out.IST = -2;
        } else {
            out.IST = -1;
            const float fyd = fy / gs;
            float msd = 0, t = 0, zt = 0, t2 = 0, zt2 = 0;
            bool arm = true;
            if (m >= 0) {
                msd = m * fd;
                t = out.ASSI * fyd / 10.0f;
                zt = h - zc - dbi;
                if (out.EPSA >= 0 && out.ASSA >= 0.001f) {
                    t2 = out.ASSA * fyd / 10.0f;
                    zt2 = zc - dba;
                }
                std::swap(out.EPSA, out.EPSI); // the first strain now belongs to the tension face
                arm = out.X > 0 && out.X < h - dbi;
            } else {
                arm = out.X > 0 && out.X < h - dba;
                if (out.EPSI >= 0 && out.ASSI >= 0.001f) {
                    t2 = out.ASSI * fyd / 10.0f;
                    zt2 = h - zc - dbi;
                }
                t = out.ASSA * fyd / 10.0f;
                zt = zc - dba;
                msd = -m * fd;
            }
            if (arm) {
                if (out.EPSA < epsy)
                    t = out.EPSA * es * t * 0.001f / fyd;
                if (t2 > 0 && out.EPSI < epsy)
                    t2 = out.EPSI * es * t2 * 0.001f / fyd;
                if (t2 > 0) {
                    zt = (zt * t - zt2 * t2) / (t + t2);
                    t += t2;
                }
                const float gam = out.EPSA < 3.0f ? g2 - (g2 - g1) / 3.0f * out.EPSA : g1;
                const float nd = n * fd;
                if (t / gam != nd) {
                    out.Z = (msd - nd * zt) / (t / gam - nd);
                    out.IST = min_governs ? 1 : 0;
                    return;
                }
            }
        }
    }
    if (min_governs)
        out.IST = out.IST == -1 ? 11 : out.IST == -2 ? 12 : 1;
}

} // namespace

void Bemplb(float FC, float GAMC, float FY, float GAMS, float ES, float B, float, float H, float, float DBA,
            float DBI, std::int16_t ISYM, std::int16_t MINMOD, float N, float M, float GAM1, float GAM2,
            float EPSCU, float EPSSU, std::int16_t, float, std::int16_t, BemplbOut &OUT) {
    Design w{FC, GAMC, FY, GAMS, ES, B, H, DBA, DBI, N, M, GAM1, GAM2, EPSCU, EPSSU, ISYM, MINMOD, OUT};
    w.run();
}

} // namespace tovu
