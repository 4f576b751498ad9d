// One frame of a hand in play: the table view's draw on the in-memory software
// renderer, against SDL alone drawing the same pictures, quads, turned
// picture, fills and texts (as textures of the same sizes, as the engine
// keeps its rendered lines) on a software renderer of the same size. Both
// run in one program; "allocs/frame" counts the C++ allocations of a frame in
// the steady state.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <stack>
#include <string>
#include <thread>
#include <vector>

#include "bench/view/allocationcount.h"
#include "platform/gameframe/gameframedlg.h"
#include "platform/gameframe/gameframeview.h"
#include "platform/gameframe/varnhgefont.h"
#include "platform/gameframe/varnhgegraphics.h"
#include "platform/gameframe/varnhgeimage.h"
#include "platform/hge/hge.h"
#include "platform/scripted/scriptedpeer.h"
#include "tests/support/recordinggraphics.h"
#include "tests/view/tableinplay.h"
#include "view/varngameclientview.h"
#include "widgets/gameimageres.h"

namespace {

// The game dialog's part that the view needs: the room's users at their chairs.
class BenchDlg : public CGameFrameDlg {
 public:
  // The base class is built before the members, so the frame view reaches it as an address only.
  // The game view is registered in the body, when m_View exists.
  BenchDlg() : CGameFrameDlg(&m_FrameView), m_FrameView(true, 24) { SetVarnGameView(&m_View); }
  // The script in kRoom sends no game message and no scene, so these hooks have nothing to handle
  // and simply report success.
  bool InitGameClient() override { return true; }
  void ResetGameClient() override {}
  bool OnGameTimer(WORD, UINT, UINT) override { return true; }
  bool OnGameCommand(WORD, const void*, WORD) override { return true; }
  bool OnGameScene(BYTE, DWORD, const void*, WORD) override { return true; }
  // The view is told both the room's chair and the chair as seen on screen, before the base class
  // handles the event. Table's constructor waits until the view reports a user for 0 and for 1.
  void OnEventUserEnter(tagUserData* pUser, WORD wChair, bool bLookon) override {
    m_View.OnUserEnter(pUser, wChair, SwitchViewChairID(wChair), bLookon, wChair == GetMeChairID());
    CGameFrameDlg::OnEventUserEnter(pUser, wChair, bLookon);
  }

  CGameFrameView m_FrameView;
  CVarnGameClientView m_View;
};

// The script waits for the client's hello, then seats two users. Its last two lines make it go on
// to wait for the close instead of ending once both are seated.
const char kRoom[] =
    "expect hello\n"
    "attribute cell=100\n"
    "me chair=0\n"
    "enter chair=0 id=1 name=\"Me\" status=5 score=1000\n"
    "enter chair=1 id=2 name=\"Her\" gender=2 status=5 score=800\n"
    "netinit\n"
    "timeout 600000\n"
    "expect closed\n";

// The table of the in-play golden picture.
void FillInPlay(BenchDlg& dlg) { FillTableInPlay(dlg, dlg.m_View); }

// The engine, the tile pictures, a dialog seated by a scripted room and its
// view with its resources: made once for both benchmarks.
struct Table {
  HGE* hge = nullptr;
  // Declared before dlg and so destroyed after it, because the dialog uses the link that this peer
  // started.
  std::unique_ptr<ScriptedPeer> peer;
  std::unique_ptr<BenchDlg> dlg;
  CGameImageRes images;
  // Set only as the constructor's last act. Each early return leaves it false with the reason in
  // error, and both benchmarks check it before touching dlg.
  bool ok = false;
  std::string error;

  // The order matters: the engine runs before pictures are loaded, the pictures are published
  // before the dialog and view exist, and the link is attached before the hello that the script
  // expects first.
  Table() {
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HEADLESS, true);
    if (!hge->System_Initiate()) {
      error = "the engine did not start";
      return;
    }
    images.LoadAll();
    SetAppGameImageRes(&images);
    Scenario scenario;
    if (!ParseScenario(kRoom, scenario, error)) return;
    peer = std::make_unique<ScriptedPeer>(scenario);
    dlg = std::make_unique<BenchDlg>();
    // The same 1280 by 720 as the surface in RawFrame, so that both benchmarks fill equal areas.
    dlg->m_View.setDimension(gcn::Rectangle(0, 0, 1280, 720));
    dlg->m_View.CreatePlayers();
    dlg->AttachRoomLink(peer->StartInProcess());
    dlg->GetRoomLink().SendHello();
    // The wait is limited to ten seconds of real time, so a room that never seats the users ends
    // in a skipped benchmark instead of a hang. Yielding between polls lets other threads run.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (dlg->m_View.GetUserInfo(0) == nullptr || dlg->m_View.GetUserInfo(1) == nullptr) {
      if (std::chrono::steady_clock::now() > guard) {
        error = "the room did not seat both users";
        return;
      }
      dlg->PollRoomLink();
      std::this_thread::yield();
    }
    dlg->m_View.InitResource();
    FillInPlay(*dlg);
    ok = true;
  }
  ~Table() {
    SetAppGameImageRes(nullptr);
    hge->System_Shutdown();
  }
};

Table& TheTable() {
  // Built on the first call and shared by later ones. It is never deleted, so the destructor does
  // not run at program exit.
  static Table* table = new Table;
  return *table;
}

void BM_ViewDraw(benchmark::State& state) {
  Table& t = TheTable();
  if (!t.ok) {
    state.SkipWithError(t.error.c_str());
    return;
  }
  VarnHgeGraphics g;
  auto frame = [&] {
    t.hge->Gfx_BeginScene();
    t.hge->Gfx_Clear(0xFF000000);
    g._beginDraw();
    t.dlg->m_View.draw(&g);
    g._endDraw();
    t.hge->Gfx_EndScene();
  };
  for (int i = 0; i < 3; ++i) frame();  // the steady state: every line of text rendered once
  // Read after the warm-up frames, so what they allocate stays out of the figure. If the count
  // then grows by 5000 over 100 frames, the counter shows 50.
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
}

// The view's frame as SDL calls: each recorded call replayed on a software
// renderer of its own with textures of the same files.
class RawFrame {
 public:
  // Turns the recording into a flat list of steps in painting order. Textures are made here, so
  // Draw neither reads files nor looks anything up. It returns false only when the surface or
  // renderer cannot be made, and must succeed before Draw is called.
  bool Build(const RecordingGraphics& recorded) {
    m_pSurface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    m_pRenderer = m_pSurface != nullptr ? SDL_CreateSoftwareRenderer(m_pSurface) : nullptr;
    if (m_pRenderer == nullptr) return false;
    // The top is the clip in force, in frame coordinates. The whole frame lies at the bottom and
    // must stay there, since the top is read for every call; each pop therefore needs an earlier
    // push.
    std::stack<SDL_Rect> clips;
    clips.push(SDL_Rect{0, 0, 1280, 720});
    for (const DrawCall& c : recorded.calls) {
      Step s{};
      s.clip = clips.top();
      switch (c.kind) {
        case DrawCall::kPushClip: {
          const SDL_Rect& top = clips.top();
          // A new clip can only narrow the one around it: 200 by 100 at (1200, 700) inside the
          // full frame becomes 80 by 20. Clips that do not meet give an empty rectangle, and clips
          // nested in that stay empty too.
          SDL_Rect want{c.originX + c.rect.x, c.originY + c.rect.y, c.rect.width, c.rect.height};
          SDL_Rect inside{};
          if (!SDL_IntersectRect(&top, &want, &inside)) inside = SDL_Rect{0, 0, 0, 0};
          clips.push(inside);
          continue;
        }
        case DrawCall::kPopClip:
          clips.pop();
          continue;
        case DrawCall::kImage:
          s.kind = kCopy;
          s.texture = Texture(c.image);
          s.src = SDL_Rect{c.x1, c.y1, c.rect.width, c.rect.height};
          s.dst = SDL_FRect{float(c.originX + c.rect.x), float(c.originY + c.rect.y), float(c.rect.width),
                            float(c.rect.height)};
          break;
        case DrawCall::kImagePart: {
          float hx = 0, hy = 0;
          static_cast<const VarnHgeImage*>(c.image)->GetHotSpot(&hx, &hy);
          s.kind = kCopy;
          s.texture = Texture(c.image);
          s.src = SDL_Rect{c.source.x, c.source.y, c.source.width, c.source.height};
          // The hot spot is the point of the picture that lands on the given position: with origin
          // 10, fx 100 and hx 20 the left edge is at 90.
          s.dst =
              SDL_FRect{c.originX + c.fx - hx, c.originY + c.fy - hy, float(c.source.width), float(c.source.height)};
          break;
        }
        case DrawCall::kImageQuad: {
          s.texture = Texture(c.image);
          const float* q = c.quad;
          // The corners run top left, top right, bottom right, bottom left as x, y pairs. For
          // 10,20, 50,20, 50,80, 10,80 all four tests hold, and the quad becomes a plain copy to
          // (10, 20) of 40 by 60. Other shapes go to SDL as geometry.
          const bool upright = q[1] == q[3] && q[5] == q[7] && q[0] == q[6] && q[2] == q[4];
          if (upright) {
            s.kind = kCopy;
            s.src = SDL_Rect{c.source.x, c.source.y, c.source.width, c.source.height};
            s.dst = SDL_FRect{c.originX + q[0], c.originY + q[1], q[2] - q[0], q[7] - q[1]};
            break;
          }
          s.kind = kGeometry;
          int tw = 0, th = 0;
          SDL_QueryTexture(s.texture, nullptr, nullptr, &tw, &th);
          // SDL takes texture coordinates as fractions of the texture's size: a source at x 64, 32
          // wide, in a texture 256 wide runs from 0.25 to 0.375.
          const float u0 = float(c.source.x) / tw, u1 = float(c.source.x + c.source.width) / tw;
          const float v0 = float(c.source.y) / th, v1 = float(c.source.y + c.source.height) / th;
          const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
          for (int i = 0; i < 4; ++i) {
            s.vertices[i].position = SDL_FPoint{c.originX + q[2 * i], c.originY + q[2 * i + 1]};
            // Vertex colours multiply the texture's, so opaque white leaves the picture unchanged.
            s.vertices[i].color = SDL_Color{255, 255, 255, 255};
            s.vertices[i].tex_coord = uv[i];
          }
          break;
        }
        case DrawCall::kImageEx: {
          float hx = 0, hy = 0;
          static_cast<const VarnHgeImage*>(c.image)->GetHotSpot(&hx, &hy);
          s.kind = kTurned;
          s.texture = Texture(c.image);
          s.src = SDL_Rect{0, 0, c.image->getWidth(), c.image->getHeight()};
          s.dst = SDL_FRect{c.originX + c.fx - hx, c.originY + c.fy - hy, float(c.image->getWidth()),
                            float(c.image->getHeight())};
          // SDL measures the centre from the destination's corner. As that corner was moved back
          // by the hot spot, the picture turns about (fx, fy) plus the origin.
          s.centre = SDL_FPoint{hx, hy};
          // The recorded angle is in radians and SDL wants degrees: 1.5708 becomes about 90.
          s.degrees = c.angle * 180.0 / M_PI;
          break;
        }
        case DrawCall::kFontString: {
          // A line of text costs one copy of its rendered line.
          const int w = c.font->getWidth(c.text), h = c.font->getHeight();
          s.kind = kCopy;
          s.texture = TextLine(c.text, w, h);
          s.src = SDL_Rect{0, 0, w, h};
          s.dst = SDL_FRect{float(c.originX + c.x1), float(c.originY + c.y1), float(w), float(h)};
          break;
        }
        case DrawCall::kFillRect:
          s.kind = kFill;
          s.colour = SDL_Color{static_cast<Uint8>(c.color.r), static_cast<Uint8>(c.color.g),
                               static_cast<Uint8>(c.color.b), static_cast<Uint8>(c.color.a)};
          s.dst = SDL_FRect{float(c.originX + c.rect.x), float(c.originY + c.rect.y), float(c.rect.width),
                            float(c.rect.height)};
          break;
        // Other kinds of call leave no step and so are not counted by Steps().
        default:
          continue;
      }
      // A picture without a texture is dropped here. Fills have none by nature and must pass.
      if (s.kind != kFill && s.texture == nullptr) continue;
      m_Steps.push_back(s);
    }
    return true;
  }

  void Draw() {
    // Set again for each frame because a fill step changes the draw colour. The clear ignores the
    // clip left by the last step and covers the whole target.
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from the first corner to the third.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const Step& s : m_Steps) {
      SDL_RenderSetClipRect(m_pRenderer, &s.clip);
      switch (s.kind) {
        case kCopy:
          SDL_RenderCopyF(m_pRenderer, s.texture, &s.src, &s.dst);
          break;
        case kGeometry:
          SDL_RenderGeometry(m_pRenderer, s.texture, s.vertices, 4, kIndices, 6);
          break;
        case kTurned:
          SDL_RenderCopyExF(m_pRenderer, s.texture, &s.src, &s.dst, s.degrees, &s.centre, SDL_FLIP_NONE);
          break;
        case kFill:
          // SDL's draw blend mode starts as none, which would ignore the alpha of a translucent
          // fill.
          SDL_SetRenderDrawBlendMode(m_pRenderer, SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(m_pRenderer, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
          SDL_RenderFillRectF(m_pRenderer, &s.dst);
          break;
      }
    }
    // SDL may queue calls until the present, so it belongs to the measured work.
    SDL_RenderPresent(m_pRenderer);
  }

  size_t Steps() const { return m_Steps.size(); }

 private:
  enum Kind { kCopy, kGeometry, kTurned, kFill };
  // One drawing call ready to run. Copies use src and dst, turned pictures also centre and
  // degrees, geometry only the vertices, and fills dst and colour. Every step carries its own
  // clip, so Draw needs no stack.
  struct Step {
    Kind kind;
    // Borrowed from m_Textures or m_Lines; null for a fill.
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Vertex vertices[4];
    SDL_FPoint centre;
    double degrees;
    SDL_Color colour;
    SDL_Rect clip;
  };

  // The picture's file as a texture; opaque pictures are copied without blending, as the engine does.
  SDL_Texture* Texture(const gcn::Image* image) {
    const VarnHgeImage* picture = dynamic_cast<const VarnHgeImage*>(image);
    if (picture == nullptr) return nullptr;
    // A path is loaded once. A failed load is stored as null as well, so the file is not tried
    // again.
    auto it = m_Textures.find(picture->GetPath());
    if (it != m_Textures.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(picture->GetPath().c_str());
    SDL_Texture* texture = nullptr;
    if (loaded != nullptr) {
      // In this format alpha is the top byte of each pixel, which the scan below relies on.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      bool opaque = true;
      for (int y = 0; argb != nullptr && opaque && y < argb->h; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the row is found by byte
        // offset before the cast.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        // 0xFF102030 shifted by 24 gives 0xFF and counts as opaque; 0x80102030 gives 0x80 and ends
        // both loops.
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
      }
      texture = argb != nullptr ? SDL_CreateTextureFromSurface(m_pRenderer, argb) : nullptr;
      if (texture != nullptr) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(loaded);
    }
    m_Textures[picture->GetPath()] = texture;
    return texture;
  }

  // A rendered line of text: coverage in its alpha, as glyphs are.
  SDL_Texture* TextLine(const std::string& text, int w, int h) {
    auto it = m_Lines.find(text);
    if (it != m_Lines.end()) return it->second;
    // An empty text can measure zero wide, and SDL makes no texture from an empty surface, hence
    // at least one pixel each way.
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < line->h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(line->pixels) + y * line->pitch);
      for (int x = 0; x < line->w; ++x) row[x] = ((x + y) % 3 == 0) ? 0xFFFFFF00 : 0x40FFFF00;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_pRenderer, line);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(line);
    m_Lines[text] = texture;
    return texture;
  }

  // The renderer draws into this surface's pixels, so the surface must live as long as the
  // renderer.
  SDL_Surface* m_pSurface = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  std::vector<Step> m_Steps;
  std::map<std::string, SDL_Texture*> m_Textures;
  std::map<std::string, SDL_Texture*> m_Lines;
};

// Records one draw of the same table and builds the steps before the timed loop, so the loop
// measures SDL's work without the view's logic or any file loading.
void BM_RawSdl(benchmark::State& state) {
  Table& t = TheTable();
  if (!t.ok) {
    state.SkipWithError(t.error.c_str());
    return;
  }
  RecordingGraphics recorded;
  recorded._beginDraw();
  t.dlg->m_View.draw(&recorded);
  recorded._endDraw();
  RawFrame raw;
  if (!raw.Build(recorded)) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) raw.Draw();
  // The number of drawing steps in one frame, without clip changes and dropped calls.
  state.counters["calls"] = benchmark::Counter(static_cast<double>(raw.Steps()));
}

BENCHMARK(BM_ViewDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdl)->Unit(benchmark::kMillisecond);

}  // namespace
