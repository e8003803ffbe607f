// What the result pictures share: the picture opened on the work channel, the run's results, the
// value-label switch and the four passes of an envelope.
#pragma once

#include "Program/Qel/output/results.h"
#include "platform/runtime/text.h"

#include <span>
#include <string_view>

namespace qel {

// Opens the metafile name(1:length) on the shell's work channel with side margins of one cell.
void open_result_picture(const plat::Text<80> &name, int length, float top, float bottom);

// The run's results for a picture that draws them: loaded on first use (a missing file ends the
// program inside Openan). nullptr when the file is not sound or not this run's: a cut, damaged or
// fatal-ended result file, or one beside the calculation's left run marker, gives no result
// picture, so that no partial or earlier diagram passes for this run's.
const RunResults *sound_results();

// Value labels are written when graphics selection 12 is 1 or 4.
bool value_labels();

// The minimum and maximum curve of an envelope in four passes, flipped (positive values downward),
// layout 0, signed labels: both dashed over their whole length, then the negative parts of the
// minimum and the positive parts of the maximum solid; each pass followed by its labels when labels
// are on.
void envelope_passes(std::span<const float> X, std::span<float> minimum, std::span<int> min_flags,
                     std::span<float> maximum, std::span<int> max_flags, int n, std::string_view title,
                     std::string_view caption, float upper, float lower);

} // namespace qel
