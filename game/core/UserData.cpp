/*
 * Reads and writes saved values under keys that carry the current user name, so changing the name
 * makes later calls use other keys while the old values stay stored.
 */
#include "core/UserData.h"

#include "engine/World.h"

namespace {

constexpr const char* UserNameKey = "UD-UserName";

// Looked up on each call, so that a new world brings its own store.
engine::Prefs& Store() { return engine::World::Current().Prefs(); }

} // namespace

// Uses its key directly: going through Key, which itself calls UserName, would recurse without
// end.
std::string UserData::UserName() { return Store().GetString(UserNameKey, ""); }

void UserData::SetUserName(const std::string& username) { Store().SetString(UserNameKey, username); }

std::string UserData::Key(const std::string& name) { return UserName() + "-" + name; }

void UserData::SetString(const std::string& name, const std::string& data) { Store().SetString(Key(name), data); }

std::string UserData::GetString(const std::string& name, const std::string& defaultValue) {
    return Store().GetString(Key(name), defaultValue);
}

void UserData::SetInt(const std::string& name, int data) { Store().SetInt(Key(name), data); }

int UserData::GetInt(const std::string& name, int defaultValue) { return Store().GetInt(Key(name), defaultValue); }

void UserData::SetFloat(const std::string& name, float data) { Store().SetFloat(Key(name), data); }

float UserData::GetFloat(const std::string& name, float defaultValue) {
    return Store().GetFloat(Key(name), defaultValue);
}

void UserData::SetBool(const std::string& name, bool data) { SetInt(name, data ? 1 : 0); }

// The default is turned into 1 or 0 first, so a missing key gives back defaultValue unchanged.
bool UserData::GetBool(const std::string& name, bool defaultValue) { return GetInt(name, defaultValue ? 1 : 0) == 1; }

bool UserData::HasKey(const std::string& name) { return Store().HasKey(Key(name)); }
