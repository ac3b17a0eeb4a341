// A sound sink for tests: every channel change the sound chip hands over,
// in order, kept in a list the sink's context points to.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/psg.h"

struct SoundCall {
    int channel;
    int32_t frequency;
    int32_t volume;
    bool operator==(const SoundCall &other) const {
        return channel == other.channel && frequency == other.frequency && volume == other.volume;
    }
};

inline void PrintTo(const SoundCall &call, std::ostream *os) {
    *os << "{" << call.channel << ", " << call.frequency << ", " << call.volume << "}";
}

using SoundLog = std::vector<SoundCall>;

inline void sound_log_channel(void *context, int channel, int32_t frequency, int32_t volume) {
    static_cast<SoundLog *>(context)->push_back({channel, frequency, volume});
}

// A sink that appends to *log.
inline PsgSink sound_log_sink(SoundLog *log) { return PsgSink{sound_log_channel, log}; }
