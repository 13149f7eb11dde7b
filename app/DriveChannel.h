#pragma once
// A testing aid (`--drive SOCKET`): the game connects to a Unix socket that a test listens
// on and takes its commands there, one line each, answering each with one line of JSON.
// Input goes in as a player gives it: a tap is a press and a release at a screen point,
// queued for the frame loop's input step and hit-tested there, so whatever is drawn on top
// takes it; the back key; a drag; waiting frames. Nothing of the game's state is read or
// written other than what is drawn.
//
//   find KIND VALUE            a control: KIND is name (object name), text (its label as shown),
//                              part (a label holding VALUE), key (the label showing the
//                              current language's text of the key VALUE) or path (an object
//                              whose path from its scene's root holds VALUE)
//   all KIND VALUE             every such control, back to front
//   waitfor FRAMES KIND VALUE  runs frames until such a control is drawn on top (at most FRAMES)
//   tap X Y                    press and release at the screen pixel X Y (origin top-left);
//                              answers what the click hit ("hit": its path, "" if nothing)
//   back                       the back key
//   drag X1 Y1 X2 Y2 FRAMES    press, move over FRAMES frames, release
//   wait FRAMES                runs FRAMES frames
//   labels                     every label drawn, with its text and rect
//   screenshot FILE            the current frame as a PNG
//   quit                       ends the game as closing its window does (it saves as usual)
//
// A found control answers {"found":true,"top":BOOL,"x","y","w","h" (screen pixels),
// "path","text","cover"} where top says a tap at its centre reaches it and cover names what
// a tap there would reach instead.
#include <memory>
#include <string>

namespace engine {
class Application;
class Display;
}  // namespace engine

class DriveChannel {
public:
    // Connects to the socket and hooks into the frame loop; nullptr with error on failure.
    static std::unique_ptr<DriveChannel> Connect(const std::string& socketPath, engine::Application& app,
                                                 engine::Display& display, std::string& error);
    ~DriveChannel();
    DriveChannel(const DriveChannel&) = delete;
    DriveChannel& operator=(const DriveChannel&) = delete;

    struct State;

private:
    DriveChannel() = default;
    std::shared_ptr<State> m_state;
};
