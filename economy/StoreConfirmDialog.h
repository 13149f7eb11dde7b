#pragma once
// The local store's own confirm step on screen: the additive scene "StoreConfirm", drawn
// above every screen, asks "Buy NAME for PRICE?" with Buy and Cancel; the answer goes back
// to the store.
#include "platform/LocalStore.h"

namespace engine {
class GameObject;
}

class StoreConfirmDialog : public platform::LocalStoreView {
public:
    static constexpr const char* kSceneName = "StoreConfirm";
    explicit StoreConfirmDialog(platform::LocalStore& store);
    ~StoreConfirmDialog() override;
    // Registers the scene (again after an engine reset).
    void Attach();
    void AskToBuy(const std::string& productName, const std::string& priceText) override;
    void CloseAsk() override;
    // The scene builder.
    void Build(engine::GameObject& root);

private:
    platform::LocalStore& m_store;
    std::string m_name, m_price;
    bool m_open = false;
};
