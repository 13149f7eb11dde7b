#pragma once
// Builds the sample content set the game ships (events, item tables, outfit layouts,
// price list, level tables) as a map from a file path under assets/ to its text.
// scale 1 is the shipped set; larger scales multiply the events and the items per
// category (the level orders keep their fixed lengths).
#include <map>
#include <string>

std::map<std::string, std::string> GenerateSampleContent(int scale);

// Writes every file of the set under root, creating folders; a file that already holds its
// text is left untouched. False (logged) on failure.
bool WriteSampleContent(const std::map<std::string, std::string>& files, const std::string& root);
