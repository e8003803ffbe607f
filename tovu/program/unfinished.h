// The mark of a calculation that has begun and not yet handed over whole to its second stage.
#pragma once

namespace tovu {

// The first stage writes the mark into the work folder before it computes anything and removes it
// only after every file it hands over has taken its place; so files of a run that stopped (by an
// error, a full disk or a kill) never pass for a finished run's, whether they are the old ones or
// a part of the new. Returns 0 or the status of the write (its message has been shown).
int mark_run_begun();
// The hand-over is whole: the mark goes.
void mark_run_handed_over();
// Whether the last run of the first stage in the work folder did not hand over whole.
bool run_unfinished();

} // namespace tovu
