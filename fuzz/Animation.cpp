// An animator definition (content/Animations), read as the engine reads it at run time.
#include "FuzzInput.h"
#include "engine/Animator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::json> document = AsJson(data, size);
    std::string error;
    if (document) engine::AnimatorController::FromJson(*document, "Fuzz", &error);
    return 0;
}
