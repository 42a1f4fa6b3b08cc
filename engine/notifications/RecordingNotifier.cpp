/*
 * Puts nothing on the screen: it logs what is shown and closed and remembers both, along with the
 * ids still open.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/Notifications.h"

namespace engine {

void RecordingNotifier::Show(const NotificationDelivery& delivery) {
    const Notification& n = delivery.Entry;
    Log::Info("Notification shown: " + std::to_string(n.Id) + " " + n.Title + ": " + n.Body);
    _shown.push_back(delivery);
    // An id shown again while open is listed once, so one Close ends it.
    if (std::find(_open.begin(), _open.end(), n.Id) == _open.end()) _open.push_back(n.Id);
}

void RecordingNotifier::Close(int id) {
    auto open = std::find(_open.begin(), _open.end(), id);
    if (open == _open.end()) return;
    _open.erase(open);
    _closed.push_back(id);
    Log::Info("Notification closed: " + std::to_string(id));
}

void RecordingNotifier::CloseAll() {
    // Close erases from _open, so the loop walks a copy.
    std::vector<int> open = _open;
    for (int id : open) Close(id);
}

} // namespace engine
