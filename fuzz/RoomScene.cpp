// A room or level scene file, read and checked by the same reader the game builds rooms with.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "FuzzInput.h"
#include "scenes/RoomScene.h"

namespace {

const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        auto path = std::filesystem::temp_directory_path() / ("otagh-fuzz-rooms-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "Rooms");
        return path;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Root() / "Rooms" / "Fuzz.json", std::ios::binary | std::ios::trunc) << AsText(data, size);
    CheckRoomScene(engine::Resources(Root()), "Fuzz", RoomSceneRole::Either);
    return 0;
}
