// The game's sounds: synthesised effects, the voices of both voice folders
// (spoken by espeak-ng, or distinct tones without it), and the background
// music with its list. External encoders run in a process pool while the
// pictures are drawn.
#pragma once

#include <string>
#include <vector>

#include "assets/processpool.h"

class SoundArt {
 public:
  explicit SoundArt(std::string root);
  // Writes the WAV files and starts the encoders; returns at once.
  bool start();
  // Waits for the encoders and removes the scratch folder.
  bool finish();

 private:
  struct Pcm {
    std::vector<float> samples;  // mono, kRate samples per second, -1..1
  };
  static constexpr int kRate = 22050;

  bool writeWav(const Pcm& pcm, const std::string& path);
  // The effect as a WAV file, or encoded to MP3 when the name ends in ".mp3".
  bool effect(const Pcm& pcm, const char* rel);
  void voices(const char* folder, bool high);
  static void Tone(Pcm& pcm, float start, float dur, float freq, float amp, float decay, float bright = 0.3f);
  static void Noise(Pcm& pcm, float start, float dur, float amp, float decay, float smooth, unsigned seed);

  std::string root_, scratch_, espeak_, lame_;
  ProcessPool pool_;
  bool ok_ = true;
  int scratchCount_ = 0;
};
