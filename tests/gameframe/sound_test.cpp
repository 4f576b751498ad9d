/*
 * Checks how GameFrameSound reads music lists, plays with and without an audio device, and detects
 * a sound output. List parsing and output detection are static calls, fed with text and with
 * folders of fake device files. The playing tests choose the driver through SDL_AUDIODRIVER or the
 * headless state, which must be set before the object is built. They capture the log around the
 * object's whole life, then count the lines, since a repeated problem may be reported only once.
 * Environment and headless state belong to the whole process, so a test that changes them affects
 * those run after it unless it puts them back.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/gameframe/gameframesound.h"
#include "platform/hge/hge.h"
#include "platform/log/platformlog.h"
#include "tests/support/logcapture.h"
#include "tests/support/scratch.h"

namespace {

TEST(GameFrameSoundTest, MusicListNamesRelativeFilesOnly) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::string> files;
    const char* error;
  };
  const Case cases[] = {
      {"<backmusic>\n  <music file=\"vask/Sounds/a.mp3\"/>\n  <music file=\"vask//Sounds/b.mp3\" />\n</backmusic>",
       true,
       {"vask/Sounds/a.mp3", "vask//Sounds/b.mp3"},
       ""},
      {"<backmusic></backmusic>", true, {}, ""},
      {"<music file=\"/etc/passwd\"/>", false, {}, "is not a relative path"},
      {"<music file=\"vask/../../secret.mp3\"/>", false, {}, "is not a relative path"},
      {"<music file=\"C:\\a.mp3\"/>", false, {}, "is not a relative path"},
      {"<music name=\"x\"/>", false, {}, "without file="},
      {"<music file=\"a.mp3", false, {}, "unterminated"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files;
    std::string error;
    EXPECT_EQ(GameFrameSound::ParseMusicList(c.text, files, error), c.ok) << c.text;
    // The list is compared only on success; what a refused text leaves in it is not pinned down.
    if (c.ok) {
      EXPECT_EQ(files, c.files);
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(GameFrameSoundTest, WithoutAnAudioDeviceEverythingIsSilentAndSaidOnce) {
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from getenv may no longer hold the old value once setenv changes
  // the variable.
  const std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The block ends the object's life before the environment is restored and the capture stops,
    // so lines logged by its destructor count too.
    GameFrameSound sound;
    sound.PlayEffect("vask/Sounds/OutCard.wav");
    sound.PlayEffect("vask/Sounds/OutCard.wav");
    sound.SetMusicVolume(50.0f);
    EXPECT_FALSE(sound.HasDevice());
    // Effects are recorded even though nothing can sound, repeats included, which lets tests see
    // what a game asked for.
    EXPECT_EQ(sound.GetPlayedEffects().size(), 2u);
    EXPECT_FLOAT_EQ(sound.GetMusicVolume(), 50.0f);
    // A long game remembers only the latest effects.
    for (int i = 0; i < 1000; ++i) sound.PlayEffect(i % 2 ? "vask/Sounds/a.wav" : "vask/Sounds/b.wav");
    // 1002 effects were asked for by now and the latest 256 remain. The last pass has i = 999,
    // which is odd, so a.wav is at the back.
    EXPECT_EQ(sound.GetPlayedEffects().size(), 256u);
    EXPECT_EQ(sound.GetPlayedEffects().back(), "vask/Sounds/a.wav");
  }
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  capture.Stop();
  // Asserted rather than expected, because the next line reads the first entry and must not run on
  // an empty list.
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged[0].find("no audio device"), std::string::npos);
}

TEST(GameFrameSoundTest, PlaysEffectsAndMusicOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A short silent WAV: 8-bit mono, 8000 Hz, 800 samples.
  std::ofstream wav("gameframe_test_tone.wav", std::ios::binary);
  const unsigned dataSize = 800;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own byte
  // order.
  auto u32 = [&wav](unsigned v) { wav.put(v & 0xFF).put((v >> 8) & 0xFF).put((v >> 16) & 0xFF).put(v >> 24); };
  auto u16 = [&wav](unsigned v) { wav.put(v & 0xFF).put((v >> 8) & 0xFF); };
  wav << "RIFF";
  // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header and 800 samples, 836 in all.
  u32(36 + dataSize);
  wav << "WAVEfmt ";
  // Format chunk of 16 bytes: PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte a
  // frame, 8 bits a sample. The 800 samples last a tenth of a second.
  u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
  wav << "data";
  u32(dataSize);
  // 8-bit WAV samples are unsigned, so silence is the middle value 128, not 0.
  for (unsigned i = 0; i < dataSize; ++i) wav.put(static_cast<char>(128));
  // Closing flushes the file, so the player below finds it complete.
  wav.close();
  std::ofstream list("gameframe_test_music.xml");
  list << "<backmusic><music file=\"gameframe_test_tone.wav\"/></backmusic>\n";
  list.close();

  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  {
    GameFrameSound sound;
    ASSERT_TRUE(sound.HasDevice());
    sound.PlayEffect("gameframe_test_tone.wav");
    EXPECT_TRUE(sound.LoadBackMusic("gameframe_test_music.xml"));
    EXPECT_EQ(sound.GetMusicList(), std::vector<std::string>{"gameframe_test_tone.wav"});
    EXPECT_FALSE(sound.LoadBackMusic("gameframe_test_missing.xml"));
    sound.PlayEffect("gameframe_test_missing.wav");
    sound.PlayEffect("gameframe_test_missing.wav");
  }
  capture.Stop();
  // The missing list and the missing effect, each once.
  EXPECT_EQ(logged.size(), 2u) << ::testing::PrintToString(logged);
}

// Headless with no driver named, the dummy device opens at once, silently: no other driver is
// tried, so none prints its failures.
TEST(GameFrameSoundTest, HeadlessWithNoDriverNamedOpensTheDummyDevice) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before != nullptr ? before : "";
  unsetenv("SDL_AUDIODRIVER");
  HGE* hge = hgeCreate(HGE_VERSION);
  const bool wasHeadless = hge->System_GetState(HGE_HEADLESS);
  hge->System_SetState(HGE_HEADLESS, true);
  LogCapture capture;
  std::vector<std::string>& logged = capture.Lines();
  std::string driver;
  {
    GameFrameSound sound;
    EXPECT_TRUE(sound.HasDevice());
    // Read while the sound object lives, as SDL names no driver once its audio is shut down; the
    // null check keeps the string from being built from a null pointer.
    if (SDL_GetCurrentAudioDriver() != nullptr) driver = SDL_GetCurrentAudioDriver();
  }
  capture.Stop();
  hge->System_SetState(HGE_HEADLESS, wasHeadless);
  // No else is needed: a variable that was unset before is still unset here.
  if (before != nullptr) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_EQ(driver, "dummy");
  EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
}

TEST(GameFrameSoundTest, SoundOutputIsAPlaybackDeviceOrASoundServer) {
  const std::string root = ScratchDir() + "/sound-output";
  mkdir(root.c_str(), 0755);
  auto folder = [&root](const std::string& name, const std::vector<std::string>& files) {
    const std::string dir = root + "/" + name;
    mkdir(dir.c_str(), 0755);
    for (const std::string& f : files) {
      const size_t slash = f.find('/');
      // An ofstream creates no folders, so for "pulse/native" the folder pulse is made first. One
      // level is enough for the names used here.
      if (slash != std::string::npos) mkdir((dir + "/" + f.substr(0, slash)).c_str(), 0755);
      std::ofstream(dir + "/" + f).put('x');
    }
    return dir;
  };
  struct Case {
    std::vector<std::string> dev, runtime;
    bool found;
  };
  // ALSA names a PCM device by card, device and direction, p for playback and c for capture. One
  // playback device among others is enough, and so is a server's socket name in the runtime
  // folder; the pulse folder alone is not.
  const Case cases[] = {
      {{}, {}, false},
      {{"controlC0", "timer", "seq"}, {}, false},
      {{"pcmC0D0c"}, {}, false},  // capture only
      {{"pcmC0D0c", "pcmC1D3p"}, {}, true},
      {{}, {"pulse/native"}, true},
      {{}, {"pipewire-0"}, true},
      {{}, {"pulse/pid"}, false},
  };
  // Numbers the folders, so files made for one case are not seen by the next.
  int n = 0;
  for (const Case& c : cases) {
    const std::string dev = folder("dev" + std::to_string(n), c.dev);
    const std::string runtime = folder("run" + std::to_string(n), c.runtime);
    EXPECT_EQ(GameFrameSound::FindsSoundOutput(dev, runtime), c.found) << "case " << n;
    ++n;
  }
  EXPECT_FALSE(GameFrameSound::FindsSoundOutput(root + "/missing", ""));
}

}  // namespace
