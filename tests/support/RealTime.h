#pragma once
// Frames of a world until done() or ten seconds of real time passed, for what runs in real time
// beside the frame (HTTP transfers). True when done() came.
#include <chrono>
#include <thread>

#include "engine/World.h"

template <class Done>
bool RunUntil(engine::World& world, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        world.TickFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
