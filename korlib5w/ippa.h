// The default save hook of the calculation programs: the save command of the program window saves
// the position as an interim save.
#pragma once

namespace kor {

// Sets the interim-save flag, saves the position (Pabspr) and clears the flag again.
void Ippa();
// Makes Ippa the program's save hook (a program with its own hook installs that one instead).
void install_default_save_hook();

} // namespace kor
