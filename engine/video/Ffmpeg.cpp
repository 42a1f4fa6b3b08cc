/*
 * Loads FFmpeg's shared libraries at run time, looks up the functions the engine calls and wraps
 * the opening of files and decoders. Library::Open shares one load among its holders, and the
 * packets, frames, formats and codecs made here are given a LibraryRef to go with their release.
 * Failures to load or open come back as null with a text in *error. FFmpeg's own messages go
 * through LogError, which collects them in the thread's WorkerLog where there is one.
 */
#include "engine/video/Ffmpeg.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Log.h"

namespace engine::ffmpeg {
namespace {

constexpr int LogLevel = AV_LOG_ERROR;

// Libraries FFmpeg pulls in that set themselves up when loaded and never free it: pixman (through
// cairo, for SVG) would leak 12 KB with each load. Once loaded they stay.
constexpr const char* KeptLoaded[] = {"libpixman-1.so.0"};

void KeepLoaded() {
    // RTLD_NOLOAD finds a library only if it is already in memory, and RTLD_NODELETE pins it
    // there. The dlclose gives back just the reference this dlopen took.
    for (const char* soname : KeptLoaded)
        if (void* loaded = dlopen(soname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(loaded);
}

thread_local WorkerLog* ThisThreadsLog = nullptr;

// Warnings such as Opus's "Could not update timestamps for skipped samples" are noise to a player.
void ToOurLog(void*, int level, const char* format, va_list arguments) {
    // FFmpeg's levels grow with verbosity, so a larger number is a less serious message.
    if (level > LogLevel) return;
    char line[1024];
    // Longer messages are cut to 1023 characters and the terminating zero.
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) LogError("FFmpeg: " + text);
}

} // namespace

// The major versions come from the headers this was compiled with, so the library loaded matches
// their structures. Libraries others depend on stand first.
const std::vector<std::string>& Library::Sonames() {
    static const std::vector<std::string> sonames = {
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
    return sonames;
}

// The weak pointer lets the libraries unload once the last holder is gone. The lock is held
// through the load, so two threads cannot both load them. A failed load leaves the pointer empty,
// and the next call tries again.
std::shared_ptr<const Library> Library::Open(std::string* error) {
    static std::mutex guard;
    static std::weak_ptr<const Library> shared;
    std::lock_guard lock(guard);
    if (LibraryRef held = shared.lock()) return held;
    LibraryRef loaded = Load(Sonames(), error);
    shared = loaded;
    return loaded;
}

std::shared_ptr<const Library> Library::Load(const std::vector<std::string>& sonames, std::string* error) {
    // Owned from the start: any early return below destroys it, and its destructor closes the
    // handles opened so far.
    std::shared_ptr<Library> library(new Library);
    for (const std::string& soname : sonames) {
        // Bound now: a library that lacks what another needs fails here, not at some later call.
        void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            *error = "FFmpeg cannot be loaded: " + std::string(why ? why : soname);
            return nullptr;
        }
        library->_handles.push_back(handle);
        KeepLoaded();
    }
    // Takes the first library that has the name and casts the address to the type of the member
    // being filled.
    auto resolve = [&](auto& function, const char* name) {
        for (void* handle : library->_handles)
            if (void* found = dlsym(handle, name)) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(found);
                return true;
            }
        *error = std::string("FFmpeg's libraries have no ") + name;
        return false;
    };
// The return leaves Load itself, so a single missing function fails the whole load.
#define OTAGH_FFMPEG_RESOLVE(name) \
    if (!resolve(library->name, #name)) return nullptr;
    OTAGH_FFMPEG_FUNCTIONS(OTAGH_FFMPEG_RESOLVE)
#undef OTAGH_FFMPEG_RESOLVE
    // Each load starts with FFmpeg's own settings.
    library->av_log_set_level(LogLevel);
    library->av_log_set_callback(ToOurLog);
    return library;
}

Library::~Library() {
    // In reverse, so a library is closed before the ones it was loaded after and may need.
    for (auto handle = _handles.rbegin(); handle != _handles.rend(); ++handle) dlclose(*handle);
}

std::string Library::ErrorText(int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The pointer belongs to the thread, so a WorkerLog must be destroyed on the thread that made it.
// Until then that thread's messages gather in Lines.
WorkerLog::WorkerLog() { ThisThreadsLog = this; }
WorkerLog::~WorkerLog() { ThisThreadsLog = nullptr; }

void LogError(const std::string& text) {
    if (ThisThreadsLog) {
        ThisThreadsLog->Lines.push_back(text);
    } else {
        Log::Error(text);
    }
}

Packet NewPacket(const LibraryRef& lib) { return Packet(lib->av_packet_alloc(), {lib}); }
Frame NewFrame(const LibraryRef& lib) { return Frame(lib->av_frame_alloc(), {lib}); }

Format OpenFile(const LibraryRef& lib, const std::filesystem::path& file, std::string* error) {
    AVFormatContext* opened = nullptr;
    if (int code = lib->avformat_open_input(&opened, file.c_str(), nullptr, nullptr); code < 0) {
        *error = "cannot be opened: " + lib->ErrorText(code);
        return nullptr;
    }
    // Owned only now, since avformat_open_input frees the context itself when it fails. From here
    // on a failure closes the file through the Format.
    Format format(opened, {lib});
    if (int code = lib->avformat_find_stream_info(format.get(), nullptr); code < 0) {
        *error = "cannot be read: " + lib->ErrorText(code);
        return nullptr;
    }
    return format;
}

Codec OpenDecoder(const LibraryRef& lib, const AVStream& stream, std::string* error) {
    const AVCodec* decoder = lib->avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) {
        *error = std::string("no decoder for ") + lib->avcodec_get_name(stream.codecpar->codec_id);
        return nullptr;
    }
    Codec codec(lib->avcodec_alloc_context3(decoder), {lib});
    if (!codec) {
        *error = "out of memory";
        return nullptr;
    }
    int code = lib->avcodec_parameters_to_context(codec.get(), stream.codecpar);
    // The stream's parameters must be in the context before it is opened, because decoders set
    // themselves up from them.
    if (code >= 0) code = lib->avcodec_open2(codec.get(), decoder, nullptr);
    if (code < 0) {
        *error = std::string("its ") + decoder->name + " decoder cannot be opened: " + lib->ErrorText(code);
        return nullptr;
    }
    return codec;
}

} // namespace engine::ffmpeg
