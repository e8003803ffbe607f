// Empty stand-ins of the listing parts and pictures not built yet: the run goes on without them.
#include "Program/Qel/output/pending_output.h"

namespace qel {

void Atxtbe(int &, const plat::Text<8> &) {}
void Atxtoe(int &) {}
void Atxtzu(int &) {}

} // namespace qel
