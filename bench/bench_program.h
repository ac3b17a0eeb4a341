// What the CPU benchmarks share around their Z80 programs: reading an
// assembled program from disk, loading it into a flat 64 KB memory, timing
// a run, and the Google Benchmark run itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The whole file at path, or nothing when it cannot be read.
std::vector<uint8_t> bench_read_program(const std::string &path);

// Clears the 64 KB memory and copies the program to address 0; the caller
// keeps the program within those 64 KB.
void bench_load_program(uint8_t *memory, const std::vector<uint8_t> &program);

double bench_seconds_since(std::chrono::steady_clock::time_point start);

// Runs the registered benchmarks with the command line's options; false if
// the command line holds an option Google Benchmark does not know.
bool bench_run_registered(int argc, char **argv);
