// RecordingHaptics: takes the place of the vibrator while it lives and writes down every
// vibration asked of the Haptics service, one line each:
//     "20 ms at 40"                        a one-shot
//     "0,20,20,80 ms at 0,40,0,255"        a waveform
#pragma once

#include <string>
#include <vector>

#include "platform/services/Haptics.h"

namespace testsupport {

class RecordingHaptics : public engine::Haptics::Backend {
public:
    RecordingHaptics() { engine::Haptics::SetBackendForTesting(this); }
    ~RecordingHaptics() override { engine::Haptics::SetBackendForTesting(nullptr); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void OneShot(int milliseconds, int amplitude) override {
        played.push_back(std::to_string(milliseconds) + " ms at " + std::to_string(amplitude));
    }
    void Waveform(const std::vector<int>& timings, const std::vector<int>& amplitudes) override {
        played.push_back(Join(timings) + " ms at " + Join(amplitudes));
    }

    std::vector<std::string> played;

private:
    static std::string Join(const std::vector<int>& values) {
        std::string text;
        for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
};

}  // namespace testsupport
