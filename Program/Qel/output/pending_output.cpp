// Empty stand-ins of the listing parts and pictures not built yet: the run goes on without them.
#include "Program/Qel/output/pending_output.h"

namespace qel {

void Ausgra(const plat::Text<14> &, const plat::Text<80> &, int &, int &) {}

} // namespace qel
