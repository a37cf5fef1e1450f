/*
 * Forwards static calls to the store installed on the calling thread. Without one, reads quietly
 * fall back to the caller's default, while writes to a key go through StoreFor, which logs the
 * action and key being dropped.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// One pointer per thread: installing a store on one thread leaves the others at null, so their
// reads give defaults.
thread_local PrefsStore* current = nullptr;

// Returns the installed store, or logs why the write is dropped.
PrefsStore* StoreFor(std::string_view action, std::string_view key) {
    if (!current) {
        Debug::LogError("PlayerPrefs: no store installed; cannot " + std::string(action) + " \"" + std::string(key) +
                        "\"");
    }
    return current;
}

}  // namespace

// Swaps this thread's pointer only; the previous store is neither flushed nor destroyed here.
void PlayerPrefs::SetStore(PrefsStore* store) { current = store; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return current ? current->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return current ? current->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The default is copied, so the result never refers to the caller's buffer.
    return current ? current->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return current && current->HasKey(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* store = StoreFor("save", key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* store = StoreFor("save", key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = StoreFor("save", key)) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = StoreFor("delete", key)) store->DeleteKey(key);
}

void PlayerPrefs::Save() {
    // Silent without a store, since a call every frame would otherwise log every frame.
    if (current) current->Flush();
}

void PlayerPrefs::DeleteAll() {
    if (current) {
        current->DeleteAll();
    } else {
        // Logged here because StoreFor's message needs a key.
        Debug::LogError("PlayerPrefs: no store installed; cannot delete every key");
    }
}

}  // namespace engine
