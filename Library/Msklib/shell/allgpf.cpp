// The folder table of the running program, filled at start-up from the folder file and read by
// every file opening.
#include "incl/allgpf.h"

namespace msk {

Allgpf allgpf;

} // namespace msk
