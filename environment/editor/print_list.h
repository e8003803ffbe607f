// The editor of the environment, as far as the suite needs it: a print list shown as plain text
// (control lines interpreted) and "printed" into a file.
#pragma once

#include <string>
#include <vector>

namespace env {

// The text of a print list in UTF-8: text lines as they are, a new page for control code 1, a
// heading line for code 30, a line "[Bild NAME]" where code 25 places the picture NAME, other
// control lines left out.
std::string render_print_list(const std::string &bytes);

struct EditorCall {
    bool print = false;
    std::string project; // the project argument
    std::string folder;  // "/prj" value
    std::string file;    // "/pos" value
};
// The arguments of an editor call ("/p", "/s", the project argument, "/prj F", "/pos X").
EditorCall parse_editor_args(const std::vector<std::string> &args);

} // namespace env
