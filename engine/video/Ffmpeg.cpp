#include "engine/video/Ffmpeg.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Log.h"

namespace engine::ffmpeg {
namespace {

// Warnings such as Opus's "Could not update timestamps for skipped samples" are noise to a player.
void ToOurLog(void*, int level, const char* format, va_list arguments) {
    if (level > av_log_get_level()) return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log::Error("FFmpeg: " + text);
}

void RouteLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(ToOurLog);
    });
}

} // namespace

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

Format OpenFile(const std::filesystem::path& file, std::string* error) {
    RouteLog();
    AVFormatContext* opened = nullptr;
    if (int code = avformat_open_input(&opened, file.c_str(), nullptr, nullptr); code < 0) {
        *error = "cannot be opened: " + ErrorText(code);
        return nullptr;
    }
    Format format(opened);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        *error = "cannot be read: " + ErrorText(code);
        return nullptr;
    }
    return format;
}

Codec OpenDecoder(const AVStream& stream, std::string* error) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) {
        *error = std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id);
        return nullptr;
    }
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec) {
        *error = "out of memory";
        return nullptr;
    }
    int code = avcodec_parameters_to_context(codec.get(), stream.codecpar);
    if (code >= 0) code = avcodec_open2(codec.get(), decoder, nullptr);
    if (code < 0) {
        *error = std::string("its ") + decoder->name + " decoder cannot be opened: " + ErrorText(code);
        return nullptr;
    }
    return codec;
}

} // namespace engine::ffmpeg
