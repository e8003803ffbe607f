// Engine messages: a failed computation is shown by its four-digit code, whose text stands in the
// message file "vbfehl.msg" ("#" and the code "(I4)" in columns 2-5, then a line with the text).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tovu {

// Shows the message of CODE from "vbfehl.msg" in the current folder; shows nothing when the file
// is missing or holds no usable entry for CODE. CODE is not changed.
void Fehler(std::int16_t CODE);

// The text of CODE in the message file at `path` (at most 40 characters, trailing blanks removed),
// or nothing when the file or the entry is missing or unreadable.
std::optional<std::string> fehler_text(std::int16_t code, const std::string &path);

// Where Fehler shows its text: by default the run time's message box, which without a user writes
// it to the run log and standard error; the programs hand in the box of their window. Returns the
// previous hook.
using MessageHook = std::function<void(const std::string &text)>;
MessageHook set_message_hook(MessageHook hook);

} // namespace tovu
