#include "scenes/VideoSceneBuilder.h"

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "engine/Video.h"
#include "menus/PageWidgets.h"
#include "menus/VideoPlayerSystem.h"
#include "menus/VideoScene.h"
#include "scenes/SceneWidgets.h"

using engine::GameObject;

namespace {

GameObject& FullScreen(GameObject& parent, const char* name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

} // namespace

void BuildVideoScene(engine::Scene& scene) {
    scene.CreateObject("VideoScene").AddComponent<VideoScene>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& system = canvas.AddComponent<VideoPlayerSystem>();

    GameObject& screen = FullScreen(canvas, "Screen");
    screen.AddComponent<engine::Image>().Color = engine::Color::Black();
    GameObject& film = FullScreen(screen, "Film");
    auto& player = film.AddComponent<engine::VideoPlayer>();
    film.AddComponent<engine::VideoImage>().Player = &player;
    // The films speak: their sound follows the sound switch, as the conversations' voices do.
    auto& sound = film.AddComponent<engine::AudioSource>();
    sound.Group = engine::AudioGroup::Dialogue;

    GameObject& skipScreen = FullScreen(canvas, "SkipScreen");
    skipScreen.AddComponent<engine::Image>().Color = engine::Color{0, 0, 0, 0};
    skipScreen.AddComponent<engine::Button>().OnClick.Add([&system] { system.OnClickSkipScreen(); });
    engine::Button& skip = PageWidgets::AddButton(skipScreen, "Skip", "Sprites/Ui/Button_Skip", SceneWidgets::PagePoint(230, 1790),
                                                  {340, 120}, "", [&system] { system.OnClickSkipButton(); });
    PageWidgets::AddLabel(skip.Owner(), "Label", SceneWidgets::Shaped("رد کردن"), 46, {36, 4}, {240, 100});

    system.MyPlayer = &player;
    system.MyAudioSource = &sound;
    system.MyCameraObj = &screen;
    system.SkipScreen = &skipScreen;
    system.SkipObject = &skip.Owner();
    skip.Owner().SetActive(false);
}
