#include "content/DecodedPieceCache.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace {
bool SameObject(const std::weak_ptr<engine::AssetBundle>& a, const std::shared_ptr<engine::AssetBundle>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

std::string DecodedPieceCache::Key(const engine::AssetBundle& bundle, const std::string& itemId) {
    return bundle.name() + '\n' + itemId;
}

std::size_t DecodedPieceCache::BytesOf(const engine::Sprite& sprite) {
    const auto& texture = sprite.GetTexture();
    if (!texture) return 0;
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
    if (!bundle || !sprite) return;
    const std::string key = Key(*bundle, itemId);
    if (auto found = m_index.find(key); found != m_index.end()) Erase(found->second);
    const std::size_t bytes = BytesOf(*sprite);
    const std::size_t room = Room();
    if (bytes == 0 || bytes > room) return;  // never held: it would push out everything
    ShrinkTo(room - bytes);
    m_entries.push_front(Entry{key, bundle, std::move(sprite), bytes});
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

void DecodedPieceCache::FillInBackground(const std::shared_ptr<engine::AssetBundle>& bundle,
                                         const std::vector<std::string>& itemIds) {
    if (!bundle || bundle->IsUnloaded()) return;
    if (m_pending.size() >= kDecodesAtOnce) {
        m_waiting.push_back(Waiting{bundle, itemIds});
        return;
    }
    Start(bundle, itemIds);
}

void DecodedPieceCache::Start(const std::shared_ptr<engine::AssetBundle>& bundle,
                              const std::vector<std::string>& itemIds) {
    std::vector<std::string> missing;
    for (const std::string& id : itemIds)
        if (!Contains(bundle, id) && !IsPending(bundle, id)) missing.push_back(id);
    if (missing.empty()) return;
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
            for (auto& [id, sprite] : bundle->FinishDecode(*p.job)) Add(bundle, id, std::move(sprite));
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
