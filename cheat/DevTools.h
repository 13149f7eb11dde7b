#pragma once
// The developer console and the test panels as immediate-mode windows over the game. The
// game makes one only when started with --dev-console; without it none of this exists.
#include <memory>
#include <string>

#include "cheat/DevConsole.h"
#include "cheat/TestPanels.h"

namespace engine {
class Application;
class Display;
class ImGuiLayer;
}  // namespace engine

namespace QLN::Cheat {

class DevTools {
public:
    DevTools(engine::Display& display, engine::Application& app);
    ~DevTools();
    static DevTools* Instance();

    DevConsole console;
    ByteBufferTest byteBufferTest;
    AssetBundleAPITest assetBundleAPITest;
    TestApplyRandomItems testApplyRandomItems;
    // Which test panel shows its buttons over the screen (0: none).
    int testPanel = 0;
    std::string lastAction;

private:
    void Draw();
    void DrawTestPanel();
    std::unique_ptr<engine::ImGuiLayer> m_layer;
};

}  // namespace QLN::Cheat
