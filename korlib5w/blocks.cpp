// The blocks of the excavation library, defined once, and their reset for a new run or a test.
#include "korlib5w/blocks.h"

namespace kor {

Txtkor txtkor;
Wincom wincom;
Berwcm berwcm;
Gracom gracom;

void reset_blocks() {
    txtkor = {};
    wincom = {};
    berwcm = {};
    gracom = {};
}

} // namespace kor
