/*
 * Plays the clip named in the main manager and passes control on when it is over. Start hides the
 * coin board, loads the clip and gives endVideo to VideoPlayerSystem, or to a timed call when
 * there is no clip or no player. PlayVideoClip and PlayVideoEnd must therefore be set on the
 * manager before this scene opens.
 */
#include "menus/VideoScene.h"

#include "core/Core.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "engine/Log.h"
#include "engine/Video.h"
#include "engine/World.h"
#include "menus/VideoPlayerSystem.h"

engine::Ref<VideoScene> VideoScene::_refrence;

void VideoScene::Start() {
    SceneController::Start();
    if (!Core::Instance()) return;  // booting first; the scene comes back after
    if (const CoinSystem* wallet = CoinSystem::Instance(); wallet && wallet->CoinBoard && wallet->CoinBoard->Owner().ActiveSelf()) {
        // Remembered only if the board was showing, so OnDestroy does not bring up one that was
        // already hidden.
        _hiddenBoard = &wallet->CoinBoard->Owner();
        _hiddenBoard->SetActive(false);
    }
    const MainManager* main = MainManager::Instance();
    std::shared_ptr<const engine::VideoClip> clip;
    if (main && !main->PlayVideoClip.empty()) {
        clip = engine::LoadVideoClip(GetWorld(), main->PlayVideoClip);
        // A failed load leaves clip null and falls through to the timed call below, so the
        // continuation still runs.
        if (!clip) engine::Log::Error("Video scene: " + main->PlayVideoClip + " does not play; going on without it");
    }
    VideoPlayerSystem* player = VideoPlayerSystem::Instance();
    if (!clip || !player) {
        Invoke(NoClipWait, [this] { endVideo(); });
        return;
    }
    player->PlayVideo(clip, true, [this] { endVideo(); });
}

void VideoScene::OnDestroy() {
    if (engine::GameObject* board = _hiddenBoard.Get()) board->SetActive(true);
}

void VideoScene::endVideo() {
    MainManager* main = MainManager::Instance();
    if (!main) {
        engine::Log::Error("Video scene: no main manager; opening the menu");
        Scenes::Load(SceneEnum::Menu, true);
        return;
    }
    // Taken and cleared first: the continuation may ask for another film.
    std::function<void()> end = std::move(main->PlayVideoEnd);
    main->PlayVideoEnd = nullptr;
    main->PlayVideoClip.clear();
    if (end) {
        end();
    } else {
        engine::Log::Error("Video scene: no continuation after the film; opening the main menu");
        main->GoMainMenu();
    }
}
