// The template blocks as the listings rely on them: the header values the listing code takes as
// row numbers, head sizes or column widths must lie inside the block and the rows that hold it.
// A block that is missing or breaks this is refused, so a damaged template file ends the listing
// with a message instead of an index beyond the rows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qel {

// The header values of one delivered block.
struct BlockValues {
    int L = 0, N = 0, v4 = 0, v5 = 0, v6 = 0;
};

// A block of the template file that the listing cannot use; what() is the user's message (code
// page 850): "Textvorlage NNN in FILE fehlt oder ist beschädigt".
class TemplateFault : public std::runtime_error {
public:
    TemplateFault(int block, std::string_view file);
    int block;
};

// Whether block `block` with these values fits the listing's rows (`rows` rows of `width`
// characters).
bool fits_listing(int block, const BlockValues &v, int width, int rows);

} // namespace qel
