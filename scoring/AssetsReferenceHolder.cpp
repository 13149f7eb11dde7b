/*
 * Reads a packaged JSON list of art names and makes sprites from it on demand. Load keeps just the
 * names; the .png paths are built when GetObject is called, and no sprite is cached here.
 */
#include "scoring/AssetsReferenceHolder.h"

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"

namespace {
constexpr const char* kTag = "[AssetsReferenceHolder:] ";
}

AssetsReferenceHolder AssetsReferenceHolder::Load(const std::string& resourcePath) {
    AssetsReferenceHolder holder;
    const auto text = LoadTextResource(resourcePath);
    if (!text) {
        engine::Log::Error(std::string(kTag) + "no list at " + resourcePath);
        return holder;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an array, so the
    // check below covers it too.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_array()) {
        engine::Log::Error(std::string(kTag) + "not a list: " + resourcePath);
        return holder;
    }
    // Entries that are not text are dropped and later ones move up: ["a", 5, "b"] puts "b" at
    // index 1.
    for (const auto& e : doc)
        if (e.is_string()) holder.m_assetsObjectsList.push_back(e.get<std::string>());
    return holder;
}

std::shared_ptr<engine::Sprite> AssetsReferenceHolder::GetObject(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    const std::string& name = m_assetsObjectsList[index];
    if (name.empty() || name.find("..") != std::string::npos) return nullptr;
    return engine::Sprite::FromFile(engine::Paths::Art() / (name + ".png"));
}

std::vector<std::shared_ptr<engine::Sprite>> AssetsReferenceHolder::GetObject() const {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < GetCount(); ++i)
        if (auto sprite = GetObject(i)) out.push_back(std::move(sprite));
    return out;
}
