#pragma once
// The debug panel's notification button: a test notification ten seconds from now. The console's
// "notify test" sends the same.
#include "engine/Object.h"

class DebugPage : public engine::Component {
public:
    static void SendTestNotification();
    void OnSendNotifClick() { SendTestNotification(); }
};
