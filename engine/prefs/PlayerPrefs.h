#pragma once
// The key-value API game code uses for settings and progress, like Unity's
// PlayerPrefs: static calls forwarded to the store the runtime installs.

#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// The runtime installs the store for the data folder at start-up. Until one
// is installed (or after SetStore(nullptr)) reads return their default and
// every write logs an error and is dropped. Main thread only.
class PlayerPrefs {
public:
    // Not owned; the store must outlive its installation.
    static void SetStore(PrefsStore* store);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Every write is committed when it is made; Save only retries the
    // changes kept in memory while another process held the file locked.
    // PrefsFlusher calls it every frame.
    static void Save();
};

}  // namespace engine
