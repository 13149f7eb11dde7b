#pragma once
// The drawing target: a resizable window with SDL's accelerated renderer, or,
// headless, SDL's software renderer drawing into a memory surface (the same
// pixels on every run, no video or audio device opened). Callers draw in canvas
// space (1080 x 1920, origin bottom-left, y up); the renderer scales it to fit the
// target, centres it and letterboxes the rest.
//
// A frame can be recorded instead of drawn (BeginRecording .. EndRecording): the drawing
// calls are kept as a list, compared with the list of the frame last shown, and drawn only
// when they differ, so an unchanged frame costs no drawing and shows nothing new.
//
// A run of a recorded frame's calls can be marked as a group (BeginGroup .. EndGroup, the
// drawing of one subtree). A group whose first drawing is an opaque picture covering its
// whole clip is drawn once into a picture of its own and, while its calls stay the same as
// in the frame before, that picture is copied in their place: the same pixels, one copy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/CanvasMapping.h"
#include "engine/render/DisplayMetrics.h"
#include "engine/render/Geometry.h"
#include "engine/render/PartialPresent.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// One drawing call of a recorded frame, with everything it draws from.
struct DrawCommand {
    enum class Kind : std::uint8_t { Texture, TexturePixels, Rect, Rotated, Sliced, Radial, Clip };
    Kind kind = Kind::Rect;
    std::shared_ptr<Texture> texture;
    Rect source{};  // texture pixels, top-left origin
    Rect target{};  // canvas space; Clip and TexturePixels: whole target pixels
    Color tint{};
    SpriteBorder border{};
    float value = 0;               // Rotated: degrees; Radial: the amount; Clip: 1 when something clips
    std::uint32_t generation = 0;  // the texture's Generation when recorded (a video's frame)
    bool operator==(const DrawCommand&) const = default;
};

class Renderer {
public:
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens a resizable window of width x height with the accelerated renderer;
    // nullptr with error on failure (no display, no driver).
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height,
                                                    std::string& error);
    // A software renderer into a width x height memory surface; nullptr with error on failure.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height, std::string& error);

    bool Headless() const { return m_window == nullptr; }
    // SDL's software renderer (headless, or a window without an accelerated one).
    bool Software() const { return m_software; }
    // Target size in pixels and the canvas mapping for the frame being drawn.
    int OutputWidth() const { return m_mapping.PixelWidth(); }
    int OutputHeight() const { return m_mapping.PixelHeight(); }
    const CanvasMapping& Mapping() const { return m_mapping; }
    // Screen size and density: from SDL for a window, from SetHeadlessDpi otherwise.
    DisplayMetrics Metrics() const;
    void SetHeadlessDpi(float dpi) { m_headlessDpi = dpi; }

    // Re-reads the window size (after a resize event).
    void RefreshOutputSize();
    // A window (mouse) position in window coordinates to canvas space.
    Vec2 WindowToCanvas(Vec2 windowPos) const;

    // Starts a frame: clears the target to the letterbox colour and the canvas to clearColor.
    void BeginFrame(Color clearColor = Color::Black());
    // Shows the frame (window) or finishes it (headless).
    void EndFrame();

    // Starts recording a frame: the drawing calls until EndRecording are kept, not drawn.
    void BeginRecording(Color clearColor = Color::Black());
    // Ends the recording; true when it differs from the frame last shown (or none was
    // shown since Invalidate) where it shows: DrawRecording then draws it. A difference
    // wholly under an opaque call that stays the same is no change.
    bool EndRecording();
    // For a changed recording: when it shows a playing video (a picture with a frame pace,
    // not covered) whose frame is the one last shown, the video's pace (frames a second);
    // 0 when it shows a new video frame, no video, or the frame last shown is gone.
    double PaceOfWaitingVideo();
    // Clears the target and draws the recorded frame (not shown: EndFrame shows it); it
    // becomes the frame last shown.
    void DrawRecording();
    // The next recording counts as changed (the window was exposed or drawn over).
    void Invalidate() { m_shownValid = false; }
    // On an accelerated window a changed recording is drawn over the frame before, kept in
    // the window's back buffer where the window can be shown a part at a time (else in a
    // frame picture of its own), only over the pixels its changed calls touch, and shown
    // (on by default; off while something else draws over the frame, such as the
    // immediate-mode panels, or on the software renderer).
    void SetPartialRedraw(bool on) { m_partialRedraw = on; }
    // Pixels redrawn in the frame last drawn from a recording (the whole target when drawn whole).
    long RedrawnPixels() const { return m_redrawnPixels; }
    // The rectangles it was redrawn in (1 when drawn whole).
    int RedrawnAreas() const { return m_damageWhole ? 1 : static_cast<int>(m_damageRects.size()); }
    // A frame redrawn in part is shown by copying only its redrawn rectangles to the window
    // (where the GL driver can; otherwise the whole frame is shown).
    bool ShowsInPart() const { return m_partialPresent.Available(); }
    // Drawing calls in the frame last recorded.
    int RecordedCalls() const { return static_cast<int>(m_recorded.size()); }
    // Marks the calls recorded until EndGroup as the group key (any stable address, such as
    // the object whose subtree is drawn); outside a recording they do nothing. A key seen in
    // two runs of one frame is drawn call by call.
    void BeginGroup(const void* key);
    void EndGroup();
    // Groups drawn from their kept picture in the frame last drawn, and the pictures kept.
    int GroupsFromPicture() const { return m_groupsFromPicture; }
    int GroupPictures() const;

    // Draws the sprite stretched over a canvas rectangle, tinted.
    void DrawSprite(const Sprite& sprite, const Rect& canvasRect, Color tint);
    // Draws the sprite over a w x h canvas rectangle centred on centre, turned by
    // degrees counter-clockwise (canvas y up), tinted.
    void DrawSpriteRotated(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color tint);
    // Draws the sprite 9-sliced: corners keep their size (shrunk if the rectangle is too small).
    void DrawSliced(const Sprite& sprite, const Rect& canvasRect, Color tint);
    // Draws the filled part of the sprite: amount 0..1, horizontal from the left (from the
    // right with fromRight), vertical from the bottom, radial clockwise from the top.
    void DrawFilled(const Sprite* sprite, const Rect& canvasRect, Color tint, FillMethod method, float amount,
                    bool fromRight = false);
    // Draws part of a texture (texture pixels, top-left origin) into a canvas rectangle.
    void DrawTexture(Texture& texture, const Rect& source, const Rect& canvasRect, Color tint);
    // Fills a canvas rectangle with a colour (alpha-blended).
    void DrawRect(const Rect& canvasRect, Color color);

    // Clipping: everything drawn until the matching PopClip stays inside the
    // rectangle (intersected with any outer clip).
    void PushClip(const Rect& canvasRect);
    void PopClip();
    // Replaces every clip by this one (nullptr: nothing clips).
    void SetClip(const Rect* canvasRect);
    // The current clip in canvas space, or nullptr when nothing clips.
    const Rect* CurrentClip() const { return m_clips.empty() ? nullptr : &m_clips.back(); }

    // The pixels of the frame drawn so far (the whole target, or a pixel rectangle of it,
    // clamped to the target).
    PixelImage Capture() const;
    PixelImage Capture(const PixelRect& pixels) const;
    // The frame last shown as it was drawn: on a window redrawn in part, its kept frame
    // picture; otherwise the target (as Capture(); the back buffer where it keeps the frame).
    PixelImage CaptureShown();
    // Draws with draw() into a fresh off-screen target of width x height (the canvas
    // scaled to fit it) and returns its pixels; the current frame is left as it was.
    // Empty picture (logged) on failure.
    PixelImage RenderOffscreen(int width, int height, const std::function<void()>& draw,
                               Color clearColor = Color::Black());

    // Draw calls issued since BeginFrame (for benchmarks and tests).
    int DrawCalls() const { return m_drawCalls; }
    // Calls of the frame last drawn from a recording that were left out because an opaque
    // call after them covers all they would change.
    int HiddenCalls() const { return m_hiddenCalls; }
    // Scaled copies kept at the size they are drawn at (the software renderer only).
    int ScaledPictures() const { return static_cast<int>(m_scaled.size()); }
    // Headless: the frame last drawn from a recording began with the kept picture of what lies
    // under its dimmer (a translucent fill over the whole target), drawn the same as in the
    // frames before it, in place of those calls.
    bool DrewFromBackdrop() const { return m_drewFromBackdrop; }

    // For textures: the SDL renderer and the set of textures uploaded to it.
    SDL_Renderer* SdlRenderer() const { return m_renderer; }
    SDL_Window* SdlWindow() const { return m_window; }
    void TrackTexture(Texture* t) { m_textures.insert(t); }
    void ForgetTexture(Texture* t) { m_textures.erase(t); }
    // Frames recorded so far (drawn or, when nothing changed, not).
    long Recordings() const { return m_recordings; }
    // On the software renderer a picture not in the frame shown whose copy there was not
    // drawn in this many frames recorded gives that copy up (see DropIdleCopies).
    static constexpr long kIdleCopyFrames = 30;
    // Pictures holding a copy on this renderer, and the bytes of those copies (width x
    // height x 4 each), for tests and benchmarks.
    int PicturesWithCopies() const { return static_cast<int>(m_textures.size()); }
    std::size_t CopyBytes() const;
    // The bytes of the scaled copies kept (the software renderer only), at most those of
    // kScaledCopyFrames frames.
    std::size_t ScaledPictureBytes() const;
    static constexpr std::size_t kScaledCopyFrames = 2;
    // A scaled copy not kept is stretched only where it shows, a band of rows of at most
    // kStretchBandBytes (or one row) at a time: the bytes of the largest band made so far.
    std::size_t StretchBandBytes() const { return m_stretchBandBytes; }
    static constexpr std::size_t kStretchBandBytes = 256 * 1024;

private:
    Renderer() = default;
    void ApplyClip();
    // True when the frame recorded draws what the frame shown drew.
    bool SameAsShown() const;
    // True when every call in which the two differ (changed, added or gone, no clip among
    // them) lies wholly under one large opaque call that both draw the same after them: what
    // shows is the frame shown (a covered screen's own animation).
    bool ChangedOnlyUnderCovers();
    // Draws one call now, or keeps it while recording.
    void Issue(DrawCommand&& command);
    void Execute(const DrawCommand& command);
    void CopyPiece(Texture& texture, const Rect& source, const Rect& canvasRect, Color tint);
    void ExecuteSliced(const DrawCommand& command);
    void ExecuteRadial(const DrawCommand& command);
    struct GroupRun {
        const void* key = nullptr;
        size_t begin = 0, end = 0;
    };
    // A group's calls as last drawn (textures watched, not held) and its picture.
    struct GroupCache {
        std::vector<DrawCommand> commands;
        std::vector<std::weak_ptr<Texture>> textures;
        SDL_Texture* picture = nullptr;
        int width = 0, height = 0;
        bool ready = false;  // the picture holds the calls
        bool seen = false;   // drawn in the frame being drawn
    };
    // True when the calls [begin, end) of the recording are the group's kept calls.
    bool SameAsKept(const GroupCache& cache, size_t begin, size_t end) const;
    // The pixel area a run may be drawn from a picture over (false: it must be drawn call by call).
    bool PictureArea(size_t begin, size_t end, SDL_Rect& area) const;
    // Draws a recorded group: from its picture when unchanged, else call by call.
    void DrawGroup(const GroupRun& run);
    void ReleaseGroupCache(GroupCache& cache);
    // A trimmed sprite on the software renderer: its pixels copied where the whole frame's
    // copy would have sampled them.
    void DrawTrimmedOnSoftware(const Sprite& sprite, const Rect& canvasRect, Color tint);
    // The GPU copy with tint and blending set for one draw; nullptr on failure. A whole
    // picture drawn at drawnWidth x drawnHeight pixels gives that size (see Texture::GpuFor).
    SDL_Texture* Prepare(Texture& texture, Color tint, int drawnWidth = 0, int drawnHeight = 0);
    // Marks in m_hidden the recorded calls that an opaque call after them covers wholly.
    void FindHiddenCalls();
    // A copy on the software renderer scaled from source to destination (true): from the
    // picture kept at that size when it was drawn so in the frame before, else stretched
    // where it shows; false when it is left to the renderer.
    bool CopyScaledOnSoftware(Texture& texture, SDL_Texture* gpu, const SDL_Rect& source, const SDL_Rect& target);
    // The part of a scaled copy inside the clip and the frame, stretched there as the software
    // renderer stretches the whole copy (true); false when the picture cannot be stretched so.
    bool CopyStretchedPart(Texture& texture, SDL_Texture* gpu, const SDL_Rect& source, const SDL_Rect& target,
                           const SDL_Rect& clip);
    // A translucent fill blended straight into the headless frame (true), as the software
    // renderer blends it (asCopy: as it blends an untinted copy of a one-colour picture) but a
    // row at a time; false when the frame is not ours to write.
    bool BlendFillOnSurface(const SDL_FRect& rect, SDL_Color color, bool asCopy);
    // A same-size copy of a tinted or faded picture blended (or, not blend, copied) straight
    // into the headless frame (true), with the software renderer's arithmetic for it; false
    // when not ours to draw.
    bool BlendCopyOnSurface(SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color mod, bool blend);
    // Headless, drawing into our own frame (no window, no off-screen target).
    bool OwnFrame() const;
    // A same-size copy from source into our own frame as the renderer would draw it with the
    // tint and blending set on state (the picture's GPU copy).
    bool CopyOnSurface(SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Texture* state);
    // Whether the frame's clear is left out: an opaque call covers the whole target.
    bool m_clearHidden = false;
    // Sets the clip, cut to the damaged area while a frame is redrawn only there.
    void SetPixelClip(const SDL_Rect* rect);
    struct PixelArea {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The pixels the recording's changed calls touch, as they were shown and as recorded, in
    // a few rectangles (near ones merged); false when the frame must be drawn whole (nothing
    // to compare with, the calls not in step with the frame shown, or most of the target
    // changed).
    bool FindDamage(std::vector<PixelArea>& damage);
    static constexpr size_t kMostDamageAreas = 6;
    // Makes the kept frame (the back buffer, or a picture of its own) ready and draws into it
    // over damage (true); false when the frame is drawn whole and swapped in.
    bool BeginPartialFrame();
    bool m_partialRedraw = true;
    bool m_noFrameTarget = false;
    SDL_Texture* m_frameTarget = nullptr;  // the frame kept for a partial redraw, unless the back buffer keeps it
    int m_frameTargetWidth = 0, m_frameTargetHeight = 0;
    bool m_frameTargetValid = false;  // it holds the frame last shown
    bool m_frameTargetInUse = false;  // the frame being drawn goes into it
    bool m_damageActive = false;
    PixelArea m_damage;                    // the pixels redrawn in this pass, while m_damageActive
    std::vector<PixelArea> m_damageRects;  // every pass's, in the frame last drawn in part
    bool m_damageWhole = true;             // the frame last drawn was drawn whole
    bool m_firstPass = true;               // drawing the first damaged rectangle (or the whole)
    PartialPresent m_partialPresent;
    long m_redrawnPixels = 0;
    // Drops the scaled pictures not drawn since the frame before.
    void DropUnusedScaled();
    // The software renderer's copies of pictures not in the frame shown and not drawn for
    // kIdleCopyFrames frames go while the pictures keep their pixels in memory.
    void DropIdleCopies();
    long m_recordings = 0;
    // Headless: the calls up to and including the frame's dimmer and the frame's pixels once
    // they were drawn (kept once the calls were the same in two frames running).
    struct Backdrop {
        std::vector<DrawCommand> commands;  // textures dropped
        std::vector<std::weak_ptr<Texture>> textures;
        Color clear{};
        int width = 0, height = 0;
        // Its pixels once kept (pictureKept); while the dimmer shows, the same buffer takes
        // the next screen under it.
        SDL_Surface* picture = nullptr;
        bool pictureKept = false;
    };
    static constexpr size_t kNoBackdrop = static_cast<size_t>(-1);
    static constexpr size_t kFewestBackdropCalls = 8;
    // The recorded call a backdrop ends at (the last translucent fill over the whole target
    // under no clip, not inside a group, after enough calls), or kNoBackdrop.
    size_t FindBackdropEnd() const;
    // True when the recorded calls [0, end] are the backdrop's, on a target of the same size.
    bool SameAsBackdrop(size_t end) const;
    void KeepBackdropPicture();  // the frame as drawn so far becomes the backdrop's picture
    void CopyBackdropPicture();  // the backdrop's picture into the frame
    void ReleaseBackdrop();
    // Draws the recorded calls once (under the current damaged rectangle when redrawn in part).
    void DrawRecordedPass(size_t backdropEnd, bool fromBackdrop, bool keepBackdrop);
    Backdrop m_backdrop;
    bool m_drewFromBackdrop = false;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    CanvasMapping m_mapping;
    std::vector<Rect> m_clips;
    bool m_clipEmpty = false;
    std::unordered_set<Texture*> m_textures;
    float m_headlessDpi = kDefaultDpi;
    int m_drawCalls = 0;
    bool m_ownsVideo = false;
    bool m_software = false;  // SDL's software renderer (whole-pixel placement of copies)
    // The frame being recorded and the frame last shown, with what they were drawn into.
    bool m_recording = false;
    std::vector<DrawCommand> m_recorded;
    // The frame shown keeps no picture alive: its textures are watched, and one gone
    // (whatever comes at its address) counts as a change.
    std::vector<DrawCommand> m_shown;  // textures dropped
    std::vector<std::weak_ptr<Texture>> m_shownTextures;
    Color m_recordedClear{};
    Color m_shownClear{};
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    bool m_shownValid = false;
    std::vector<GroupRun> m_groupRuns;  // of the frame recorded
    size_t m_groupStart = 0;
    const void* m_groupKey = nullptr;
    std::unordered_map<const void*, GroupCache> m_groupCaches;
    int m_groupsFromPicture = 0;
    std::vector<char> m_hidden;  // per recorded call: covered by a later opaque one
    int m_hiddenCalls = 0;
    // Per recorded call, the pixels it may change (cut to its clip); and the large opaque
    // covers found, each with the call that draws it.
    std::vector<PixelArea> m_touched;
    struct Cover {
        PixelArea area;
        size_t call = 0;
    };
    std::vector<Cover> m_covers;
    // Redrawing in part: true when what call i may change inside this pass's rectangle is
    // nothing, or lies under an opaque call after it (left out of this pass).
    bool HiddenInPass(size_t i) const;
    // The scaled copies of the software renderer, by picture, source, size and the part of
    // it kept (all of it, unless the copy runs off the frame).
    struct ScaledKey {
        const Texture* texture;
        int sx, sy, sw, sh, w, h;
        int px, py, pw, ph;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledPicture {
        std::weak_ptr<Texture> texture;  // a picture gone (or replaced) drops its copies
        SDL_Surface* picture = nullptr;  // null until drawn so in two frames running
        long lastFrame = 0;
        std::uint32_t generation = 0;  // the picture's pixels it was scaled from
    };
    std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> m_scaled;
    long m_frameNumber = 0;
    std::size_t m_stretchBandBytes = 0;
    bool m_drawingGroupPicture = false;  // a group's calls are being drawn into its picture
};

}  // namespace engine
