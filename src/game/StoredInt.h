#pragma once
// An integer of the persistent key-value store under a fixed key, read and
// written like a variable: every read asks the store, every write commits.
//
//   static constexpr StoredInt Coins{"Coins", 50};
//   Coins.Add(reward);        // reads "Coins" (50 when absent), writes the sum
//
// Nothing is cached, so every component and label sees the same value at
// once. The key and default are fixed at construction.

#include <string_view>

class StoredInt {
public:
    constexpr StoredInt(std::string_view key, int defaultValue) : key_(key), default_(defaultValue) {}
    StoredInt(const StoredInt&) = delete;
    StoredInt& operator=(const StoredInt&) = delete;

    int Get() const;
    void Set(int value) const;
    bool IsStored() const;
    // Adds delta to the stored value, stopping at the ends of the int range
    // (a balance at its limit stays there instead of wrapping round), and
    // returns the value stored.
    int Add(int delta) const;

    // The stored value as an index into `count` elements. A value outside
    // them (a catalogue that shrank, a damaged store) logs a warning naming
    // `what`, stores 0 and gives 0; with no elements at all it gives -1 and
    // stores nothing.
    int CheckedIndex(int count, std::string_view what) const;

    operator int() const { return Get(); }
    const StoredInt& operator=(int value) const {
        Set(value);
        return *this;
    }

    std::string_view key() const { return key_; }
    int defaultValue() const { return default_; }

private:
    std::string_view key_;
    int default_;
};
