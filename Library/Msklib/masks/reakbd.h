// The keyboard and mouse reader of the fields.
#pragma once

#include <string>

namespace msk {

// Waits for the next event for a field whose text is the first n bytes of text. key: the character
// code of a typed character; 0 for an extended key (its code in the field-editor state); 13 for a
// right click or a list item chosen with the mouse. A mouse exit sets the field exit code and the
// mask state word 2; a paste or a chosen item may change text.
void Reakbd(int &key, std::string &text, int n);

} // namespace msk
