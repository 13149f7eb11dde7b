#include "core/GameManager.h"

namespace QLN {

GameManager& GameManager::Instance() {
    static GameManager manager;
    return manager;
}

}  // namespace QLN
