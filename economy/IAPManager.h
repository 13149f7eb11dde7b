#pragma once
// The store's remotely replaced pack data. A small stand-in until the store is built:
// the text must be a JSON object or array, else it is refused with an error.
#include <string>

#include "engine/ui/UiEvent.h"

class IAPManager {
public:
    static inline std::string Remote_IAP_Data;
    static inline std::string activePackData;
    // Takes a remote pack document; throws std::runtime_error when it is not JSON.
    static void DeserializeRemoteData(const std::string& text);
    // Raised when a purchase finishes (the pause screen closes).
    static inline engine::UiEvent<> DisablePauseScreen;
};
