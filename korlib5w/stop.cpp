// Ends the run after a fault of the program's own data (its text files): the message is shown or
// logged first, then the program ends as after a file that cannot be opened.
#include "korlib5w/stop.h"

#include "Library/Msklib/shell/chaiet.h"
#include "platform/runtime/message.h"

namespace kor {

void stop_run(const std::string &text) {
    plat::message_box(text, "Programmabbruch");
    msk::Chaiet("ENDE ");
}

} // namespace kor
