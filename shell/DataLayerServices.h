#pragma once
// The data layer's questions to the layers above it, answered: installs the one
// implementation of each interface of core/ (and of the content, analytics and rewards
// interfaces that sit beside them) that the shell, content, events, analytics and economy
// layers provide. The shell's own implementations (the start-up steps, the remote rows of
// higher layers, the level content, the rewarded-video screens) live in DataLayerServices.cpp.
// Called from InstallServices (shell/InstallServices.cpp). It installs only what is missing, so
// a second call changes nothing and keeps a fake a test installed.
void InstallDataLayerServices();
