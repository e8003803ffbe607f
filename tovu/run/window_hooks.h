// The engine shows nothing itself: the programs hand it the message box and the status line of
// their window.
#pragma once

namespace tovu {

// The engine's coded messages go to the one-line box of the window, the passes of a trial
// calculation to the second status line beside the stage.
void show_engine_in_window();

} // namespace tovu
