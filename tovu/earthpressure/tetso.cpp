// Exchange sort of a value list that carries an index list along, ascending or descending, with a
// tolerance so that nearly equal values keep their order.
#include "tovu/earthpressure/numerics.h"

#include <utility>

namespace tovu {

void Tetso(RVec V, IVec IDX, std::int16_t N, std::int16_t DIR) {
    if (N <= 1)
        return;
    for (int a = 1; a <= N - 1; ++a) {
        const int m = N - a + 1;
        for (int j = m - 1; j >= 1; --j) {
            const bool swap = DIR == 1 ? V(j) > V(m) + 0.0001f : DIR == 0 && V(j) < V(m) - 0.0001f;
            if (swap) {
                std::swap(V(j), V(m));
                std::swap(IDX(j), IDX(m));
            }
        }
    }
}

} // namespace tovu
