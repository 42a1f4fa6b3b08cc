/*
 * Schedules one fixed test notification through LNS_Manager, or does nothing without one.
 */
#include "services/DebugPage.h"

#include "services/LNS_Manager.h"

void DebugPage::SendTestNotification() {
    if (LNS_Manager* notifications = LNS_Manager::Instance())
        notifications->SendNotificationSecond(LNS_Manager::TestId, "salam", "بیا تو بازی", 10);
}
