#pragma once
// The services-configuration half of the game's constants: filled from the bundled
// services configuration at start-up and from remote configuration later.
// QLNGameConstants derives from it, so every member reads as QLNGameConstants::X.
struct QLNServicesConstants {
};
