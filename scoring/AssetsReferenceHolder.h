#pragma once
// A packaged list of pictures by index: the bot avatars ("BotAvatarPicture_Android", a JSON
// array of art names under the art folder). Every GetObject makes a new picture handle.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class AssetsReferenceHolder {
public:
    static constexpr const char* kBotAvatarPath = "BotAvatarPicture_Android";
    // The list at a packaged resource path; empty (logged) when it is missing or unreadable.
    static AssetsReferenceHolder Load(const std::string& resourcePath);

    int GetCount() const { return static_cast<int>(m_assetsObjectsList.size()); }
    // The picture of entry index; null when the index is outside the list or the entry is
    // no picture.
    std::shared_ptr<engine::Sprite> GetObject(int index) const;
    // A new picture for every entry that is one, in list order; the others are skipped.
    std::vector<std::shared_ptr<engine::Sprite>> GetObject() const;

    std::vector<std::string> m_assetsObjectsList;  // art names ("avatars/bot_1")
};
