/*
 * Measures a film and decodes its whole sound track without keeping the pictures. ReadFilmFile
 * first opens a VideoDecoder to prove that the first picture decodes and to get the size.
 * ReadTracks then goes through the file once more, taking the end of the pictures from packet
 * times and passing sound packets through decoder and resampler into film.Sound. No World is
 * needed, so Video.cpp can run this on a worker thread. A failure gives no film and leaves the
 * reason in *error, which must not be null.
 */
#include "engine/video/FilmFile.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Video.h"
#include "engine/video/Ffmpeg.h"

namespace engine {
namespace {

// Appends what the resampler gives for these input samples (none: what it still holds).
bool Resample(const ffmpeg::Library& lib, SwrContext& resampler, const AVFrame* frame, std::vector<float>& out) {
    const int in = frame ? frame->nb_samples : 0;
    // An upper bound that counts samples still held from earlier calls, so out is grown to it and
    // then cut to what was made: with room 1200 and 1024 made, 2400 floats are added and 2048
    // stay.
    const int room = lib.swr_get_out_samples(&resampler, in);
    if (room < 0) return false;
    const std::size_t at = out.size();
    out.resize(at + std::size_t(room) * AudioClip::Channels);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
    const int made = lib.swr_convert(&resampler, &target, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, in);
    if (made < 0) return false;
    out.resize(at + std::size_t(made) * AudioClip::Channels);
    return true;
}

// The sound track decoded whole, and the end of the picture track in seconds, in one pass over the file.
bool ReadTracks(const std::filesystem::path& file, FilmFile& film, std::string* error) {
    const ffmpeg::LibraryRef lib = ffmpeg::Library::Open(error);
    if (!lib) return false;
    ffmpeg::Format format = ffmpeg::OpenFile(lib, file, error);
    if (!format) return false;
    const int video = lib->av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = lib->av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ffmpeg::Codec codec;
    // The deleter gets the libraries while the pointer is still null, because the reset below
    // replaces the pointer alone and the deleter calls swr_free through them.
    ffmpeg::Resampler resampler(nullptr, {lib});
    if (audio >= 0) {
        codec = ffmpeg::OpenDecoder(lib, *format->streams[audio], error);
        if (!codec) {
            *error = "sound: " + *error;
            return false;
        }
        SwrContext* made = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        int code = lib->swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLT, AudioClip::Frequency, &codec->ch_layout,
                                            codec->sample_fmt, codec->sample_rate, 0, nullptr);
        resampler.reset(made);
        if (code >= 0) code = lib->swr_init(resampler.get());
        if (code < 0) {
            *error = "sound cannot be converted: " + lib->ErrorText(code);
            return false;
        }
        film.HasSound = true;
    }
    // The index needs no check here: ReadFilmFile has already had VideoDecoder::Open find a
    // picture stream in the same file.
    const AVStream* pictures = format->streams[video];
    double pictureEnd = 0;
    ffmpeg::Packet packet = ffmpeg::NewPacket(lib);
    ffmpeg::Frame frame = ffmpeg::NewFrame(lib);
    // 0, or why the sound stops decoding.
    auto drain = [&] {
        while (true) {
            const int code = lib->avcodec_receive_frame(codec.get(), frame.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return 0;
            if (code < 0) return code;
            if (!Resample(*lib, *resampler, frame.get(), film.Sound)) return AVERROR(EINVAL);
        }
    };
    auto soundFails = [&](int code) {
        *error = "sound does not decode: " + lib->ErrorText(code);
        return false;
    };
    int code;
    while ((code = lib->av_read_frame(format.get(), packet.get())) >= 0) {
        if (packet->stream_index == video && packet->pts != AV_NOPTS_VALUE) {
            const std::int64_t start = pictures->start_time == AV_NOPTS_VALUE ? 0 : pictures->start_time;
            // Packets come in decoding order, so the last one read need not end last. With a time
            // base of 1/1000 and start 0, pts 2960 and duration 40 end at 3.0 seconds.
            pictureEnd = std::max(pictureEnd, double(packet->pts + packet->duration - start) * av_q2d(pictures->time_base));
        }
        // Without a sound track audio is negative and matches no packet, so the null codec is not
        // used.
        if (packet->stream_index == audio) {
            code = lib->avcodec_send_packet(codec.get(), packet.get());
            if (code >= 0) code = drain();
            if (code < 0) {
                lib->av_packet_unref(packet.get());
                return soundFails(code);
            }
        }
        lib->av_packet_unref(packet.get());
    }
    if (code != AVERROR_EOF) {
        *error = "cannot be read to its end: " + lib->ErrorText(code);
        return false;
    }
    if (codec) {
        // A null packet makes the decoder give out the frames it held back. The resampler is
        // emptied after that, as those frames still have to pass through it.
        lib->avcodec_send_packet(codec.get(), nullptr);
        if (int drained = drain(); drained < 0) return soundFails(drained);
        if (!Resample(*lib, *resampler, nullptr, film.Sound)) return soundFails(AVERROR(EINVAL));
    }
    const float soundLength = float(film.Sound.size() / AudioClip::Channels) / AudioClip::Frequency;
    film.Length = std::max(float(pictureEnd), soundLength);
    return true;
}

} // namespace

std::optional<FilmFile> ReadFilmFile(const std::filesystem::path& file, std::string* error) {
    FilmFile film;
    // The decoder keeps the libraries loaded for the second pass.
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, error);
    if (!decoder) return std::nullopt;
    if (!decoder->Next()) {
        *error = "its first picture does not decode";
        return std::nullopt;
    }
    film.Width = decoder->Width();
    film.Height = decoder->Height();
    if (!ReadTracks(file, film, error)) return std::nullopt;
    return film;
}

} // namespace engine
