#include "engine/render/PictureDecodes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// What a worker hands back: the pixels (as decoded, or made smaller), or why there are none.
struct Decoded {
    std::unique_ptr<SDL_Surface, FreeSurface> surface;  // RGBA32, as decoded
    std::optional<PixelImage> image;                    // else made smaller
    std::string error;
    int Width() const { return surface ? surface->w : image ? image->width : 0; }
    int Height() const { return surface ? surface->h : image ? image->height : 0; }
};

// What a worker is given: the bytes, the size their header names, and the size to show.
struct Work {
    std::string bytes;
    int headerWidth = 0, headerHeight = 0;
    int width = 0, height = 0;
};

// Runs on a worker: touches nothing but its own bytes and what it returns.
Decoded DecodeBytes(const std::string& bytes) {
    Decoded out;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        out.error = IMG_GetError();
        return out;
    }
    // A picture decoded as RGBA already is copied once, into the image handed back.
    SDL_Surface* s = loaded;
    if (!SurfaceIsPlainRgba(loaded)) {
        s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!s) {
        out.error = SDL_GetError();
        return out;
    }
    if (s->w > kMaxPictureSide || s->h > kMaxPictureSide ||
        static_cast<std::uint64_t>(s->w) * static_cast<std::uint64_t>(s->h) * 4 > kMaxPictureBytes) {
        out.error = "it decoded to " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", beyond the limits";
        SDL_FreeSurface(s);
        return out;
    }
    out.surface.reset(s);
    return out;
}

// The surface's pixels as a picture (rows without padding).
PixelImage ImageOf(SDL_Surface* s) {
    PixelImage image(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    return image;
}

// Runs on a worker: the picture decoded, checked against its header and made the size shown.
Decoded DecodeWork(const Work& work) {
    Decoded out = DecodeBytes(work.bytes);
    if (!out.surface) return out;
    if (out.Width() != work.headerWidth || out.Height() != work.headerHeight) {
        out.error = "it decoded to " + std::to_string(out.Width()) + "x" + std::to_string(out.Height()) + ", not the " +
                    std::to_string(work.headerWidth) + "x" + std::to_string(work.headerHeight) + " its header said";
        out.surface.reset();
        return out;
    }
    // Shown at its own size, the decoded pixels are handed over as they are (no copy is made).
    if (work.width != work.headerWidth || work.height != work.headerHeight) {
        const PixelImage whole = ImageOf(out.surface.get());
        out.surface.reset();
        out.image = ScaleImageDown(whole, work.width, work.height);
    }
    return out;
}

struct Job {
    std::weak_ptr<Texture> texture;
    Work work;  // its bytes until the worker takes them
    std::string name;
    std::size_t decodedBytes = 0;  // the picture's pixels as the worker decodes them
    std::thread worker;
    std::future<Decoded> result;

    Job() = default;
    Job(Job&&) = default;
    Job& operator=(Job&&) = default;
    ~Job() {
        if (worker.joinable()) worker.join();
    }
};

struct Queue {
    std::deque<Job> waiting;
    std::vector<Job> running;
    bool waitEachFrame = false;
};

Queue& Jobs() {
    static Queue queue;
    return queue;
}

// Puts the decoded pixels into the texture, if anyone still holds it.
void Finish(Job& job, Decoded decoded) {
    const std::shared_ptr<Texture> texture = job.texture.lock();
    if (!texture) return;  // the screen went before its picture: nothing to show
    if (!decoded.surface && !decoded.image) {
        if (decoded.error.starts_with("it decoded to"))
            Log::Error("[Texture:] " + job.name + " refused: " + decoded.error);
        else Log::Error("[Texture:] cannot decode " + job.name + ": " + decoded.error);
        return;
    }
    if (decoded.Width() != texture->Width() || decoded.Height() != texture->Height()) {
        Log::Error("[Texture:] " + job.name + " refused: it came out " + std::to_string(decoded.Width()) + "x" +
                   std::to_string(decoded.Height()) + ", not " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()));
        return;
    }
    if (decoded.surface) {
        if (texture->ReplacePixels(decoded.surface.get())) decoded.surface.release();
    } else {
        texture->ReplacePixels(std::move(*decoded.image));
    }
}

void StartWaiting() {
    Queue& q = Jobs();
    while (q.running.size() < PictureDecodes::kDecodesAtOnce && !q.waiting.empty()) {
        if (q.waiting.front().texture.expired()) {  // nobody waits for it any more
            q.waiting.pop_front();
            continue;
        }
        // Each decoding picture is held whole until it is drawn: large ones go one at a time.
        std::size_t decoding = 0;
        for (const Job& running : q.running) decoding += running.decodedBytes;
        if (!q.running.empty() && decoding + q.waiting.front().decodedBytes > PictureDecodes::kDecodedBytesAtOnce)
            break;
        Job job = std::move(q.waiting.front());
        q.waiting.pop_front();
        std::packaged_task<Decoded(const Work&)> task(DecodeWork);
        job.result = task.get_future();
        try {
            job.worker = std::thread(std::move(task), job.work);
            job.work = Work{};
        } catch (const std::system_error&) {
            // No thread to be had: decoded here, as the engine did before it had workers.
            Finish(job, DecodeWork(job.work));
            continue;
        }
        q.running.push_back(std::move(job));
    }
}

}  // namespace

std::shared_ptr<Sprite> PictureDecodes::SpriteWhenDecoded(std::string bytes, std::string name) {
    return SpriteWhenDecoded(std::move(bytes), std::move(name), 0, 0);
}

std::shared_ptr<Sprite> PictureDecodes::SpriteWhenDecoded(std::string bytes, std::string name, int maxWidth,
                                                          int maxHeight) {
    if (bytes.empty()) {
        Log::Error("[Texture:] no picture data for " + name);
        return nullptr;
    }
    if (std::string why; !PictureWithinLimits(bytes, why)) {
        Log::Error("[Texture:] " + name + " refused: " + why);
        return nullptr;
    }
    // The decoders' set-up is shared by every thread: made here once, before any worker runs.
    static const int formats = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);
    (void)formats;
    const auto [headerWidth, headerHeight] = *PictureHeaderSize(bytes);
    const auto [w, h] = SizeToFit(headerWidth, headerHeight, maxWidth, maxHeight);
    // Clear until its pixels come, and holding none of its size while it waits.
    auto texture = Texture::Clear(w, h, name);
    if (!texture) return nullptr;
    Job job;
    job.texture = texture;
    job.work = Work{std::move(bytes), headerWidth, headerHeight, w, h};
    job.name = name;
    job.decodedBytes = static_cast<std::size_t>(headerWidth) * static_cast<std::size_t>(headerHeight) * 4;
    Jobs().waiting.push_back(std::move(job));
    StartWaiting();
    const Rect rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, SpriteBorder{}, std::move(name));
}

std::shared_ptr<Sprite> PictureDecodes::FileWhenDecoded(const std::filesystem::path& path, std::string name) {
    std::optional<std::string> bytes = ReadFileBytes(path, file_caps::kPicture, TooLarge::Refuse);
    if (!bytes) {
        Log::Error("[Texture:] cannot read " + path.string());
        return nullptr;
    }
    // Known by its file and its bytes: the same picture shown twice is decoded and kept once.
    static std::map<std::string, std::weak_ptr<Sprite>> shown;
    std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
    const std::size_t size = bytes->size(), hash = std::hash<std::string_view>{}(*bytes);
    const std::string file = path.lexically_normal().string();
    const std::string key = file + '\n' + std::to_string(size) + '\n' + std::to_string(hash);
    if (auto it = shown.find(key); it != shown.end())
        if (auto sprite = it->second.lock()) return sprite;
    auto sprite = SpriteWhenDecoded(std::move(*bytes), std::move(name));
    if (!sprite) return nullptr;
    // Read again only while the file holds the bytes decoded (a newer download is another picture).
    sprite->GetTexture()->SetPixelSource([file, size, hash]() -> std::optional<std::string> {
        std::optional<std::string> again = ReadFileBytes(file, file_caps::kPicture, TooLarge::Refuse);
        if (again && (again->size() != size || std::hash<std::string_view>{}(*again) != hash)) again.reset();
        return again;
    });
    shown[key] = sprite;
    return sprite;
}

void PictureDecodes::Poll(bool wait) {
    Queue& q = Jobs();
    wait = wait || q.waitEachFrame;
    do {
        for (std::size_t i = 0; i < q.running.size();) {
            Job& job = q.running[i];
            if (!wait && job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++i;
                continue;
            }
            Decoded decoded = job.result.get();
            job.worker.join();
            Finish(job, std::move(decoded));
            q.running.erase(q.running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        StartWaiting();
    } while (wait && !q.running.empty());
}

bool PictureDecodes::IsDecoding(const Sprite& sprite) {
    const Texture* texture = sprite.GetTexture().get();
    if (!texture) return false;
    const auto same = [texture](const Job& job) { return job.texture.lock().get() == texture; };
    const Queue& q = Jobs();
    return std::any_of(q.running.begin(), q.running.end(), same) ||
           std::any_of(q.waiting.begin(), q.waiting.end(), same);
}

bool PictureDecodes::IsShown(const Sprite& sprite) {
    // The clear stand-in is made once; the decoded pixels replace it (a new generation).
    return sprite.GetTexture() && sprite.GetTexture()->Generation() > 0 && !IsDecoding(sprite);
}

void PictureDecodes::Reset() {
    Queue& q = Jobs();
    q.waiting.clear();
    q.running.clear();  // each job joins its worker as it goes
}

void PictureDecodes::WaitEachFrame(bool wait) { Jobs().waitEachFrame = wait; }
bool PictureDecodes::WaitsEachFrame() { return Jobs().waitEachFrame; }

std::size_t PictureDecodes::Pending() { return Jobs().waiting.size() + Jobs().running.size(); }
std::size_t PictureDecodes::Running() { return Jobs().running.size(); }

}  // namespace engine
