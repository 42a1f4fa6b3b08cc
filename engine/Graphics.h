#pragma once
// World drawing and hit testing: what a room is made of.
//
//   SpriteRenderer   draws a sprite at its object (colour, flip, sorting order); Bounds() in world units
//   Camera           orthographic, looking along +z; screen <-> world, ScreenPointToRay
//   BoxCollider      a box on the object's layer; sized from its sprite unless set
//   Physics          RayCastAll: every enabled collider along a ray on the given layers, nearest first
//
// World units: a sprite of 100 pixels (its PixelsPerUnit) is one unit wide at scale 1. Screen pixels
// as in engine/Display.h. The objects' alpha (AlphaGroup, engine/Animator.h) multiplies what is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color = Color::White();
    bool FlipX = false, FlipY = false;
    int SortingOrder = 0;  // higher is drawn on top

    // The drawn area in world units (zero size without a sprite).
    Bounds GetBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldDrawing;
    std::uint64_t _order = 0;  // when it was enabled: the tie-break between equal sorting orders
};

struct Ray {
    Vec3 Origin;
    Vec3 Direction;  // unit length
};

class Camera : public Component {
public:
    float OrthographicSize = 5;  // half the visible height, world units
    int Depth = 0;               // cameras draw in ascending depth
    std::uint32_t CullingMask = ~0u;  // layers it draws

    // Width over height of the screen it draws to.
    float Aspect() const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // on the camera's own depth
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    float PixelsPerUnit() const;  // screen pixels per world unit

    static Camera* Main();  // the enabled camera with the lowest depth, or null

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Component {
public:
    Vec3 Center;  // offset from the object, local units
    Vec3 Size;    // local units; zero means "the sprite's size" (depth 0.2)

    // The box as it stands in the world, before rotation.
    Bounds WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

struct RaycastHit {
    BoxCollider* Collider;
    Vec3 Point;
    float Distance;
};

class Physics {
public:
    // Every enabled collider on an active object whose layer is in layerMask, hit within maxDistance.
    static std::vector<RaycastHit> RayCastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask = ~0u);
};

// The module that draws sprite renderers through the cameras; it joins the world with the first camera.
class WorldDrawing : public Module {
public:
    explicit WorldDrawing(World& world);
    ~WorldDrawing() override;
    static WorldDrawing& Of(World& world);

private:
    friend class SpriteRenderer;
    friend class Camera;
    friend class BoxCollider;
    friend class Physics;
    void Draw(Renderer& renderer);

    World& _world;
    int _pass = 0;
    std::uint64_t _nextOrder = 1;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<Camera*> _cameras;
    std::vector<BoxCollider*> _colliders;
};

} // namespace engine
