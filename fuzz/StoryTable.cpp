// The story table (content/Story/StoryMode.json), read field by field.
#include "FuzzInput.h"
#include "core/FieldReader.h"
#include "story/StoryMode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::json> document = AsJson(data, size);
    if (!document) return 0;
    FieldReader reader;
    Conversation::StoryMode::FromJson(*document, reader);
    return 0;
}
