// What the application tests share: a scratch directory on disk, and
// stand-ins for the two seam members that would end the test process
// (the launcher replacing it) or free the register window before it can
// be looked at. Both stand-ins write what they saw to a record file, so a
// test that runs the exit path in a child process can read it afterwards.
#pragma once

#include <string>

// A fresh directory under the system's temporary folder, removed again
// when the object goes.
struct ScratchDir {
    std::string path;
    ScratchDir();
    ~ScratchDir();
    std::string file(const char *name) const { return path + "/" + name; }
};

// Copies the program's shipped keypad skins into dir/graphics, which
// every start-up needs.
void scratch_copy_skins(const ScratchDir &dir);

// Writes `size` bytes of `fill` to path.
void scratch_write_file(const std::string &path, size_t size, unsigned char fill);

// Points the seam's process replacement and register release at the
// recording stand-ins, which append lines to record_path:
//   "unmap pll=<hex> pwrmode=<hex> stdout=<open|closed> pending=<text>"
//   "replace dir=<dir> path=<path> argv=<arg0>[,<arg1>...] stdout=<...> stderr=<...> pending=<text>"
// pending is the content of pending_path on disk at that moment ("-" when
// empty or missing), to see when buffered streams were flushed. No delays.
void exit_record_install(const std::string &record_path, const std::string &pending_path);

// The record file's text.
std::string exit_record_read(const std::string &record_path);
