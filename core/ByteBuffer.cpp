/*
 * Keeps the files in a list ordered by last use, with a map from name to list position for lookup
 * and a running byte total. AddBytes and GetBytes move what they handle to the front, and eviction
 * takes from the back. The list, the map and the total must change together.
 */
#include "core/ByteBuffer.h"

#include "engine/Files.h"
#include "engine/Log.h"

void ByteBuffer::SetSize(int size) {
    if (_isInited || size <= 0) return;
    engine::Log::Info("Settings buffer size to " + std::to_string(size));
    _size = size;
}

void ByteBuffer::Initialize() {
    if (_isInited) {
        engine::Log::Info("Already inited. exiting");
        return;
    }
    _isInited = true;
    engine::Log::Info("Buffer has been inited. Length is " + std::to_string(CapacityBytes()));
}

bool ByteBuffer::CheckInited() {
    if (!_isInited) engine::Log::Error("Call ByteBuffer.Initialize first");
    return _isInited;
}

// Splicing moves the node without copying its bytes, and the iterators held in m_index stay valid.
void ByteBuffer::Touch(std::list<Entry>::iterator it) { m_entries.splice(m_entries.begin(), m_entries, it); }

void ByteBuffer::AddBytes(const std::string& fileName, const std::string& bytes) {
    if (!CheckInited() || bytes.empty()) return;
    // The old copy goes before the size check, so a replacement too large to keep leaves the name
    // uncached.
    if (auto it = m_index.find(fileName); it != m_index.end()) {
        m_used -= it->second->bytes.size();
        m_entries.erase(it->second);
        m_index.erase(it);
    }
    if (bytes.size() > CapacityBytes()) return;  // never held: it would push out everything
    // With 100 MB of capacity, 90 MB held and 20 MB coming in, entries are dropped from the back
    // until at most 80 MB remain.
    while (m_used + bytes.size() > CapacityBytes() && !m_entries.empty()) {
        m_used -= m_entries.back().bytes.size();
        // The map entry is erased first because its key is read from the list entry that pop_back
        // destroys.
        m_index.erase(m_entries.back().name);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{fileName, bytes});
    m_index[fileName] = m_entries.begin();
    m_used += bytes.size();
}

bool ByteBuffer::HasBytes(const std::string& fileName) { return CheckInited() && m_index.contains(fileName); }

std::optional<std::string> ByteBuffer::GetBytes(const std::string& fileName, bool autoAddIfNotExists) {
    if (!CheckInited()) return std::nullopt;
    if (auto it = m_index.find(fileName); it != m_index.end()) {
        Touch(it->second);
        return it->second->bytes;
    }
    if (!autoAddIfNotExists) return std::nullopt;
    auto bytes = engine::ReadFileBytes(fileName, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes || bytes->empty()) return std::nullopt;
    AddBytes(fileName, *bytes);
    // The bytes are returned even when the file was too large for AddBytes to keep.
    return bytes;
}

float ByteBuffer::UsedPercent() {
    const auto capacity = CapacityBytes();
    return capacity == 0 ? 0.0f : static_cast<float>(m_used) / static_cast<float>(capacity) * 100.0f;
}

void ByteBuffer::ResetForTests() {
    m_entries.clear();
    m_index.clear();
    m_used = 0;
    _size = kDefaultSizeMB;
    _isInited = false;
}
