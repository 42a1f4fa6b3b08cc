/*
 * Builds the free coin button on its own layer and gives its component the image and two sprites.
 * The press goes through a Ref, so it does nothing once the component is gone.
 */
#include "economy/InGameFreeCoinBuilder.h"

#include "economy/UI_InGameFreeCoin.h"
#include "ui/Widgets.h"

UI_InGameFreeCoin& BuildInGameFreeCoin(engine::GameObject& canvas) {
    engine::GameObject& root = Widgets::AddLayer(canvas, "FreeCoin");
    auto& freeCoin = root.AddComponent<UI_InGameFreeCoin>();
    engine::Ref<UI_InGameFreeCoin> self(freeCoin);
    // On the floor between the hint and keyboard buttons, clear of every clue.
    engine::Button& button = Widgets::AddButton(root, "Button", "Sprites/Ui/FreeCoin_White", Widgets::ArtPoint(540, 1800),
                                                {160, 160}, "", [self] { if (self) self->OnClick(); });
    freeCoin.ButtonImage = button.Owner().GetComponent<engine::Image>();
    // Both sprites are loaded up front; the button starts with the white one.
    freeCoin.ColorSprite = Widgets::LoadSprite("Sprites/Ui/FreeCoin");
    freeCoin.WhiteSprite = Widgets::LoadSprite("Sprites/Ui/FreeCoin_White");
    return freeCoin;
}
