/*
 * Draws a world's sprites through its cameras and answers ray casts against its box colliders.
 * Sprites, cameras and colliders enter the lists of the world's WorldDrawing when enabled and
 * leave them when disabled; the lists hold plain pointers, so that pairing must hold.
 * WorldDrawing::Of makes the module on first use, and where a display exists its constructor
 * registers the pass that calls Draw. Drawing and the camera's conversions share one screen size,
 * so a pointer position and a drawn sprite meet at the same world point.
 */
#include "engine/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Animator.h"

namespace engine {
namespace {

// Thickness along Z, before the owner's scale, of a collider that takes its size from a flat
// sprite.
constexpr float DefaultColliderDepth = 0.2f;

// The angles of the object and its parents simply add up, as they all turn about Z: 30 on the
// parent and 15 on the child give 45. The sum is not wrapped to one turn.
float WorldRotation(const GameObject& object) {
    float sum = 0;
    for (const GameObject* o = &object; o; o = o->Parent()) sum += o->LocalRotation;
    return sum;
}

// Counterclockwise with Y up: (1, 0) turned by 90 degrees becomes (0, 1). Z is kept.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c, v.Z};
}

// The display's size comes first; a world without a display falls back to the device's.
Vec2 ScreenSizeOf(const World& world) {
    if (Display* display = const_cast<World&>(world).FindModule<Display>()) return display->ScreenSize();
    auto size = const_cast<World&>(world).Device().ScreenSize();
    return {static_cast<float>(size.Width), static_cast<float>(size.Height)};
}

// Slab test of a ray against an axis-aligned box; the entry distance, or nothing.
bool IntersectBox(const Ray& ray, Vec3 min, Vec3 max, float& distance) {
    // The stretch of the ray inside the box starts as the whole line and each axis narrows it.
    // From Z -10 along +Z, a box from -0.1 to 0.1 gives enter 9.9 and leave 10.1, so the distance
    // is 9.9.
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.Origin.X, ray.Origin.Y, ray.Origin.Z};
    const float d[3] = {ray.Direction.X, ray.Direction.Y, ray.Direction.Z};
    const float lo[3] = {min.X, min.Y, min.Z}, hi[3] = {max.X, max.Y, max.Z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces would divide by about zero. It misses when it
        // starts outside them; otherwise this axis sets no limit.
        if (std::abs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        // A ray running in the negative direction meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // The whole box lies behind the origin. When the origin is inside it, enter is negative and
    // the distance becomes 0.
    if (leave < 0) return false;
    distance = std::max(enter, 0.0f);
    return true;
}

} // namespace

// ---- SpriteRenderer

Bounds SpriteRenderer::GetBounds() const {
    // Half sizes of the unturned sprite. A mirroring, negative scale must not make them negative;
    // without a sprite the box is a point.
    Vec3 scale = Owner().LossyScale();
    Vec2 size = Sprite ? Sprite->WorldSize() : Vec2{};
    return {Owner().Position(), {std::abs(size.X * scale.X) / 2, std::abs(size.Y * scale.Y) / 2, 0}};
}

// The number is drawn anew at each enabling, so a sprite switched off and on again lands above
// others of equal SortingOrder.
void SpriteRenderer::OnEnable() {
    WorldDrawing& drawing = WorldDrawing::Of(GetWorld());
    _order = drawing._nextOrder++;
    drawing._sprites.push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(WorldDrawing::Of(GetWorld())._sprites, this); }

// ---- Camera

float Camera::Aspect() const {
    // A screen without height has no ratio, so a portrait one is assumed instead of dividing by
    // zero.
    Vec2 screen = ScreenSizeOf(GetWorld());
    return screen.Y > 0 ? screen.X / screen.Y : 9.0f / 16.0f;
}

// OrthographicSize is half the visible height in world units: 1920 pixels and a size of 5 give 192
// pixels per unit.
float Camera::PixelsPerUnit() const {
    return ScreenSizeOf(GetWorld()).Y / (2 * OrthographicSize);
}

// Screen Y grows downward and world Y upward, hence the swapped subtraction. On 1080 x 1920 with
// size 5, the top-left pixel (0, 0) lies 2.8125 left of and 5 above the camera. Z is the camera's
// own.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 size = ScreenSizeOf(GetWorld());
    Vec3 at = Owner().Position();
    float halfHeight = OrthographicSize, halfWidth = OrthographicSize * Aspect();
    return {at.X + (screen.X / size.X - 0.5f) * 2 * halfWidth, at.Y + (0.5f - screen.Y / size.Y) * 2 * halfHeight, at.Z};
}

// The inverse of ScreenToWorldPoint in X and Y. Depth has no effect, as the projection is
// orthographic.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 size = ScreenSizeOf(GetWorld());
    Vec3 at = Owner().Position();
    float halfHeight = OrthographicSize, halfWidth = OrthographicSize * Aspect();
    return {((world.X - at.X) / (2 * halfWidth) + 0.5f) * size.X, (0.5f - (world.Y - at.Y) / (2 * halfHeight)) * size.Y};
}

// All rays run parallel along +Z with length 1, so hit distances are in world units.
Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint(screen), {0, 0, 1}}; }

// The camera drawn first, the one of lowest Depth; among equals the one enabled earliest. It looks
// the module up without creating it, and gives null when there is no world, module or enabled
// camera.
Camera* Camera::Main() {
    if (!World::Exists()) return nullptr;
    auto* drawing = World::Current().FindModule<WorldDrawing>();
    if (!drawing || drawing->_cameras.empty()) return nullptr;
    return *std::min_element(drawing->_cameras.begin(), drawing->_cameras.end(),
                             [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
}

void Camera::OnEnable() { WorldDrawing::Of(GetWorld())._cameras.push_back(this); }
void Camera::OnDisable() { std::erase(WorldDrawing::Of(GetWorld())._cameras, this); }

// ---- BoxCollider

Bounds BoxCollider::WorldBox() const {
    Vec3 size = Size;
    // A zero Size means the sprite's size, read at each call so that it follows a changed sprite.
    if (size == Vec3{}) {
        auto* sprite = Owner().GetComponent<SpriteRenderer>();
        Vec2 spriteSize = sprite && sprite->Sprite ? sprite->Sprite->WorldSize() : Vec2{};
        size = {spriteSize.X, spriteSize.Y, DefaultColliderDepth};
    }
    Vec3 scale = Owner().LossyScale();
    Vec3 extents{std::abs(size.X * scale.X) / 2, std::abs(size.Y * scale.Y) / 2, std::abs(size.Z * scale.Z) / 2};
    // The offset is scaled before it is turned: (1, 0) at scale 2 and 90 degrees moves the center
    // by (0, 2). The box itself is returned unturned; RayCastAll accounts for the rotation.
    Vec3 center = Owner().Position() + RotateZ(Vec3::Scale(Center, scale), WorldRotation(Owner()));
    return {center, extents};
}

void BoxCollider::OnEnable() { WorldDrawing::Of(GetWorld())._colliders.push_back(this); }
void BoxCollider::OnDisable() { std::erase(WorldDrawing::Of(GetWorld())._colliders, this); }

// ---- Physics

std::vector<RaycastHit> Physics::RayCastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (!World::Exists()) return hits;
    auto* drawing = World::Current().FindModule<WorldDrawing>();
    if (!drawing) return hits;
    for (BoxCollider* collider : drawing->_colliders) {
        int layer = collider->Owner().Layer;
        // Shifting by a layer outside 0 to 31 would be undefined, so such colliders are passed
        // over.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        Bounds box = collider->WorldBox();
        // Into the box's own frame, where it is axis-aligned.
        float rotation = WorldRotation(collider->Owner());
        // Turning the ray back about the box's center has the same effect as turning the box.
        // Lengths survive a rotation, so the distance found here also holds along the original
        // ray.
        Ray local{box.Center + RotateZ(ray.Origin - box.Center, -rotation), RotateZ(ray.Direction, -rotation)};
        float distance = 0;
        if (!IntersectBox(local, box.Min(), box.Max(), distance) || distance > maxDistance) continue;
        hits.push_back({collider, ray.Origin + ray.Direction * distance, distance});
    }
    // Nearest first; hits at equal distance keep the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

// ---- WorldDrawing

WorldDrawing::WorldDrawing(World& world) : _world(world) {
    // The pass captures this, so the destructor has to take it out again.
    if (Display* display = world.FindModule<Display>())
        _pass = display->AddDrawPass(0, [this](Renderer& renderer) { Draw(renderer); });
}

WorldDrawing::~WorldDrawing() {
    // Looked up again rather than remembered, since the display may have left the world first.
    if (Display* display = _world.FindModule<Display>(); display && _pass) display->RemoveDrawPass(_pass);
}

WorldDrawing& WorldDrawing::Of(World& world) {
    if (auto* drawing = world.FindModule<WorldDrawing>()) return *drawing;
    return world.AddModule<WorldDrawing>(world);
}

void WorldDrawing::Draw(Renderer& renderer) {
    // Sorting copies leaves _cameras in enabling order, on which Main relies for ties.
    auto cameras = _cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    auto sprites = _sprites;
    std::sort(sprites.begin(), sprites.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        // No two enablings share an _order, so equal sorting orders still draw in a fixed sequence
        // from frame to frame.
        return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder : a->_order < b->_order;
    });
    for (Camera* camera : cameras) {
        // A room's background and the items that stand still on it are drawn as one composed texture.
        renderer.BeginLayer(camera);
        float pixelsPerUnit = camera->PixelsPerUnit();
        for (SpriteRenderer* sprite : sprites) {
            // The mask keeps the shift within 32 bits.
            if (!sprite->Sprite || !(camera->CullingMask & (1u << (sprite->Owner().Layer & 31)))) continue;
            Color color = sprite->Color;
            color.A *= HierarchyAlpha(sprite->Owner());
            // Invisible sprites stop here, before a texture is asked for.
            if (color.A <= 0) continue;
            Vec3 scale = sprite->Owner().LossyScale();
            Vec2 size = sprite->Sprite->WorldSize();
            // The sign of the scale stays in w and h, while the texture is chosen by magnitude,
            // rounded up: 99.2 pixels ask for 100.
            float w = size.X * scale.X * pixelsPerUnit, h = size.Y * scale.Y * pixelsPerUnit;
            auto texture = sprite->Sprite->TextureForSize(static_cast<int>(std::ceil(std::abs(w))),
                                                          static_cast<int>(std::ceil(std::abs(h))));
            if (!texture) continue;
            Vec2 center = camera->WorldToScreenPoint(sprite->Owner().Position());
            ScreenRect where{center.X - w / 2, center.Y - h / 2, w, h};
            // The angle is negated because Y points down on the screen and up in the world.
            renderer.DrawTexture(*texture, where, color, sprite->FlipX, sprite->FlipY, -WorldRotation(sprite->Owner()));
        }
        renderer.EndLayer();
    }
}

} // namespace engine
