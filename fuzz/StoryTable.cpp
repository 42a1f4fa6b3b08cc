// The story table (content/Story/StoryMode.json), read field by field; the conversations it names are
// looked up in the shipped content.
#include "FuzzInput.h"
#include "core/FieldReader.h"
#include "story/ConversationContent.h"
#include "story/StoryMode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Resources resources(OTAGH_DEFAULT_CONTENT_DIR);
    std::optional<nlohmann::json> document = AsJson(data, size);
    if (!document) return 0;
    FieldReader reader;
    Conversation::ConversationContent conversations(resources);
    Conversation::StoryMode::FromJson(*document, reader, conversations);
    return 0;
}
