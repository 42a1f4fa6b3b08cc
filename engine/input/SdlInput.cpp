/*
 * Turns SDL events into calls on Input and tells the caller whether the event was taken. Mouse and
 * touch positions both end up in drawable pixels, though SDL reports them in different units:
 * mouse positions in window units, finger positions as fractions of the window. Events of other
 * kinds, unknown buttons and keys without a name give false, so the caller can still treat them as
 * its own.
 */
#include <SDL.h>

#include <string>

#include "engine/Input.h"

namespace engine {
namespace {

// SDL numbers buttons left 1, middle 2, right 3; ours are primary 0, secondary 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons, such as the side ones, have no index here; PushSdlEvent sees the -1 and
    // leaves the event untaken.
    default: return -1;
    }
}

} // namespace

bool PushSdlEvent(Input& input, const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize) {
    // On a high-density display the drawable is larger than the window: 1600 pixels over 800 units
    // gives a scale of 2, so x 100 becomes 200. A window size of 0 gives scale 1 instead of a
    // division by zero.
    Vec2 scale{windowSize.X > 0 ? drawableSize.X / windowSize.X : 1, windowSize.Y > 0 ? drawableSize.Y / windowSize.Y : 1};
    auto toPixels = [&](int x, int y) { return Vec2{float(x) * scale.X, float(y) * scale.Y}; };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL makes up a mouse event for a finger that is reported as a touch too: count it once.
        if (event.button.which == SDL_TOUCH_MOUSEID) return false;
        int button = ButtonIndex(event.button.button);
        if (button < 0) return false;
        input.PushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, toPixels(event.button.x, event.button.y));
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        input.PushMouseMove(toPixels(event.motion.x, event.motion.y));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        // Finger positions run from 0 to 1, so they are multiplied by the drawable size directly:
        // 0.5 of 1600 is 800.
        input.PushTouch(int(event.tfinger.fingerId), phase,
                        {event.tfinger.x * drawableSize.X, event.tfinger.y * drawableSize.Y});
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat counts as taken but is not pushed, so a held key gives one press and one
        // release.
        if (event.key.repeat) return true;
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        // SDL answers an empty name for a key it cannot name, and PushKey identifies keys by name.
        if (!name || !*name) return false;
        input.PushKey(name, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_TEXTINPUT:
        input.PushText(event.text.text);
        return true;
    default:
        return false;
    }
}

} // namespace engine
