#include "services/DeviceServicesBuilder.h"

#include "engine/Scene.h"
#include "menus/ToastBuilder.h"
#include "services/AndroidBridge.h"
#include "services/DesktopPlugin.h"
#include "services/LNS_Manager.h"

LNS_Manager& BuildDeviceServices(engine::Scene& scene, engine::GameObject& core, engine::GameObject& canvas) {
    auto& reminders = core.AddComponent<LNS_Manager>();
    BuildToast(canvas);
    scene.CreateObject("AndroidBridge").AddComponent<AndroidBridge>().Plugin = std::make_shared<DesktopPlugin>();
    return reminders;
}
