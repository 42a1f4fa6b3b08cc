#pragma once
// The room's television. PlayVoice switches the screen on behind 0.5 s of static, plays the clips in
// order with the puppet of each clip moving its mouth with the loudness of the sound, shows
// interference during chosen clips, can zoom the view, and switches off behind 0.5 s of static before
// calling back. ForceTurnOff silences it at once.
//
// Expected objects: the puppets' animators have the bool "Talk" (Animations/TvDoll), the television's
// animator the bool "ZoomIn" (Animations/TvZoom).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}

class TvSystem : public engine::Component {
public:
    enum class Character : std::int32_t { Tornik = 0, GrandTornik = 1, None = 2 };

    static constexpr float SwitchSeconds = 0.5f;  // the static of switching on and off

    // ---- Configured by the room
    engine::Ref<engine::GameObject> ScreenParentObj;  // the lit screen; shown while the set is on
    engine::Ref<engine::GameObject> OnBarfakObj;      // static while switching on
    engine::Ref<engine::GameObject> OffBarfakObj;     // static while switching off
    engine::Ref<engine::GameObject> TalkBarfakObj;    // interference during chosen clips
    std::vector<engine::Ref<engine::GameObject>> Dolls;        // by Character
    std::vector<engine::Ref<engine::Animator>> DollsAniamtor;  // by Character; bool "Talk"
    engine::Ref<engine::AudioSource> MyAudioSource;
    engine::Ref<engine::Animator> MyAnimator;  // bool "ZoomIn"

    // ---- Runtime
    bool IsTalking = false;  // from the end of the switch-on until the switch-off begins
    Character characterIndex = Character::None;
    std::vector<int> _barfaks;                      // clip indices with interference; empty: none
    std::vector<const engine::AudioClip*> _clips;  // of the current talk
    int indexClip = -1;                            // the clip playing; -1 before the first
    std::vector<Character> Characters;             // the puppet per clip; empty: the default throughout
    std::function<void()> _end;                    // called once after the switch-off
    // The loudest band of the spectrum of what plays, read every frame while talking from the clip's loudness
    // envelope (made once a clip) rather than from a transform each frame.
    float loudness = 0;

    // Ignored, without calling end, while IsTalking. allCharacter and barfaks may be empty; clips are
    // owned by the audio module.
    void PlayVoice(Character defaultCharacter, std::vector<Character> allCharacter, bool zoomIn,
                   std::function<void()> end, std::vector<int> barfaks, std::vector<const engine::AudioClip*> clips);
    // Stops the sound and hides the screen; IsTalking stays, so the next frame goes on to the next clip
    // or the switch-off. During the switch-on the talk never starts and end is never called.
    void ForceTurnOff();

    bool GetBarfak(int clipIndex) const;
    // The largest element, or 0 when none is above 0.
    static float Average(std::span<const float> m);
    // Rounded to two decimals, halves to even.
    static float Convert(float c);
    // A puppet opens its mouth on a frame whose loudest spectrum band is this loud; the conversation
    // portraits follow the same rule.
    static bool IsLoud(float loudestBand);

protected:
    void Start() override;
    void Update() override;

private:
    void _playNext(const std::function<void()>& notEnough);
    void TurnOff();
    void ShowDoll(Character character);
    engine::Routine SwitchOn();
    engine::Routine SwitchOff();
};
