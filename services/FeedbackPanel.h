#pragma once
// Builds the feedback form's panel "FeedBack" (inactive) on a popup canvas.
namespace engine {
class GameObject;
}
class Feedback;

Feedback& BuildFeedbackPanel(engine::GameObject& canvas);
