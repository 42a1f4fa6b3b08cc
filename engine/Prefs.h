#pragma once
// The key-value store of saved data: one SQLite file per player profile.
//   Prefs(path)                    open or create the store; ":memory:" keeps it in memory
//   GetInt / GetFloat / GetString  read a value, or the default when the key is missing or holds another type
//   SetInt / SetFloat / SetString  write a value; committed before the call returns
//   WriteTogether(writes)          every write made inside lands in one commit, or none of them does
//   HasKey / DeleteKey / DeleteAll
//   All()                          every entry sorted by key, for the `dump` script line
//   Path()                         the file in use
// Never throws and never crashes on a bad file: a damaged store (not a database, malformed, failing its
// check, or not a whole number of pages) is renamed aside (<path>.corrupt-<time>) with a logged error and
// a fresh one is used. A whole file this run may not write (read-only, no permission, held by another
// program) is left alone: its values are copied into memory when it can be read, and this run's changes
// live in memory only, as they do when no file can be made at all. Failed writes are logged as errors.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Prefs {
public:
    explicit Prefs(std::string path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Values: 32-bit integers, 32-bit floats (bit-exact, NaN included) and UTF-8 strings.
    // A value stored under another type reads as the default; nothing is converted.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Coins and the flag or count they pay for are written together: a kill between two separate
    // commits would pay a win twice or never, or take coins for nothing. Reads inside see the writes
    // made so far; a call made inside another joins the outer one. When a write fails, none lands.
    void WriteTogether(const std::function<void()>& writes);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    enum class ValueType { Int, Float, String };
    // Only the field of Type is meaningful; the others are zero or empty.
    struct Entry {
        std::string Key;
        ValueType Type;
        int IntValue;
        float FloatValue;
        std::string StringValue;
    };
    std::vector<Entry> All() const;

    // The path given, or ":memory:" once the store has fallen back to memory.
    const std::string& Path() const;

private:
    struct Store;
    std::unique_ptr<Store> _store;
};

} // namespace engine
