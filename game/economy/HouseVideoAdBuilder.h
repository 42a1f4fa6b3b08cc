#pragma once
// Builds the house film's full-screen layer under a canvas: <canvas>/<systemName> (the adapter, always
// active), with Screen (black, taking every press; shown only while the film runs), Screen/Film and
// Screen/Close.
namespace engine {
class GameObject;
}
struct AdAdapterSettings;
class HouseVideoAdSystem;

HouseVideoAdSystem& BuildHouseVideoAd(engine::GameObject& canvas, const AdAdapterSettings& settings);
