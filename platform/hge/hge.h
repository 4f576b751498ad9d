// The 2D engine interface on SDL2: one shared engine object (hgeCreate) with
// the system, graphics, texture, input and timer calls that the game code and
// guichan's HGE back end make.
//
// Conventions of this engine:
// - Colours are 32-bit 0xAARRGGBB (ARGB and the GET macros below).
// - A texture is a handle to 32-bit pixels kept in memory (Texture_Lock gives
//   them, row after row with no padding) and uploaded to the renderer when drawn
//   after a change; every unlock counts as a change.
// - Drawing positions are screen pixels of the logical screen (HGE_SCREENWIDTH
//   by HGE_SCREENHEIGHT), whatever the size of the window.
// - A line covers the pixels from its start towards its end, the end pixel
//   excluded; guichan's back end draws its lines one pixel longer for that.
// - Clipping is in screen pixels; Gfx_SetClipping() with no size resets it to
//   the whole screen, and so does any width or height of 0 or less.
// - Gfx_SetTransform(x, y, dx, dy, rot, hscale, vscale) turns and scales about
//   (x, y), then moves by (dx, dy); a scale of 0 leaves that axis unscaled, so
//   that the call with its defaults (or with a centre only) is the identity.
// - Release does nothing: the object lives as long as the process, and any
//   number of users may call hgeCreate and Release.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>

#include "platform/hge/displaywatch.h"
#include "platform/win/viewsize.h"
#include "platform/win/wintypes.h"

#define HGE_VERSION 0x180

#define ARGB(a, r, g, b) \
  ((DWORD)((((DWORD)(a)&0xFF) << 24) | (((DWORD)(r)&0xFF) << 16) | (((DWORD)(g)&0xFF) << 8) | ((DWORD)(b)&0xFF)))
#define GETA(col) (((col) >> 24) & 0xFF)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col)&0xFF)

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

// Pixels of one texture; HTEXTURE is a handle to it (null: no texture).
struct HgeTextureData;
typedef HgeTextureData* HTEXTURE;

// Blending of a quad: alpha blending, texture colour times vertex colour.
#define BLEND_DEFAULT 0

struct hgeVertex {
  float x, y;    // screen position
  float z;       // kept for callers; drawing order is call order
  DWORD col;     // 0xAARRGGBB, multiplies the texture
  float tx, ty;  // texture coordinates, 0 to 1
};

struct hgeQuad {
  hgeVertex v[4];  // top-left, top-right, bottom-right, bottom-left
  HTEXTURE tex;    // null: a plain coloured quad
  int blend;
};

// Input events (keyboard only: the mouse is read through its state).
enum { INPUT_KEYDOWN = 1, INPUT_KEYUP = 2 };
enum { HGEINP_SHIFT = 1, HGEINP_CTRL = 2, HGEINP_ALT = 4 };

struct hgeInputEvent {
  int type;    // INPUT_KEYDOWN or INPUT_KEYUP, 0 when there was none
  int key;     // HGEK_ code
  int flags;   // HGEINP_ bits
  int chr;     // the character of the key (shift applied), 0 when none; from text input, one GBK
               // character: a byte below 0x80, or lead byte << 8 | trail byte
  int wheel;   // always 0 for key events
  float x, y;  // the mouse position at the time
};

// Key codes. Mouse buttons are keys for Input_GetKeyState.
// clang-format off
enum {
  HGEK_NONE = 0,
  HGEK_LBUTTON, HGEK_RBUTTON, HGEK_MBUTTON,
  HGEK_ESCAPE, HGEK_BACKSPACE, HGEK_TAB, HGEK_ENTER, HGEK_SPACE,
  HGEK_SHIFT, HGEK_CTRL, HGEK_ALT, HGEK_LWIN, HGEK_RWIN,
  HGEK_PAUSE, HGEK_CAPSLOCK, HGEK_NUMLOCK, HGEK_SCROLLLOCK,
  HGEK_PGUP, HGEK_PGDN, HGEK_HOME, HGEK_END, HGEK_INSERT, HGEK_DELETE,
  HGEK_LEFT, HGEK_UP, HGEK_RIGHT, HGEK_DOWN,
  HGEK_0, HGEK_1, HGEK_2, HGEK_3, HGEK_4, HGEK_5, HGEK_6, HGEK_7, HGEK_8, HGEK_9,
  HGEK_A, HGEK_B, HGEK_C, HGEK_D, HGEK_E, HGEK_F, HGEK_G, HGEK_H, HGEK_I, HGEK_J, HGEK_K, HGEK_L, HGEK_M,
  HGEK_N, HGEK_O, HGEK_P, HGEK_Q, HGEK_R, HGEK_S, HGEK_T, HGEK_U, HGEK_V, HGEK_W, HGEK_X, HGEK_Y, HGEK_Z,
  HGEK_NUMPAD0, HGEK_NUMPAD1, HGEK_NUMPAD2, HGEK_NUMPAD3, HGEK_NUMPAD4,
  HGEK_NUMPAD5, HGEK_NUMPAD6, HGEK_NUMPAD7, HGEK_NUMPAD8, HGEK_NUMPAD9,
  HGEK_F1, HGEK_F2, HGEK_F3, HGEK_F4, HGEK_F5, HGEK_F6, HGEK_F7, HGEK_F8, HGEK_F9, HGEK_F10, HGEK_F11, HGEK_F12,
  HGEK_COUNT
};
// clang-format on

typedef bool (*hgeCallback)();

enum hgeBoolState {
  HGE_HEADLESS,  // draw into memory with the software renderer; default: on when SDL_VIDEODRIVER is "dummy"
};
enum hgeFuncState {
  HGE_FRAMEFUNC,   // called every frame; returning true ends System_Start
  HGE_RENDERFUNC,  // called every frame after the frame function, to draw
};
enum hgeIntState {
  HGE_SCREENWIDTH,   // logical screen, default kViewWidth
  HGE_SCREENHEIGHT,  // default 720
};
enum hgeFloatState {
  HGE_FIXEDDELTA,  // seconds per frame for Timer_GetDelta instead of the wall clock; 0 (default) for the clock
};
enum hgeStringState {
  HGE_TITLE,  // the window title
};

class HGE {
 public:
  // The shared object; does nothing else.
  void Release() {}

  // --- system ---
  // Opens the window (or, headless, the in-memory screen) and the renderer.
  bool System_Initiate();
  // Closes them; textures keep their pixels and can be drawn after another System_Initiate.
  void System_Shutdown();
  // Runs frames until the frame function returns true or the window is closed.
  bool System_Start();
  // One frame: timer, input events, the frame function (true from it: returns false), the render function.
  // Returns false when the loop should end (also when the window was closed).
  bool System_Frame();
  // Writes the logical screen to a PNG: inside a scene at Gfx_EndScene, with the finished frame;
  // outside a scene in memory at once, with the last finished frame, and on a window at the end of
  // the next scene (only that frame is read back). False when there is no screen.
  bool System_Snapshot(const char* filename);
  // Why the last snapshot written failed, empty when it was written: one
  // taken in a scene or a window is written at the end of its frame.
  const std::string& System_GetSnapshotError() const { return snapshotError_; }
  // Asks the desktop to bring the window to the player's attention: it
  // flashes until it has the focus. True when it was asked; false headless
  // or while the window has the focus.
  bool System_RequestAttention();
  // Why the window's display failed it (the window destroyed from outside,
  // the connection to the display lost); empty while it is sound. From
  // then on frames run no render function and System_Frame returns false.
  const std::string& System_GetDisplayError() const { return display_.Failure(); }
  // One line of the platform log (standard error unless a hook takes it),
  // prefixed "hge: ".
  void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void System_SetState(hgeBoolState state, bool value);
  void System_SetState(hgeFuncState state, hgeCallback value);
  void System_SetState(hgeIntState state, int value);
  void System_SetState(hgeFloatState state, float value);
  void System_SetState(hgeStringState state, const char* value);
  bool System_GetState(hgeBoolState state);
  hgeCallback System_GetState(hgeFuncState state);
  int System_GetState(hgeIntState state);
  float System_GetState(hgeFloatState state);
  const char* System_GetState(hgeStringState state);

  // --- graphics ---
  bool Gfx_BeginScene();  // resets clipping and transform
  void Gfx_EndScene();    // writes a pending snapshot, shows the frame
  void Gfx_Clear(DWORD color);
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f);
  void Gfx_RenderQuad(const hgeQuad* quad);
  void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);
  void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0, float hscale = 0,
                        float vscale = 0);

  // --- textures ---
  HTEXTURE Texture_Create(int width, int height);  // transparent black
  // An image file (any format SDL_image reads); null, with one logged line naming the path, when it
  // is missing or unreadable.
  HTEXTURE Texture_Load(const char* filename);
  void Texture_Free(HTEXTURE tex);
  int Texture_GetWidth(HTEXTURE tex, bool original = false);   // 0 for null
  int Texture_GetHeight(HTEXTURE tex, bool original = false);  // 0 for null
  DWORD* Texture_Lock(HTEXTURE tex, bool readOnly = true);     // null for null or an empty texture
  void Texture_Unlock(HTEXTURE tex);

  // --- input ---
  // Takes the oldest queued key event; false (and type 0) when there is none.
  bool Input_GetEvent(hgeInputEvent* event);
  void Input_GetMousePos(float* x, float* y);
  int Input_GetMouseWheel();  // wheel steps of this frame, up positive
  // A key or mouse button held down; a button pressed and released within one frame still counts
  // as down in that frame.
  bool Input_GetKeyState(int key);
  // Text from the desktop's input method, while on: each character typed or
  // composed comes as a key-down event of key HGEK_NONE whose chr is the
  // character in GBK (what GBK cannot hold is left out and logged), and the
  // keys' own events carry no character. (x, y, w, h): where the text goes on
  // the logical screen, so that the input method's window shows beside it.
  // Off from the start, so that the keys reach the game as they are.
  void Input_StartTextInput(int x, int y, int w, int h);
  void Input_StopTextInput();
  bool Input_IsTextInputOn() const { return textInput_; }

  // --- timer ---
  float Timer_GetDelta();  // seconds of the current frame
  float Timer_GetTime();   // seconds since the first frame

 private:
  friend HGE* hgeCreate(int version);
  HGE();
  HGE(const HGE&) = delete;
  HGE& operator=(const HGE&) = delete;

  SDL_Texture* Upload(HgeTextureData* tex);
  void SetBlend(HgeTextureData* tex, bool opaqueColour);
  void DropUploads();
  void HandleEvent(const SDL_Event& event);
  void QueueText(const char* utf8);
  void ApplyTextInputRect();
  void WriteSnapshot(const std::string& filename);
  void ApplyClipping();
  void ChooseTarget();
  void Transform(float& x, float& y) const;

  // settings
  bool headless_;
  hgeCallback frameFunc_ = nullptr;
  hgeCallback renderFunc_ = nullptr;
  int screenWidth_ = kViewWidth;
  int screenHeight_ = kViewHeight;
  float fixedDelta_ = 0.0f;
  std::string title_ = "mahjong";

  // renderer
  unsigned subsystem_ = 0;  // the SDL subsystem started by System_Initiate
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* screen_ = nullptr;  // headless: the in-memory screen
  SDL_Texture* frame_ = nullptr;   // window of another size: the logical screen, copied scaled at Gfx_EndScene
  DisplayWatch display_;           // the window's display
  bool throughFrame_ = false;      // this scene draws into frame_ (else straight on the window)
  bool inScene_ = false;
  std::string pendingSnapshot_;
  std::string snapshotError_;
  std::unordered_set<HgeTextureData*> textures_;

  // clipping and transform
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;  // width 0: the whole screen
  bool clipEmpty_ = false;                             // the clip rectangle lies off the screen
  bool transformed_ = false;
  float centreX_ = 0, centreY_ = 0, moveX_ = 0, moveY_ = 0, cos_ = 1, sin_ = 0, scaleX_ = 1, scaleY_ = 1;

  // input
  std::deque<hgeInputEvent> keyEvents_;
  float mouseX_ = 0, mouseY_ = 0;
  int wheel_ = 0;
  bool keyDown_[HGEK_COUNT] = {};
  bool keyPressedThisFrame_[HGEK_COUNT] = {};
  bool quit_ = false;
  bool textInput_ = false;
  int textX_ = 0, textY_ = 0, textW_ = 0, textH_ = 0;  // logical screen

  // timer
  uint64_t lastTicks_ = 0;  // performance counter at the last frame, 0 before the first
  float delta_ = 0.0f;
  double time_ = 0.0;
};

// The shared engine object; the version is accepted as given.
HGE* hgeCreate(int version);
