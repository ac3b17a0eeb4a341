/*
 * Reads a program in pieces, lays it over zeroed memory, times runs and drives Google Benchmark,
 * with no state shared between the functions.
 */
#include "bench/bench_program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

std::vector<uint8_t> bench_read_program(const std::string &path) {
    std::vector<uint8_t> bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // A 5000-byte file arrives as 4096 and then 904 bytes; a count of 0 ends the loop.
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

void bench_load_program(uint8_t *memory, const std::vector<uint8_t> &program) {
    // Clearing first keeps a previous run's writes from leaking into this one.
    std::memset(memory, 0, 65536);
    std::memcpy(memory, program.data(), program.size());
}

double bench_seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool bench_run_registered(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own options out of argv, so whatever remains besides the program
    // name is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}
