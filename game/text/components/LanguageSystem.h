#pragma once
// Holds the shared string table (loaded from "LanguageSystem/StringTable" on first use).
#include "engine/Object.h"
#include "text/StringTable.h"

namespace LanguageTools {

class LanguageSystem : public engine::Component {
public:
    const StringTable* MyStringTable = nullptr;

protected:
    void Start() override { MyStringTable = StringTable::Instance(); }
};

} // namespace LanguageTools
