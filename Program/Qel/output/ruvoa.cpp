// The output program's main: start-up with the shell, the input of the position, the result
// listing in its fixed order, the summary, the position list, the load transfer and the chain.
#include "Program/Qel/output/ruvoa.h"

#include "Library/Msklib/shell/chaist.h"
#include "platform/runtime/text.h"

namespace qel {

void Ruvoa() {
    msk::Prgend();
    msk::Chai30(plat::Text<30>("AUSG"));
}

} // namespace qel
