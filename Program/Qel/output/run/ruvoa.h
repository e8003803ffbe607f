// The output program of the continuous beam: reads the input and the calculation's results of the
// position, writes the result listing, the pictures and the result summary, hands the support
// reactions to the load transfer and chains to the editor or the batch controller.
#pragma once

namespace qel {

// The program main. Ends the program (plat::ProgramEnd) by chaining to "AUSG" (the editor with the
// listing) or, in a batch run, to "STAPEL"; every way out closes the print list and hands on.
[[noreturn]] void Ruvoa();

} // namespace qel
