#pragma once
// What cross-promotion takes from each remote-configuration load: the end-screen rotation
// (the remote "EndScreen_Promotion_Sequence", else the built-in text), the pause-screen
// rotation (the remote "pausescreen_promotion_sequence" when not empty), then the creative
// cache is started. Called after the promotions manager has read its keys.
void ApplyPromotionsRemoteConfig();
