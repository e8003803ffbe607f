// What every save of the input does to the model first, and the checks a save without the masks
// must pass.
#pragma once

namespace qel::input {

// Brings the model into the state the masks would leave it in: the span kinds' end numbers and
// haunches tidied, the supports tidied as their mask leaves them, the loads from self-weight
// rebuilt from the current geometry (none, and no hundreds in the load count, when the
// self-weight mode is 0), the defaults marker 1.
void prepare_for_save();

// The message that forbids saving the model as it stands (0: it may be saved): the checks of the
// span table and of the supports table, loads from self-weight that no longer fit beside the
// entered loads, web openings that do not fit, a redistribution the beam no
// longer permits, an output with nothing chosen.
int save_refusal();

// Writes the input file from the model as prepare_for_save leaves it, without changing the model
// the masks are working on. status: 0 written, else the writer's error.
void write_prepared_copy(int &status);

} // namespace qel::input
