#pragma once
// The effects mixer: exposed parameters in decibels; "Master" is the volume of its output group.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    // The process-wide mixer sources route through.
    static AudioMixer& Main();

    // 0 dB is full volume; -80 dB and below is silence.
    static float DbToGain(float db);
    static float GainToDb(float gain);
    static constexpr float kSilentDb = -80.0f;

    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;
    // The linear gain of an output group ("Master"); 1 for an unknown group.
    float GroupGain(std::string_view group) const;
    // Back to every parameter at 0 dB.
    void Reset();

private:
    friend struct AudioModuleState;
    AudioMixer();
    std::map<std::string, float, std::less<>> params_;
};

}  // namespace engine
