#include "gameplay/GamePlayManager.h"

engine::Ref<GamePlayManager> GamePlayManager::_refrence;
