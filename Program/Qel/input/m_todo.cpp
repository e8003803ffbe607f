/*
 * Each body is empty, so the caller's exit code comes back unchanged.
 */
#include "Program/Qel/input/masks.h"
namespace qel::input {
void M02(int &) {}
void M03(int &) {}
void M06(int &) {}
}
