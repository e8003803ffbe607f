// The service library stand-in: boxes through the message hook, chaining by exec of a program of
// the suite, position locks as lock files. Every operation is logged to the run log.
#include "platform/outside/tessal.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/host_path.h"
#include "platform/runtime/message.h"

#include <filesystem>

namespace plat {

namespace {

std::string_view up_to_null(std::string_view s) {
    const auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

} // namespace

void Error_Message_Openan(std::string_view path, int number) {
    const std::string_view legacy = up_to_null(path);
    std::string text = "Datei kann nicht ge\x94" "ffnet werden:\n\r" + std::string(legacy);
    std::filesystem::path host;
    if (map_legacy_path(legacy, host) == 0)
        text += "\n\r(" + host.string() + ")";
    text += "\n\rFehler " + std::to_string(number);
    if (number != 0)
        text += ": " + channel_status_text(number);
    else
        text += ": Datei nicht vorhanden";
    message_box(text, "Fehler beim \x99" "ffnen", BoxIcon::Error);
}

} // namespace plat
