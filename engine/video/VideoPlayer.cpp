/*
 * Plays the pictures of an MP4 file into a texture, decoding on the thread that calls it. Open
 * loads the libraries, builds the decoder and shows the first frame; Advance then moves a clock
 * and decodes up to it. Two buffers take turns: m_shown holds the current picture and m_next the
 * one decoded ahead, which waits there until its time comes. Open leaves the player stopped, so
 * Play has to come after it.
 */
#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr const char* kTag = "[VideoPlayer:] ";

// The video libraries are opened when the first video is, not at start-up: a start that
// shows no video loads none of them (nor the many codec libraries they bring along).
#define VIDEO_FUNCTIONS(X)                    \
    X(avformat, av_find_input_format)         \
    X(avformat, avformat_open_input)          \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_read_frame)                \
    X(avformat, av_seek_frame)                \
    X(avformat, avformat_close_input)         \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avcodec, avcodec_flush_buffers)         \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avutil, av_strerror)                    \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_scale)                     \
    X(swscale, sws_freeContext)

// One pointer for each listed function, typed from the library headers by decltype, so a call
// through the table is checked like a direct one.
struct AvLibrary {
#define DECLARE_FUNCTION(lib, name) decltype(&::name) name = nullptr;
    VIDEO_FUNCTIONS(DECLARE_FUNCTION)
#undef DECLARE_FUNCTION
};

// Opens the libraries of the versions the game was built with; nullptr (logged once) when
// they cannot be opened.
const AvLibrary* OpenAvLibrary() {
    // The initializer runs once per process. A failure is therefore remembered too, and later
    // calls return nullptr without trying again.
    static const AvLibrary* library = []() -> const AvLibrary* {
        static AvLibrary lib;
        // Listed by dependency: the other three libraries use avutil, and avformat uses avcodec.
        struct Shared {
            const char* key;
            std::string soname;
            void* handle = nullptr;
        } shared[] = {
            {"avutil", "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)},
            {"swscale", "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)},
            {"avcodec", "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)},
            {"avformat", "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)},
        };
        for (Shared& one : shared) {
            // RTLD_NOW makes unresolved symbols fail here instead of at a first call, and
            // RTLD_LOCAL keeps the names out of the global lookup. The handles stay open after
            // success because the table points into the libraries.
            one.handle = dlopen(one.soname.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!one.handle) {
                const char* why = dlerror();
                Log::Error(std::string(kTag) + "cannot open " + one.soname + ": " + (why ? why : "unknown error"));
                return nullptr;
            }
        }
        auto handleOf = [&](std::string_view key) {
            for (const Shared& one : shared)
                if (key == one.key) return one.handle;
            return static_cast<void*>(nullptr);
        };
        // A missing function does not end the loop, so the log names each one that is absent.
        bool complete = true;
// The macro arguments serve as text and as names: X(swscale, sws_scale) looks up "sws_scale" in
// the handle for "swscale" and stores it in lib.sws_scale.
#define RESOLVE_FUNCTION(libname, name)                                               \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handleOf(#libname), #name)); \
    if (!lib.name) {                                                                  \
        Log::Error(std::string(kTag) + "the video libraries have no " #name);         \
        complete = false;                                                             \
    }
        VIDEO_FUNCTIONS(RESOLVE_FUNCTION)
#undef RESOLVE_FUNCTION
        return complete ? &lib : nullptr;
    }();
    return library;
}

// The libraries, once VideoPlayer::Open found them open.
const AvLibrary& Av() { return *OpenAvLibrary(); }
// Larger pictures are refused rather than decoded on the main thread.
constexpr int kMaxSide = 2048;
// Spare bytes behind the last row of a picture buffer. FrameBytes does not count them, so they are
// not passed on to the texture.
constexpr std::size_t kScalerSlack = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Owns the FFmpeg objects of one open file. The pointers start null and the free functions accept
// null, so Open can drop a half-built decoder at any step.
struct VideoPlayer::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    // Seconds per tick of the stream's timestamps.
    double timeBase = 0;
    double frameRate = 0;
    // Set once the file has run out and the codec was asked for the frames it still holds; Rewind
    // clears it.
    bool flushing = false;
    // Time of the last decoded frame, from which a frame without a timestamp gets its own.
    double lastPts = 0;
    int width = 0, height = 0;

    ~Decoder() {
        Av().sws_freeContext(scaler);
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&codec);
        Av().avformat_close_input(&format);
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Close() {
    if (m_texture) m_texture->SetFramePace(0);  // a sprite may still show the last frame
    m_decoder.reset();
    m_texture.reset();
    m_sprite.reset();
    m_shown.clear();
    m_next.clear();
    m_playing = m_hasPending = false;
    m_clock = m_shownPts = 0;
    m_framesDecoded = 0;
}

bool VideoPlayer::IsPrepared() const { return m_decoder && m_texture; }
// The cast comes first so that the product is computed in size_t; 1280 x 720 takes 3,686,400
// bytes.
std::size_t VideoPlayer::FrameBytes() const { return static_cast<std::size_t>(Width()) * Height() * 4; }
int VideoPlayer::Width() const { return m_decoder ? m_decoder->width : 0; }
int VideoPlayer::Height() const { return m_decoder ? m_decoder->height : 0; }
double VideoPlayer::FrameRate() const { return m_decoder ? m_decoder->frameRate : 0; }

bool VideoPlayer::Open(const std::filesystem::path& path) {
    // The old video goes first, so a failed Open leaves the player empty rather than on the
    // previous file.
    Close();
    if (!OpenAvLibrary()) {
        Log::Error(std::string(kTag) + "cannot play " + path.string() + ": no video libraries");
        return false;
    }
    auto d = std::make_unique<Decoder>();
    const std::string file = path.string();
    // Only the MP4 container is read (no guessing at other formats from the bytes).
    const AVInputFormat* mp4 = Av().av_find_input_format("mp4");
    int rc = mp4 ? Av().avformat_open_input(&d->format, file.c_str(), mp4, nullptr) : AVERROR_DEMUXER_NOT_FOUND;
    if (rc < 0) {
        Log::Error(std::string(kTag) + "cannot open " + file + ": " + AvError(rc));
        return false;
    }
    if ((rc = Av().avformat_find_stream_info(d->format, nullptr)) < 0) {
        Log::Error(std::string(kTag) + "no stream information in " + file + ": " + AvError(rc));
        return false;
    }
    const AVCodec* codec = nullptr;
    // Passing &codec makes the search pick a decoder along with the stream.
    d->stream = Av().av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || !codec) {
        Log::Error(std::string(kTag) + "no playable video stream in " + file);
        return false;
    }
    AVStream* stream = d->format->streams[d->stream];
    d->codec = Av().avcodec_alloc_context3(codec);
    if (!d->codec || Av().avcodec_parameters_to_context(d->codec, stream->codecpar) < 0 ||
        (rc = Av().avcodec_open2(d->codec, codec, nullptr)) < 0) {
        Log::Error(std::string(kTag) + "cannot start the decoder for " + file);
        return false;
    }
    d->width = d->codec->width;
    d->height = d->codec->height;
    // Checked before the picture buffers are allocated: at the limit of 2048 x 2048 each one takes
    // 16 MiB plus the slack.
    if (d->width <= 0 || d->height <= 0 || d->width > kMaxSide || d->height > kMaxSide) {
        Log::Error(std::string(kTag) + "refused a picture size of " + std::to_string(d->width) + " x " +
                   std::to_string(d->height) + " in " + file);
        return false;
    }
    // With a time base of 1/15360, for example, a stamp of 512 becomes 1/30 s.
    d->timeBase = av_q2d(stream->time_base);
    // A zero numerator means the average rate is unknown. If the fallback has none either,
    // frameRate is 0 and the timing below assumes 30.
    const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
    d->frameRate = rate.num && rate.den ? av_q2d(rate) : 0;
    d->frame = Av().av_frame_alloc();
    d->packet = Av().av_packet_alloc();
    if (!d->frame || !d->packet) return false;
    // DecodeNext and FrameBytes work on m_decoder, so it has to be in place before the buffers are
    // sized. From here on a failure must go through Close.
    m_decoder = std::move(d);
    // The scaler's vector code may write a little past the last row: room is left for it.
    m_shown.assign(FrameBytes() + kScalerSlack, 0);
    // Both buffers need the same size, slack included, because Advance swaps them.
    m_next = m_shown;
    double pts = 0;
    // Decoding one frame now gives the sprite a picture before Play and shows that the stream can
    // be decoded.
    if (!DecodeNext(m_shown, pts)) {
        Log::Error(std::string(kTag) + "no frame could be decoded from " + file);
        Close();
        return false;
    }
    PixelImage first(Width(), Height());
    first.rgba.assign(m_shown.begin(), m_shown.begin() + static_cast<std::ptrdiff_t>(FrameBytes()));
    m_texture = Texture::FromPixels(std::move(first), "video:" + path.filename().string());
    if (!m_texture) {
        Close();
        return false;
    }
    m_sprite =
        std::make_shared<Sprite>(m_texture, Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())});
    m_shownPts = pts;
    // The clock starts at the first frame's own time, so a stream whose stamps do not begin at 0
    // causes no wait.
    m_clock = pts;
    return true;
}

// Writes the next picture to out as RGBA and its time in seconds to pts. The codec is asked for a
// frame first and fed a packet when it has none, since one packet need not yield exactly one
// frame. False means that no further frame came.
bool VideoPlayer::DecodeNext(std::vector<std::uint8_t>& out, double& pts) {
    Decoder& d = *m_decoder;
    for (;;) {
        int rc = Av().avcodec_receive_frame(d.codec, d.frame);
        if (rc == 0) {
            // The buffers and the texture have a fixed size, so a frame of another size is
            // skipped.
            if (d.frame->width != d.width || d.frame->height != d.height) {
                Av().av_frame_unref(d.frame);
                continue;  // a size change mid-stream is not followed
            }
            // The context is reused while the parameters stay the same and replaced when the pixel
            // format changes.
            d.scaler =
                Av().sws_getCachedContext(d.scaler, d.width, d.height, static_cast<AVPixelFormat>(d.frame->format),
                                          d.width, d.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!d.scaler) return false;
            std::uint8_t* planes[4] = {out.data(), nullptr, nullptr, nullptr};
            // Rows are packed without padding, which is the layout FrameBytes counts on.
            int strides[4] = {d.width * 4, 0, 0, 0};
            Av().sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.height, planes, strides);
            const std::int64_t stamp = d.frame->best_effort_timestamp;
            const double step = d.frameRate > 0 ? 1.0 / d.frameRate : 1.0 / 30;
            // Without a stamp the frame follows the last one by a step: after 2.0 s at 25 frames
            // per second it gets 2.04.
            pts = stamp == AV_NOPTS_VALUE ? d.lastPts + step : stamp * d.timeBase;
            d.lastPts = pts;
            Av().av_frame_unref(d.frame);
            ++m_framesDecoded;
            return true;
        }
        if (rc != AVERROR(EAGAIN)) return false;  // the end, or a damaged stream
        // The file has nothing more to feed, so asking for another packet would loop forever.
        if (d.flushing) return false;
        rc = Av().av_read_frame(d.format, d.packet);
        if (rc < 0) {
            d.flushing = true;
            // A null packet starts draining: frames held back for reordering still come out before
            // the codec reports the end.
            Av().avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are passed over. The unref below is needed
        // either way, as av_read_frame hands over a reference.
        if (d.packet->stream_index == d.stream) Av().avcodec_send_packet(d.codec, d.packet);
        Av().av_packet_unref(d.packet);
    }
}

bool VideoPlayer::Rewind() {
    Decoder& d = *m_decoder;
    if (Av().av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // A drained codec takes no new packets until it is flushed; this also drops what it kept from
    // before the seek.
    Av().avcodec_flush_buffers(d.codec);
    d.flushing = false;
    return true;
}

void VideoPlayer::Play() {
    m_playing = true;
    if (m_texture) m_texture->SetFramePace(FrameRate());
}

void VideoPlayer::Pause() {
    m_playing = false;
    if (m_texture) m_texture->SetFramePace(0);
}

// Moves the clock on and shows the latest frame that is due. True means the texture got a new
// picture.
bool VideoPlayer::Advance(double seconds) {
    if (!IsPrepared() || !m_playing) return false;
    // Negative steps count as 0, so the clock does not run backwards.
    m_clock += std::max(0.0, seconds);
    bool changed = false, rewound = false;
    for (;;) {
        // A frame decoded by an earlier call but not yet due is still in m_next and must not be
        // overwritten.
        if (!m_hasPending) {
            double pts = 0;
            if (DecodeNext(m_next, pts)) {
                m_pendingPts = pts;
                m_hasPending = true;
                // A frame after the rewind proves that the file still plays, so the next end may
                // rewind again. Without one, rewound stays set and ends the loop instead of
                // rewinding endlessly.
                rewound = false;
            } else if (isLooping && !rewound && Rewind()) {
                // The clock carries over past the end into the next turn.
                rewound = true;
                const double step = FrameRate() > 0 ? 1.0 / FrameRate() : 1.0 / 30;
                // The turn ends one step after the last frame: shown at 9.9 with 10 frames per
                // second, a clock of 10.25 becomes 0.25. A clock short of that end becomes 0.
                m_clock = std::max(0.0, m_clock - (m_shownPts + step));
                continue;
            } else {
                if (!isLooping || rewound) Pause();
                break;
            }
        }
        if (m_pendingPts > m_clock) break;
        // Swapping avoids copying a picture; the old one is overwritten by the next decode.
        std::swap(m_shown, m_next);
        m_shownPts = m_pendingPts;
        m_hasPending = false;
        changed = true;
    }
    // Uploaded once after the loop: a 0.1 s step at 30 frames per second may decode three frames,
    // but the texture takes just the last.
    if (changed) m_texture->ReplacePixels(m_shown.data(), FrameBytes());
    return changed;
}

}  // namespace engine
