// Rules of the calculation options that follow from the beam: the conditions under which support
// moments may be redistributed, and the span ratio that rules out shear design for full load.
#include "Program/Qel/input/m06mzu.h"

#include "incl/m02.h"
#include "incl/m03.h"
#include "incl/m04.h"
#include "incl/m05.h"
#include "incl/m06.h"

#include <algorithm>

namespace qel::input {

void M06mzu(int &message) {
    message = 0;
    if (m02.design == 0) {
        message = 91;
        return;
    }
    const int entered = m05.count <= 100 ? m05.count : m05.count % 100;
    for (int i = 1; i <= std::min(entered, 40); ++i)
        if (m05.kind(i) == 4) {
            message = 76;
            return;
        }
    const int n = std::clamp(m03.n, 0, 10);
    for (int i = 1; i <= n; ++i)
        if (m03.kind(i) == 1) {
            message = 111;
            return;
        }
    for (int i = 1; i <= n; ++i)
        if (m03.length(i) > 12.0f) {
            message = 78;
            return;
        }
    for (int k = 2; k <= std::min(m04.ns - 1, 11); ++k)
        if (m04.type(k) == 1 || m04.type(k) == 3) {
            message = 79;
            return;
        }
    if (m06.state(8) == 4)
        message = 80;
}

bool span_ratio_forbids_full_shear() {
    const int n = std::clamp(m03.n, 0, 10);
    for (int i = 2; i <= n; ++i) {
        if (i == 2 && m04.type(1) == 2)
            continue; // the span right of a left cantilever
        if (i == n && n + 1 <= 11 && m04.type(n + 1) == 2)
            continue; // a right cantilever
        const float a = m03.length(i - 1), b = m03.length(i);
        const float longer = std::max(a, b), shorter = std::min(a, b);
        if (longer > 0.0f && shorter / longer < 0.7f)
            return true;
    }
    return false;
}

float tensile_for_grade(int grade) {
    switch (grade) {
    case 35:
        return 3.2f;
    case 45:
        return 3.8f;
    case 55:
        return 4.2f;
    default:
        return 2.7f;
    }
}

} // namespace qel::input
