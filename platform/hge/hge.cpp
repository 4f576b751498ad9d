/*
 * Runs the HGE interface on SDL: a window or an in-memory screen, textures, lines and quads,
 * clipping, input and the frame clock. System_Initiate opens the screen; System_Frame then
 * advances the clock, turns SDL events into key and mouse state, and calls the frame and render
 * functions. Drawing goes between Gfx_BeginScene and Gfx_EndScene, which pick the target and show
 * the result. Textures keep their pixels in memory and get an SDL copy when first drawn, so they
 * can be loaded before a screen opens and outlive its shutdown. A null renderer_ means that no
 * screen is open.
 */
#include "platform/hge/hge.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hge/librarypin.h"
#include "platform/hge/pngfile.h"
#include "platform/log/platformlog.h"
#include "platform/win/codepage.h"

// The pixels are the master copy. The uploaded texture belongs to the current renderer and can be
// dropped and rebuilt from them, and the opaque flag holds only for the pixels last uploaded.
struct HgeTextureData {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;  // 0xAARRGGBB, row after row
  SDL_Texture* uploaded = nullptr;
  bool changed = true;  // the pixels differ from the uploaded texture
  bool opaque = false;  // every pixel has alpha 255 (found at upload)
};

namespace {

// Positions closer than this count as equal when a quad is tested for an upright rectangle.
constexpr float kSnap = 1e-3f;

bool Near(float a, float b) { return std::fabs(a - b) < kSnap; }

// For example, 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
SDL_Color ToSdl(DWORD c) {
  return SDL_Color{static_cast<Uint8>(GETR(c)), static_cast<Uint8>(GETG(c)), static_cast<Uint8>(GETB(c)),
                   static_cast<Uint8>(GETA(c))};
}

// Textures up to 64 M pixels (256 MB).
constexpr int kMaxTexturePixels = 1 << 26;

// Dividing the limit avoids a product that could overflow, and height 0 is let through before the
// division. 8192 x 8192 is exactly the limit and passes; 8193 x 8192 does not.
bool SizeAllowed(int width, int height) {
  return width >= 0 && height >= 0 && (height == 0 || width <= kMaxTexturePixels / height);
}

// Putting numbers together byte by byte works at any alignment and on any byte order: the bytes 01
// 00 give 256 here and 1 in Little16.
uint32_t Big16(const Uint8* p) { return static_cast<uint32_t>(p[0] << 8 | p[1]); }
uint32_t Big32(const Uint8* p) { return Big16(p) << 16 | Big16(p + 2); }
uint32_t Little16(const Uint8* p) { return static_cast<uint32_t>(p[1] << 8 | p[0]); }
uint32_t Little32(const Uint8* p) { return Little16(p + 2) << 16 | Little16(p); }

// Width and height from the header of a PNG, BMP, JPEG or GIF file, before
// anything is decoded; false for anything else or a broken header. The
// file's position is left where it was.
bool PictureSizeFromHeader(SDL_RWops* file, long long& width, long long& height) {
  const Sint64 start = SDL_RWtell(file);
  Uint8 head[26] = {};
  const size_t got = SDL_RWread(file, head, 1, sizeof head);
  bool known = false;
  // The two sizes fill bytes 16 to 23, so 24 bytes read are enough.
  if (got >= 24 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    width = Big32(head + 16);
    height = Big32(head + 20);
    known = true;
  } else if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
    if (Little32(head + 14) == 12) {  // the oldest header: 16-bit sizes
      width = Little16(head + 18);
      height = Little16(head + 20);
    } else {
      // The cast keeps the sign, so a negative width reaches SizeAllowed as negative and is
      // refused there.
      width = static_cast<int32_t>(Little32(head + 18));
      height = static_cast<int32_t>(Little32(head + 22));
    }
    // The negation runs in long long, so even the lowest 32-bit value gets a positive counterpart,
    // which Texture_Load then refuses as above INT32_MAX.
    if (height < 0) height = -height;  // rows top to bottom
    known = true;
  } else if (got >= 10 && std::memcmp(head, "GIF8", 4) == 0) {
    width = Little16(head + 6);
    height = Little16(head + 8);
    known = true;
  } else if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
    // JPEG: the first start-of-frame segment holds the size.
    SDL_RWseek(file, start + 2, RW_SEEK_SET);
    Uint8 marker[2];
    // Walks from marker to marker without decoding; a short read or a byte other than 0xFF where a
    // marker should start ends the search with known still false.
    while (SDL_RWread(file, marker, 1, 2) == 2 && marker[0] == 0xFF) {
      const Uint8 m = marker[1];
      if (m == 0xFF) {
        // Going back one byte lets the second 0xFF open the next pair: FF FF C0 is read as FF FF,
        // then as FF C0.
        SDL_RWseek(file, -1, RW_SEEK_CUR);  // fill byte
        continue;
      }
      if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // no length
      Uint8 segment[7];
      if (SDL_RWread(file, segment, 1, 2) != 2) break;
      const uint32_t length = Big16(segment);
      // The length counts its own two bytes. A smaller value is broken, and the unsigned length -
      // 2 below would wrap around.
      if (length < 2) break;
      // C4, C8 and CC lie in the range of the frame markers but do not start a frame, so their
      // segments are skipped like others.
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        // Seven bytes cover the length, one byte of sample precision, the height and the width,
        // which is why the sizes sit at offsets 3 and 5.
        if (length < 7 || SDL_RWread(file, segment + 2, 1, 5) != 5) break;
        height = Big16(segment + 3);
        width = Big16(segment + 5);
        known = true;
        break;
      }
      if (SDL_RWseek(file, length - 2, RW_SEEK_CUR) < 0) break;
    }
  }
  // The decoder reads the same stream afterwards and needs it from the beginning; the breaks above
  // lead here as well.
  SDL_RWseek(file, start, RW_SEEK_SET);
  return known;
}

// Only the exact value "dummy" counts; an unset variable or another driver means a window.
bool DefaultHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

// Letters, digits, function keys and keypad digits are mapped by their distance from the first of
// their run, so both code tables must keep those runs in order. SDL puts keypad 0 after 9, hence
// its own case. Left and right shift, control and alt fold into one key each, and unlisted keys
// give HGEK_NONE, which callers test before indexing keyDown_.
int KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return HGEK_A + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return HGEK_0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return HGEK_F1 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return HGEK_NUMPAD1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0:
      return HGEK_NUMPAD0;
    case SDLK_ESCAPE:
      return HGEK_ESCAPE;
    case SDLK_BACKSPACE:
      return HGEK_BACKSPACE;
    case SDLK_TAB:
      return HGEK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HGEK_ENTER;
    case SDLK_SPACE:
      return HGEK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return HGEK_ALT;
    case SDLK_LGUI:
      return HGEK_LWIN;
    case SDLK_RGUI:
      return HGEK_RWIN;
    case SDLK_PAUSE:
      return HGEK_PAUSE;
    case SDLK_CAPSLOCK:
      return HGEK_CAPSLOCK;
    case SDLK_NUMLOCKCLEAR:
      return HGEK_NUMLOCK;
    case SDLK_SCROLLLOCK:
      return HGEK_SCROLLLOCK;
    case SDLK_PAGEUP:
      return HGEK_PGUP;
    case SDLK_PAGEDOWN:
      return HGEK_PGDN;
    case SDLK_HOME:
      return HGEK_HOME;
    case SDLK_END:
      return HGEK_END;
    case SDLK_INSERT:
      return HGEK_INSERT;
    case SDLK_DELETE:
      return HGEK_DELETE;
    case SDLK_LEFT:
      return HGEK_LEFT;
    case SDLK_UP:
      return HGEK_UP;
    case SDLK_RIGHT:
      return HGEK_RIGHT;
    case SDLK_DOWN:
      return HGEK_DOWN;
    default:
      return HGEK_NONE;
  }
}

int ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return HGEK_MBUTTON;
    default:
      return HGEK_NONE;
  }
}

// The printable character of a key, shift applied to letters; 0 for other keys.
int CharOf(SDL_Keycode k, bool shift) {
  // SDL names letter keys by their lower-case codes, so with shift 'b' (98) becomes 1 + 65 = 66,
  // 'B'.
  if (k >= SDLK_a && k <= SDLK_z) return shift ? static_cast<int>(k - SDLK_a + 'A') : static_cast<int>(k);
  if (k >= 32 && k < 127) return static_cast<int>(k);
  return 0;
}

}  // namespace

// The first call makes the engine and later calls return the same object, so callers can ask for
// it wherever they need it and must not delete it. The version is ignored.
HGE* hgeCreate(int /*version*/) {
  // Never destroyed: objects that outlive main (static pictures) may still free textures.
  static HGE* const hge = new HGE();
  return hge;
}

HGE::HGE() : headless_(DefaultHeadless()) {}

// --- system ---

bool HGE::System_Initiate() {
  // Opening an open screen succeeds and changes nothing.
  if (renderer_ != nullptr) return true;
  if (headless_) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      System_Log("cannot start SDL events: %s", SDL_GetError());
      return false;
    }
    // Remembers which subsystem was started, so that System_Shutdown quits that one and no other.
    subsystem_ = SDL_INIT_EVENTS;
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, screenWidth_, screenHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into screen_'s pixels, so the surface must outlive it;
    // System_Shutdown frees them in that order.
    renderer_ = screen_ != nullptr ? SDL_CreateSoftwareRenderer(screen_) : nullptr;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      System_Log("cannot start SDL video: %s", SDL_GetError());
      return false;
    }
    subsystem_ = SDL_INIT_VIDEO;
    // With no display SDL falls back on drivers that show nothing: a window
    // nobody can see is no window.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment is accepted even when it shows nothing; only SDL's own
    // fallback is turned down.
    if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      System_Shutdown();
      // Set after the shutdown, whose SDL calls could replace the error text.
      SDL_SetError("no display to open a window on (run with --headless, or set DISPLAY)");
      System_Log("cannot open the window: %s", SDL_GetError());
      return false;
    }
    display_.BeginVideo();
    const LibraryPin rendererLibraries;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth_,
                               screenHeight_, SDL_WINDOW_RESIZABLE);
    display_.BeginWindow(window_);
    // ChooseTarget may draw into a texture, which the renderer has to support.
    renderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    rendererLibraries.KeepNewOnes();
    // With a logical size SDL scales the drawing to the window and reports mouse events in logical
    // coordinates, so the positions in HandleEvent need no conversion.
    if (renderer_ != nullptr) SDL_RenderSetLogicalSize(renderer_, screenWidth_, screenHeight_);
  }
  if (renderer_ == nullptr) {
    // Logged before the shutdown, while SDL_GetError still holds the reason.
    System_Log("cannot open the %s screen: %s", headless_ ? "in-memory" : "window", SDL_GetError());
    System_Shutdown();
    return false;
  }
  // SDL starts the desktop's text input with its video: the table's keys
  // reach it only as keys until a text box asks for text.
  SDL_StopTextInput();
  textInput_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Clipping and transform values set before the screen opened, or left by an earlier one, must
  // not carry over.
  Gfx_SetClipping();
  Gfx_SetTransform();
  return true;
}

void HGE::System_Shutdown() {
  // A display whose connection was lost is left as it is (displaywatch.h):
  // the renderer's, the window's and the video's ends all reach it. The
  // textures go with the GL context alone.
  const bool lost = display_.ConnectionLost();
  Input_StopTextInput();
  // SDL destroys a renderer's textures along with it, so these go first; otherwise the textures
  // would keep dangling pointers.
  DropUploads();
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
  if (renderer_ != nullptr && !lost) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr && !lost) SDL_DestroyWindow(window_);
  display_.EndWindow();
  if (screen_ != nullptr) SDL_FreeSurface(screen_);
  if (subsystem_ != 0 && !lost) SDL_QuitSubSystem(subsystem_);
  display_.EndVideo();
  // Everything returns to the closed state, so a second shutdown finds nothing to free and
  // System_Initiate can open a screen again. After a lost connection the renderer and the window
  // are let go of without being destroyed.
  subsystem_ = 0;
  frame_ = nullptr;
  throughFrame_ = false;
  renderer_ = nullptr;
  window_ = nullptr;
  screen_ = nullptr;
  inScene_ = false;
  pendingSnapshot_.clear();
}

// Returns true whatever ended the loop: the frame function, a quit event or a failed display.
bool HGE::System_Start() {
  while (System_Frame()) {
  }
  return true;
}

bool HGE::System_Frame() {
  // Timer
  uint64_t now = static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  // A fixed delta replaces the measured one, so each frame advances time by the same step however
  // long it took.
  if (fixedDelta_ > 0.0f) {
    delta_ = fixedDelta_;
  } else {
    // The first frame has no earlier one to measure from and gets 0. After that, 16667
    // microseconds between frames give about 0.0167 seconds.
    delta_ = lastTicks_ == 0 ? 0.0f : static_cast<float>(now - lastTicks_) / 1e6f;
  }
  lastTicks_ = now;
  time_ += delta_;

  // Input of this frame
  wheel_ = 0;
  // Cleared before the events are read, so the marks set by this frame's presses last until the
  // next frame.
  std::fill(std::begin(keyPressedThisFrame_), std::end(keyPressedThisFrame_), false);
  // The display's events are not asked for once its connection is gone.
  display_.LookAtConnection();
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0 && !display_.ConnectionLost()) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }

  // True from the frame function means stop; with no function set the loop goes on.
  bool stop = frameFunc_ != nullptr && frameFunc_();
  // A display that failed the window ends the loop as a close does, and
  // nothing is drawn on it any more; the frame's work may have outlasted
  // the connection.
  display_.LookAtConnection();
  // Tests the failure text and not just the connection, because a window destroyed from outside
  // fails while the connection still stands.
  const bool lost = !display_.Failure().empty();
  if (!stop && !lost && renderFunc_ != nullptr) renderFunc_();
  bool go = !stop && !quit_ && !lost;
  // Reset so that a later loop does not end at once on an old quit event. A quit does not hold
  // back this frame's render function, only the next frame.
  quit_ = false;
  return go;
}

void HGE::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int key = KeyOf(event.key.keysym.sym);
      bool down = event.type == SDL_KEYDOWN;
      if (key != HGEK_NONE) keyDown_[key] = down;
      hgeInputEvent e{};
      e.type = down ? INPUT_KEYDOWN : INPUT_KEYUP;
      e.key = key;
      Uint16 mod = event.key.keysym.mod;
      e.flags = ((mod & KMOD_SHIFT) ? HGEINP_SHIFT : 0) | ((mod & KMOD_CTRL) ? HGEINP_CTRL : 0) |
                ((mod & KMOD_ALT) ? HGEINP_ALT : 0);
      // With text input on, the characters come as text (the input method's or the layout's).
      e.chr = textInput_ ? 0 : CharOf(event.key.keysym.sym, (mod & KMOD_SHIFT) != 0);
      e.x = mouseX_;
      e.y = mouseY_;
      // Keys with neither a code nor a character are not queued. While text input is on, a letter
      // key is queued with its code and chr 0, and its character follows from SDL_TEXTINPUT, so it
      // arrives once.
      if (key != HGEK_NONE || e.chr != 0) keyEvents_.push_back(e);
      break;
    }
    case SDL_MOUSEMOTION:
      mouseX_ = static_cast<float>(event.motion.x);
      mouseY_ = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouseX_ = static_cast<float>(event.button.x);
      mouseY_ = static_cast<float>(event.button.y);
      int key = ButtonOf(event.button.button);
      // Other buttons still update the mouse position but have no entry in the key table.
      if (key == HGEK_NONE) break;
      keyDown_[key] = event.type == SDL_MOUSEBUTTONDOWN;
      // A press and release can both arrive in one pass over the events, leaving keyDown_ false;
      // this mark lets Input_GetKeyState still report the click.
      if (keyDown_[key]) keyPressedThisFrame_[key] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events in one frame add up, and a flipped wheel has its sign turned back so
      // that a positive value keeps one meaning.
      wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_TEXTINPUT:
      // Text that was already on its way when text input stopped is dropped.
      if (textInput_) QueueText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // A new window size changes how logical positions map to window pixels, so the input
      // rectangle is worked out again.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && textInput_) ApplyTextInputRect();
      break;
    default:
      break;
  }
}

bool HGE::System_RequestAttention() {
  // A window that already has the input focus needs no attention, so that case is false as well.
  if (window_ == nullptr || display_.ConnectionLost() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0) {
    return false;
  }
  return SDL_FlashWindow(window_, SDL_FLASH_UNTIL_FOCUSED) == 0;
}

bool HGE::System_Snapshot(const char* filename) {
  if (renderer_ == nullptr || filename == nullptr) return false;
  // A window keeps no copy of the frame it showed: its snapshot waits for the next one.
  if (inScene_ || window_ != nullptr) {
    // A second request before the scene ends replaces the first. True here means that the request
    // was taken, not that a file was written.
    pendingSnapshot_ = filename;
    return true;
  }
  // Outside a scene the in-memory screen still holds the last frame and can be read at once.
  WriteSnapshot(filename);
  return true;
}

void HGE::WriteSnapshot(const std::string& filename) {
  snapshotError_.clear();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, screenWidth_, screenHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) {
    snapshotError_ = SDL_GetError();
    return;
  }
  SDL_Rect all{0, 0, screenWidth_, screenHeight_};
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::string error;
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    error = SDL_GetError();
  } else {
    WriteFastPng(filename.c_str(), shot->pixels, shot->w, shot->h, shot->pitch, error);
  }
  // The caller says why, from System_GetSnapshotError.
  snapshotError_ = error;
  SDL_FreeSurface(shot);
  // The clip was lifted for the read; drawing after the snapshot needs the engine's own clip back.
  ApplyClipping();
}

void HGE::System_Log(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 1023 characters; the terminating zero is always written.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  PlatformLog(std::string("hge: ") + line);
}

void HGE::System_SetState(hgeBoolState state, bool value) {
  // The kind of screen can change only while none is open; later requests are ignored.
  if (state == HGE_HEADLESS && renderer_ == nullptr) headless_ = value;
}

void HGE::System_SetState(hgeFuncState state, hgeCallback value) {
  (state == HGE_FRAMEFUNC ? frameFunc_ : renderFunc_) = value;
}

// Zero or negative sizes leave the old value in place.
void HGE::System_SetState(hgeIntState state, int value) {
  // The screen size is fixed while the screen is open.
  if (renderer_ != nullptr || value <= 0) return;
  (state == HGE_SCREENWIDTH ? screenWidth_ : screenHeight_) = value;
}

void HGE::System_SetState(hgeFloatState state, float value) {
  // Zero or less hands the clock back to real time in System_Frame.
  if (state == HGE_FIXEDDELTA) fixedDelta_ = value > 0.0f ? value : 0.0f;
}

void HGE::System_SetState(hgeStringState state, const char* value) {
  if (state != HGE_TITLE || value == nullptr) return;
  // Kept for a window opened later as well as passed to the one already open.
  title_ = value;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, value);
}

bool HGE::System_GetState(hgeBoolState /*state*/) { return headless_; }

hgeCallback HGE::System_GetState(hgeFuncState state) { return state == HGE_FRAMEFUNC ? frameFunc_ : renderFunc_; }

int HGE::System_GetState(hgeIntState state) { return state == HGE_SCREENWIDTH ? screenWidth_ : screenHeight_; }

float HGE::System_GetState(hgeFloatState /*state*/) { return fixedDelta_; }

// The pointer goes into the engine's own string and holds only until the title is next set.
const char* HGE::System_GetState(hgeStringState /*state*/) { return title_.c_str(); }

// --- graphics ---

bool HGE::Gfx_BeginScene() {
  if (renderer_ == nullptr) return false;
  // The target is chosen first because SDL's clip rectangle goes with the render target; a clip
  // set before the switch would not apply to the new one.
  if (window_ != nullptr) ChooseTarget();
  inScene_ = true;
  Gfx_SetClipping();
  Gfx_SetTransform();
  return true;
}

void HGE::Gfx_EndScene() {
  if (!inScene_) return;
  inScene_ = false;
  if (!pendingSnapshot_.empty()) {
    // Written before the frame is presented and while the frame texture, if used, is still the
    // target, so the read gets logical-size pixels.
    WriteSnapshot(pendingSnapshot_);
    pendingSnapshot_.clear();
  }
  // The in-memory screen has nothing to present: its pixels are already in screen_.
  if (window_ == nullptr) return;
  if (throughFrame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The black fill also covers the bars beside a frame of another shape. An 800 x 600 frame in a
    // 1600 x 900 window is scaled by 1.5 to 1200 x 900, with 200 pixels of black on each side.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

void HGE::ChooseTarget() {
  // A window of the logical size is drawn on straight; any other size gets the frame drawn at the
  // logical size first, then scaled smoothly, so that a snapshot still has the logical size.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  bool through = w != screenWidth_ || h != screenHeight_;
  // Made once and reused when the window is resized again, since the logical size cannot change
  // while the screen is open.
  if (through && frame_ == nullptr) {
    frame_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screenWidth_, screenHeight_);
    if (frame_ != nullptr) {
      SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    } else {
      System_Log("cannot make the frame texture, drawing on the window: %s", SDL_GetError());
    }
  }
  // Gfx_EndScene leaves the window as the target.
  throughFrame_ = through && frame_ != nullptr && SDL_SetRenderTarget(renderer_, frame_) == 0;
}

void HGE::Gfx_Clear(DWORD color) {
  if (renderer_ == nullptr) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // SDL clears the whole target, whatever clip rectangle is set.
  SDL_RenderClear(renderer_);
}

void HGE::Transform(float& x, float& y) const {
  if (!transformed_) return;
  // Scales about the centre, then turns, then moves. Both offsets are taken before x is
  // overwritten, since each result needs both. With centre (100, 100) and scale 2, the point (110,
  // 100) goes to (120, 100).
  float lx = (x - centreX_) * scaleX_;
  float ly = (y - centreY_) * scaleY_;
  x = lx * cos_ - ly * sin_ + centreX_ + moveX_;
  y = lx * sin_ + ly * cos_ + centreY_ + moveY_;
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float /*z*/) {
  if (renderer_ == nullptr || clipEmpty_) return;
  Transform(x1, y1);
  Transform(x2, y2);
  float dx = x2 - x1;
  float dy = y2 - y1;
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  float major = xMajor ? dx : dy;
  // The longer axis sets the number of points, which leaves no gaps. From (0, 0) to (10, 3) there
  // are 10 points, x from 0 to 9; at x = 5 the height 1.5 is floored to 1.
  int n = static_cast<int>(std::lround(std::fabs(major)));
  // A line shorter than half a pixel draws nothing, which also keeps the division by major below
  // away from zero.
  if (n == 0) return;
  // Step one pixel along the major axis, the end pixel excluded; floor on the minor axis, so that
  // a line ending one pixel lower (guichan's compensation) still stays on its row.
  std::vector<SDL_Point> points(static_cast<size_t>(n));
  float step = major > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / std::fabs(major);
    float px = xMajor ? x1 + step * i : x1 + dx * t;
    float py = xMajor ? y1 + dy * t : y1 + step * i;
    // The small addition keeps a value that rounding left just under a whole number, such as
    // 4.99999, on pixel 5.
    points[static_cast<size_t>(i)] =
        SDL_Point{static_cast<int>(std::floor(px + 1e-4f)), static_cast<int>(std::floor(py + 1e-4f))};
  }
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderDrawPoints(renderer_, points.data(), n);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad) {
  if (renderer_ == nullptr || clipEmpty_ || quad == nullptr) return;
  SDL_Texture* texture = nullptr;
  if (quad->tex != nullptr) {
    texture = Upload(quad->tex);
    // A textured quad whose texture cannot be made is left out; going on would fill it with plain
    // colour.
    if (texture == nullptr) return;
  }
  hgeVertex v[4];
  for (int i = 0; i < 4; ++i) {
    // The transform and the clamping work on copies, so the caller's quad stays as it was.
    v[i] = quad->v[i];
    Transform(v[i].x, v[i].y);
    // Texture coordinates stay inside the texture.
    v[i].tx = std::min(std::max(v[i].tx, 0.0f), 1.0f);
    v[i].ty = std::min(std::max(v[i].ty, 0.0f), 1.0f);
  }
  bool oneColour = v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col;
  // Corners run top-left, top-right, bottom-right, bottom-left. A mirrored quad still passes, but
  // one turned by 90 degrees does not and is drawn as triangles below.
  bool upright = Near(v[0].y, v[1].y) && Near(v[2].y, v[3].y) && Near(v[0].x, v[3].x) && Near(v[1].x, v[2].x) &&
                 v[0].tx == v[3].tx && v[1].tx == v[2].tx && v[0].ty == v[1].ty && v[2].ty == v[3].ty;
  SDL_Color c = ToSdl(v[0].col);

  if (oneColour && upright) {
    // The fast path: a blit or a fill, mirrored where the corners are.
    SDL_FRect dst{std::min(v[0].x, v[1].x), std::min(v[0].y, v[3].y), std::fabs(v[1].x - v[0].x),
                  std::fabs(v[3].y - v[0].y)};
    if (dst.w < kSnap || dst.h < kSnap) return;
    if (texture == nullptr) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    const int tw = quad->tex->width;
    const int th = quad->tex->height;
    // Texture coordinates become whole pixels: in a picture 256 wide, 0.125 to 0.25 is columns 32
    // to 64. Taking the smaller and larger end keeps the width positive for mirrored quads.
    int sx0 = static_cast<int>(std::lround(std::min(v[0].tx, v[1].tx) * tw));
    int sx1 = static_cast<int>(std::lround(std::max(v[0].tx, v[1].tx) * tw));
    int sy0 = static_cast<int>(std::lround(std::min(v[0].ty, v[3].ty) * th));
    int sy1 = static_cast<int>(std::lround(std::max(v[0].ty, v[3].ty) * th));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    // The picture is mirrored only when exactly one of position and texture order runs backwards;
    // when both do, they cancel out.
    if ((v[1].x < v[0].x) != (v[1].tx < v[0].tx)) flip |= SDL_FLIP_HORIZONTAL;
    if ((v[3].y < v[0].y) != (v[3].ty < v[0].ty)) flip |= SDL_FLIP_VERTICAL;
    SetBlend(quad->tex, c.a == 255);
    // The modulation stays on the SDL texture after the draw, so each blit sets it anew.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  SDL_Vertex sv[4];
  for (int i = 0; i < 4; ++i) {
    sv[i].position = SDL_FPoint{v[i].x, v[i].y};
    sv[i].color = ToSdl(v[i].col);
    sv[i].tex_coord = SDL_FPoint{v[i].tx, v[i].ty};
  }
  // Two triangles that share the diagonal from the first corner to the third.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (texture != nullptr) {
    bool opaqueCorners =
        GETA(v[0].col) == 255 && GETA(v[1].col) == 255 && GETA(v[2].col) == 255 && GETA(v[3].col) == 255;
    // The colours blend from corner to corner, so plain copying is possible only when each corner
    // is opaque.
    SetBlend(quad->tex, opaqueCorners);
    // The tint comes from the corner colours here, so the texture's own modulation goes to the
    // neutral value.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, sv, 4, kIndices, 6);
}

void HGE::Gfx_SetClipping(int x, int y, int w, int h) {
  // The requested area is kept uncut, so that ApplyClipping can set it again after a snapshot.
  clipX_ = x;
  clipY_ = y;
  clipW_ = w;
  clipH_ = h;
  ApplyClipping();
}

void HGE::ApplyClipping() {
  clipEmpty_ = false;
  if (renderer_ == nullptr) return;
  // A width or height of zero or less means no clipping: the whole target is open.
  if (clipW_ <= 0 || clipH_ <= 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect screen{0, 0, screenWidth_, screenHeight_};
  SDL_Rect want{clipX_, clipY_, clipW_, clipH_};
  SDL_Rect clip;
  if (SDL_IntersectRect(&screen, &want, &clip) == SDL_FALSE) {
    // An area wholly off the screen, such as x = 900 on a screen 800 wide, leaves SDL's old clip
    // in place; lines and quads test this flag and draw nothing.
    clipEmpty_ = true;
    return;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

void HGE::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
  centreX_ = x;
  centreY_ = y;
  moveX_ = dx;
  moveY_ = dy;
  cos_ = std::cos(rot);
  sin_ = std::sin(rot);
  // A scale of 0 stands for 1, so a call that leaves the scales at zero does not collapse the
  // drawing to a point.
  scaleX_ = hscale == 0.0f ? 1.0f : hscale;
  scaleY_ = vscale == 0.0f ? 1.0f : vscale;
  // The centre is left out of the test because without a turn or a scale it cancels out in
  // Transform.
  transformed_ = dx != 0.0f || dy != 0.0f || rot != 0.0f || scaleX_ != 1.0f || scaleY_ != 1.0f;
}

// --- textures ---

HTEXTURE HGE::Texture_Create(int width, int height) {
  if (!SizeAllowed(width, height)) {
    System_Log("refused a texture of %d x %d pixels", width, height);
    return nullptr;
  }
  HgeTextureData* tex = new HgeTextureData();
  tex->width = width;
  tex->height = height;
  tex->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The set holds the live textures: Texture_Free checks handles against it and DropUploads walks
  // it.
  textures_.insert(tex);
  return tex;
}

HTEXTURE HGE::Texture_Load(const char* filename) {
  if (filename == nullptr) return nullptr;
  HgeTextureData plain;
  // Pictures that this reader takes skip SDL_image altogether; when it declines, whatever it left
  // in plain is not used and the general route starts from the file again.
  if (ReadPlainPng(filename, kMaxTexturePixels, plain.pixels, plain.width, plain.height)) {
    HgeTextureData* tex = new HgeTextureData(std::move(plain));
    textures_.insert(tex);
    return tex;
  }
  SDL_RWops* file = SDL_RWFromFile(filename, "rb");
  if (file == nullptr) {
    System_Log("cannot load the picture \"%s\": %s", filename, SDL_GetError());
    return nullptr;
  }
  // The size first: a small file can declare a picture of gigabytes.
  long long width = 0;
  long long height = 0;
  if (!PictureSizeFromHeader(file, width, height)) {
    System_Log("cannot load the picture \"%s\": not a PNG, BMP, JPEG or GIF file", filename);
    SDL_RWclose(file);
    return nullptr;
  }
  // The range is checked before the casts to int, which could otherwise turn a huge size into a
  // small one.
  if (width > INT32_MAX || height > INT32_MAX || !SizeAllowed(static_cast<int>(width), static_cast<int>(height))) {
    System_Log("refused the picture \"%s\" of %lld x %lld pixels", filename, width, height);
    SDL_RWclose(file);
    return nullptr;
  }
  // The 1 makes SDL_image close the file, on failure too, so the paths below must not close it
  // again.
  SDL_Surface* loaded = IMG_Load_RW(file, 1);
  if (loaded == nullptr) {
    System_Log("cannot load the picture \"%s\": %s", filename, IMG_GetError());
    return nullptr;
  }
  // This format holds each pixel as a 0xAARRGGBB number, the layout of HgeTextureData.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) {
    System_Log("cannot convert the picture \"%s\": %s", filename, SDL_GetError());
    return nullptr;
  }
  // The first check trusted the header; this one covers the size that the decoder really produced.
  if (!SizeAllowed(argb->w, argb->h)) {
    System_Log("refused the picture \"%s\" of %d x %d pixels", filename, argb->w, argb->h);
    SDL_FreeSurface(argb);
    return nullptr;
  }
  HTEXTURE tex = Texture_Create(argb->w, argb->h);
  if (tex != nullptr) {
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
      // Copied row by row because a surface's pitch can be larger than its width times 4, while
      // the texture's rows have no padding.
      std::memcpy(&tex->pixels[static_cast<size_t>(row) * static_cast<size_t>(argb->w)],
                  static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(row) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return tex;
}

void HGE::Texture_Free(HTEXTURE tex) {
  // The set is searched by the pointer's value alone, so a handle that is not in it is ignored
  // without being read.
  if (tex == nullptr || textures_.erase(tex) == 0) return;
  if (tex->uploaded != nullptr) SDL_DestroyTexture(tex->uploaded);
  delete tex;
}

int HGE::Texture_GetWidth(HTEXTURE tex, bool /*original*/) { return tex != nullptr ? tex->width : 0; }

int HGE::Texture_GetHeight(HTEXTURE tex, bool /*original*/) { return tex != nullptr ? tex->height : 0; }

// Hands out the master pixels themselves, width values to a row with no padding. Changes reach the
// screen only after Texture_Unlock has marked them for upload.
DWORD* HGE::Texture_Lock(HTEXTURE tex, bool /*readOnly*/) {
  if (tex == nullptr || tex->pixels.empty()) return nullptr;
  return tex->pixels.data();
}

void HGE::Texture_Unlock(HTEXTURE tex) {
  // guichan writes through read-only locks too, so every unlock counts as a change.
  if (tex != nullptr) tex->changed = true;
}

SDL_Texture* HGE::Upload(HgeTextureData* tex) {
  if (renderer_ == nullptr || tex->pixels.empty()) return nullptr;
  if (tex->uploaded == nullptr) {
    tex->uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex->width, tex->height);
    if (tex->uploaded == nullptr) {
      System_Log("cannot make a texture of %d x %d: %s", tex->width, tex->height, SDL_GetError());
      return nullptr;
    }
    // A new SDL texture has no defined contents and must be filled even if the pixels have not
    // changed since an earlier upload.
    tex->changed = true;
  }
  if (tex->changed) {
    SDL_UpdateTexture(tex->uploaded, nullptr, tex->pixels.data(), tex->width * 4);
    // This scan reads each pixel until it meets one that is not opaque, so it runs only after a
    // change. SetBlend relies on the result and therefore must come after Upload.
    tex->opaque = std::all_of(tex->pixels.begin(), tex->pixels.end(), [](DWORD p) { return GETA(p) == 0xFF; });
    tex->changed = false;
  }
  return tex->uploaded;
}

void HGE::SetBlend(HgeTextureData* tex, bool opaqueColour) {
  // An opaque picture drawn opaque blends to itself: copying is the same and much faster.
  SDL_SetTextureBlendMode(tex->uploaded, tex->opaque && opaqueColour ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The pixels stay, so the same textures are uploaded again when the next screen first draws them.
void HGE::DropUploads() {
  for (HgeTextureData* tex : textures_) {
    if (tex->uploaded != nullptr) SDL_DestroyTexture(tex->uploaded);
    tex->uploaded = nullptr;
    tex->changed = true;
  }
}

// --- input ---

bool HGE::Input_GetEvent(hgeInputEvent* event) {
  if (event == nullptr) return false;
  // An empty queue gives a blank event, so the caller does not see the previous one again.
  // System_Frame does not clear the queue: unread events wait for later frames.
  if (keyEvents_.empty()) {
    *event = hgeInputEvent{};
    return false;
  }
  *event = keyEvents_.front();
  keyEvents_.pop_front();
  return true;
}

void HGE::Input_GetMousePos(float* x, float* y) {
  if (x != nullptr) *x = mouseX_;
  if (y != nullptr) *y = mouseY_;
}

int HGE::Input_GetMouseWheel() { return wheel_; }

bool HGE::Input_GetKeyState(int key) {
  // Keeps the index inside the key tables; HGEK_NONE counts as never pressed.
  if (key <= HGEK_NONE || key >= HGEK_COUNT) return false;
  return keyDown_[key] || keyPressedThisFrame_[key];
}

void HGE::Input_StartTextInput(int x, int y, int w, int h) {
  // A caller may repeat this each frame: SDL is told only when text input starts or the rectangle
  // moves.
  const bool moved = x != textX_ || y != textY_ || w != textW_ || h != textH_;
  textX_ = x;
  textY_ = y;
  textW_ = w;
  textH_ = h;
  if (display_.ConnectionLost()) return;
  if (!textInput_) {
    textInput_ = true;
    SDL_StartTextInput();
    ApplyTextInputRect();
  } else if (moved) {
    ApplyTextInputRect();
  }
}

void HGE::Input_StopTextInput() {
  if (!textInput_) return;
  // The flag changes even with the connection lost, so the engine's state stays right when SDL is
  // not called.
  textInput_ = false;
  if (!display_.ConnectionLost()) SDL_StopTextInput();
}

void HGE::ApplyTextInputRect() {
  SDL_Rect rect{textX_, textY_, textW_, textH_};
  if (window_ != nullptr && renderer_ != nullptr) {
    // The input method places its window in the window's pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Two opposite corners are converted and the size is taken from them. In a window twice the
    // logical size, a corner at (100, 50) lands at (200, 100) and the width and height double.
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(textX_), static_cast<float>(textY_), &left, &top);
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(textX_ + textW_), static_cast<float>(textY_ + textH_),
                              &right, &bottom);
    rect = SDL_Rect{left, top, right - left, bottom - top};
  }
  SDL_SetTextInputRect(&rect);
}

void HGE::QueueText(const char* utf8) {
  size_t dropped = 0;
  const std::string gbk = Utf8ToGbkDropping(utf8, dropped);
  // One event serves the whole text; only its character changes from one queued copy to the next.
  // HGEK_NONE marks it as a character without a key.
  hgeInputEvent e{};
  e.type = INPUT_KEYDOWN;
  e.key = HGEK_NONE;
  e.x = mouseX_;
  e.y = mouseY_;
  for (size_t i = 0; i < gbk.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (c >= 0x20 && c < 0x7F) {
      e.chr = c;
    } else if (IsGbkLeadByte(c) && i + 1 < gbk.size() && IsGbkTrailByte(static_cast<unsigned char>(gbk[i + 1]))) {
      // Both bytes go into one value, lead byte high: 0xB0 and 0xA1 give 0xB0A1. The increment
      // steps over the trail byte, which would otherwise be read as a character of its own.
      e.chr = c << 8 | static_cast<unsigned char>(gbk[++i]);
    } else {
      ++dropped;  // a control character, or a byte that starts no GBK character
      continue;
    }
    keyEvents_.push_back(e);
  }
  if (dropped > 0) {
    PlatformLogFolded("hge text", "hge: " + std::to_string(dropped) +
                                      " typed character(s) left out: " + "no GBK form (" + LogUtf8Text(utf8) + ")");
  }
}

// --- timer ---

float HGE::Timer_GetDelta() { return delta_; }

// The sum of the frame deltas since the engine was made, so it follows a fixed delta: at 0.02, 50
// frames make one second.
float HGE::Timer_GetTime() { return static_cast<float>(time_); }
