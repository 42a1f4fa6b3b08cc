/*
 * Builds the video scene's objects: a controller of its own, and a canvas with the player system,
 * the film and the skip layer over it. The system is created first because both click handlers
 * capture it by reference; its pointers to the film and skip objects are filled in once those
 * exist.
 */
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

    Widgets::Film film = Widgets::AddFilm(canvas, "Screen");

    GameObject& skipScreen = Widgets::AddLayer(canvas, "SkipScreen");
    // Fully transparent, so the film shows through the layer that takes the taps.
    skipScreen.AddComponent<engine::Image>().Color = engine::Color::Clear();
    skipScreen.AddComponent<engine::Button>().OnClick.Add([&system] { system.OnClickSkipScreen(); });
    engine::Button& skip = Widgets::AddButton(skipScreen, "Skip", "Sprites/Ui/Button_Skip", Widgets::ArtPoint(230, 1790),
                                              {340, 120}, "", [&system] { system.OnClickSkipButton(); });
    Widgets::AddText(skip.Owner(), "Label", Widgets::Shaped("رد کردن"), 46, {36, 4}, {240, 100});

    system.MyPlayer = &film.Player;
    system.MyAudioSource = &film.Sound;
    system.MyCameraObj = &film.Screen;
    system.SkipScreen = &skipScreen;
    system.SkipObject = &skip.Owner();
    // Only the button starts hidden; its layer stays active, so OnClickSkipScreen can still be
    // reached.
    skip.Owner().SetActive(false);
}
