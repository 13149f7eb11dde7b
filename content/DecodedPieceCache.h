#pragma once
// The decoded pictures of item pieces, kept so that putting on an item of a loaded level
// does not decode its PNG again. A piece is known by the bundle object it came from and its
// item id ("dress_3"); a lookup with another bundle object of the same name misses. The cache
// is bounded by the bytes of the decoded pixels (width x height x 4 per piece; of the copy the
// renderer keeps, for a piece handed to an accelerated renderer on arrival): when a new
// piece does not fit, the least recently used pieces go first (a hit is a use); a piece
// larger than the whole bound is not kept. The bound is the budget of every picture the
// game keeps loaded: what other holders keep (the loaded bundles' thumbnails) counts against
// it too, and pieces make room for it. The pieces of a bundle are dropped when the bundle is
// unloaded (their pictures go with it). Process-wide, main thread only.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AssetBundle;
class PictureDecodeJob;
class Sprite;
}  // namespace engine

// What the cache did since its last reset (tests and benchmarks count decodes by these).
struct DecodedPieceCounters {
    int hits = 0;       // lookups answered from the cache
    int decodes = 0;    // pieces taken from their bundle because the cache did not have them
    int fills = 0;      // pieces added
    int evictions = 0;  // pieces dropped to make room
};

class DecodedPieceCache {
public:
    // What one level's wardrobe of the shipped size takes decoded at full size, its pieces and
    // thumbnails; a larger wardrobe decodes the rest of its pieces when they are put on.
    static constexpr std::size_t kDefaultCapacityBytes = std::size_t{24} << 20;

    using Counters = DecodedPieceCounters;

    // The bound in bytes; lowering it drops the least recently used pieces at once.
    static void SetCapacityBytes(std::size_t bytes);
    static std::size_t CapacityBytes() { return m_capacity; }
    // Bytes held now, the most ever held since the last reset, and the number of pieces.
    static std::size_t UsedBytes() { return m_used; }
    static std::size_t PeakBytes() { return m_peak; }
    static std::size_t Count() { return m_entries.size(); }
    static const Counters& Stats() { return m_counters; }

    // Bytes of pictures kept by other holders, counted against the same bound (nullptr: none).
    static void SetHeldElsewhere(std::function<std::size_t()> bytes) { m_heldElsewhere = std::move(bytes); }
    static std::size_t HeldElsewhere() { return m_heldElsewhere ? m_heldElsewhere() : 0; }

    // The bytes a piece's pixels take (0 for a sprite without a picture): once only the renderer
    // keeps them, those of its copy.
    static std::size_t BytesOf(const engine::Sprite& sprite);
    // The held piece of that bundle and item (made the most recent), or nullptr.
    static std::shared_ptr<engine::Sprite> Find(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                const std::string& itemId);
    // True when the piece is held; does not count as a use.
    static bool Contains(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId);
    // Keeps a decoded piece (a second add of the same bundle and item replaces the first);
    // a null or empty sprite, or one larger than the bound, is not kept. On an accelerated
    // screen the piece goes to the renderer at once, at the size it is drawn at on the model,
    // and is kept there only: when its pixels are asked for or it is drawn larger, they are
    // read again from its bundle and decoded on a worker, the copy there drawn until then.
    static void Add(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId,
                    std::shared_ptr<engine::Sprite> sprite);
    // The piece from the cache, else decoded from the bundle (counted) and kept; nullptr
    // (logged by the bundle) when the bundle cannot give it. A piece decoded here is decoded on
    // a worker: it is handed back at once with its size, clear until its pixels are in (see
    // PictureDecodes); one whose data then turn out damaged is dropped at the next lookup.
    static std::shared_ptr<engine::Sprite> Get(const std::shared_ptr<engine::AssetBundle>& bundle,
                                               const std::string& itemId);
    // As Get, but a piece the cache does not hold is not kept either: it lives as long as what
    // shows it (a whole-screen background), and the bundle gives the same picture while it does.
    static std::shared_ptr<engine::Sprite> GetUnkept(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                     const std::string& itemId);
    // Starts decoding the listed pieces of the bundle (item ids) that are not held, on worker
    // threads (the precache); Poll keeps them as they finish while they fit in the room left:
    // a piece decoded ahead never pushes out another, and once the room is full no further
    // decodes start (those pieces are decoded when they are put on). A bundle's
    // pieces decode kPiecesPerDecode at a time, and at most kDecodesAtOnce such decodes run at
    // once (a decode's pictures are all held at their full size until they are kept): the
    // others wait their turn, which Poll gives them.
    static constexpr std::size_t kDecodesAtOnce = 2;
    static constexpr std::size_t kPiecesPerDecode = 2;
    static void FillInBackground(const std::shared_ptr<engine::AssetBundle>& bundle,
                                 const std::vector<std::string>& itemIds);
    // Keeps the pieces of every finished background decode and starts the waiting ones
    // (each frame, by the bundle service); with wait, waits for every decode, waiting ones
    // too. Decodes of bundles that have gone or been unloaded are dropped.
    static void Poll(bool wait = false);
    // True while a running background decode of that bundle includes the item (a piece
    // waiting its bundle's turn is decoded at once when asked for).
    static bool IsPending(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId);
    // Background decodes running or waiting.
    static std::size_t PendingDecodes() { return m_pending.size() + m_waiting.size(); }
    // Drops every piece of that bundle object and stops its background decodes (before or
    // after it is unloaded).
    static void DropBundle(const std::shared_ptr<engine::AssetBundle>& bundle);
    static void Clear();
    // Empty, with the default bound and counters at zero (tests).
    static void ResetForTests();

private:
    struct Entry {
        std::string key;
        std::weak_ptr<engine::AssetBundle> bundle;
        std::shared_ptr<engine::Sprite> sprite;
        std::size_t bytes = 0;
        // Kept while its pixels were still decoding on a worker: until they are in, a lookup
        // checks that they came (a piece whose data did not decode is dropped, never handed out).
        bool awaitingPixels = false;
    };
    using List = std::list<Entry>;
    struct Pending {
        std::weak_ptr<engine::AssetBundle> bundle;
        std::shared_ptr<engine::PictureDecodeJob> job;
    };
    struct Waiting {
        std::weak_ptr<engine::AssetBundle> bundle;
        std::vector<std::string> itemIds;
    };
    // Starts the decode of the pieces not held nor decoding.
    static void Start(const std::shared_ptr<engine::AssetBundle>& bundle, const std::vector<std::string>& itemIds);
    static void StartWaiting();
    static std::string Key(const engine::AssetBundle& bundle, const std::string& itemId);
    static List::iterator Lookup(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId);
    static void Erase(List::iterator it);
    static void ShrinkTo(std::size_t bytes);
    // Add; a piece decoded ahead (makeRoom false) is kept only where it fits without evicting.
    static void Keep(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& itemId,
                     std::shared_ptr<engine::Sprite> sprite, bool makeRoom);
    // What the pieces may take: the bound less what other holders keep.
    static std::size_t Room();

    static inline std::size_t m_capacity = kDefaultCapacityBytes;
    static inline std::function<std::size_t()> m_heldElsewhere;
    static inline std::size_t m_used = 0;
    static inline std::size_t m_peak = 0;
    static inline Counters m_counters;
    static inline List m_entries;  // most recently used first
    static inline std::unordered_map<std::string, List::iterator> m_index;
    static inline std::vector<Pending> m_pending;  // background decodes, oldest first
    static inline std::vector<Waiting> m_waiting;  // background decodes not started, oldest first
};
