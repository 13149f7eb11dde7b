/*
 * Claims the one shared loader slot on waking and gives it up only if this loader holds it.
 */
#include "ui/ThaiLoader.h"

#include "ui/FontLoading.h"

void ThaiLoader::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    KeepFontLoaded(*this, thaiFont);
}

void ThaiLoader::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
