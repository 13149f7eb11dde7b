#include "content/DecodedPieceCache.h"

#include "engine/Display.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
bool SameObject(const std::weak_ptr<engine::AssetBundle>& a, const std::shared_ptr<engine::AssetBundle>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The largest scale the outfit tables give an item's layer on the model (1.04 today).
constexpr float kLargestLayerScale = 1.1f;

// On an accelerated screen a piece is handed to the renderer as soon as it is kept, at the size
// it is drawn at on the model (its own size on the canvas at the largest layer scale, a pixel
// over for rounding), and is then kept there only: in the game's 540 x 960 window under a third
// of its decoded bytes. Its own
// pixels are read again from its bundle when something asks for them, decoded on a worker, and
// a piece drawn larger grows from them once they are in, drawing the copy it has until then.
// Headless (the software renderer) it stays as decoded.
void HandToRenderer(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId,
                    const engine::Sprite& sprite) {
    engine::Display* display = engine::Display::Instance();
    const auto& texture = sprite.GetTexture();
    if (!display || !texture || display->GetRenderer().Software() || texture->FramePace() > 0) return;
    const engine::Rect& r = sprite.SourceRect();
    if (r.x != 0 || r.y != 0 || r.w != static_cast<float>(texture->Width()) ||
        r.h != static_cast<float>(texture->Height()))
        return;  // part of a larger picture: drawn in part, kept whole
    const std::weak_ptr<engine::AssetBundle> from = bundle;
    texture->SetPixelSource([from, itemId]() -> std::optional<std::string> {
        auto held = from.lock();
        if (!held || held->IsUnloaded()) return std::nullopt;
        return held->LoadAssetBytes(itemId);
    });
    engine::Renderer& renderer = display->GetRenderer();
    const float scale = renderer.Mapping().Scale() * kLargestLayerScale;
    const auto drawn = [scale](int side) {
        return std::clamp(static_cast<int>(std::ceil(static_cast<float>(side) * scale)) + 1, 1, side);
    };
    texture->GpuFor(renderer, drawn(texture->Width()), drawn(texture->Height()));
}
}  // namespace

std::string DecodedPieceCache::Key(const engine::AssetBundle& bundle, const std::string& itemId) {
    return bundle.name() + '\n' + itemId;
}

std::size_t DecodedPieceCache::BytesOf(const engine::Sprite& sprite) {
    const auto& texture = sprite.GetTexture();
    if (!texture) return 0;
    // Kept by the renderer only: the bytes of the copy it keeps.
    if (texture->GpuWidth() > 0 && texture->Decoded() && !texture->Surface())
        return static_cast<std::size_t>(texture->GpuWidth()) * static_cast<std::size_t>(texture->GpuHeight()) * 4;
    return static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4;
}

void DecodedPieceCache::Erase(List::iterator it) {
    m_used -= it->bytes;
    m_index.erase(it->key);
    m_entries.erase(it);
}

void DecodedPieceCache::ShrinkTo(std::size_t bytes) {
    while (m_used > bytes && !m_entries.empty()) {
        Erase(std::prev(m_entries.end()));
        ++m_counters.evictions;
    }
}

std::size_t DecodedPieceCache::Room() {
    const std::size_t elsewhere = HeldElsewhere();
    return elsewhere >= m_capacity ? 0 : m_capacity - elsewhere;
}

void DecodedPieceCache::SetCapacityBytes(std::size_t bytes) {
    m_capacity = bytes;
    ShrinkTo(Room());
}

DecodedPieceCache::List::iterator DecodedPieceCache::Lookup(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                            const std::string& itemId) {
    if (!bundle) return m_entries.end();
    auto found = m_index.find(Key(*bundle, itemId));
    if (found == m_index.end()) return m_entries.end();
    auto it = found->second;
    // Another bundle object of that name (a reloaded or updated bundle), or a picture that
    // went with an unload: the entry is stale.
    if (!SameObject(it->bundle, bundle) || !it->sprite->GetTexture()) {
        Erase(it);
        return m_entries.end();
    }
    if (it->awaitingPixels && !engine::PictureDecodes::IsDecoding(*it->sprite)) {
        // Its decode has ended: with its pixels in it is a piece like any other; without,
        // its data did not decode (logged then) and it would only draw clear.
        if (!engine::PictureDecodes::IsShown(*it->sprite)) {
            Erase(it);
            return m_entries.end();
        }
        it->awaitingPixels = false;
    }
    return it;
}

bool DecodedPieceCache::Contains(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId) {
    return Lookup(bundle, itemId) != m_entries.end();
}

std::shared_ptr<engine::Sprite> DecodedPieceCache::Find(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                        const std::string& itemId) {
    auto it = Lookup(bundle, itemId);
    if (it == m_entries.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, it);
    ++m_counters.hits;
    return it->sprite;
}

void DecodedPieceCache::Add(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId,
                            std::shared_ptr<engine::Sprite> sprite) {
    Keep(bundle, itemId, std::move(sprite), true);
}

void DecodedPieceCache::Keep(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId,
                             std::shared_ptr<engine::Sprite> sprite, bool makeRoom) {
    if (!bundle || !sprite) return;
    const std::string key = Key(*bundle, itemId);
    if (auto found = m_index.find(key); found != m_index.end()) Erase(found->second);
    if (!sprite->GetTexture()) return;
    HandToRenderer(bundle, itemId, *sprite);
    const std::size_t bytes = BytesOf(*sprite);
    const std::size_t room = Room();
    if (bytes == 0 || bytes > room) return;  // never held: it would push out everything
    if (makeRoom) ShrinkTo(room - bytes);
    else {
        ShrinkTo(room);  // what other holders took meanwhile comes first
        if (m_used + bytes > room) return;
    }
    const bool awaitingPixels = engine::PictureDecodes::IsDecoding(*sprite);
    m_entries.push_front(Entry{key, bundle, std::move(sprite), bytes, awaitingPixels});
    m_index[key] = m_entries.begin();
    m_used += bytes;
    if (m_used > m_peak) m_peak = m_used;
    ++m_counters.fills;
}

std::shared_ptr<engine::Sprite> DecodedPieceCache::Get(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                       const std::string& itemId) {
    if (!bundle) return nullptr;
    if (auto held = Find(bundle, itemId)) return held;
    auto sprite = bundle->LoadAsset(itemId);
    ++m_counters.decodes;
    Add(bundle, itemId, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> DecodedPieceCache::GetUnkept(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                             const std::string& itemId) {
    if (!bundle) return nullptr;
    if (auto held = Find(bundle, itemId)) return held;
    ++m_counters.decodes;
    return bundle->LoadAsset(itemId);
}

void DecodedPieceCache::FillInBackground(const std::shared_ptr<engine::AssetBundle>& bundle,
                                         const std::vector<std::string>& itemIds) {
    if (!bundle || bundle->IsUnloaded()) return;
    // Pieces held, decoding or waiting their turn already are not asked for again.
    const auto waiting = [&](const std::string& id) {
        return std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) {
            return SameObject(w.bundle, bundle) && std::find(w.itemIds.begin(), w.itemIds.end(), id) != w.itemIds.end();
        });
    };
    std::vector<std::string> ids;
    for (const std::string& id : itemIds)
        if (!Contains(bundle, id) && !IsPending(bundle, id) && !waiting(id) &&
            std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    for (std::size_t first = 0; first < ids.size(); first += kPiecesPerDecode) {
        const auto begin = ids.begin() + static_cast<std::ptrdiff_t>(first);
        std::vector<std::string> part(
            begin, begin + static_cast<std::ptrdiff_t>(std::min(kPiecesPerDecode, ids.size() - first)));
        if (m_pending.size() >= kDecodesAtOnce) m_waiting.push_back(Waiting{bundle, std::move(part)});
        else Start(bundle, part);
    }
}

void DecodedPieceCache::Start(const std::shared_ptr<engine::AssetBundle>& bundle,
                              const std::vector<std::string>& itemIds) {
    std::vector<std::string> missing;
    for (const std::string& id : itemIds)
        if (!Contains(bundle, id) && !IsPending(bundle, id)) missing.push_back(id);
    if (missing.empty() || m_used >= Room()) return;  // full: these decode when put on
    if (auto job = bundle->DecodeInBackground(missing)) m_pending.push_back(Pending{bundle, std::move(job)});
}

void DecodedPieceCache::StartWaiting() {
    while (m_pending.size() < kDecodesAtOnce && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        if (auto bundle = next.bundle.lock(); bundle && !bundle->IsUnloaded()) Start(bundle, next.itemIds);
    }
}

void DecodedPieceCache::Poll(bool wait) {
    do {
        std::vector<Pending> finished, running;
        for (Pending& p : m_pending) (wait || p.job->Done() ? finished : running).push_back(std::move(p));
        m_pending = std::move(running);
        for (Pending& p : finished) {
            auto bundle = p.bundle.lock();
            if (!bundle || bundle->IsUnloaded()) continue;
            for (auto& [id, sprite] : bundle->FinishDecode(*p.job)) Keep(bundle, id, std::move(sprite), false);
        }
        StartWaiting();
    } while (wait && !m_pending.empty());
}

bool DecodedPieceCache::IsPending(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId) {
    for (const Pending& p : m_pending)
        if (SameObject(p.bundle, bundle))
            for (const std::string& name : p.job->Names())
                if (name == itemId) return true;
    return false;
}

void DecodedPieceCache::DropBundle(const std::shared_ptr<engine::AssetBundle>& bundle) {
    if (!bundle) return;
    std::erase_if(m_pending, [&](const Pending& p) { return SameObject(p.bundle, bundle) || p.bundle.expired(); });
    std::erase_if(m_waiting, [&](const Waiting& w) { return SameObject(w.bundle, bundle) || w.bundle.expired(); });
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto next = std::next(it);
        if (SameObject(it->bundle, bundle) || it->bundle.expired()) Erase(it);
        it = next;
    }
}

void DecodedPieceCache::Clear() {
    m_waiting.clear();
    m_pending.clear();
    m_entries.clear();
    m_index.clear();
    m_used = 0;
}

void DecodedPieceCache::ResetForTests() {
    Clear();
    m_capacity = kDefaultCapacityBytes;
    m_peak = 0;
    m_counters = {};
}
