#pragma once
// The currency header: told of every coin and diamond balance change. The header screen
// registers its callbacks; with none registered a change does nothing.
#include <functional>

namespace engine {
class Label;
}

class HeaderCoinHandler {
public:
    // The header's number labels (the counting currency effect writes into them).
    engine::Label* m_coinValueText = nullptr;
    engine::Label* m_diamondValueText = nullptr;

    // Invokes the registered coin-changed callback with the new balance.
    static void OnCoinValueChanged(int value);
    // Invokes the registered diamond-changed callback with the new balance.
    static void OnDiamondValueChanged(int value);

    static inline std::function<void(int)> onCoinChanged;
    static inline std::function<void(int)> onDiamondChanged;
};
