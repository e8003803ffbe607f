// Field help: the help text of the current field from the help file pair "<stem>.num" and
// "<stem>.hlp", shown in a window on the text screen or in the picture dialog.
#pragma once

#include <string>
#include <vector>

namespace msk {

// n = 1 draws the help into the text screen; n = 0 shows it in the picture dialog; n < 0 (F1 in a
// field) in the dialog, which is told it was opened by F1; any other n shows the picture named in
// the help's index record in the full-window viewer. Nothing for help number 0. A missing file or
// a help number without text is told in the dialog ("HILFEFILE ...", "HILFENR. ...").
void Lmhelp(int n);

// The picture dialog of the help: the lines go into the dialog line buffer, which the viewer's
// dialog shows at the window column, row, width and height (24 lines at most); kind 1 when F1
// opened it.
void help_dialog(int col, int row, int width, int height, const std::vector<std::string> &lines, int kind);

} // namespace msk
