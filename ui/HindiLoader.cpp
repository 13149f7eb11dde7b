/*
 * The first loader to wake claims Instance and loads its face; only the holder clears the slot
 * again, so a duplicate's end leaves it alone.
 */
#include "ui/HindiLoader.h"

#include "ui/FontLoading.h"

void HindiLoader::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    KeepFontLoaded(*this, hindiFont);
}

void HindiLoader::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
