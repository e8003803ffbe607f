// The curve reader of the design listing and pictures: abscissas and two value columns of the
// records 510, the values evened out inside the support widths, and for every point whether and on
// which side its value is labelled in a diagram.
#include "Program/Qel/output/fanco.h"

#include "incl/m03.h"
#include "incl/m04.h"

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// Beam data by support or span number; 0 outside the tables.
float half_width(int k) {
    // Half the support width, turned from cm into m: a width of 30 gives 0.15. The range check
    // matters because callers ask for support b + 1 and also for b = 0 before a span start has
    // been read.
    return k >= 1 && k <= kMaxSupports ? m04.width(k) / 200.0f : 0.0f;
}
int face_code(int k) {
    return k >= 1 && k <= kMaxSupports ? m04.bearing(k) : 0;
}
int support_type(int k) {
    return k >= 1 && k <= kMaxSupports ? m04.type(k) : 0;
}
float span_length(int b) {
    return b >= 1 && b <= kMaxSpans ? m03.length(b) : 0.0f;
}

// The state of one call: the caller's arrays, their room, and the values held between points.
struct Curves {
    // References to the caller's arrays, so each correction made here changes the caller's curves
    // directly.
    CurveReals &X, &C1, &C2;
    CurveFlags &F1, &F2;
    int d;
    // Set to 1 where the abscissa falls back, which is how the second pass finds the next span
    // without reading the records again.
    plat::Arr<int, kCurveRoom> change{}; // span-change marks

    // Guards indices such as r - 1, I + 1 or a still unset 0. The readers below return NaN or flag
    // 0 for them, so comparisons with < or >= fail and no branch acts on a missing point.
    bool ok(int i) const { return i >= 1 && i <= d; }
    // A point before 1 or after d reads as nothing (its tests are false) and takes no flag.
    float x(int i) const { return ok(i) ? X(i) : std::nanf(""); }
    float c1(int i) const { return ok(i) ? C1(i) : std::nanf(""); }
    float c2(int i) const { return ok(i) ? C2(i) : std::nanf(""); }
    int f1(int i) const { return ok(i) ? F1(i) : 0; }
    int f2(int i) const { return ok(i) ? F2(i) : 0; }
    void set_f1(int i, int v) {
        if (ok(i))
            F1(i) = v;
    }
    void set_f2(int i, int v) {
        if (ok(i))
            F2(i) = v;
    }
};

// What the first pass remembers between points: the last two second values with the index of the
// later one (pv, ppv, pi), the marked point, and the valley (vV, iV) and second peak (vP, iP) of
// the first value.
struct Held {
    float pv = 0, ppv = 0;
    int pi = 0;
    bool peak_pending = false;
    int mark = 0, mark_index = 0, mark_span = 0;
    float mark_c2 = 0, mark_x = 0;
    float e = 0;
    float vV = 0, vP = 0;
    int iV = 0, iP = 0;
};

// Closing labels of a span: its largest first value, and the extreme of the second.
void close_span(Curves &k, bool moments, int i1max, float v1max, int i2ext, float v2ext) {
    // Only a flag still at -1 (no label) is raised to 0, so the side codes 1 and 2 set at a jump
    // survive.
    if (i1max != 0 && k.f1(i1max) < 0 && v1max > 0)
        k.set_f1(i1max, 0);
    if (i2ext != 0 && k.f2(i2ext) < 0 && ((moments && v2ext < 0) || (!moments && v2ext > 0)))
        k.set_f2(i2ext, 0);
}

// The second pass: labels at the support faces and axes, and in pictures the points inside a
// support moved onto the next one so the diagram runs straight over it.
void face_labels(Curves &k, const plat::Arr<float, 12> &q, int np, int mode) {
    // Index 0 means not met yet. iR is kept across the span change, so at the next span's start it
    // still names the right face of the span before, and both faces of one support can be
    // compared.
    int b = 1, iR = 0, iA = 0, iL = 0, pair_index = 0, pair_span = 0, t = 0;
    auto qb = [&] { return b >= 1 && b <= 12 ? q(b) : 0.0f; };
    for (int I = 1; I <= np; ++I) {
        // A zero length marks the end of the spans, and b above 12 reads as zero too.
        if (qb() == 0)
            break;
        if (k.change(I) == 1)
            ++b;
        // With a span of 5.0 and a next support 0.30 wide, the face lies at 4.85.
        const float right_face = qb() - half_width(b + 1);
        const bool at_right_face = std::fabs(k.x(I) - right_face) < 0.001f;
        if (at_right_face) {
            iR = I;
        } else {
            if (std::fabs(k.x(I) - qb()) < 0.001f || k.x(I) == 0.0f) {
                iA = I;
                // The larger magnitude gets the label: with -45 at the face and -40 on the axis,
                // the face is labelled and the axis is not.
                if (std::fabs(k.c2(iR)) >= std::fabs(k.c2(iA)) && std::fabs(k.c2(iA)) > 0.001f) {
                    k.set_f2(iA, -1);
                    k.set_f2(iR, 0);
                } else {
                    if (std::fabs(k.c2(iA)) < 0.001f && std::fabs(k.x(I) - qb()) < 0.001f)
                        k.set_f2(iR, -1);
                    // Takes back the removal just above when the second value climbs to a positive
                    // peak at the face and is zero on the axis.
                    if (std::fabs(k.c2(iA)) < 0.001f && std::fabs(k.c2(iA)) < k.c2(iR) &&
                        k.c2(iR - 1) < k.c2(iR))
                        k.set_f2(iR, 0);
                }
                if (std::fabs(k.c1(iR)) >= std::fabs(k.c1(iA)) && std::fabs(k.c1(iA)) > 0.001f) {
                    k.set_f1(iA, -1);
                    k.set_f1(iR, 0);
                } else if (std::fabs(k.c1(iA)) < 0.001f) {
                    k.set_f1(iR, -1);
                }
            }
            if (std::fabs(k.x(I) - half_width(b)) < 0.001f) {
                iL = I;
                for (int curve = 2; curve >= 1; --curve) {
                    auto C = [&](int i) { return curve == 2 ? k.c2(i) : k.c1(i); };
                    auto F = [&](int i, int v) { curve == 2 ? k.set_f2(i, v) : k.set_f1(i, v); };
                    // Here iA is the axis point and iR the right face on the other side of the
                    // same support. Axis -40 with faces -35 and -30 labels the axis alone, while a
                    // face of -42 on either side moves the labels to both faces. In the first span
                    // iR is still 0, its NaN fails the second test, and the last branch labels the
                    // left face.
                    if (std::fabs(C(iL)) >= std::fabs(C(iA))) {
                        F(iA, -1);
                        F(iL, 0);
                        F(iR, 0);
                        if (std::fabs(C(iA)) < 0.001f) {
                            F(iL, -1);
                            if (curve == 2 && std::fabs(C(iA)) < C(iL) && C(iL + 1) < C(iL))
                                F(iL, 0);
                        }
                    } else if (std::fabs(C(iR)) < std::fabs(C(iA))) {
                        F(iA, 0); // the axis value is labelled alone
                        F(iL, -1);
                        F(iR, -1);
                    } else {
                        F(iA, -1);
                        F(iL, 0);
                        F(iR, 0);
                    }
                }
            }
            // a value that falls into one face and rises out of the other is labelled at neither
            if (std::fabs(k.x(I - 1) - right_face) < 0.001f && k.c1(I - 1) >= 0 &&
                k.c1(I - 2) > k.c1(I - 1)) {
                // Remembers the right face until the left face of the next span is reached. If the
                // first value falls from 12 to 8 here and rises from 8 again there, both labels
                // are dropped.
                pair_index = I - 1;
                pair_span = b + 1;
            }
            if (std::fabs(k.x(I - 1) - half_width(b)) < 0.001f && b == pair_span && k.c1(I - 1) >= 0 &&
                k.c1(I - 1) < k.c1(I)) {
                k.set_f1(I - 1, -1);
                k.set_f1(pair_index, -1);
                pair_index = pair_span = 0;
            }
        }
        // A negative first value is never labelled at a face or axis, whatever the comparisons
        // above decided.
        for (int i : {iR, iA, iL})
            if (k.c1(i) < 0)
                k.set_f1(i, -1);
        if (mode != 1)
            continue;
        // Looks for a point between a face and the axis whose neighbour has a second value of the
        // same sign. The product must be above zero, so a curve that touches or crosses zero there
        // is left alone.
        if (k.x(I) >= right_face - 0.0001f && k.x(I + 1) < qb() - 0.0001f && k.c2(I + 1) * k.c2(I) > 0)
            t = I + 1;
        else if (k.x(I) <= qb() + 0.0001f && k.x(I - 1) > 0.0001f && k.c2(I - 1) * k.c2(I) > 0)
            t = I - 1;
        const float xt = k.x(t);
        if (k.ok(t + 1) && ((0.0001f < xt && xt <= half_width(b) - 0.0001f) ||
                            (qb() - half_width(b + 1) + 0.0001f <= xt && xt < qb() - 0.0001f))) {
            // The abscissa is copied along with values and flags, so two points coincide
            // afterwards: with a half width of 0.15, a point at 0.08 followed by one at 0.15 moves
            // to 0.15. The number of points stays np.
            k.X(t) = k.X(t + 1);
            k.C1(t) = k.C1(t + 1);
            k.C2(t) = k.C2(t + 1);
            k.F1(t) = k.F1(t + 1);
            k.F2(t) = k.F2(t + 1);
        }
    }
}

} // namespace

// Reads the points in one pass, setting values and provisional flags as they arrive, then settles
// the labels around the supports in a second pass over the stored arrays. Flag -1 means no label,
// 0 a plain label, 1 and 2 a label on one side of a jump. Note that the second curve and its flags
// come before the first in the parameter list.
void fanco(GroupReader &reader, const plat::Arr<float, 12> &q, int &np, CurvePair pair, int &i1max,
           int &i2ext, float &v1max, float &v2ext, int &iS, float &vS, int &b, CurveReals &X, int d,
           CurveReals &C2, CurveReals &C1, CurveFlags &F2, CurveFlags &F1, int mode) {
    // The room is capped at kCurveRoom because the span-change marks have that fixed size; a
    // negative d becomes 0 and stores nothing.
    Curves k{X, C1, C2, F1, F2, std::clamp(d, 0, kCurveRoom)};
    const bool moments = pair == CurvePair::design_moments, steel = !moments;
    const int n = m03.n;
    auto qb = [&](int s) { return s >= 1 && s <= 12 ? q(s) : 0.0f; };
    Held h;
    bool started = false;
    reader.group_as<OutputPointRecord>([&](const OutputPointRecord &point) {
        // The outputs are reset only when a first record arrives, so a call that finds none leaves
        // the caller's values as they were.
        if (!started) {
            started = true;
            np = 0;
            iS = 0;
            vS = 0.1f;
            b = 0;
            i1max = i2ext = 0;
            v1max = v2ext = 0;
            for (int i = 1; i <= k.d; ++i)
                C2(i) = 0;
        }
        // Checked before the index moves on, so a point beyond the room is never written.
        if (np >= k.d)
            return false;
        const int r = ++np;
        X(r) = static_cast<float>(point.x);
        C1(r) = static_cast<float>(moments ? point.bm_max : point.as_bottom);
        C2(r) = static_cast<float>(moments ? point.bm_min : point.as_top);
        // Abscissas count from the start of each span, so a drop such as 5.0 to 0 means a new
        // span.
        if (r > 1 && X(r) < X(r - 1))
            k.change(r) = 1;
        if (v2ext == 0.0f)
            v2ext = C2(r);
        if (moments && C1(r) < C2(r))
            C1(r) = C2(r); // the larger design moment is never below the smaller
        F1(r) = -1;
        F2(r) = -1;

        // span start
        if (X(r) == 0.0f) {
            vS = C2(r);
            iS = r;
            b = point.span;
            if (r > 1) {
                // Ends of 12.40 and 12.42 share one label, since flag 0 here makes the new span's
                // start unlabelled below; 12.40 and 12.60 get one on each side, flags 1 and 2.
                if (C1(r - 1) > 0)
                    F1(r - 1) = std::fabs(C1(r - 1) - C1(r)) > 0.03f ? 1 : 0; // 1: a jump over the support
                // Must run before the extremes are overwritten with the new span's first values.
                close_span(k, moments, i1max, v1max, i2ext, v2ext);
            }
            i1max = i2ext = r;
            v1max = C1(r);
            v2ext = C2(r);
            if (C1(r) >= 0)
                F1(r) = 2;
            if (moments && C1(r) < 0)
                F1(r) = -1;
            if (r > 1 && F1(r - 1) == 0)
                F1(r) = -1;
        }

        // left support zone
        const float wl = half_width(b);
        if (X(r) <= wl + 0.01f) {
            // vS and iS hold the governing second value at the support: the lowest for moments,
            // the largest for steel.
            if (X(r) >= wl - 0.001f && ((moments && C2(r) < vS) || (steel && C2(r) > vS))) {
                vS = C2(r);
                iS = r;
            }
            const bool at_face = std::fabs(X(r) - wl) < 0.002f && face_code(b) > 0;
            if ((X(r) < 0.002f && face_code(b) == 0) || at_face) {
                if (at_face && !(b == 1 && (support_type(1) == 0 || support_type(1) == 2))) {
                    // the values inside the support take the value at its face
                    for (int j = r - 1; j >= 1; --j) {
                        v2ext = C2(r);
                        v1max = C1(r);
                        if (X(j) < wl - 0.00001f) {
                            C2(j) = C2(j + 1);
                            C1(j) = C1(j + 1);
                            vS = C2(j);
                            iS = r;
                        } else {
                            if (C1(j + 1) > 0)
                                F1(j + 1) = 2;
                            break;
                        }
                    }
                }
                if (k.f2(iS) < 0)
                    k.set_f2(iS, 0);
                if (F2(r) < 0)
                    F2(r) = 0;
                if (moments && C2(r) > 0)
                    F2(r) = -1;
                // Two neighbouring points with the same value get one label, the one at iS.
                if (iS + 1 == r && C2(r) == k.c2(iS))
                    F2(r) = -1;
            }
        } else if (steel && vS < 0) {
            k.set_f2(iS, 0);
            if (b == 1 && (support_type(1) == 0 || support_type(1) == 2))
                k.set_f2(iS, -1);
        }

        // right support zone
        const float wr = half_width(b + 1), L = span_length(b);
        if (X(r) >= qb(b) - wr - 0.01f) {
            if ((std::fabs(X(r) - L) < 0.002f && face_code(b + 1) == 0) ||
                (std::fabs(L - X(r) - wr) < 0.001f && face_code(b + 1) > 0)) {
                // Ties count here, unlike in the left zone, so of equal values the later point
                // becomes the labelled one.
                if ((moments && C2(r) <= vS) || (steel && C2(r) >= vS)) {
                    vS = C2(r);
                    iS = r;
                }
            }
            if (r > 1 && std::fabs(L - X(r)) < wr - 0.001f && face_code(b + 1) > 0 &&
                (b < n || support_type(b + 1) == 1 || support_type(b + 1) == 3)) {
                // Copying from the point before carries the face value on to the axis: 4.92 and
                // 5.0 both take the value of 4.85. At the last support this happens only for types
                // 1 and 3.
                C2(r) = C2(r - 1);
                C1(r) = C1(r - 1);
                if (k.f2(iS) <= 0)
                    k.set_f2(iS, 0);
            }
        }

        // a jump at one abscissa
        if (r > 1 && std::fabs(X(r - 1) - X(r)) < 0.0001f && std::fabs(C1(r - 1) - C1(r)) > 0.1f) {
            // The sides swap at midspan so that the labels of the two curves lean opposite ways.
            const bool left_half = X(r) <= qb(b) / 2;
            const int s2 = left_half ? 2 : 1, s1 = left_half ? 1 : 2;
            for (int p : {r - 1, r}) {
                if (C2(p) < 0 || (steel && C2(p) > 0))
                    F2(p) = s2;
                if (C1(p) > 0)
                    F1(p) = s1;
            }
        }

        // the largest first value of the span
        if (C1(r) > v1max) {
            v1max = C1(r);
            i1max = r;
        } else if (r > 1 && k.ok(i1max) && X(r - 1) == X(i1max)) {
            // Once the curve leaves its maximum, the valley search starts from that height, and
            // the maximum is labelled if the curve rose to it.
            h.vV = v1max;
            if (X(r) != X(r - 1) && k.f1(i1max) < 0 && v1max > 0 && k.c1(i1max - 1) < C1(i1max))
                F1(i1max) = 0;
        }

        // the extreme of the second value
        if (moments && C2(r) > v2ext) {
            v2ext = C2(r);
            i2ext = r;
        }
        // Both curves are searched for the value closest to zero from their usual side: the
        // highest of the moments, the least of the steel.
        if (steel && C2(r) < v2ext && !(r > 1 && C2(r - 1) > v2ext && C2(r) == 0 && X(r) - qb(b) < 0.001f)) {
            v2ext = C2(r);
            i2ext = r;
        }

        // peaks of the top reinforcement
        if (steel && C2(r) > 0) {
            h.peak_pending = false;
            // A peak shows only one point later: for 3.1, 4.0, 3.6 the 4.0 is labelled when 3.6 is
            // read. The held values are moved on right here, and peak_pending keeps the step at
            // the end from moving them a second time.
            if (wl <= X(r) && X(r) <= L - wr && C2(r) < h.pv - 0.001f && h.ppv < h.pv) {
                if (k.f2(h.pi) < 0)
                    k.set_f2(h.pi, 0);
                // On a plateau the label is withdrawn if the point before already carries it or
                // the next has the same value.
                if ((k.c2(h.pi - 1) == k.c2(h.pi) && k.f2(h.pi - 1) >= 0) || k.c2(h.pi + 1) == k.c2(h.pi))
                    k.set_f2(h.pi, -1);
                h.peak_pending = true;
                h.ppv = h.pv;
                h.pv = C2(r);
                h.pi = r;
            }
        }

        // a marked point (at a support face)
        if (point.rule_bm_min == 1.0) {
            if (F2(r) < 0)
                F2(r) = 0;
            h.mark = 1;
            h.mark_index = r;
            h.mark_c2 = C2(r);
            h.mark_x = X(r);
            h.mark_span = b;
        }

        // at the right face
        if (std::fabs(X(r) - (L - wr)) < 0.001f && F2(r) == -1)
            F2(r) = 0;
        // If the curve grows further from the face towards the axis, the face is not the extreme
        // and loses its label.
        if (r > 1 && std::fabs(X(r - 1) - (L - wr)) < 0.001f && F2(r - 1) >= 0 &&
            ((steel && C2(r - 1) < C2(r)) || (moments && C2(r - 1) > C2(r))))
            F2(r - 1) = -1;

        // the span end against the mark
        const bool span_end = std::fabs(X(r) - qb(b)) < 0.001f;
        if (span_end && h.mark == 1) {
            // A larger value at the span end outweighs the marked face. It is kept in e so that a
            // marked point read later, normally across the support, also loses its label when it
            // is smaller.
            if (std::fabs(C2(r)) > std::fabs(h.mark_c2) && b == h.mark_span) {
                k.set_f2(h.mark_index, -1);
                h.mark = 0;
                h.e = C2(r);
            }
        } else if (point.rule_bm_min == 1.0 && std::fabs(h.e) > std::fabs(C2(r))) {
            F2(r) = -1;
        }
        // Drops a mark from the left half of the span at once; only one from the right half may be
        // weighed against the span end.
        if (h.mark_x < qb(b) / 2 && X(r) < qb(b) / 2 + 0.001f)
            h.mark = 0;

        // valley and second peak of the first value
        if (C1(r) >= v1max) {
            if (h.iV != 0 && X(r) > k.x(h.iV)) {
                h.vP = v1max;
                h.iP = i1max;
            }
        } else if (C1(r) >= h.vV) {
            // Rising again above the valley makes this point the second peak so far; the last
            // rising point wins.
            if (r > 1 && C1(r - 1) < C1(r)) {
                h.vP = C1(r);
                h.iP = r;
            }
        } else if (h.iP == 0) {
            h.vV = C1(r);
            h.iV = r;
        }
        if (span_end) {
            if (h.vV > 0 && h.iV != 0)
                k.set_f1(h.iV, 0);
            if (h.vP > 0)
                k.set_f1(h.iP, 0);
            // A valley within three points of the second peak stays unlabelled, as with indices 14
            // and 16, so their labels do not crowd each other.
            if (h.iV != 0 && std::abs(h.iV - h.iP) <= 3)
                k.set_f1(h.iV, -1);
            h.vV = h.vP = 0;
            h.iV = h.iP = 0;
        }

        if (!h.peak_pending) {
            h.ppv = h.pv;
            h.pv = C2(r);
            h.pi = r;
        }
        return true;
    });
    if (!started)
        return;
    // No further span start follows the last span, so it is closed here.
    close_span(k, moments, i1max, v1max, i2ext, v2ext);
    // Needs np and all span-change marks, and overrides flags of the first pass, so it has to come
    // last.
    face_labels(k, q, np, mode);
}

} // namespace qel
