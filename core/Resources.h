#pragma once
// Built-in text resources shipped in assets/, looked up by their path without an
// extension ("LevelOrder/single_player_level_order" finds
// assets/LevelOrder/single_player_level_order.json, .txt, .csv, ...).
#include <optional>
#include <string>
#include <string_view>

// The whole text of the resource; nullopt (with an error line) when no file of that
// name exists under the content folder or the path leaves it ("..", absolute paths).
std::optional<std::string> LoadTextResource(std::string_view resourcePath);

// True when a resource of that name exists (no log line).
bool TextResourceExists(std::string_view resourcePath);
