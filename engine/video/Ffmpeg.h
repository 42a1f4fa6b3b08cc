#pragma once
// What the video module's sources share of FFmpeg: its headers (for its types only), its libraries
// loaded while a film is open, owning handles that keep them loaded, and our log for its own.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
}

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::ffmpeg {

// Every FFmpeg function the video module calls.
#define OTAGH_FFMPEG_FUNCTIONS(X)                                                                        \
    X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_get_pix_fmt_name)                     \
    X(av_log_set_callback) X(av_log_set_level) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref)   \
    X(av_read_frame) X(av_seek_frame) X(av_strerror) X(avcodec_alloc_context3) X(avcodec_find_decoder)   \
    X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_get_name) X(avcodec_open2)                \
    X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet)                     \
    X(avformat_close_input) X(avformat_find_stream_info) X(avformat_open_input) X(swr_alloc_set_opts2)   \
    X(swr_convert) X(swr_free) X(swr_get_out_samples) X(swr_init)

// FFmpeg's libraries, opened only while a film is: with the codecs and formats they pull in they are
// some 70 libraries and 20 MB of a process that plays a film for a few seconds of a level.
class Library {
public:
    // The sonames of the runtime libraries that match the headers we build with.
    static const std::vector<std::string>& Sonames();
    // The libraries every open film shares, loaded when none is held; they are closed with the last
    // holder. Null, with *error set, when one is missing or lacks a function.
    static std::shared_ptr<const Library> Open(std::string* error);
    // Loads these libraries for this holder alone (tests give missing or wrong ones).
    static std::shared_ptr<const Library> Load(const std::vector<std::string>& sonames, std::string* error);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

#define OTAGH_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    OTAGH_FFMPEG_FUNCTIONS(OTAGH_FFMPEG_POINTER)
#undef OTAGH_FFMPEG_POINTER

    // FFmpeg's message for an error code.
    std::string ErrorText(int code) const;

private:
    Library() = default;
    std::vector<void*> _handles;  // dlopen's, in the order opened
};
using LibraryRef = std::shared_ptr<const Library>;

// An FFmpeg object freed by its own function; it holds the libraries until then.
template <typename T, auto Free>
struct Freer {
    LibraryRef Lib;
    void operator()(T* object) const { (Lib.get()->*Free)(&object); }
};
template <typename T, auto Free>
using Owned = std::unique_ptr<T, Freer<T, Free>>;
using Format = Owned<AVFormatContext, &Library::avformat_close_input>;
using Codec = Owned<AVCodecContext, &Library::avcodec_free_context>;
using Packet = Owned<AVPacket, &Library::av_packet_free>;
using Frame = Owned<AVFrame, &Library::av_frame_free>;
using Resampler = Owned<SwrContext, &Library::swr_free>;

Packet NewPacket(const LibraryRef& lib);
Frame NewFrame(const LibraryRef& lib);

// Opens the file and reads its stream headers. Null, with *error set.
Format OpenFile(const LibraryRef& lib, const std::filesystem::path& file, std::string* error);

// A decoder for one stream of the file, opened; null with *error set.
Codec OpenDecoder(const LibraryRef& lib, const AVStream& stream, std::string* error);

// Our log is the main thread's: while one of these lives on a worker thread, the video module's errors
// and FFmpeg's there are kept in it for the main thread to log.
struct WorkerLog {
    WorkerLog();
    ~WorkerLog();
    WorkerLog(const WorkerLog&) = delete;
    WorkerLog& operator=(const WorkerLog&) = delete;
    std::vector<std::string> Lines;
};

// An error line for our log, or for this thread's WorkerLog.
void LogError(const std::string& text);

} // namespace engine::ffmpeg
