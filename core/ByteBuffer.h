#pragma once
// A process-wide in-memory cache of whole files, by the path the caller gives (compared
// exactly). It is bounded: its capacity is set once (SetSize, megabytes of 2^20 bytes)
// and when a new file does not fit, the least recently used files are dropped; a file
// larger than the whole capacity is not kept. GetBytes returns a copy. Main thread only.
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

class ByteBuffer {
public:
    static constexpr int kDefaultSizeMB = 100;

    static int Size() { return _size; }
    // Sets the capacity in megabytes before Initialize; ignored afterwards.
    static void SetSize(int size);
    static void Initialize();
    static bool IsInited() { return _isInited; }
    // Stores a copy of the bytes under fileName (empty bytes store nothing; a second add
    // of the same name replaces the first).
    static void AddBytes(const std::string& fileName, const std::string& bytes);
    static bool HasBytes(const std::string& fileName);
    // A copy of the cached bytes; with autoAddIfNotExists a missing entry is read from the
    // file at that path first. nullopt when neither has them.
    static std::optional<std::string> GetBytes(const std::string& fileName, bool autoAddIfNotExists);
    // Bytes held now and the capacity, in bytes.
    static std::size_t UsedBytes() { return m_used; }
    static std::size_t CapacityBytes() { return static_cast<std::size_t>(_size) << 20; }
    static float UsedPercent();
    static float FreePercent() { return 100.0f - UsedPercent(); }
    // Back to the uninitialised state with the default size (tests).
    static void ResetForTests();

private:
    struct Entry {
        std::string name;
        std::string bytes;
    };
    static bool CheckInited();
    static void Touch(std::list<Entry>::iterator it);

    static inline int _size = kDefaultSizeMB;
    static inline bool _isInited = false;
    static inline std::list<Entry> m_entries;  // most recently used first
    static inline std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    static inline std::size_t m_used = 0;
};
