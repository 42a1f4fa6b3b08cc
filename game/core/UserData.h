#pragma once
// The key scheme of most saved values: key = the stored user name + "-" + name, composed at every call
// (the user name is itself read from the store under "UD-UserName"). No user name is ever set, so the
// keys begin with "-". Booleans are the integers 1 and 0, read as true exactly when 1. Values stored
// under another type read as the default. Goes to the current world's store.
#include <string>

class UserData {
public:
    static std::string UserName();
    static void SetUserName(const std::string& username);
    static void LoadUser(const std::string& username) { SetUserName(username); }

    static void SetString(const std::string& name, const std::string& data);
    static std::string GetString(const std::string& name, const std::string& defaultValue);
    static void SetInt(const std::string& name, int data);
    static int GetInt(const std::string& name, int defaultValue);
    static void SetFloat(const std::string& name, float data);
    static float GetFloat(const std::string& name, float defaultValue);
    static void SetBool(const std::string& name, bool data);
    static bool GetBool(const std::string& name, bool defaultValue);
    static bool HasKey(const std::string& name);

    // The store key that name is written under.
    static std::string Key(const std::string& name);
};
