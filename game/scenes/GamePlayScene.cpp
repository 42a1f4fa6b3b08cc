/*
 * Creates the objects of the gameplay scene and wires them to GamePlayManager and GameUIManager.
 * The manager is made first because the later steps write into it or take it as an argument. World
 * objects and sounds follow, then the overlay, keyboard, pages and win page, spread over four
 * canvases whose sort orders come from CanvasOrder.
 */
#include "scenes/GamePlayScene.h"

#include "core/CameraAspectChecker.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Ui.h"
#include "economy/InGameFreeCoinBuilder.h"
#include "engine/World.h"
#include "gameplay/DoorSounds.h"
#include "gameplay/GameOverlayBuilder.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/HintPageBuilder.h"
#include "gameplay/HintSystem.h"
#include "gameplay/KeyboardPageBuilder.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_WinPage.h"
#include "gameplay/WinPageBuilder.h"
#include "input/InputManager.h"
#include "menus/PausePageBuilder.h"
#include "menus/PauseSystem.h"
#include "story/StockSystem.h"
#include "ui/CanvasOrder.h"
#include "ui/Widgets.h"

using engine::GameObject;

namespace {

// The shared sound of a kind, e.g. "Audio/Sfx/CorrectWord"; the source plays in the effects group.
engine::AudioSource& AddSound(GameObject& parent, const char* name, const char* clip) {
    return Widgets::AddSound(parent.CreateChild(name), clip, engine::AudioGroup::Effects);
}

// The camera stands ten units off the plane z = 0. The aspect checker needs both the camera's
// object and its component, so it is wired here, where both are at hand.
void BuildWorldObjects(engine::Scene& scene, GamePlayManager& manager) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.LocalPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& aspect = cameraObject.AddComponent<CameraAspectChecker>();
    aspect.CameraTransform = &cameraObject;
    aspect.MyCamera = &camera;
    manager.CameraAspectHandler = &aspect;
    manager.Cameras = {&camera};
    manager.grpsArr = {UiGroups::General};
    scene.CreateObject("Input").AddComponent<InputManager>();
}

void BuildSounds(GameObject& root, GamePlayManager& manager) {
    manager.CorrectWordSound = &AddSound(root, "CorrectWordSound", "Audio/Sfx/CorrectWord");
    manager.WrongWordSound = &AddSound(root, "WrongWordSound", "Audio/Sfx/WrongWord");
    manager.BookSound = &AddSound(root, "BookSound", "Audio/Sfx/Book");

    auto& doorSounds = root.AddComponent<DoorSounds>();
    doorSounds.Player = &AddSound(root, "DoorSound", "Audio/Sfx/Lock");
    // Without an audio module the door keeps its player source, but no clips are set.
    if (engine::Audio* audio = engine::Audio::Current()) {
        // A clip that does not load is left out, so these two paths add zero to two entries, none
        // of them null.
        for (const char* clip : {"Audio/Sfx/DoorOpen1", "Audio/Sfx/DoorOpen2"})
            if (const engine::AudioClip* opening = audio->LoadClip(clip)) doorSounds.Opening.push_back(opening);
        // Stored as it comes, so null here stands for a clip that did not load.
        doorSounds.Lock = audio->LoadClip("Audio/Sfx/Lock");
    }
    manager.DoorSoudns = &doorSounds;
}

// Returns the object rather than its Canvas component, because the page builders take the object
// as the parent for what they create.
GameObject& AddCanvas(engine::Scene& scene, const char* name, int sortOrder) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<engine::Canvas>().SortOrder = sortOrder;
    return canvas;
}

} // namespace

void BuildGamePlayScene(engine::Scene& scene) {
    GameObject& root = scene.CreateObject("GamePlayManager");
    auto& manager = root.AddComponent<GamePlayManager>();
    auto& stock = root.AddComponent<StockSystem>();
    stock.Load();
    BuildWorldObjects(scene, manager);
    BuildSounds(root, manager);

    // The overlay comes before the pages because it yields the GameUIManager that receives the
    // pause page and the win page below.
    GameUIManager& ui = BuildGameOverlay(AddCanvas(scene, "Canvas", CanvasOrder::RoomOverlay), manager);
    manager.UIKeyboard = &BuildKeyboardPage(AddCanvas(scene, "KeyboardCanvas", CanvasOrder::Keyboard));
    // Three builders share this canvas and so one sort order; between them only the order of the
    // calls is left to decide what covers what.
    GameObject& pages = AddCanvas(scene, "Pages", CanvasOrder::Pages);
    BuildInGameFreeCoin(pages);  // beside the hint and pause buttons, under their pages
    manager.MyHintSystem = &BuildHintPage(pages);
    ui.PauseSystem = &BuildPausePage(pages);
    ui.WinPage = &BuildWinPage(AddCanvas(scene, "WinCanvas", CanvasOrder::WinPage));
}
