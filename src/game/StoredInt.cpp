/*
 * Reads and writes one integer in the preferences store, with saturating addition and index
 * checking built on Get and Set.
 */
#include "src/game/StoredInt.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"

int StoredInt::Get() const { return engine::PlayerPrefs::GetInt(key_, default_); }

void StoredInt::Set(int value) const { engine::PlayerPrefs::SetInt(key_, value); }

bool StoredInt::IsStored() const { return engine::PlayerPrefs::HasKey(key_); }

int StoredInt::Add(int delta) const {
    // With the largest int stored, adding 10 leaves it unchanged.
    const int sum = engine::Mathf::AddSaturated(Get(), delta);
    Set(sum);
    return sum;
}

int StoredInt::CheckedIndex(int count, std::string_view what) const {
    if (count <= 0) return -1;
    const int value = Get();
    // For a count of 3, the values 0 to 2 pass; a stored 3 or -1 is replaced by 0.
    if (value >= 0 && value < count) return value;
    engine::Debug::LogWarning("Stored \"" + std::string(key_) + "\" " + std::to_string(value) + " is outside the " +
                              std::to_string(count) + " " + std::string(what) + "; using 0");
    Set(0);
    return 0;
}
