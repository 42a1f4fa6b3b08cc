#include "story/StockSystem.h"

#include <nlohmann/json.hpp>

engine::Ref<StockSystem> StockSystem::_refrence;

void StockSystem::Awake() { _refrence = this; }
void StockSystem::SetLevel(int) {}
void StockSystem::AddTime(float) {}
void StockSystem::Reset() { currentTime = 0; }
StockSystem::Definition StockSystem::FromJson(const nlohmann::json&, const std::string&, FieldReader&) { return {}; }
void StockSystem::Load() {}
