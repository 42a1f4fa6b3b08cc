#include "economy/HouseVideoAdBuilder.h"

#include "economy/AdSettings.h"
#include "economy/HouseVideoAdSystem.h"
#include "ui/Widgets.h"

using engine::GameObject;

HouseVideoAdSystem& BuildHouseVideoAd(GameObject& canvas, const AdAdapterSettings& settings) {
    GameObject& root = Widgets::AddLayer(canvas, settings.systemName.c_str());
    auto& system = root.AddComponent<HouseVideoAdSystem>();
    system.systemName = settings.systemName;
    system.ManualEnabled = settings.ManualEnabled;
    system.Clip = settings.Clip;
    engine::Ref<HouseVideoAdSystem> self(system);

    GameObject& screen = Widgets::AddLayer(root, "Screen");
    screen.AddComponent<engine::Image>().Color = engine::Color::Black();
    GameObject& film = Widgets::AddLayer(screen, "Film");
    auto& player = film.AddComponent<engine::VideoPlayer>();
    film.AddComponent<engine::VideoImage>().Player = &player;
    // Its voice follows the sound switch, as the films before a room do.
    auto& sound = film.AddComponent<engine::AudioSource>();
    sound.Group = engine::AudioGroup::Dialogue;
    // Top right, in the corner the house film leaves empty.
    Widgets::AddButton(screen, "Close", "Sprites/Ui/Button_CloseFilm", Widgets::ArtPoint(990, 90), {120, 120}, "",
                       [self] { if (self) self->OnClickClose(); });

    system.Screen = &screen;
    system.Player = &player;
    system.Sound = &sound;
    return system;
}
