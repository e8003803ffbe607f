// Built-in resources of the programs: frame title, program menu and dialog layouts. The texts are
// written here in UTF-8 for reading and handed out in the ANSI code page.
#include "vemres.h"

#include "platform/runtime/codepage.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace msk {
namespace {

// A flag and not a count: after two loads a single free already leaves the library unloaded. The
// texts, the menu and the dialogs are handed out only while it is 1.
std::atomic<int> loaded{0};

// One menu entry in UTF-8. resource_menu converts the texts and keeps the order of the rows, so
// moving a row moves the entry; the popup name is repeated in each row that belongs to it.
struct MenuRow {
    int id;
    const char *popup, *text, *shortcut;
};

// Menu 102. Items 108-127 are the commands of the frame window procedure.
const MenuRow menu102[] = {
    {118, "&Datei", "&Speichern", "F11"},
    {119, "&Datei", "&Projekt wechseln ...", "F12"},
    {108, "&Datei", "&Beenden", "Esc"},
    {109, "&Bearbeiten", "&Kopieren", "Strg+C"},
    {110, "&Bearbeiten", "&Einfügen", "Strg+V"},
    {120, "&Lastweiterleitung", "&Lastweiterleitung ...", "Strg+L"},
    {121, "&Lastweiterleitung", "Last &übernehmen", ""},
    {113, "&Extras", "&Rechner", ""},
    {111, "&Hilfe", "Hilfe zum &Feld", "F1"},
    {115, "&Hilfe", "Hilfe zum &Programm", ""},
    {112, "&Hilfe", "&Bedienung", ""},
    {124, "&Hilfe", "Hilfe zur &Lastweiterleitung", "Strg+I"},
    {126, "&Hilfe", "&Neuerungen", ""},
    {127, "&Hilfe", "&Info ...", ""},
};

// Builds the dialog table once. Each entry gives number, caption, columns, rows and then the items
// as number, kind, text, column, row and width. Texts pass through the helper a, which turns UTF-8
// into the ANSI code page; the empty ones need no conversion.
std::vector<DialogResource> make_dialogs() {
    auto a = [](const char *s) { return plat::utf8_to_cp1252(s); };
    std::vector<DialogResource> d;
    // The "%d" of item 1002 is replaced by the parameter in dialog_panel.
    d.push_back({103,
                 a("Info"),
                 46,
                 9,
                 {{1001, "text", a("Tragwerksberechnung"), 2, 1, 42},
                  {1002, "text", a("Programmkennung %d"), 2, 3, 42},
                  {1003, "text", a("Nur für den Gebrauch mit gültiger Lizenz."), 2, 5, 42},
                  {1, "button", a("OK"), 18, 7, 10}}});
    // Tmpsdl shows this dialog and returns 1 for any result but 0; button 2 is given the result 0
    // by dialog_panel, so "Nein" comes back as 0.
    d.push_back({112,
                 a("Zwischenspeichern"),
                 44,
                 7,
                 {{1001, "text", a("Die Position wurde geändert."), 2, 1, 40},
                  {1002, "text", a("Soll sie jetzt zwischengespeichert werden?"), 2, 2, 40},
                  {1, "button", a("Ja"), 8, 5, 10},
                  {2, "button", a("Nein"), 26, 5, 10}}});
    // Items 1010 and 1009 have no text here, so dialog_panel leaves them out of the panel's lines.
    d.push_back({113,
                 a("Projekt wechseln"),
                 52,
                 8,
                 {{1001, "text", a("Laufwerk:"), 2, 1, 12},
                  {1010, "text", "", 15, 1, 10},
                  {1002, "text", a("Projekt:"), 2, 3, 12},
                  {1009, "text", "", 15, 3, 38},
                  {3, "button", a("Liste ..."), 2, 6, 12},
                  {1, "button", a("OK"), 24, 6, 10},
                  {2, "button", a("Abbrechen"), 38, 6, 12}}});
    // dialog_panel takes over only texts and buttons, so the two lists do not appear in the panel
    // content, which consists of the caption and the two buttons.
    d.push_back({114,
                 a("Projektliste"),
                 52,
                 16,
                 {{1010, "list", "", 2, 1, 10},
                  {1011, "list", "", 14, 1, 36},
                  {1, "button", a("OK"), 24, 14, 10},
                  {2, "button", a("Abbrechen"), 38, 14, 12}}});
    // No item has the number 2, so a panel made from this dialog has no cancel button.
    d.push_back({122,
                 a("Lastweiterleitung"),
                 56,
                 10,
                 {{1025, "text", "", 2, 2, 52},
                  {1027, "text", a("Übernommener Wert Nr. %d"), 2, 4, 52},
                  {1028, "text", a("Gespeicherter Wert Nr. %d"), 2, 5, 52},
                  {1020, "button", a("Ändern"), 2, 8, 10},
                  {1021, "button", a("Lösen"), 14, 8, 10},
                  {1, "button", a("OK"), 40, 8, 10}}});
    return d;
}

// The table is built at the first call and never changed afterwards, so pointers into it stay
// valid for the rest of the run, even after the library is freed.
const std::vector<DialogResource> &dialogs() {
    static const std::vector<DialogResource> all = make_dialogs();
    return all;
}

} // namespace

// The name may come from a fixed-length field: it ends at the first NUL, trailing blanks are
// dropped and case is ignored, so "VEM_RES.DLL  " matches. A name that does not match returns 0
// and leaves an already loaded library loaded.
int load_resource_library(std::string_view name) {
    std::string lower;
    for (char c : name) {
        if (c == '\0')
            break;
        // std::tolower is undefined for negative values, which a plain char above 127 can have,
        // hence the cast to unsigned char.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    while (!lower.empty() && lower.back() == ' ')
        lower.pop_back();
    if (lower != "vem_res.dll")
        return 0;
    loaded = 1;
    return 1;
}

// Any handle other than 1 is ignored, so passing on the 0 of a failed load changes nothing.
void free_resource_library(int handle) {
    if (handle == 1)
        loaded = 0;
}

bool resource_library_loaded() {
    return loaded != 0;
}

std::string resource_string(int library, int id, std::size_t max) {
    if (library != 1 || !loaded)
        return {};
    std::string s;
    if (id == 4000)
        s = plat::utf8_to_cp1252("VEMTRAX Tragwerksberechnung");
    // The ANSI code page has one byte per character, so cutting after the conversion makes max a
    // count of characters and cannot split one.
    return s.substr(0, std::min(max, s.size()));
}

std::optional<plat::Menu> resource_menu(int library, int id) {
    if (library != 1 || !loaded || id != 102)
        return std::nullopt;
    plat::Menu m;
    m.resource = 102;
    for (const auto &r : menu102) {
        plat::MenuItem item;
        item.id = r.id;
        item.popup = plat::utf8_to_cp1252(r.popup);
        item.text = plat::utf8_to_cp1252(r.text);
        item.shortcut = plat::utf8_to_cp1252(r.shortcut);
        m.items.push_back(std::move(item));
    }
    return m;
}

// The first item with the number wins; nullptr when there is none. The pointer refers into items
// and is valid only as long as that vector is unchanged.
const DialogItem *DialogResource::item(int wanted) const {
    for (const auto &i : items)
        if (i.id == wanted)
            return &i;
    return nullptr;
}

// The number and the parameter are set before the lookup, so even the empty panel of an unknown
// dialog or an unloaded library carries them.
plat::PanelContent dialog_panel(int library, int id, long parameter) {
    plat::PanelContent content;
    content.dialog = id;
    content.parameter = parameter;
    const DialogResource *d = resource_dialog(library, id);
    if (!d)
        return content;
    content.caption = plat::ansi_to_oem(d->caption);
    for (const auto &item : d->items) {
        std::string text = plat::ansi_to_oem(item.text);
        // Only the first "%d" is filled: with parameter 7, "Programmkennung %d" becomes
        // "Programmkennung 7". The search runs on the converted text, so the position fits the
        // string that is changed.
        if (auto at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(parameter));
        // Empty texts give no line. A button keeps its number as its result, except number 2,
        // which is marked as cancel and gets 0.
        if (item.kind == "text" && !text.empty())
            content.lines.push_back(text);
        else if (item.kind == "button")
            content.buttons.push_back({item.id == 2 ? 0 : item.id, text, item.id == 2}); // cancel ends with 0
    }
    return content;
}

const DialogResource *resource_dialog(int library, int id) {
    if (library != 1 || !loaded)
        return nullptr;
    for (const auto &d : dialogs())
        if (d.id == id)
            return &d;
    return nullptr;
}

} // namespace msk
