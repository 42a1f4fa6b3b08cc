#pragma once
// Local notifications: the level's hint reminders and the come-back messages.
// An empty shell until the notification service is built: its operations do nothing.
#include "engine/Object.h"

class LNS_Manager : public engine::Component {
public:
    static LNS_Manager* Instance() { return _instance.Get(); }

    // Schedules the played regular level's two hint reminders.
    void PlayLevel(int levelIndex) { (void)levelIndex; }
    void CancelNotidation(int id) { (void)id; }

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<LNS_Manager> _instance;
};
