/*
 * Lets an outside test steer the running game over a Unix socket, in lock step with the frame
 * loop. Connect opens the socket, shares one State with a pre-update hook and sends a ready line.
 * The hook first advances whatever the last command left pending, a waitfor or one queued step,
 * and sends the answer when that is done. It then reads and runs commands until one needs frames
 * to pass. Reading blocks inside the hook, so the game stands still between commands and frames
 * run only while a command asks for them.
 */
#include "app/DriveChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/TextLocalization.h"

namespace {

// How long the game waits for the next command before it takes the test as gone.
constexpr int kCommandWaitMs = 300000;

// A label's text as a player reads it: markup gone, every run of white space one space.
std::string Normalise(const std::string& raw, bool stripMarkup) {
    std::string out;
    bool inTag = false, space = false;
    for (char c : raw) {
        // Markup is dropped before white space is looked at, so a space inside a tag adds none to
        // the text. A '>' outside a tag is kept.
        if (stripMarkup && c == '<') inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing white space vanish. For example " Buy\n <b>now</b> " becomes "Buy now".
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Tells whether an ancestor that clips its children leaves p outside its rect. The walk starts at
// the parent, so clipping done by go itself does not count. p is in canvas units, as Describe
// passes it.
bool ClippedAt(const engine::GameObject* go, engine::Vec2 p) {
    for (const engine::GameObject* g = go->Parent(); g; g = g->Parent())
        for (auto& c : g->Components())
            if (c->IsActiveAndEnabled() && c->ClipsChildren() && !g->Rect().ContainsWorldPoint(p)) return true;
    return false;
}

// Finds the nearest object, go included, with an active component that handles the pointer. A
// button's caption thus leads to the button. Null when there is none up to the root.
engine::GameObject* PointerHandlerOf(engine::GameObject* go) {
    for (engine::GameObject* g = go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (c->IsActiveAndEnabled() && c->HandlesPointer()) return g;
    return nullptr;
}

}  // namespace

// Everything the channel needs between frames. DriveChannel owns it through a shared_ptr and the
// frame hook only watches it, so the hook does nothing once the channel is gone. At most one
// command is in progress, either as waitFor or as steps.
struct DriveChannel::State {
    int fd = -1;
    std::string buffer;
    engine::Application* app = nullptr;
    engine::Display* display = nullptr;
    // Work of a command that spans frames, one entry a frame; the answer follows the last.
    std::deque<std::function<void()>> steps;
    // Filled when the command is queued and sent after its last step; a step may still add to it,
    // as a tap does with "hit".
    nlohmann::json pendingAnswer;
    // A waitfor in progress.
    struct WaitFor {
        int framesLeft = 0;
        // Frames run so far, reported as "waited".
        int waited = 0;
        std::string kind, value;
        nlohmann::json last;  // the previous frame's answer
    };
    std::optional<WaitFor> waitFor;
    // Once set, by Close or by the quit command, Frame does nothing more.
    bool closed = false;

    void Send(const nlohmann::json& answer) {
        // The answer must stay on one line: dump without indentation adds no line breaks and
        // escapes those inside strings. The replace handler swaps invalid UTF-8 for a replacement
        // character, where the default would throw.
        std::string line = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        for (size_t sent = 0; sent < line.size();) {
            // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a vanished
            // reader into an error result instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                Close("the test's socket closed");
                return;
            }
            sent += size_t(n);
        }
    }

    // Ends the session and asks the game to quit. Repeated calls do nothing, and resetting fd to
    // -1 keeps the destructor from closing the same descriptor twice.
    void Close(const std::string& why) {
        if (closed) return;
        closed = true;
        engine::Log::Info("[Drive:] " + why + "; the game quits");
        if (fd >= 0) ::close(fd);
        fd = -1;
        app->Quit();
    }

    // The next command line; false when the test went away.
    bool ReadLine(std::string& line) {
        for (;;) {
            // One recv may bring several commands or half of one. A complete line is cut off the
            // front and the remainder waits in buffer for the next call.
            if (const size_t nl = buffer.find('\n'); nl != std::string::npos) {
                line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, kCommandWaitMs);
            // 0 is a timeout and a negative value an error; both count as the test being gone. The
            // wait starts afresh after each chunk received.
            if (ready <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
        }
    }

    engine::Vec2 ToScreen(engine::Vec2 canvas) const { return display->GetRenderer().Mapping().ToPixels(canvas); }

    // Builds the answer for one object. The hit test and the clipping check work in canvas units,
    // while the rect sent out is in screen pixels, ready for use in tap.
    nlohmann::json Describe(engine::GameObject* go) const {
        const engine::Rect world = go->Rect().WorldRect();
        const engine::Rect px = display->GetRenderer().Mapping().ToPixels(world);
        const engine::Vec2 centre = world.Center();
        const auto& mapping = display->GetRenderer().Mapping();
        const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= mapping.CanvasWidth() &&
                              centre.y <= mapping.CanvasHeight() && !ClippedAt(go, centre);
        engine::GameObject* hit = engine::Input::HitTest(centre);
        engine::GameObject* handler = hit ? PointerHandlerOf(hit) : nullptr;
        // A tap at the centre counts as reaching go if it hits go, a child or an ancestor of it,
        // or something whose pointer handler is an ancestor of go. In the last case, a caption and
        // an icon under one button both count, since the same button takes the click.
        const bool top = onScreen && hit &&
                         (hit == go || hit->IsDescendantOf(go) || go->IsDescendantOf(hit) ||
                          (handler && go->IsDescendantOf(handler)));
        nlohmann::json j = {{"found", true}, {"top", top},         {"onScreen", onScreen},
                            {"x", px.x},     {"y", px.y},          {"w", px.w},
                            {"h", px.h},     {"path", go->Path()}, {"cover", hit ? hit->Path() : ""}};
        if (auto* label = go->GetComponent<engine::Label>()) j["text"] = Normalise(label->text, label->richText);
        return j;
    }

    // "name" and "path" can match any object passed in; the other kinds need an active label. An
    // unknown kind matches nothing, so it yields an empty result and not an error.
    bool Matches(engine::GameObject* go, const std::string& kind, const std::string& value,
                 const std::string& keyText) const {
        if (kind == "name") return go->name == value;
        if (kind == "path") return go->Path().find(value) != std::string::npos;
        auto* label = go->GetComponent<engine::Label>();
        if (!label || !label->IsActiveAndEnabled()) return false;
        const std::string shown = Normalise(label->text, label->richText);
        // The value sought gets the same white space treatment as the label but keeps its '<',
        // since it is given as the player sees it.
        if (kind == "text") return shown == Normalise(value, false);
        if (kind == "part") return shown.find(Normalise(value, false)) != std::string::npos;
        // Without the check for empty text, a key with a blank translation would match every blank
        // label.
        if (kind == "key") return !keyText.empty() && shown == keyText;
        return false;
    }

    // The control drawn on top among those that match (else the last drawn); found false if none.
    nlohmann::json Find(const std::string& kind, const std::string& value) const {
        engine::UpdateAllLayouts();  // as a drawn frame would be laid out
        // The translation is looked up once for the whole search and loses its markup, as rich
        // label text does.
        const std::string keyText = kind == "key" ? Normalise(TextLocalization::Get(value), true) : std::string();
        std::vector<engine::GameObject*> order;
        engine::CollectDrawOrder(order);
        nlohmann::json best, last;
        int count = 0;
        for (engine::GameObject* go : order) {
            if (!Matches(go, kind, value, keyText)) continue;
            ++count;
            nlohmann::json d = Describe(go);
            // The order runs back to front, so overwriting leaves the frontmost reachable match.
            // With three matches of which the second alone is reachable, best is the second, last
            // is the third and count is 3.
            if (d["top"].get<bool>()) best = d;
            last = std::move(d);
        }
        nlohmann::json answer = !best.is_null() ? best : !last.is_null() ? last : nlohmann::json{{"found", false}};
        answer["count"] = count;
        if (kind == "key") answer["keyText"] = keyText;
        return answer;
    }

    // Every match, back to front.
    nlohmann::json All(const std::string& kind, const std::string& value) const {
        engine::UpdateAllLayouts();
        const std::string keyText = kind == "key" ? Normalise(TextLocalization::Get(value), true) : std::string();
        std::vector<engine::GameObject*> order;
        engine::CollectDrawOrder(order);
        // Starting from an explicit array makes an empty result [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (engine::GameObject* go : order)
            if (Matches(go, kind, value, keyText)) list.push_back(Describe(go));
        return {{"all", list}};
    }

    nlohmann::json Labels() const {
        engine::UpdateAllLayouts();
        std::vector<engine::GameObject*> order;
        engine::CollectDrawOrder(order);
        nlohmann::json list = nlohmann::json::array();
        for (engine::GameObject* go : order) {
            auto* label = go->GetComponent<engine::Label>();
            // Labels without text are left out, as there is nothing in them to read.
            if (!label || !label->IsActiveAndEnabled() || label->text.empty()) continue;
            list.push_back(Describe(go));
        }
        nlohmann::json scenes = nlohmann::json::array();
        for (engine::Scene* s : engine::SceneManager::AllScenes()) scenes.push_back(s->name());
        return {{"labels", list}, {"scenes", scenes}};
    }

    // Spreads a tap over frames. The press is queued now, the release one frame later, and the
    // click is read one frame after that, when the input step has handled the release. Clearing
    // the last click first keeps an earlier tap's path out of this answer.
    void QueueTap(engine::Vec2 px) {
        engine::Input::ClearLastClick();
        engine::Input::QueueScreenPointerDown(px);
        steps.push_back([px] { engine::Input::QueueScreenPointerUp(px); });
        pendingAnswer = {{"ok", true}};
        steps.push_back([this] { pendingAnswer["hit"] = engine::Input::LastClickPath(); });
    }

    // On top, of a size a finger can hit, and where it was a frame before (a popup done
    // growing, a list done scrolling).
    static bool Settled(const nlohmann::json& now, const nlohmann::json& before) {
        // The defaults let a "found false" answer, which lacks these fields, count as not settled.
        if (!now.value("top", false) || !before.value("top", false)) return false;
        if (now.value("w", 0.0) < 4 || now.value("h", 0.0) < 4) return false;
        // Half a pixel of drift is allowed: x going from 100 to 100.4 is still, from 100 to 101 is
        // moving.
        for (const char* k : {"x", "y", "w", "h"})
            if (std::abs(now.value(k, 0.0) - before.value(k, 0.0)) > 0.5) return false;
        return now.value("path", std::string()) == before.value("path", std::string());
    }

    // Runs one command; true when it spans frames (its answer comes later).
    bool Run(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        // Takes the remainder of the line, so values and file names may hold spaces: "find part
        // Choose your" gives kind "part" and value "Choose your".
        auto rest = [&in] {
            std::string r;
            std::getline(in, r);
            const size_t start = r.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : r.substr(start);
        };
        if (verb == "find") {
            std::string kind;
            in >> kind;
            Send(Find(kind, rest()));
            return false;
        }
        if (verb == "waitfor") {
            WaitFor w;
            in >> w.framesLeft >> w.kind;
            w.value = rest();
            // This first look serves only as the base for comparison, so even a control already at
            // rest takes one frame to confirm. With FRAMES of 0 or less it is the answer itself.
            w.last = Find(w.kind, w.value);
            if (w.framesLeft <= 0) {
                w.last["waited"] = 0;
                Send(w.last);
                return false;
            }
            waitFor = w;
            return true;
        }
        if (verb == "tap") {
            float x = 0, y = 0;
            in >> x >> y;
            if (!in) {
                Send({{"ok", false}, {"error", "tap needs X Y"}});
                return false;
            }
            QueueTap({x, y});
            return true;
        }
        if (verb == "back") {
            engine::Input::InjectKeyDown(engine::Key::Escape);
            engine::Input::InjectKeyUp(engine::Key::Escape);
            pendingAnswer = {{"ok", true}};
            // The empty step holds the answer back until the frame that handles the key has run.
            steps.push_back([] {});
            return true;
        }
        if (verb == "drag") {
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // Stays 5 when the command leaves FRAMES out.
            int frames = 5;
            in >> x1 >> y1 >> x2 >> y2 >> frames;
            if (frames < 1) frames = 1;
            const engine::Vec2 from{x1, y1}, to{x2, y2};
            engine::Input::QueueScreenPointerDown(from);
            // Counting from 1 to frames ends the moves exactly on the target: 5 frames give 0.2,
            // 0.4, 0.6, 0.8 and 1 of the way. The release gets its own frame, and the empty step
            // after it lets that frame run before the answer.
            for (int i = 1; i <= frames; ++i)
                steps.push_back([from, to, i, frames] {
                    engine::Input::QueueScreenPointerMove(engine::Vec2::Lerp(from, to, float(i) / float(frames)));
                });
            steps.push_back([to] { engine::Input::QueueScreenPointerUp(to); });
            steps.push_back([] {});
            pendingAnswer = {{"ok", true}};
            return true;
        }
        if (verb == "wait") {
            int frames = 1;
            in >> frames;
            for (int i = 0; i < frames; ++i) steps.push_back([] {});
            pendingAnswer = {{"ok", true}};
            // Without steps Frame would have nothing to finish and send no answer, so a count of 0
            // or less is answered here.
            return frames > 0 ? true : (Send(pendingAnswer), false);
        }
        if (verb == "all") {
            std::string kind;
            in >> kind;
            Send(All(kind, rest()));
            return false;
        }
        if (verb == "labels") {
            Send(Labels());
            return false;
        }
        if (verb == "screenshot") {
            const std::string file = rest();
            Send({{"ok", display->SaveScreenshot(file)}});
            return false;
        }
        if (verb == "frame") {
            Send({{"frame", app->FramesRun()}});
            return false;
        }
        // Answers before quitting, while the socket is still open. Returning true leaves the
        // reading loop, and the destructor closes the descriptor.
        if (verb == "quit") {
            Send({{"ok", true}});
            app->Quit();
            closed = true;
            return true;
        }
        Send({{"ok", false}, {"error", "unknown command '" + verb + "'"}});
        return false;
    }

    // The frame loop's hook, before the frame's updates.
    void Frame() {
        if (closed) return;
        if (waitFor) {
            ++waitFor->waited;
            nlohmann::json now = Find(waitFor->kind, waitFor->value);
            // The count drops only while the control is unsettled. When it runs out, the latest
            // look is sent as it is, so the test must check "top" itself.
            if (!Settled(now, waitFor->last) && --waitFor->framesLeft > 0) {
                waitFor->last = std::move(now);
                return;
            }
            now["waited"] = waitFor->waited;
            waitFor.reset();
            Send(now);
        } else if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            // One step per frame; after the last, the answer goes out and the next command is read
            // in this same frame.
            if (!steps.empty()) return;
            Send(pendingAnswer);
        }
        std::string line;
        while (!closed) {
            if (!ReadLine(line)) {
                Close("the test stopped sending commands");
                return;
            }
            if (Run(line)) return;
        }
    }
};

std::unique_ptr<DriveChannel> DriveChannel::Connect(const std::string& socketPath, engine::Application& app,
                                                    engine::Display& display, std::string& error) {
    sockaddr_un addr{};
    // The path needs room for its terminating zero, so a length equal to the array's size is
    // refused too.
    if (socketPath.size() >= sizeof addr.sun_path) {
        error = "the drive socket's path is too long: " + socketPath;
        return nullptr;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // The message is built before close, which could change errno.
        error = "cannot connect to the drive socket " + socketPath + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<DriveChannel> channel(new DriveChannel());
    channel->m_state = std::make_shared<State>();
    channel->m_state->fd = fd;
    channel->m_state->app = &app;
    channel->m_state->display = &display;
    // The hook stays with the application, so it holds a weak pointer and does not keep State
    // alive. app and display are kept as plain pointers and must outlive the channel's use.
    std::weak_ptr<State> weak = channel->m_state;
    app.AddPreUpdateHook([weak](float, float) {
        if (auto s = weak.lock()) s->Frame();
    });
    // The game's start is answered first, so the test knows the channel is up.
    channel->m_state->Send({{"ready", true}, {"frame", app.FramesRun()}});
    return channel;
}

// Closes the socket if Close has not done so; it does not quit the game.
DriveChannel::~DriveChannel() {
    if (m_state && m_state->fd >= 0) ::close(m_state->fd);
    if (m_state) m_state->fd = -1;
}
