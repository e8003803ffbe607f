// The one hook for messages and error boxes. With an interactive front end installed the box is
// drawn there and waits for the user; otherwise (headless, batch, before the screen exists) it goes
// to the run log and stderr as one line and the default answer is taken at once, never a key.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

enum class BoxIcon { None, Info, Warning, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxRequest {
    std::string caption; // code page 850, as the programs hold it
    std::string text;    // may hold line breaks (LF, CR)
    BoxIcon icon = BoxIcon::Error;
    BoxButtons buttons = BoxButtons::Ok;
    BoxAnswer headless_answer = BoxAnswer::Ok; // what a run without a user answers
};

// An interactive front end (the window's text screen) draws boxes and waits for the user.
class BoxPresenter {
public:
    virtual ~BoxPresenter() = default;
    virtual BoxAnswer show_box(const BoxRequest &box) = 0;
};

// Installs the front end that draws boxes (nullptr: headless). Returns the one installed before.
BoxPresenter *set_box_presenter(BoxPresenter *presenter);
BoxPresenter *box_presenter();

// Shows a box through the hook. Every box is also written to the run log.
BoxAnswer message_box(const BoxRequest &box);
BoxAnswer message_box(std::string_view text, std::string_view caption, BoxIcon icon = BoxIcon::Error);

// The run log: a text file named by VEMTRAX_LOG, else by [log] run= of the configuration, else
// none. Lines are written in UTF-8 at this edge.
void run_log(std::string_view line);
void set_run_log_file(const std::filesystem::path &file); // empty: back to the default rule
std::filesystem::path run_log_file();
// Whether headless boxes are also echoed to stderr (on by default; tests may turn it off).
void set_box_echo(bool on);

// The one-line form of a box for the log: "MSGBOX|caption|text", line breaks as " / ".
std::string box_log_line(const BoxRequest &box);

} // namespace plat
