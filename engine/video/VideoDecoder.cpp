/*
 * Decodes the picture stream of a film, going forward one picture at a time. Open sets up a State
 * with the file, the decoder and the time scale. State::Receive feeds packets to the decoder until
 * a frame comes out, and Next makes that frame the current picture. SeekForward runs Next until
 * the following picture would be too late, keeping that one in Ahead, and calls Rewind when the
 * time asked for lies before the current picture. The picture's planes point into the current
 * frame's memory, so they are good until the decoder moves on.
 */
#include "engine/Video.h"
#include "engine/video/Ffmpeg.h"

namespace engine {

struct VideoDecoder::State {
    explicit State(ffmpeg::LibraryRef lib) : Lib(std::move(lib)) {}
    // Must stay above the packet and the frames: members are initialized in the order declared,
    // and those are made from it.
    ffmpeg::LibraryRef Lib;
    std::string Name;
    ffmpeg::Format Format;
    ffmpeg::Codec Codec;
    int Stream = -1;
    double TimeBase = 0;
    std::int64_t StartPts = 0;
    ffmpeg::Packet Packet = ffmpeg::NewPacket(Lib);
    ffmpeg::Frame Current = ffmpeg::NewFrame(Lib);  // what Picture points into
    ffmpeg::Frame Ahead = ffmpeg::NewFrame(Lib);    // decoded, not yet shown: SeekForward looks one picture ahead
    bool HasAhead = false;
    bool Drained = false;  // the file is read to its end and the decoder told so

    bool Receive(AVFrame& into);
    double Seconds(const AVFrame& frame) const {
        // A frame without a timestamp counts as the start, 0 seconds. With StartPts 100 and a time
        // base of 1/1000, a timestamp of 140 gives 0.04.
        const std::int64_t pts = frame.best_effort_timestamp == AV_NOPTS_VALUE ? StartPts : frame.best_effort_timestamp;
        return double(pts - StartPts) * TimeBase;
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string* error) {
    ffmpeg::LibraryRef lib = ffmpeg::Library::Open(error);
    if (!lib) return nullptr;
    auto state = std::make_unique<State>(std::move(lib));
    state->Name = file.filename().string();
    state->Format = ffmpeg::OpenFile(state->Lib, file, error);
    if (!state->Format) return nullptr;
    state->Stream = state->Lib->av_find_best_stream(state->Format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (state->Stream < 0) {
        *error = "has no picture";
        return nullptr;
    }
    const AVStream& stream = *state->Format->streams[state->Stream];
    state->Codec = ffmpeg::OpenDecoder(state->Lib, stream, error);
    if (!state->Codec) return nullptr;
    // CurrentTexture uploads the three planes as IYUV without converting them, so another layout
    // is refused here.
    if (state->Codec->pix_fmt != AV_PIX_FMT_YUV420P) {
        const char* format = state->Lib->av_get_pix_fmt_name(state->Codec->pix_fmt);
        *error = std::string("its pictures are ") + (format ? format : "of an unknown format") + ", not yuv420p";
        return nullptr;
    }
    state->TimeBase = av_q2d(stream.time_base);
    state->StartPts = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : _state(std::move(state)) {}
// Defaulted here, where State is complete, because unique_ptr has to delete it.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const { return _state->Codec->width; }
int VideoDecoder::Height() const { return _state->Codec->height; }

bool VideoDecoder::State::Receive(AVFrame& into) {
    while (true) {
        int code = Lib->avcodec_receive_frame(Codec.get(), &into);
        if (code == 0) return true;
        if (code == AVERROR_EOF) return false;
        if (code != AVERROR(EAGAIN)) {
            ffmpeg::LogError("Film " + Name + ": a picture does not decode: " + Lib->ErrorText(code));
            return false;
        }
        if (Drained) return false;
        code = Lib->av_read_frame(Format.get(), Packet.get());
        if (code < 0) {
            // The end of the file, or a read error treated as one: the decoder gives out what it holds.
            if (code != AVERROR_EOF) ffmpeg::LogError("Film " + Name + " cannot be read on: " + Lib->ErrorText(code));
            Drained = true;
            Lib->avcodec_send_packet(Codec.get(), nullptr);
            continue;
        }
        // A packet of another stream leaves code as the read gave it, not negative, and is
        // dropped.
        if (Packet->stream_index == Stream) code = Lib->avcodec_send_packet(Codec.get(), Packet.get());
        Lib->av_packet_unref(Packet.get());
        if (code < 0 && code != AVERROR(EAGAIN)) {
            ffmpeg::LogError("Film " + Name + ": a picture does not decode: " + Lib->ErrorText(code));
            return false;
        }
    }
}

bool VideoDecoder::Next() {
    if (_state->HasAhead) {
        std::swap(_state->Current, _state->Ahead);
        _state->HasAhead = false;
    } else if (!_state->Receive(*_state->Current)) {
        return false;
    }
    const AVFrame& frame = *_state->Current;
    // The texture is made to Width() and Height() in one format, so a frame that differs must not
    // reach it.
    if (frame.format != AV_PIX_FMT_YUV420P || frame.width != Width() || frame.height != Height()) {
        ffmpeg::LogError("Film " + _state->Name + ": a picture changes its size or format");
        _hasPicture = false;
        return false;
    }
    for (int plane = 0; plane < 3; ++plane) {
        _picture.Planes[plane] = frame.data[plane];
        _picture.Pitches[plane] = frame.linesize[plane];
    }
    _picture.Time = _state->Seconds(frame);
    _hasPicture = true;
    return true;
}

// With pictures at 0, 0.04 and 0.08, a time of 0.05 stops on 0.04 with 0.08 waiting in Ahead.
// False when no picture can be had, or when the first one is later than time.
bool VideoDecoder::SeekForward(double time) {
    if (_hasPicture && time < _picture.Time && !Rewind()) return false;
    if (!_hasPicture && !Next()) return false;
    while (true) {
        if (!_state->HasAhead) _state->HasAhead = _state->Receive(*_state->Ahead);
        if (!_state->HasAhead) break;
        if (_state->Seconds(*_state->Ahead) > time) break;
        // Ahead is filled at this point, so this swaps it in without reading the file.
        Next();
    }
    return _picture.Time <= time;
}

bool VideoDecoder::Rewind() {
    int code = _state->Lib->av_seek_frame(_state->Format.get(), _state->Stream, _state->StartPts, AVSEEK_FLAG_BACKWARD);
    if (code < 0) {
        ffmpeg::LogError("Film " + _state->Name + " cannot go back to its start: " + _state->Lib->ErrorText(code));
        return false;
    }
    // The decoder still holds frames, and perhaps its end-of-stream state, from the old position;
    // flushing lets it take packets again.
    _state->Lib->avcodec_flush_buffers(_state->Codec.get());
    _state->HasAhead = false;
    _state->Drained = false;
    _hasPicture = false;
    _picture = {};
    return true;
}

} // namespace engine
