#pragma once
// Pictures that come from outside the shipped art (downloaded creatives, saved looks, an
// avatar) decoded on worker threads, so a large picture never holds up a frame. The header
// is checked at once against the picture limits (PixelImage.h): a picture beyond them never
// reaches a worker. The sprite handed back has the picture's size from the start and draws
// clear until its pixels arrive; the frame loop puts them in (Poll) on a later frame.
// At most kDecodesAtOnce pictures decode at a time (fewer when they are large, see
// kDecodedBytesAtOnce), the others wait their turn in order.
// Each worker shares nothing with the game but its result, handed back through a future;
// everything else (the waiting list, the sprites) is main thread only.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Sprite;

class PictureDecodes {
public:
    static constexpr std::size_t kDecodesAtOnce = 2;
    // A second decode starts only while the pictures decoding stay within this many bytes
    // decoded (each is held whole until it is drawn): two large ones decode one after the
    // other. One alone always starts.
    static constexpr std::size_t kDecodedBytesAtOnce = 2u << 20;

    // A sprite of the picture's size whose pixels are decoded on a worker; nullptr (logged)
    // when the bytes name no size or one beyond the limits. A picture whose data turn out
    // damaged is logged when its decode ends and stays clear.
    static std::shared_ptr<Sprite> SpriteWhenDecoded(std::string bytes, std::string name);
    // As above, for a picture always drawn within maxWidth x maxHeight pixels (a thumbnail):
    // one larger is made smaller on the worker to fit (aspect kept, as Sprite::ScaledToFit
    // does), and the sprite has the smaller size from the start.
    static std::shared_ptr<Sprite> SpriteWhenDecoded(std::string bytes, std::string name, int maxWidth, int maxHeight);

    // A picture file (a downloaded creative) decoded on a worker as above, one sprite for every
    // caller showing the same bytes of the same file while any of them holds it (a file written
    // again with other bytes is a picture of its own). Its pixels are read from the file again
    // when asked for, so an accelerated renderer keeps it at the size it is drawn at (see
    // Texture::GpuFor); once the file holds other bytes, the renderer's copy serves. nullptr
    // (logged) when the file cannot be read or its picture is refused.
    static std::shared_ptr<Sprite> FileWhenDecoded(const std::filesystem::path& path, std::string name);

    // For a sprite from SpriteWhenDecoded: true while its decode waits or runs.
    static bool IsDecoding(const Sprite& sprite);
    // For a sprite from SpriteWhenDecoded: true once its pixels are in (false while it is
    // decoding and for a picture whose data did not decode).
    static bool IsShown(const Sprite& sprite);

    // Puts in the pixels of every finished decode whose sprite is still held (a dropped one
    // is thrown away), then starts waiting decodes while fewer than kDecodesAtOnce run.
    // Called by the frame loop each frame; with wait (or WaitEachFrame), first waits until
    // every decode running or waiting has finished.
    static void Poll(bool wait = false);
    // Under reproducible runs (fixed steps) every frame waits for the decodes, so a picture
    // shows on the same frame whatever the machine's speed (set by the application).
    static void WaitEachFrame(bool wait);
    static bool WaitsEachFrame();
    // Drops every decode, waiting for the running ones to end (the application is ending).
    static void Reset();
    // Decodes running or waiting.
    static std::size_t Pending();
    // Decodes running on a worker now (at most kDecodesAtOnce).
    static std::size_t Running();
};

}  // namespace engine
