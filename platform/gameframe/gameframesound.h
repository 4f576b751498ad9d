// Sound effects and background music on SDL2_mixer. The audio device opens
// on first use; without one everything plays silently, said once in the log.
// Headless, or with no sound output found, the device is SDL's dummy one
// (unless SDL_AUDIODRIVER names a driver).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class GameFrameSound {
 public:
  GameFrameSound();
  ~GameFrameSound();
  GameFrameSound(const GameFrameSound&) = delete;
  GameFrameSound& operator=(const GameFrameSound&) = delete;

  // Plays the file once (wav or mp3, relative to the working folder); a file
  // that cannot be read is logged once and skipped.
  void PlayEffect(const std::string& path);

  // Reads the list file (docs/gameframe.md) and starts its first track; the
  // tracks then play in turn, over and over. False, logged, when the list
  // cannot be read or names no usable track.
  bool LoadBackMusic(const std::string& listFile);
  // 0 to 100; values outside are clamped.
  void SetMusicVolume(float volume);
  float GetMusicVolume() const { return m_fMusicVolume; }
  // Starts the next track when one has ended; the frame loop calls it.
  void Update();

  // Told of every effect asked for, before it plays; null for none.
  void SetEffectHook(std::function<void(const std::string& path)> hook) { m_effectHook = std::move(hook); }

  // False when there is no audio device (everything is silent).
  bool HasDevice();
  // The latest 256 effects asked for, in order, whether heard or not.
  const std::vector<std::string>& GetPlayedEffects() const { return m_Played; }
  const std::vector<std::string>& GetMusicList() const { return m_MusicList; }

  // The file names of a list file's text; false with the reason when an
  // entry is not a relative path inside the working folder.
  static bool ParseMusicList(const std::string& text, std::vector<std::string>& files, std::string& error);

  // True when a sound server listens in the runtime folder (empty: none) or the device folder
  // holds an ALSA playback device.
  static bool FindsSoundOutput(const std::string& devSndDir, const std::string& runtimeDir);

 private:
  bool OpenDevice();
  void PlayTrack(size_t index);

  bool m_bTriedOpen = false;
  bool m_bOpen = false;
  std::map<std::string, Mix_Chunk*> m_Chunks;  // null: the file could not be read
  std::vector<std::string> m_Played;
  std::vector<std::string> m_MusicList;
  size_t m_nTrack = 0;
  Mix_Music* m_pMusic = nullptr;
  float m_fMusicVolume = 100.0f;
  std::function<void(const std::string&)> m_effectHook;
};
