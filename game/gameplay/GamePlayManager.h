#pragma once
// The controller of the gameplay scene. For now it holds only the two switches that gate what the
// room's touch pads report; the rest of the level's play joins it with the gameplay work.
#include "engine/Object.h"

class GamePlayManager : public engine::Component {
public:
    // The live manager; null outside the gameplay scene.
    static GamePlayManager* Instance() { return _refrence.Get(); }

    // Set while a conversation or a television talk plays: the room ignores the player.
    bool GameIsFreeze = false;

    // In-game touching is on; off until the level's opening conversation has ended and while an
    // overlay (hint page, pause page, zoomed item, answer keyboard) is open.
    bool CanTouchInGame() const { return _canTouchInGame; }
    void SetCanTouchInGame(bool canTouch) { _canTouchInGame = canTouch; }

protected:
    void Awake() override { _refrence = this; }

private:
    bool _canTouchInGame = false;
    static engine::Ref<GamePlayManager> _refrence;
};
