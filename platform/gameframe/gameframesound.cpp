/*
 * Plays effects and a rotating music list through one lazily opened mixer device. PlayEffect,
 * PlayTrack and HasDevice go through OpenDevice, which makes a single attempt and remembers the
 * result; SetMusicVolume and Update look only at m_bOpen and never open anything. Effects are
 * loaded once and kept by path until the destructor, while music holds one loaded track at a time.
 * LoadBackMusic parses the list and starts track 0, and from then on regular calls to Update move
 * it forward.
 */
#include "platform/gameframe/gameframesound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/hge/hge.h"
#include "platform/log/platformlog.h"

namespace {

// The effects asked for are remembered, the latest this many of them.
constexpr size_t kPlayedEffectsKept = 256;

// Only relative paths below the working folder: no root, no drive, no "..".
bool IsSafeRelativePath(const std::string& path) {
  // A colon is refused wherever it stands, which covers drive prefixes such as "C:".
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  std::string part;
  std::istringstream parts(path);
  // Only a whole part equal to ".." is refused: "a/../b" fails, "a..b/c" passes. A backslash fails
  // too, since the split at '/' would leave "x\.." as one part and miss the step up. The test
  // reads the text alone and does not ask whether the file exists.
  while (std::getline(parts, part, '/')) {
    if (part == "..") return false;
    if (part.find('\\') != std::string::npos) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Samples per buffer: the device's own latency, and on the dummy device short, since closing
// any device waits for two buffers to drain.
constexpr int kDeviceSamples = 1024;
// At the 44100 Hz asked for below, 256 samples last about 6 ms, against about 23 ms for 1024.
constexpr int kDummySamples = 256;

}  // namespace

GameFrameSound::GameFrameSound() = default;

bool GameFrameSound::FindsSoundOutput(const std::string& devSndDir, const std::string& runtimeDir) {
  // The sockets are only looked for by name; nothing connects to them.
  if (!runtimeDir.empty() && (Exists(runtimeDir + "/pulse/native") || Exists(runtimeDir + "/pipewire-0"))) return true;
  DIR* dir = opendir(devSndDir.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    // ALSA names its playback devices pcmC<card>D<device>p.
    const size_t n = std::strlen(entry->d_name);
    // "pcmC0D0p" passes, while "pcmC0D0c", a capture device, fails on its last letter. The length
    // test comes first, so n - 1 is a valid index.
    if (n > 5 && std::strncmp(entry->d_name, "pcmC", 4) == 0 && entry->d_name[n - 1] == 'p') {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

GameFrameSound::~GameFrameSound() {
  // Chunks and music are loaded only after the device has opened, so with no open device there is
  // nothing to free.
  if (!m_bOpen) return;
  // Playback stops first, then the sounds are freed, and the mixer closes before SDL's audio
  // subsystem beneath it.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (m_pMusic != nullptr) Mix_FreeMusic(m_pMusic);
  for (auto& entry : m_Chunks) {
    if (entry.second != nullptr) Mix_FreeChunk(entry.second);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool GameFrameSound::HasDevice() { return OpenDevice(); }

bool GameFrameSound::OpenDevice() {
  if (m_bTriedOpen) return m_bOpen;
  // Set before the attempt, so a failure is final for this object: later calls return false at
  // once and the log line is not repeated.
  m_bTriedOpen = true;
  // A driver named in the environment is taken as it stands. Otherwise nothing that could be heard
  // (headless, or no sound output on the machine) takes the dummy driver at once: the others would
  // search for devices, print their failures and leave threads for the exit to wait on.
  const char* named = std::getenv("SDL_AUDIODRIVER");
  bool dummy = false;
  // A variable that is set but empty counts as naming no driver.
  if (named == nullptr || *named == '\0') {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const char* server = std::getenv("PULSE_SERVER");
    const bool headless = hgeCreate(HGE_VERSION)->System_GetState(HGE_HEADLESS);
    const bool found = (server != nullptr && *server != '\0') ||
                       FindsSoundOutput("/dev/snd", runtimeDir != nullptr ? runtimeDir : "") || Exists("/dev/dsp");
    if (!headless && !found) PlatformLog("sound: no sound device found, playing silently");
    dummy = headless || !found;
  }
  // SDL lets an environment variable win over a hint of lower priority, so the override is needed
  // even when SDL_AUDIODRIVER is set but empty. The hint is reset right after the start, whether
  // it worked or not, so it does not linger for a later one.
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    PlatformLog(std::string("sound: no audio device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  // Asks SDL which driver really started, because the environment may have named the dummy one as
  // well.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool onDummy = driver != nullptr && std::strcmp(driver, "dummy") == 0;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, onDummy ? kDummySamples : kDeviceSamples) != 0) {
    PlatformLog(std::string("sound: no audio device (") + Mix_GetError() + "), playing silently");
    // Undoes the SDL_InitSubSystem above; m_bOpen stays false, so the destructor would not do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(16);
  m_bOpen = true;
  return true;
}

void GameFrameSound::PlayEffect(const std::string& path) {
  if (m_effectHook) m_effectHook(path);
  // Recorded before the device is tried, so the list and the hook also see effects that stay
  // silent.
  m_Played.push_back(path);
  if (m_Played.size() > kPlayedEffectsKept) m_Played.erase(m_Played.begin());
  if (!OpenDevice()) return;
  auto it = m_Chunks.find(path);
  if (it == m_Chunks.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) PlatformLog("sound: cannot play " + path + ": " + Mix_GetError());
    // A failed load is stored as null, so the next request for the path finds the entry and
    // neither reads the file nor logs again.
    it = m_Chunks.emplace(path, chunk).first;
  }
  // Channel -1 takes any free one of the 16; when all are busy the effect is dropped.
  if (it->second != nullptr) Mix_PlayChannel(-1, it->second, 0);
}

bool GameFrameSound::ParseMusicList(const std::string& text, std::vector<std::string>& files, std::string& error) {
  files.clear();
  size_t at = 0;
  // For <music file="a.mp3"> at position 0, end is 19, key 7, start 13 and close 18, which gives
  // the five characters a.mp3. The search goes on from the '>', so each element is read once. On
  // an error, files may already hold the earlier entries, and the caller must not use them.
  while ((at = text.find("<music", at)) != std::string::npos) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) {
      error = "unterminated <music> element";
      return false;
    }
    const std::string element = text.substr(at, end - at);
    at = end;
    const size_t key = element.find("file=\"");
    if (key == std::string::npos) {
      error = "a <music> element without file=\"...\"";
      return false;
    }
    const size_t start = key + 6;
    const size_t close = element.find('"', start);
    if (close == std::string::npos) {
      error = "unterminated file name";
      return false;
    }
    const std::string file = element.substr(start, close - start);
    if (!IsSafeRelativePath(file)) {
      error = "\"" + file + "\" is not a relative path inside the working folder";
      return false;
    }
    files.push_back(file);
  }
  return true;
}

bool GameFrameSound::LoadBackMusic(const std::string& listFile) {
  std::ifstream file(listFile, std::ios::binary);
  if (!file) {
    PlatformLog("sound: cannot read the music list " + listFile);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<std::string> files;
  std::string error;
  if (!ParseMusicList(text.str(), files, error)) {
    PlatformLog("sound: music list " + listFile + " refused: " + error);
    return false;
  }
  if (files.empty()) {
    PlatformLog("sound: music list " + listFile + " names no track");
    return false;
  }
  // Replaced only once the new text has parsed and names a track; a refused list leaves the
  // current one playing.
  m_MusicList = files;
  m_nTrack = 0;
  PlayTrack(0);
  return true;
}

void GameFrameSound::PlayTrack(size_t index) {
  if (!OpenDevice() || m_MusicList.empty()) return;
  if (m_pMusic != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(m_pMusic);
    m_pMusic = nullptr;
  }
  // The remainder wraps the list: with 3 tracks, Update asks for index 3 after the last and gets
  // 0.
  m_nTrack = index % m_MusicList.size();
  const std::string& path = m_MusicList[m_nTrack];
  m_pMusic = Mix_LoadMUS(path.c_str());
  if (m_pMusic == nullptr) {
    PlatformLog("sound: cannot play " + path + ": " + Mix_GetError());
    return;
  }
  Mix_VolumeMusic(static_cast<int>(m_fMusicVolume * MIX_MAX_VOLUME / 100.0f));
  // A lone track is looped by the mixer itself. With several, each plays without looping, so that
  // Update can notice its end.
  Mix_PlayMusic(m_pMusic, m_MusicList.size() == 1 ? -1 : 0);
}

void GameFrameSound::SetMusicVolume(float volume) {
  m_fMusicVolume = std::min(100.0f, std::max(0.0f, volume));
  // The percentage is scaled to the mixer's 0 to 128, so 50 becomes 64. Before the device is open
  // the value is only kept, and PlayTrack applies it when a track starts.
  if (m_bOpen) Mix_VolumeMusic(static_cast<int>(m_fMusicVolume * MIX_MAX_VOLUME / 100.0f));
}

void GameFrameSound::Update() {
  if (!m_bOpen || m_MusicList.size() < 2 || m_pMusic == nullptr) return;
  if (!Mix_PlayingMusic()) PlayTrack(m_nTrack + 1);
}
