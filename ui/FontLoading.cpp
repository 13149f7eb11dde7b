/*
 * Marks the loader's object to survive scene changes, then measures one character so that the face
 * is opened.
 */
#include "ui/FontLoading.h"

#include "engine/text/TextRenderer.h"
#include "ui/ChangeFont.h"

void KeepFontLoaded(engine::Component& loader, const std::string& face) {
    engine::GameObject& go = loader.gameObject();
    // Detached first, so the object does not go down with a parent that belongs to the scene.
    if (go.Parent()) go.SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(&go);
    ChangeFont::RegisterFontNames();
    engine::TextStyle style;
    style.fontName = face;
    engine::TextRenderer::Instance().Measure("0", style);
}
