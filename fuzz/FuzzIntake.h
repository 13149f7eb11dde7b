#pragma once
// The remote configuration intake as the game runs it: a record holder loaded from a
// scratch data folder, a document activated, then the one ordered pass over its keys.
#include <memory>
#include <utility>

#include "content/RemoteConfigManager.h"
#include "content/RemoteConfigValues.h"
#include "core/DataObjectHolder.h"
#include "core/QLNServicesConstants.h"
#include "engine/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "shell/InstallServices.h"

namespace fuzzing {

inline void StartIntake() {
    InstallServices();  // the intake reads the remote values through these
    QuietLogs();
    UseScratchFolders();
    engine::SetFreeDiskMBForTests(1000);
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
    static auto holder = std::make_unique<DataObjectHolder>();
    holder->Awake();
    holder->Init();
}

inline void RunIntake(const std::string& document) {
    if (!RemoteConfigManager::ActivateForTests(document)) return;
    QLNServicesConstants::OnRemoteConfigLoaded();
}

// The same pass over a document the target has already parsed.
inline void RunIntake(RemoteConfigValues&& values) {
    RemoteConfigManager::ActivateParsedForTests(std::move(values));
    QLNServicesConstants::OnRemoteConfigLoaded();
}

}  // namespace fuzzing
