// Opening of the program text files at the start of a run: the count of texts from the ".sqn" file,
// the ".rnn" file of the texts themselves kept open, and an empty text cache.
#include "korlib5w/blocks.h"
#include "korlib5w/stop.h"
#include "korlib5w/texts.h"
#include "korlib5w/txtpair.h"

#include "Library/Msklib/shell/openan.h"
#include "incl/commal.h"
#include "platform/runtime/channel_io.h"
#include "platform/runtime/list_directed.h"

#include <algorithm>
#include <string>

namespace kor {

void Intxtn() {
    txtkor.status = "";
    const std::string stem(txtkor.stem.trimmed());
    const std::string sqn = stem + ".sqn", rnn = stem + ".rnn";
    const int unit = msk::commal.kanpx;

    int st = 0;
    msk::Openan(unit, st, static_cast<int>(sqn.size()), sqn, 2, 1, 2, 0, 0, 0);
    std::int32_t count = 0;
    plat::ChannelSource source(unit);
    const int io = plat::fmt_read(source, "(I5)", {count});
    msk::Closan(unit, st);
    if (io != 0 || count < 0)
        stop_run("Fehler: die Anzahl der Texte in " + sqn + " ist nicht lesbar");

    // The capacity is a fixed setting of the program: more texts mean a foreign text file.
    if (count > txtkor.capacity) {
        const std::string second =
            plat::list_lines({"        Anzahl von", txtkor.capacity, ": ", count}).front();
        stop_run("Fehler: Anzahl der Texte ueberschreitet die moegliche\n" + second);
    }
    txtkor.ntext = count;

    msk::Openan(kTextChannel, st, static_cast<int>(rnn.size()), rnn, 2, 2, 1, kRecordLength, 0, 0);
    txtkor.pool_fill = 0;
    txtkor.index.fill(0);
}

} // namespace kor
