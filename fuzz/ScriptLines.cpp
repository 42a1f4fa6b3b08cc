// Script lines as a play file gives them, run on a bare headless world. A step of a second keeps the
// longest wait a script may take to 86,400 frames; wait-for-log waits in real time, so it is left out,
// as are lines that write files.
#include <sstream>

#include "FuzzInput.h"
#include "engine/Script.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(AsText(data, size));
    std::string script;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("wait-for-log") && !line.starts_with("screenshot")) script += line + "\n";
    engine::World world({.FixedStep = 1.0f});
    std::ostringstream out;
    engine::ScriptRunner runner(world, out);
    runner.Run(script, "fuzz");
    return 0;
}
