// Numbers as the beam listing prints them: the field of a format descriptor Fw.d, read by people.
#pragma once

#include <string>

namespace qel {

// Fw.d of a value for the listing. A value that rounds to zero prints without a sign ("0.00", never
// "-0.00"). One blank always stands before the number, so that neighbouring fields never run
// together; a value too wide for that gives up decimals, down to none, and only a value that does not
// fit even then fills the field with asterisks. Files that other programs read keep the format
// engine's own Fw.d.
std::string listed(double value, int w, int d);
// The same for a 32-bit real: its shortest decimal form decides the rounding, as the format engine
// does for a float item.
std::string listed(float value, int w, int d);

// The value that a format item with d decimals should be given in the listing: one that rounds to
// zero there becomes zero, so that it prints without a sign; every other value stays as it is. For
// rows that keep their format descriptor.
double signless_zero(double value, int d);
float signless_zero(float value, int d);

} // namespace qel
