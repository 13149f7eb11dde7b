#pragma once
// The scenes of a bot match and of a level's end: "OpponentSearch", "CompareScreen" and
// "ScoreScene". Opened on their own (nothing submitted yet), each sets up a sample submitted
// look of the level the profile plays next, so it can be looked at and captured.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

void BuildOpponentSearchScene(engine::Scene& scene);
void BuildCompareScreenScene(engine::Scene& scene);
void BuildScoreScene(engine::Scene& scene);

namespace ResultSample {
// When no level has been played into the data root: the next level of the mode with a
// sample look (the event's first opponent look for the player, a drawn one for the bot).
void SetUpIfNothingSubmitted(bool againstBot);
}  // namespace ResultSample

// Draws a dressed model of a look into holder (the compare screen's two sides). The one
// place that says how the compare screen draws a model.
void DrawCompareModel(engine::GameObject& holder, bool player);
