// Reset of the blocks the run control owns (input image, work-file folder), for fixtures.
#pragma once

namespace tovu {
void reset_program_blocks();
}
