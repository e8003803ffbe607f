// Messages of the run control about its files: shown through the run time's one message hook, so a
// batch run logs them and goes on without a key.
#include "tovu/program/meldung.h"

#include "platform/runtime/channel.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/message.h"

namespace tovu {

namespace {
std::string status_utf8(int status) {
    if (status == kInputCountBeyondBound || status == kLastdaCountBeyond)
        return "Anzahl größer als vorgesehen";
    if (status == kNumberNamesNoRow)
        return "Nummer außerhalb der vorhandenen Zeilen";
    if (status == kInputNotFinite)
        return "Zahl ist keine endliche Zahl (NaN oder unendlich)";
    if (status == kFieldOverflow)
        return "Zahl passt nicht in ihr Feld";
    if (status == kSwitchOutside)
        return "Schalter außerhalb seiner Werte";
    return plat::cp850_to_utf8(plat::channel_status_text(status));
}
} // namespace

std::string read_error_text(std::string_view file, long record, int status) {
    std::string t = "Lesefehler in Datei " + std::string(file);
    if (record > 0)
        t += ", Satz " + std::to_string(record);
    return t + ": " + status_utf8(status);
}

std::string write_error_text(std::string_view file, int status) {
    return write_error_text(file, 0, status);
}

std::string write_error_text(std::string_view file, long record, int status) {
    std::string t = "Schreibfehler in Datei " + std::string(file);
    if (record > 0)
        t += ", Satz " + std::to_string(record);
    return t + ": " + status_utf8(status);
}

void show_file_error(const std::string &utf8_text) {
    plat::message_box(plat::utf8_to_cp850(utf8_text), plat::utf8_to_cp850("Baugrubenberechnung"));
}

} // namespace tovu
