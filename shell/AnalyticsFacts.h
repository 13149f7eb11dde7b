#pragma once
// Installs the answers to the analytics catalogue's questions about the rest of the game
// (analytics/SpecialEventFacts.h, LevelContextFacts.h, SessionFacts.h,
// PurchaseInProgress.h) and to the content loaders' questions about the styling screen
// (content/StylingScreenQueries.h). Called by InstallServices.
void InstallAnalyticsFacts();
