/*
 * Builds the room shared by the item tests and the helpers that act on it. The constructor wires
 * camera, managers, overlay and door sounds together; a fixture then adds its items and advances
 * the first frame itself. A click goes in as mouse events at the screen point of a world position,
 * so it passes through the camera and the colliders as a player's would.
 */
#include "RoomWorld.h"

#include <filesystem>
#include <fstream>

#include "support/TempPath.h"

using namespace engine;

namespace RoomTesting {

RoomWorld::RoomWorld() {
    // Without touch support the input is taken from the mouse, which is what Click feeds.
    input.SetTouchSupported(false);
    // The scope lasts until the end of this constructor, so the managers wake with all their
    // references set. Objects that a derived fixture adds are no longer covered by it.
    World::ConstructionScope scope(world);
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.LocalPosition = {0, 0, -10};
    camera = &cameraObject.AddComponent<Camera>();
    InputManager::InputCamerasArr.push_back(*camera);

    GameObject& managers = world.CreateObject("GamePlayManager");
    managers.AddComponent<InputManager>();
    gameplay = &managers.AddComponent<GamePlayManager>();
    // Disabling it before the scope closes keeps its start from running, so touching has to be
    // switched on by hand in the next line.
    gameplay->SetEnabled(false);
    gameplay->SetCanTouchInGame(true);

    overlay = &managers.AddComponent<GameUIManager>();
    doorAlert = &world.CreateObject("DoorAlert");
    overlay->DoorAlert = doorAlert;
    gameplay->UiManager = overlay;

    closeButton = &world.CreateObject("CloseItem");
    closeButton->SetActive(false);
    gameplay->LevelItemCloseButton = closeButton;
    book = &world.CreateObject("Book");
    book->SetActive(false);
    gameplay->Book = book;

    GameObject& sounds = world.CreateObject("DoorSounds");
    doorSounds = &sounds.AddComponent<DoorSounds>();
    doorSounds->Player = &sounds.AddComponent<AudioSource>();
    gameplay->DoorSoudns = doorSounds;
}

GameObject& RoomWorld::AddTouchable(const std::string& name, Vec3 position) {
    // The scope holds back waking until all four components are on the object, so each can find
    // the others.
    World::ConstructionScope scope(world);
    GameObject& object = world.CreateObject(name);
    object.LocalPosition = position;
    object.AddComponent<SpriteRenderer>();
    object.AddComponent<BoxCollider>().Size = {2, 2, 0.2f};
    object.AddComponent<UiObject>();
    object.AddComponent<TouchPad>();
    return object;
}

void RoomWorld::Click(Vec3 at) {
    const Vec2 screen = camera->WorldToScreenPoint(at);
    input.PushMouseButton(0, true, screen);
    input.PushMouseButton(0, false, screen);
    Frames(2);
}

std::shared_ptr<Sprite> RoomWorld::SquareSprite(const std::string& name, const std::string& fill) {
    const auto file = TempPath("otagh-roomitems-" + name + ".svg");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded. A name used again overwrites the earlier file.
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                        << "<rect width='100' height='100' fill='" << fill << "'/></svg>";
    return display.LoadSpriteFile(file.string());
}

} // namespace RoomTesting
