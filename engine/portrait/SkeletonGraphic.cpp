/*
 * Plays portrait animations made of frames, where a frame is a list of sprite layers drawn at the
 * same place. SkeletonData::FromJson checks the description strictly, and the playback code relies
 * on that: it divides by the frame time and the frame count without testing them. SetAnimation
 * picks an animation, Update advances its time, and Draw asks CurrentLayers which sprites that
 * time stands for. Without a playable animation, Draw falls back to the plain Sprite.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Portrait.h"

namespace engine {

const FlipBook* SkeletonData::Find(const std::string& name) const {
    auto found = Animations.find(name);
    return found == Animations.end() ? nullptr : &found->second;
}

// Stops at the first problem and names its place, as in "Animations.talk.Frames[2]: expected a
// list of layer names". Data is returned only when the whole description passed; error may be
// null.
std::optional<SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<SkeletonData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("expected an object");
    std::string prefix;
    if (json.contains("Sprites")) {
        if (!json["Sprites"].is_string()) return fail("Sprites: expected a string");
        prefix = json["Sprites"].get<std::string>();
    }
    // contains() comes first because [] on a const object is undefined for a missing key. The same
    // order holds for the fields below.
    if (!json.contains("Animations") || !json["Animations"].is_object() || json["Animations"].empty())
        return fail("Animations: expected an object of named animations");
    SkeletonData data;
    for (const auto& [name, value] : json["Animations"].items()) {
        const std::string at = "Animations." + name;
        if (!value.is_object()) return fail(at + ": expected an object");
        FlipBook book;
        // Compared as float, the type it is stored in, so a number too small for float is refused
        // as 0. FrameIndex divides by it.
        if (!value.contains("SecondsPerFrame") || !value["SecondsPerFrame"].is_number() || value["SecondsPerFrame"].get<float>() <= 0)
            return fail(at + ".SecondsPerFrame: expected a number above 0");
        book.SecondsPerFrame = value["SecondsPerFrame"].get<float>();
        if (value.contains("Loop")) {
            if (!value["Loop"].is_boolean()) return fail(at + ".Loop: expected true or false");
            book.Loop = value["Loop"].get<bool>();
        }
        if (!value.contains("Frames") || !value["Frames"].is_array() || value["Frames"].empty())
            return fail(at + ".Frames: expected a list of frames");
        for (std::size_t i = 0; i < value["Frames"].size(); ++i) {
            const nlohmann::json& frame = value["Frames"][i];
            const std::string frameAt = at + ".Frames[" + std::to_string(i) + "]";
            if (!frame.is_array() || frame.empty()) return fail(frameAt + ": expected a list of layer names");
            std::vector<std::string> layers;
            for (const nlohmann::json& layer : frame) {
                if (!layer.is_string() || layer.get<std::string>().empty()) return fail(frameAt + ": expected layer names");
                layers.push_back(prefix + layer.get<std::string>());
            }
            book.Frames.push_back(std::move(layers));
        }
        if (value.contains("OpenMouth")) {
            if (!value["OpenMouth"].is_object()) return fail(at + ".OpenMouth: expected an object of layer names");
            for (const auto& [closed, open] : value["OpenMouth"].items()) {
                if (!open.is_string()) return fail(at + ".OpenMouth." + closed + ": expected a layer name");
                // Both sides get the prefix because CurrentLayers looks up names that already have
                // it: with "mia/", "shut" to "wide" is kept as "mia/shut" to "mia/wide".
                book.OpenMouth[prefix + closed] = prefix + open.get<std::string>();
            }
        }
        data.Animations.emplace(name, std::move(book));
    }
    return data;
}

void SkeletonGraphic::SetAnimation(int track, std::string animationName, bool loop) {
    // Without a Skeleton there is nothing to check the name against, so it is accepted; Playing
    // stays null until a Skeleton that has it is set. A refused call leaves the current animation
    // running.
    const bool known = !Skeleton || Skeleton->Find(animationName);
    if (track != 0 || animationName.empty() || !known) {
        Log::Error("Portrait " + Owner().Path() + ": cannot play \"" + animationName + "\" on track " + std::to_string(track) +
                   " (one track, 0, and an animation the portrait has)");
        return;
    }
    _animation = std::move(animationName);
    _loop = loop;
    // Starts from the first frame, even when the same animation is set again.
    _time = 0;
}

const FlipBook* SkeletonGraphic::Playing() const { return Skeleton ? Skeleton->Find(_animation) : nullptr; }

int SkeletonGraphic::FrameIndex() const {
    const FlipBook* book = Playing();
    if (!book) return -1;
    const int count = static_cast<int>(book->Frames.size());
    const int passed = static_cast<int>(std::floor(_time / book->SecondsPerFrame));
    // With 0.25 seconds a frame, 4 frames and a time of 1.3, 5 frames have passed: a loop shows 5
    // % 4 = 1, while a single run holds the last frame, 3. The remainder also catches a time that
    // rounds up to a full pass.
    return _loop ? passed % count : std::min(passed, count - 1);
}

std::vector<std::string> SkeletonGraphic::CurrentLayers() const {
    const FlipBook* book = Playing();
    if (!book) return {};
    // A copy, so opening the mouth does not alter the book. The index cannot be -1 here because
    // Playing was checked above.
    std::vector<std::string> layers = book->Frames[FrameIndex()];
    if (MouthOpen) {
        for (std::string& layer : layers) {
            // Layers without an entry in OpenMouth, such as hair or body, stay as they are.
            if (auto open = book->OpenMouth.find(layer); open != book->OpenMouth.end()) layer = open->second;
        }
    }
    return layers;
}

void SkeletonGraphic::Update() {
    const FlipBook* book = Playing();
    if (!book) return;
    _time += GetWorld().Time().DeltaTime;
    // A loop keeps its time within one pass, so a long conversation does not lose float precision.
    const float pass = book->SecondsPerFrame * static_cast<float>(book->Frames.size());
    // fmod and not one subtraction, because a long frame can span several passes: with a pass of 1
    // second, 2.5 becomes 0.5.
    if (_loop && _time >= pass) _time = std::fmod(_time, pass);
}

void SkeletonGraphic::Draw(UiPainter& painter, const UiPlacement& place, float alpha) {
    if (!Playing()) {
        DrawSprite(painter, place, alpha, Sprite.get());
        return;
    }
    for (const std::string& layer : CurrentLayers()) {
        // The entry stays even when loading fails, so each layer name is looked for once and not
        // again every frame.
        auto [entry, fresh] = _layers.try_emplace(layer);
        if (fresh) {
            if (Display* display = GetWorld().FindModule<Display>()) entry->second = display->LoadSprite(layer);
        }
        // A missing layer was logged when it was looked for; the rest of the portrait still shows.
        if (entry->second) DrawSprite(painter, place, alpha, entry->second.get());
    }
}

} // namespace engine
