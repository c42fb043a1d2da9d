// SaveKeys: the typed reads and writes of a key; see SaveKeys.h.
#include "persistence/SaveKeys.h"

#include "platform/services/Prefs.h"

// Each key passes its own name and absent value to engine::Prefs, so callers need not repeat
// defaults. A flag's default becomes an integer first: absent = true is looked up as 1 and reads
// true.
int SaveKeys::Int::Read() const {
    return engine::Prefs::GetInt(name, absent);
}

void SaveKeys::Int::Write(int value) const {
    engine::Prefs::SetInt(name, value);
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
