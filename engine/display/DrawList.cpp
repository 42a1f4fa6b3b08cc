#include "engine/display/DrawList.h"

#include <algorithm>

#include "engine/Display.h"

namespace engine {
namespace {

// How far ahead a changed op looks for its match: an op shown or hidden between two frames is found
// again in the ops after it.
constexpr std::size_t Lookahead = 16;
// More areas than this are joined into one; redrawing an area costs a pass over the ops.
constexpr std::size_t MostAreas = 8;
// Areas this close are joined: one redraw of both costs less than two.
constexpr int JoinGap = 32;

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect grown{a.x - JoinGap, a.y - JoinGap, a.w + 2 * JoinGap, a.h + 2 * JoinGap};
    return SDL_HasIntersection(&grown, &b);
}

void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0) return;
    // Joining may bring the union near another area: join until it stands apart.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (!Near(areas[i], area)) continue;
            area = Union(areas[i], area);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            joined = true;
            break;
        }
    }
    areas.push_back(area);
}

} // namespace

bool DrawOp::SameAs(const DrawOp& other) const {
    return Image == other.Image && Version == other.Version && Same(Where, other.Where) && Color.r == other.Color.r &&
           Color.g == other.Color.g && Color.b == other.Color.b && Color.a == other.Color.a && Flip == other.Flip &&
           Rotation == other.Rotation && Copy == other.Copy && Same(Clip, other.Clip);
}

std::vector<SDL_Rect> Damage(const std::vector<DrawOp>& last, const std::vector<DrawOp>& now) {
    std::vector<SDL_Rect> areas;
    std::size_t i = 0, j = 0;
    // A monotonic match: a pixel no unmatched op touches sees the same ops in the same order in both frames.
    while (i < last.size() || j < now.size()) {
        if (i < last.size() && j < now.size() && last[i].SameAs(now[j])) {
            ++i, ++j;
            continue;
        }
        std::size_t skipLast = 0, skipNow = 0;
        for (std::size_t k = 1; k <= Lookahead && !skipLast && !skipNow; ++k) {
            if (j < now.size() && i + k < last.size() && last[i + k].SameAs(now[j])) skipLast = k;
            else if (i < last.size() && j + k < now.size() && now[j + k].SameAs(last[i])) skipNow = k;
        }
        if (!skipLast && !skipNow) {
            // Changed in place, or gone, or new at the end.
            skipLast = i < last.size() ? 1 : 0;
            skipNow = j < now.size() ? 1 : 0;
        }
        for (; skipLast > 0; --skipLast) AddArea(areas, last[i++].Bounds);
        for (; skipNow > 0; --skipNow) AddArea(areas, now[j++].Bounds);
    }
    if (areas.size() > MostAreas) {
        SDL_Rect all = areas.front();
        for (const SDL_Rect& area : areas) all = Union(all, area);
        areas = {all};
    }
    return areas;
}

} // namespace engine
