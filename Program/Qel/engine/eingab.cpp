// Input dispatcher placeholder.
#include "Program/Qel/engine/engine.h"
namespace miravo {
void dimbal(Engine &, Scanner &) {}
void eingab(Engine &, Scanner &) {}
} // namespace miravo
