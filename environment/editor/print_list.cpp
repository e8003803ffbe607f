// Turns a print list with its control lines into plain text for the terminal or a print file, and
// reads the editor's command line as the programs build it.
#include "environment/editor/print_list.h"

#include "platform/runtime/codepage.h"

#include <cstdlib>

namespace env {

std::string render_print_list(const std::string &bytes) {
    std::string out;
    std::size_t pos = 0;
    bool first_page = true;
    while (pos < bytes.size()) {
        std::size_t eol = bytes.find('\n', pos);
        if (eol == std::string::npos)
            eol = bytes.size();
        std::string line = bytes.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '\\' && line.size() >= 13) {
            const int code = std::atoi(line.substr(1, 4).c_str());
            const int length = std::atoi(line.substr(9, 4).c_str());
            const std::string text = length > 0 ? line.substr(13) : std::string();
            if (code == 1) {
                if (!first_page)
                    out += "\f";
                first_page = false;
            } else if (code == 30) {
                out += "=== " + plat::cp850_to_utf8(text) + " ===\n";
            } else if (code == 25) {
                // The picture belongs here; the text says which metafile it is.
                out += "[Bild " + plat::cp850_to_utf8(text) + "]\n";
            }
            continue;
        }
        out += plat::cp850_to_utf8(line) + "\n";
    }
    return out;
}

EditorCall parse_editor_args(const std::vector<std::string> &args) {
    EditorCall call;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "/p")
            call.print = true;
        else if (args[i] == "/s")
            continue;
        else if (args[i] == "/prj" && i + 1 < args.size())
            call.folder = args[++i];
        else if (args[i] == "/pos" && i + 1 < args.size())
            call.file = args[++i];
        else if (call.folder.empty())
            call.project = args[i];
    }
    return call;
}

} // namespace env
