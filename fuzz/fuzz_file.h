// What every fuzz target shares: the input as a real file of the kind the
// reader expects, and a check that stops the run when an invariant breaks.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes to this process's scratch file with the given
// extension (".set", ".stz"...) and returns its path; the same path for the
// same extension on every call. Aborts when the file cannot be written.
const char *fuzz_write_file(const uint8_t *data, size_t size, const char *extension);

// The path of a file of the given name in the scratch folder, for a
// target that writes the file itself; the same buffer as the writers'.
const char *fuzz_scratch_path(const char *name);

// The same for a file of the given name in the scratch folder, which is
// HomeDir after fuzz_machine_once ("save/sav_fuzz_0.png"...).
const char *fuzz_write_named(const char *name, const uint8_t *data, size_t size);

// Aborts with `what` on standard error unless `ok`; libFuzzer saves the input.
void fuzz_require(bool ok, const char *what);

// The console's memory and video memory, allocated once, and HomeDir set
// to the scratch folder (so no per-game file of a real game is touched).
void fuzz_machine_once();
