#pragma once
// The device services of the core scene: the reminders on the core object, the toast under the core
// canvas, and the native bridge with the desktop plug-in on an object of its own, "AndroidBridge",
// which survives every scene change.
namespace engine {
class GameObject;
class Scene;
}
class LNS_Manager;

LNS_Manager& BuildDeviceServices(engine::Scene& scene, engine::GameObject& core, engine::GameObject& canvas);
