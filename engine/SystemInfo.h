#pragma once
// Facts about the machine the game runs on.
namespace engine {

class SystemInfo {
public:
    // The machine's memory in MB (SDL's count), or the value set for tests.
    static int SystemMemoryMB();
    // Overrides the memory the game sees; a value <= 0 goes back to the real count.
    static void SetSystemMemoryMBForTests(int mb);
};

}  // namespace engine
