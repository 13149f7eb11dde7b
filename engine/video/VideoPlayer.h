#pragma once
// Plays an MP4 (H.264) file into a texture on the main thread: Open() reads the file's
// header and decodes the first frame (the poster), then each Advance() decodes the frames
// that have fallen due by the playback clock and shows the latest, looping at the end when
// asked. Streaming from an address is not offered. Not a video (or no decoder): Open()
// fails with a log line and the caller shows its poster picture instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture;

class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens the file and decodes its first frame; false (logged) when it cannot be played.
    bool Open(const std::filesystem::path& path);
    void Close();
    // A file is open and its first frame decoded.
    bool IsPrepared() const;
    int Width() const;
    int Height() const;
    // Frames per second of the stream (0 when unknown).
    double FrameRate() const;
    bool isLooping = true;
    // While playing, the screen showing the frames is shown at the video's pace.
    void Play();
    void Pause();
    bool IsPlaying() const { return m_playing; }
    // Moves the playback clock on by seconds (while playing) and decodes every frame that
    // fell due; true when a new frame was put on the texture. At the end it starts again
    // when looping, else stops.
    bool Advance(double seconds);
    // Seconds into the video of the frame on the texture.
    double CurrentTime() const { return m_shownPts; }
    // Frames decoded since Open (the first included).
    long FramesDecoded() const { return m_framesDecoded; }
    // The texture the frames are drawn into, and a sprite over all of it (null before Open).
    const std::shared_ptr<Texture>& OutputTexture() const { return m_texture; }
    const std::shared_ptr<Sprite>& OutputSprite() const { return m_sprite; }

private:
    struct Decoder;
    // Decodes the next frame into out (RGBA) with its time; false at the end or on an error.
    bool DecodeNext(std::vector<std::uint8_t>& out, double& pts);
    bool Rewind();
    std::size_t FrameBytes() const;
    std::unique_ptr<Decoder> m_decoder;
    std::vector<std::uint8_t> m_shown, m_next;  // the frame on the texture, the next one
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<Sprite> m_sprite;
    bool m_playing = false;
    double m_clock = 0, m_shownPts = 0, m_pendingPts = -1;
    bool m_hasPending = false;
    long m_framesDecoded = 0;
};

}  // namespace engine
