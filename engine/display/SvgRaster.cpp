#include "engine/display/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

#include "engine/Display.h"
#include "engine/display/Pixels.h"

namespace engine {
namespace {

// A band shorter than this costs more in reading the file than it saves.
constexpr int MinBandRows = 16;

// The root element's attributes: what lies between "<svg" and its ">".
struct Root {
    std::size_t Start = 0, End = 0;  // of the whole element, End past its ">"
    std::string Attributes;
};

std::optional<Root> FindRoot(const std::string& text) {
    const std::size_t start = text.find("<svg");
    const std::size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    return Root{start, end + 1, text.substr(start + 4, end - start - 4)};
}

// Each pattern is compiled once: building one costs more than rasterizing a small sprite.
const std::regex& AttributePattern(const std::string& name) {
    static std::map<std::string, std::regex> patterns;
    auto found = patterns.find(name);
    if (found == patterns.end())
        found = patterns.emplace(name, std::regex("\\s" + name + "\\s*=\\s*[\"']([^\"']*)[\"']")).first;
    return found->second;
}

std::optional<std::string> Attribute(const std::string& attributes, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(attributes, match, AttributePattern(name))) return std::nullopt;
    return match[1].str();
}

// A whole number of pixels, as "N" or "Npx".
std::optional<int> Pixels(const std::optional<std::string>& value) {
    static const std::regex pixels(R"(\s*(\d{1,5})(px)?\s*)");
    std::smatch match;
    if (!value || !std::regex_match(*value, match, pixels)) return std::nullopt;
    const int n = std::stoi(match[1].str());
    if (n <= 0) return std::nullopt;
    return n;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

SDL_Surface* LoadSized(SDL_RWops* source, int width, int height) {
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source) SDL_RWclose(source);
    return surface;
}

} // namespace

std::optional<Vec2> SvgRaster::StatedSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string start(4096, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    const auto root = FindRoot(start);
    if (!root) return std::nullopt;
    auto length = [&root](const char* name) -> std::optional<float> {
        static const std::regex pixels(R"(\s*([0-9]*\.?[0-9]+)\s*(px)?\s*)");
        const std::optional<std::string> value = Attribute(root->Attributes, name);
        std::smatch match;
        if (!value || !std::regex_match(*value, match, pixels)) return std::nullopt;
        return std::stof(match[1].str());
    };
    const std::optional<float> width = length("width"), height = length("height");
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return Vec2{std::ceil(*width), std::ceil(*height)};
}

SvgRaster::SvgRaster(Display& display, std::string path, int width, int height)
    : _display(display), _path(std::move(path)), _width(width), _height(height) {}

SvgRaster::~SvgRaster() {
    if (_texture) SDL_DestroyTexture(_texture);
}

std::shared_ptr<Texture> SvgRaster::Take() { return std::move(_made); }

std::int64_t SvgRaster::Advance(std::int64_t pixels, bool mayExceed) {
    if (_done) return 0;
    const std::int64_t whole = std::int64_t{_width} * _height;
    if (!_texture) {
        // Making a large texture (the software renderer clears every byte of it) costs a frame's share.
        if (whole > pixels && StartBands()) return pixels;
        if (whole > pixels && !mayExceed) return 0;  // cannot be cut: it waits for a frame of its own
        if (SDL_Surface* surface = LoadSized(SDL_RWFromFile(_path.c_str(), "rb"), _width, _height)) {
            _made = _display.CreateTexture(surface);
            SDL_FreeSurface(surface);
        }
        _done = true;
        return whole;
    }
    const int rows = static_cast<int>(std::clamp<std::int64_t>(pixels / _textureWidth, MinBandRows, _textureHeight));
    RasterizeBand(rows);
    return std::int64_t{rows} * _textureWidth;
}

// Bands when the root states its size in pixels and its view box, if any, is that size from 0 0: a band
// is then the same file with a view box over its rows alone.
bool SvgRaster::StartBands() {
    if (_naturalWidth < 0) return false;  // tried, and cannot be cut
    _naturalWidth = -1;
    std::ifstream in(_path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto root = FindRoot(text);
    if (!root || root->Attributes.ends_with("/")) return false;
    const auto width = Pixels(Attribute(root->Attributes, "width")), height = Pixels(Attribute(root->Attributes, "height"));
    if (!width || !height) return false;
    if (const auto viewBox = Attribute(root->Attributes, "viewBox")) {
        std::istringstream numbers(*viewBox);
        double x = -1, y = -1, w = -1, h = -1;
        numbers >> x >> y >> w >> h;
        if (x != 0 || y != 0 || w != *width || h != *height) return false;
    }
    // The scale and size SDL_image gives the whole file.
    const float scaleX = static_cast<float>(_width) / static_cast<float>(*width);
    const float scaleY = static_cast<float>(_height) / static_cast<float>(*height);
    _scale = std::min(scaleX, scaleY);
    _widthFits = scaleX <= scaleY;
    const int surfaceWidth = static_cast<int>(std::ceil(static_cast<float>(*width) * _scale));
    const int surfaceHeight = static_cast<int>(std::ceil(static_cast<float>(*height) * _scale));
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return false;
    _texture = SDL_CreateTexture(_display.GetRenderer().Native(), TextureFormat, SDL_TEXTUREACCESS_STATIC,
                                 surfaceWidth, surfaceHeight);
    if (!_texture) return false;
    _textureWidth = surfaceWidth;
    _textureHeight = surfaceHeight;
    _naturalWidth = *width;
    _before = text.substr(0, root->Start);
    _after = text.substr(root->End);
    _rootAttributes = std::regex_replace(root->Attributes, AttributePattern("(width|height|viewBox)"), "");
    return true;
}

void SvgRaster::RasterizeBand(int rows) {
    const int first = _nextRow, last = std::min(_textureHeight, _nextRow + rows);
    const double top = first / static_cast<double>(_scale), tall = (last - first) / static_cast<double>(_scale);
    const std::string band = _before + "<svg" + _rootAttributes + " width=\"" + std::to_string(_naturalWidth) +
                             "\" height=\"" + Number(tall) + "\" viewBox=\"0 " + Number(top) + " " +
                             std::to_string(_naturalWidth) + " " + Number(tall) + "\">" + _after;
    // Sized by the side that sets the scale, so the band is drawn at the whole file's scale.
    SDL_Surface* drawn = LoadSized(SDL_RWFromConstMem(band.data(), static_cast<int>(band.size())),
                                   _widthFits ? _width : 0, _widthFits ? 0 : last - first);
    SDL_Surface* converted =
        drawn && drawn->format->format != TextureFormat ? SDL_ConvertSurfaceFormat(drawn, TextureFormat, 0) : drawn;
    const SDL_Rect area{0, first, converted ? std::min(converted->w, _textureWidth) : 0,
                        converted ? std::min(converted->h, last - first) : 0};
    const bool written = converted && SDL_UpdateTexture(_texture, &area, converted->pixels, converted->pitch) == 0;
    // A band a pixel short leaves its edge transparent.
    if (written) _opaque = _opaque && area.w == _textureWidth && area.h == last - first && IsOpaque(*converted, area.w, area.h);
    if (converted && converted != drawn) SDL_FreeSurface(converted);
    if (drawn) SDL_FreeSurface(drawn);
    _nextRow = last;
    _done = !written || _nextRow >= _textureHeight;
    if (written && _done)
        _made = std::make_shared<Texture>(std::exchange(_texture, nullptr), _textureWidth, _textureHeight, _opaque);
}

} // namespace engine
