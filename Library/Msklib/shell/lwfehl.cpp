// The message boxes of the load-transfer library's failures: the operation that failed and what
// its status means.
#include "Library/Msklib/shell/loadbind.h"

#include "platform/runtime/message.h"

#include <algorithm>

namespace msk {

// Turns the status of a load-transfer or binding operation into a warning box. Lwfehl and Lbfehl
// differ only in the caption; both go through box, which shows nothing for status 0 and otherwise
// puts the text for the status under the operation's name.
std::string load_transfer_status_text(int status) {
    switch (status) {
    case -4:
        return "File cannot be open!";
    case -3:
        return "Old version of file!";
    case -2:
        return "Index is out of range!";
    case -1:
        return "No enough available memory or disk space!";
    default:
        return "Unknown error (status " + std::to_string(status) + ")!";
    }
}

namespace {

void box(std::string_view operation, int length, int status, const char *caption) {
    if (status == 0)
        return;
    // The length counts the characters of the name to show, as in 17 for "Get_Position_File".
    // Clamping turns a negative length into an empty name and one too long into the whole name.
    const auto n = static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(operation.size())));
    plat::BoxRequest b;
    b.caption = caption;
    b.text = std::string(operation.substr(0, n)) + "\n\r" + load_transfer_status_text(status);
    b.icon = plat::BoxIcon::Warning;
    plat::message_box(b);
}

} // namespace

void Lwfehl(std::string_view operation, int length, int status) {
    box(operation, length, status, "Error by Loadtransfer");
}

void Lbfehl(std::string_view operation, int length, int status) {
    box(operation, length, status, "Error by Operation with Bind Data");
}

} // namespace msk
