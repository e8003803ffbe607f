// The print list of a position paged through in the program window, for the main mask's "Ausdruck
// ansehen": it returns to the caller when the user leaves it.
#pragma once

#include <string>
#include <vector>

namespace msk {

// The screen pages of a print list (its bytes, code page 850): control lines are left out, a page
// control line starts a new page, and a page longer than `rows` lines goes on on the next one.
std::vector<std::vector<std::string>> print_list_pages(const std::string &bytes, int rows);

// Shows the print list "datNNNN.003" of position `posnr` of the project page by page: Page Down and
// Enter go on, Page Up goes back, Esc (or Enter on the last page) returns. A print list that cannot
// be read is said in a box.
void page_print_list(int posnr, const std::string &name);

} // namespace msk
