#include "scenes/VideoSceneBuilder.h"

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "engine/Video.h"
#include "menus/VideoPlayerSystem.h"
#include "menus/VideoScene.h"
#include "ui/CanvasOrder.h"
#include "ui/Widgets.h"

using engine::GameObject;

void BuildVideoScene(engine::Scene& scene) {
    scene.CreateObject("VideoScene").AddComponent<VideoScene>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Scene;
    auto& system = canvas.AddComponent<VideoPlayerSystem>();

    GameObject& screen = Widgets::AddLayer(canvas, "Screen");
    screen.AddComponent<engine::Image>().Color = engine::Color::Black();
    GameObject& film = Widgets::AddLayer(screen, "Film");
    auto& player = film.AddComponent<engine::VideoPlayer>();
    film.AddComponent<engine::VideoImage>().Player = &player;
    // The films speak: their sound follows the sound switch, as the conversations' voices do.
    auto& sound = film.AddComponent<engine::AudioSource>();
    sound.Group = engine::AudioGroup::Dialogue;

    GameObject& skipScreen = Widgets::AddLayer(canvas, "SkipScreen");
    skipScreen.AddComponent<engine::Image>().Color = engine::Color::Clear();
    skipScreen.AddComponent<engine::Button>().OnClick.Add([&system] { system.OnClickSkipScreen(); });
    engine::Button& skip = Widgets::AddButton(skipScreen, "Skip", "Sprites/Ui/Button_Skip", Widgets::ArtPoint(230, 1790),
                                              {340, 120}, "", [&system] { system.OnClickSkipButton(); });
    Widgets::AddText(skip.Owner(), "Label", Widgets::Shaped("رد کردن"), 46, {36, 4}, {240, 100});

    system.MyPlayer = &player;
    system.MyAudioSource = &sound;
    system.MyCameraObj = &screen;
    system.SkipScreen = &skipScreen;
    system.SkipObject = &skip.Owner();
    skip.Owner().SetActive(false);
}
