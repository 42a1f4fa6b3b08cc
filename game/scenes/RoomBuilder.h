#pragma once
// Builds the objects of a room or level scene from what RoomSceneReader read: the parts every object
// may have (sprite renderer, animator, collider, touch pad), then its kind's build function.
// References between objects are set once every object of the file exists.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace engine {
class Animator;
class Audio;
class AudioClip;
class Display;
class GameObject;
class Sprite;
class SpriteRenderer;
}
class TouchPad;
struct ObjectDef;

// One object as the common parts left it, handed to its kind's build function.
struct BuiltObject {
    const ObjectDef& Def;
    engine::GameObject& Object;
    engine::SpriteRenderer* Renderer;  // when it shows a sprite or a colour
    engine::Animator* Animator;        // the file's "Animator" for it
    TouchPad* Pad;                     // when it is touchable
};

class RoomBuilder {
public:
    explicit RoomBuilder(engine::Scene& scene);

    void Build(const std::vector<ObjectDef>& roots);

    // For the kinds' build functions; fields are the object's checked "Fields".
    std::shared_ptr<engine::Sprite> Sprite(const nlohmann::json& fields, const char* name) const;
    const engine::AudioClip* Clip(const nlohmann::json& fields, const char* name) const;
    // Objects by path: valid inside a Link, once every object exists.
    engine::GameObject* Object(const std::string& path) const;
    engine::GameObject* Object(const nlohmann::json& fields, const char* name) const;
    engine::Animator* AnimatorOf(const nlohmann::json& fields, const char* name) const;
    // The object's animator: the file's, or else its kind's default, added now.
    engine::Animator& OwnAnimator(BuiltObject& built);
    void Link(std::function<void()> link) { _links.push_back(std::move(link)); }

private:
    std::shared_ptr<engine::Sprite> Sprite(const std::string& path) const;
    engine::Animator& AddAnimator(engine::GameObject& object, const std::string& path);
    void Build(const ObjectDef& def, engine::GameObject* parent);

    engine::Scene& _scene;
    engine::Display* _display;
    engine::Audio* _audio;
    std::map<std::string, engine::GameObject*> _objects;
    std::vector<std::pair<engine::GameObject*, bool>> _activity;
    std::vector<std::function<void()>> _links;
};
