/*
 * Runs a Dear ImGui context as an overlay on the game's display. Once per update the hook set up
 * in the constructor calls BuildFrame, which runs the panels and leaves finished draw data in the
 * context; Draw later puts that data on the renderer and may do so repeatedly for one built frame.
 * A hash of the draw data, taken at build and remembered at draw, lets Changed tell whether a
 * redraw would look different. Input goes through TakeEvent, which feeds ImGui first and then says
 * whether the game should miss the event. Methods that use ImGui make the layer's own context
 * current first.
 */
#include "engine/imgui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
ImGuiLayer* g_layer = nullptr;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Folds bytes into a running hash by xor, then multiply, so their order counts; zero bytes leave h
// as it was.
unsigned long long Mix(unsigned long long h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// What a frame's draw data would put on screen, as one number.
unsigned long long Signature(const ImDrawData* data) {
    unsigned long long h = 1469598103934665603ULL;
    // Missing or invalid data give the bare start value, so two such frames compare as equal.
    if (!data || !data->Valid) return h;
    h = Mix(h, &data->DisplaySize, sizeof data->DisplaySize);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        h = Mix(h, list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        h = Mix(h, list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            h = Mix(h, &cmd.ClipRect, sizeof cmd.ClipRect);
            // A texture counts by its id alone; its pixels are not read.
            h = Mix(h, &cmd.TextureId, sizeof cmd.TextureId);
            h = Mix(h, &cmd.ElemCount, sizeof cmd.ElemCount);
        }
    }
    return h;
}
}  // namespace

int RenderImGuiDrawData(ImDrawData* data, Renderer& renderer) {
    SDL_Renderer* sdl = renderer.SdlRenderer();
    // The display size is a divisor below, so zero must be turned away here.
    if (!data || !data->Valid || !sdl || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return 0;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
    // Panels are laid out in window units; the target may have more pixels (high density).
    const float sx = static_cast<float>(outW) / data->DisplaySize.x;
    // With an 800 x 600 display size and a 1600 x 1200 target both scales are 2, and a vertex 10
    // units from the origin lands on pixel 20.
    const float sy = static_cast<float>(outH) / data->DisplaySize.y;

    SDL_Rect oldClip;
    // The flag is needed beside the rectangle: clipping that was off must be restored with a null
    // pointer, not with an empty rectangle.
    const bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
    SDL_RenderGetClipRect(sdl, &oldClip);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);

    std::vector<float> xy;
    int triangles = 0;
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* verts = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        // Positions scaled to target pixels once per list; colours and UVs read in place.
        xy.resize(static_cast<size_t>(list->VtxBuffer.Size) * 2);
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            xy[static_cast<size_t>(i) * 2] = (verts[i].pos.x - origin.x) * sx;
            xy[static_cast<size_t>(i) * 2 + 1] = (verts[i].pos.y - origin.y) * sy;
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker, not a function that can be called.
                // It needs no work, since each drawn command sets its own clip and texture state.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, not a size: z and w are the right and bottom edges. They
            // are scaled like the vertices and cut to the target; what ends up empty is skipped.
            const float x0 = std::max((cmd.ClipRect.x - origin.x) * sx, 0.0f);
            const float y0 = std::max((cmd.ClipRect.y - origin.y) * sy, 0.0f);
            const float x1 = std::min((cmd.ClipRect.z - origin.x) * sx, static_cast<float>(outW));
            const float y1 = std::min((cmd.ClipRect.w - origin.y) * sy, static_cast<float>(outH));
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1 - x0)),
                          static_cast<int>(std::ceil(y1 - y0))};
            SDL_RenderSetClipRect(sdl, &clip);
            SDL_Texture* gpu = nullptr;
            // Texture ids must be Texture pointers, as the constructor and Image hand them out;
            // any other value would be misread here. With no texture the triangles are drawn in
            // their vertex colours.
            if (auto* texture = static_cast<Texture*>(cmd.GetTexID())) {
                gpu = texture->GpuFor(renderer);
                if (gpu) {
                    // Tint, alpha and blend mode stay on an SDL texture from its last use, so they
                    // are reset or a panel's picture would inherit them.
                    SDL_SetTextureColorMod(gpu, 255, 255, 255);
                    SDL_SetTextureAlphaMod(gpu, 255);
                    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
                }
            }
            // Indices count from the command's VtxOffset, so all three vertex pointers move by it
            // and the vertex count shrinks: offset 60 in a list of 100 leaves 40.
            const ImDrawVert* first = verts + cmd.VtxOffset;
            SDL_RenderGeometryRaw(sdl, gpu, xy.data() + static_cast<size_t>(cmd.VtxOffset) * 2, sizeof(float) * 2,
                                  reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert), &first->uv.x,
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
            // ElemCount is a number of indices, three to a triangle.
            triangles += static_cast<int>(cmd.ElemCount / 3);
        }
    }
    SDL_RenderSetClipRect(sdl, hadClip ? &oldClip : nullptr);
    return triangles;
}

ImGuiLayer::ImGuiLayer(Display& display, Application& app, ImGuiLayerOptions options) : m_display(display) {
    if (g_layer) Log::Error("[ImGuiLayer:] a second layer replaces the first");
    IMGUI_CHECKVERSION();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panel places are not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(options.uiScale);
    std::error_code ec;
    if (std::filesystem::exists(kFontFile, ec)) io.Fonts->AddFontFromFileTTF(kFontFile, options.fontPixels);
    else io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas, so fonts must be added before this. The pixels stay ImGui's own, hence the
    // copy into a PixelImage.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    PixelImage atlas(w, h);
    std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, atlas.rgba.begin());
    m_fontTexture = Texture::FromPixels(atlas, "imgui-font");
    // ImGui keeps only the raw pointer; m_fontTexture has to keep the texture alive for as long as
    // frames are drawn.
    io.Fonts->SetTexID(m_fontTexture.get());

    SDL_Window* window = display.GetRenderer().SdlWindow();
    // With no window m_backend is not set here, and BuildFrame then supplies the size and time
    // itself.
    if (window) m_backend = ImGui_ImplSDL2_InitForSDLRenderer(window);
    g_layer = this;
    display.SetOverlay(this);
    // Goes through g_layer instead of capturing this: the destructor does not remove the hook,
    // which does nothing once g_layer is null.
    app.AddPreUpdateHook([](float, float unscaledDt) {
        if (g_layer) g_layer->BuildFrame(unscaledDt);
    });
}

ImGuiLayer::~ImGuiLayer() {
    // Another overlay may have been set since, and that one must stay.
    if (m_display.Overlay() == this) m_display.SetOverlay(nullptr);
    ImGui::SetCurrentContext(m_context);
    // The backend keeps its data in the current context, so it is shut down before that context is
    // destroyed.
    if (m_backend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(m_context);
    if (g_layer == this) g_layer = nullptr;
}

ImGuiLayer* ImGuiLayer::Instance() { return g_layer; }

int ImGuiLayer::AddPanel(Panel panel) {
    // Panels draw in the order they were added. Ids count upwards, so a removed panel's id is not
    // handed out again.
    m_panels.emplace_back(m_nextPanel, std::move(panel));
    return m_nextPanel++;
}

void ImGuiLayer::RemovePanel(int id) {
    // An unknown id removes nothing, so removing twice does no harm.
    std::erase_if(m_panels, [id](const auto& p) { return p.first == id; });
}

void ImGuiLayer::BuildFrame(float dt) {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    if (m_backend) {
        // Sets the display size and the time step from the window.
        ImGui_ImplSDL2_NewFrame();
    } else {
        const Renderer& r = m_display.GetRenderer();
        io.DisplaySize = ImVec2(static_cast<float>(r.OutputWidth()), static_cast<float>(r.OutputHeight()));
        io.DisplayFramebufferScale = ImVec2(1, 1);
    }
    // A stalled or fixed-step frame still moves ImGui's clock forward.
    if (!m_backend || io.DeltaTime <= 0) io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    // A panel may remove itself (or another) while drawing: walk a copy.
    const auto panels = m_panels;
    // Because of the copy, a panel removed by an earlier one still runs in this frame, and one
    // added now first runs in the next.
    for (const auto& [id, panel] : panels) {
        try {
            panel();
        } catch (const std::exception& e) {
            // Caught here so that the remaining panels run and ImGui::Render is still reached to
            // close the frame.
            Log::Error(std::string("[ImGuiLayer:] a panel threw: ") + e.what());
        }
    }
    ImGui::Render();
    // The draw data stay in the context until the next NewFrame, which is what lets Draw run later
    // and more than once.
    m_builtSignature = Signature(ImGui::GetDrawData());
    ++m_framesBuilt;
}

bool ImGuiLayer::WantsPointer() const {
    // ImGui settles its capture flags in NewFrame, so the answer reflects the latest built frame.
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeyboard() const {
    ImGui::SetCurrentContext(m_context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

ImGuiLayer::ImageRef ImGuiLayer::Image(const Sprite& sprite) {
    ImageRef ref;
    const auto& texture = sprite.GetTexture();
    // The sizes are divisors below; without a usable texture the caller gets a default ImageRef.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return ref;
    // A raw pointer that holds nothing: the sprite's texture must live until the frame that shows
    // it has been drawn for the last time.
    ref.textureId = texture.get();
    const Rect& r = sprite.SourceRect();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // Pixels become fractions of the texture: x 64 and width 32 in a texture 256 wide give u0 =
    // 0.25 and u1 = 0.375.
    ref.u0 = r.x / tw;
    ref.v0 = r.y / th;
    ref.u1 = (r.x + r.w) / tw;
    ref.v1 = (r.y + r.h) / th;
    return ref;
}

bool ImGuiLayer::KeepsFromGame(unsigned eventType, bool wantsPointer, bool wantsKeyboard) {
    switch (eventType) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return wantsPointer;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: return wantsKeyboard;
        // Events of other types, such as window changes or quit, reach the game whatever ImGui
        // wants.
        default: return false;
    }
}

bool ImGuiLayer::TakeEvent(const void* sdlEvent) {
    if (!m_backend) return false;
    ImGui::SetCurrentContext(m_context);
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    // ImGui is given the event even when the game gets it too, so its idea of the mouse and keys
    // stays current.
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    return KeepsFromGame(e->type, io.WantCaptureMouse, io.WantCaptureKeyboard);
}

// True until the first Draw, when there is no drawn signature to compare with.
bool ImGuiLayer::Changed() { return !m_drawnOnce || m_builtSignature != m_drawnSignature; }

void ImGuiLayer::Draw(Renderer& renderer) {
    ImGui::SetCurrentContext(m_context);
    if (m_framesBuilt == 0) return;  // nothing built yet
    m_lastTriangles = RenderImGuiDrawData(ImGui::GetDrawData(), renderer);
    // Remembers what is now on screen, so Changed stays false until a build gives a different
    // signature.
    m_drawnSignature = m_builtSignature;
    m_drawnOnce = true;
}

}  // namespace engine
