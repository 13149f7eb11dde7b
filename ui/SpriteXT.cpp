/*
 * Turns picture bytes or a finished texture into a sprite covering the whole picture. The file
 * overload reads and decodes, then hands over to the texture overload, whose null check also
 * covers a failed decode.
 */
#include "ui/SpriteXT.h"

#include "core/ByteBuffer.h"
#include "engine/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

std::shared_ptr<engine::Sprite> SpriteXT::CreateSprite(const std::filesystem::path& filePath, TextureFormat, bool,
                                                       TextureWrapMode) {
    // Through the file cache when it is set up, so a picture is read from disk once.
    const auto bytes = ByteBuffer::IsInited()
                           ? ByteBuffer::GetBytes(filePath.string(), true)
                           : engine::ReadFileBytes(filePath, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes || bytes->empty()) return nullptr;
    return CreateSprite(engine::Texture::FromPngBytes(*bytes, filePath.filename().string()));
}

std::shared_ptr<engine::Sprite> SpriteXT::CreateSprite(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Name and size are taken before the call below, because std::move may empty texture before
    // the other arguments are evaluated.
    const std::string name = texture->Name();
    return std::make_shared<engine::Sprite>(std::move(texture), whole, engine::Vec2{0.5f, 0.5f}, engine::SpriteBorder{},
                                            name);
}
