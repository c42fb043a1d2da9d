// SaveKeys: the typed reads and writes of a key; see SaveKeys.h.
#include "persistence/SaveKeys.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/services/Prefs.h"

namespace {

constexpr std::string_view kTag = "SaveKeys";

// `key` with its upper bound lowered to `upTo` (never below its lower bound).
SaveKeys::Int Bounded(SaveKeys::Int key, int upTo) {
    key.max = std::max(key.min, std::min(key.max, upTo));
    return key;
}

}  // namespace

int SaveKeys::Int::Read() const {
    const int stored = engine::Prefs::GetInt(name, absent);
    const int sound = Clamp(stored);
    if (sound != stored) {
        // Stored back at once: the next read finds a sound value, so this is said once.
        engine::Log::Warning(kTag, "\"" + std::string(name) + "\" held " + std::to_string(stored) +
                                       ", outside " + std::to_string(min) + ".." +
                                       std::to_string(max) + "; using and saving " +
                                       std::to_string(sound));
        engine::Prefs::SetInt(name, sound);
    }
    return sound;
}

int SaveKeys::Int::Read(int upTo) const {
    return Bounded(*this, upTo).Read();
}

int SaveKeys::Int::Write(int value) const {
    const int sound = Clamp(value);
    engine::Prefs::SetInt(name, sound);
    return sound;
}

int SaveKeys::Int::Write(int value, int upTo) const {
    return Bounded(*this, upTo).Write(value);
}

bool SaveKeys::Flag::Read() const {
    return engine::Prefs::GetInt(name, absent ? 1 : 0) == 1;
}

void SaveKeys::Flag::Write(bool value) const {
    engine::Prefs::SetInt(name, value ? 1 : 0);
}

std::string SaveKeys::Text::Read() const {
    return engine::Prefs::GetString(name, absent);
}

void SaveKeys::Text::Write(std::string_view value) const {
    engine::Prefs::SetString(name, value);
}
