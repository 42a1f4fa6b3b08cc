#include "story/TvSystem.h"

void TvSystem::Start() {}
void TvSystem::Update() {}
void TvSystem::PlayVoice(Character, std::vector<Character>, bool, std::function<void()>, std::vector<int>,
                         std::vector<const engine::AudioClip*>) {}
void TvSystem::ForceTurnOff() {}
bool TvSystem::GetBarfak(int) const { return false; }
float TvSystem::Average(std::span<const float>) { return 0; }
float TvSystem::Convert(float c) { return c; }
void TvSystem::_playNext(const std::function<void()>&) {}
void TvSystem::TurnOff() {}
void TvSystem::ShowDoll(Character) {}
engine::Routine TvSystem::SwitchOn() { co_return; }
engine::Routine TvSystem::SwitchOff() { co_return; }
