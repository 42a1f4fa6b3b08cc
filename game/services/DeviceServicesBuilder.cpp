/*
 * Assembles the device services: the reminders, a console command that tries them, the toast, and
 * the bridge with its desktop plug-in.
 */
#include "services/DeviceServicesBuilder.h"

#include "engine/Commands.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "menus/ToastBuilder.h"
#include "services/AndroidBridge.h"
#include "services/DebugPage.h"
#include "services/DesktopPlugin.h"
#include "services/LNS_Manager.h"

LNS_Manager& BuildDeviceServices(engine::Scene& scene, engine::GameObject& core, engine::GameObject& canvas) {
    auto& reminders = core.AddComponent<LNS_Manager>();
    // The handler captures nothing; SendTestNotification looks the manager up at each call.
    // Anything but the single word "test" gets the usage text.
    scene.GetWorld().Commands().Add("notify", [](const std::vector<std::string>& args) {
        if (args.size() != 1 || args[0] != "test") return std::string("usage: notify test");
        DebugPage::SendTestNotification();
        return std::string();
    });
    BuildToast(canvas);
    scene.CreateObject("AndroidBridge").AddComponent<AndroidBridge>().Plugin = std::make_shared<DesktopPlugin>();
    return reminders;
}
