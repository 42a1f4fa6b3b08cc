#pragma once
// The easing curves of every timed movement and counter, evaluated by MathHelper::GetEaseFlow.
// Authored data stores them as these integers.
enum class VeskEaseMode : int {
    Linear = 0,
    CubicIn = 1,
    CubicOut = 2,
    CubicInOut = 3,
};
