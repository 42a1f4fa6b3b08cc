/*
 * Builds the house film's layer and connects it to its adapter component. The component sits on
 * the root and switches only the Screen child, so it stays active while no film is shown.
 */
#include "economy/HouseVideoAdBuilder.h"

#include "economy/AdSettings.h"
#include "economy/HouseVideoAdSystem.h"
#include "ui/Widgets.h"

using engine::GameObject;

HouseVideoAdSystem& BuildHouseVideoAd(GameObject& canvas, const AdAdapterSettings& settings) {
    GameObject& root = Widgets::AddLayer(canvas, settings.systemName.c_str());
    auto& system = root.AddComponent<HouseVideoAdSystem>();
    // The same name serves as the object's name and as the token in each ad's answer.
    system.systemName = settings.systemName;
    system.ManualEnabled = settings.ManualEnabled;
    system.Clip = settings.Clip;
    engine::Ref<HouseVideoAdSystem> self(system);

    Widgets::Film film = Widgets::AddFilm(root, "Screen");
    // Top right, in the corner the house film leaves empty.
    Widgets::AddButton(film.Screen, "Close", "Sprites/Ui/Button_CloseFilm", Widgets::ArtPoint(990, 90), {120, 120}, "",
                       [self] { if (self) self->OnClickClose(); });

    system.Screen = &film.Screen;
    system.Player = &film.Player;
    system.Sound = &film.Sound;
    return system;
}
