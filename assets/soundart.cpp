/*
 * Builds sound files from sine tones and filtered noise, plus spoken or substitute tile voices.
 * start() empties a scratch folder, mixes each effect in a float buffer, writes it as 16-bit WAV
 * and queues the external commands that speak or encode; the pool starts once the queue is
 * complete. finish() must follow, because it waits for those commands before deleting the scratch
 * WAVs they read. Failures from both steps gather in ok_, which is never set back to true, so one
 * bad file makes the final result false without stopping the rest.
 */
#include "assets/soundart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr float kPi = 3.14159265f;

// Note frequency from a MIDI note number.
float Note(int n) { return 440.f * std::pow(2.f, (n - 69) / 12.f); }

// The size test comes first because the unsigned subtraction would wrap when s is shorter than the
// tail.
bool EndsWith(const std::string& s, const char* tail) {
  const std::string t = tail;
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The voice files of one folder: file name (without ".mp3") and what it says,
// the tiles by suit and value, then the actions.
std::vector<std::pair<std::string, std::string>> VoiceList() {
  static const char* const kNum[9] = {u8"一", u8"二", u8"三", u8"四", u8"五", u8"六", u8"七", u8"八", u8"九"};
  std::vector<std::pair<std::string, std::string>> list;
  const char* const prefix[3] = {"W_", "S_", "T_"};
  const char* const suit[3] = {u8"万", u8"条", u8"筒"};
  // The order is fixed: voices() works out suit and value from the list index, with tiles at 0-26,
  // honours at 27-33 and actions from 34.
  for (int s = 0; s < 3; ++s)
    for (int v = 1; v <= 9; ++v) list.emplace_back(prefix[s] + std::to_string(v), std::string(kNum[v - 1]) + suit[s]);
  const char* const honours[7] = {u8"东风", u8"南风", u8"西风", u8"北风", u8"红中", u8"发财", u8"白板"};
  for (int v = 1; v <= 7; ++v) list.emplace_back("F_" + std::to_string(v), honours[v - 1]);
  // The first column becomes the file name exactly as written, letter case included.
  const char* const actions[6][2] = {{"CHI", u8"吃"},    {"PENG", u8"碰"},     {"GANG", u8"杠"},
                                     {"TING", u8"听牌"}, {"CHI_HU", u8"胡了"}, {"zimo", u8"自摸"}};
  for (const auto& a : actions) list.emplace_back(a[0], a[1]);
  return list;
}

}  // namespace

// scratch_ is built from root_, not from the parameter, which has already been moved from; this
// relies on root_ being declared first. hardware_concurrency() may return 0, so the pool gets at
// least two workers.
SoundArt::SoundArt(std::string root)
    : root_(std::move(root)),
      scratch_(root_ + "/_assetgen_scratch"),
      espeak_(ProcessPool::Find("espeak-ng")),
      lame_(ProcessPool::Find("lame")),
      pool_(std::max(2u, std::thread::hardware_concurrency())) {}

// Adds to what the buffer already holds and grows it when needed, so overlapping calls mix into
// chords. Times are in seconds; bright scales the second and third harmonics, e.g. 0.3 gives them
// 0.15 and 0.075 of the fundamental.
void SoundArt::Tone(Pcm& pcm, float start, float dur, float freq, float amp, float decay, float bright) {
  const size_t from = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
  if (pcm.samples.size() < from + n) pcm.samples.resize(from + n, 0.f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Ramps of 6 ms in and 20 ms out bring both ends to about zero; a hard edge would be heard as
    // a click.
    const float attack = std::min(1.f, t / 0.006f), release = std::min(1.f, (dur - t) / 0.02f);
    const float env = attack * release * std::exp(-decay * t);
    const float w = 2 * kPi * freq * t;
    pcm.samples[from + i] +=
        amp * env * (std::sin(w) + bright * std::sin(2 * w) * 0.5f + bright * 0.25f * std::sin(3 * w));
  }
}

// Mixes in like Tone() but has no ramps: decay must quieten the burst before dur ends. With decay
// 60 over 0.05 s it is down to e^-3, about 5%.
void SoundArt::Noise(Pcm& pcm, float start, float dur, float amp, float decay, float smooth, unsigned seed) {
  const size_t from = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
  if (pcm.samples.size() < from + n) pcm.samples.resize(from + n, 0.f);
  uint32_t x = seed * 2654435761u + 1;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;  // deterministic noise
    // The top 24 bits of x map to the range -1 up to just under 1.
    const float r = static_cast<float>(x >> 8) / 8388608.f - 1.f;
    // One-pole low-pass filter: smooth 1 would pass the raw noise, smaller values sound duller.
    y += (r - y) * smooth;
    pcm.samples[from + i] += amp * y * std::exp(-decay * static_cast<float>(i) / kRate);
  }
}

bool SoundArt::writeWav(const Pcm& pcm, const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  float peak = 0.f;
  for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
  // Every file is scaled to a peak of 0.85, so amplitudes only set the balance within one sound: a
  // mix peaking at 1.7 gets gain 0.5. A silent buffer gets gain 0 instead of a division by zero.
  const float gain = peak > 0.f ? 0.85f / peak : 0.f;
  const uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  // WAV fields are little-endian; writing byte by byte keeps that on any host.
  auto u32 = [f](uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [f](uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 plus the data.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float s : pcm.samples)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.f, 1.f) * 32767))));
  const bool ok = std::fclose(f) == 0;
  return ok;
}

// For an MP3, true means only that the encoding is queued; its outcome arrives through
// pool_.wait() in finish().
bool SoundArt::effect(const Pcm& pcm, const char* rel) {
  const std::string out = root_ + "/" + rel;
  if (!EndsWith(out, ".mp3")) return writeWav(pcm, out);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  // The counter gives each effect its own scratch file, which has to stay until its encoder has
  // run.
  const std::string wav = scratch_ + "/" + std::to_string(scratchCount_++) + ".wav";
  if (!writeWav(pcm, wav)) return false;
  if (lame_.empty()) {
    // Without an encoder the file holds the WAV data (the sound library reads it by content).
    std::filesystem::copy_file(wav, out, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
  }
  pool_.add({{lame_, "--quiet", "--noreplaygain", "-m", "m", "-b", "64", wav, out}});
  return true;
}

void SoundArt::voices(const char* folder, bool high) {
  const std::string dir = root_ + "/vask/Sounds/" + folder + "/";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto list = VoiceList();
  for (size_t i = 0; i < list.size(); ++i) {
    // The folder is part of the name, so the two voice sets don't overwrite each other's scratch
    // files.
    const std::string wav = scratch_ + "/" + folder + list[i].first + ".wav";
    const std::string mp3 = dir + list[i].first + ".mp3";
    ProcessPool::Job job;
    if (!espeak_.empty()) {
      job.push_back({espeak_, "-v", high ? "cmn+f3" : "cmn", "-p", high ? "72" : "30", "-s", "150", "-b", "1", "-w",
                     wav, list[i].second});
    } else {
      // Distinct tones: a motif per suit (or for the actions), then a note
      // that rises with the value; the higher folder an octave up.
      Pcm pcm;
      const float octave = high ? 2.f : 1.f;
      // Example: i = 13 is S_5, so group 1 and value 4, giving note 60 and then note 68.
      const int group = i < 27 ? static_cast<int>(i / 9) : (i < 34 ? 3 : 4);
      const int value = i < 27 ? static_cast<int>(i % 9) : static_cast<int>(i < 34 ? i - 27 : i - 34);
      Tone(pcm, 0, 0.14f, octave * Note(57 + 3 * group), 0.6f, 8);
      Tone(pcm, 0.16f, 0.22f, octave * Note(60 + 2 * value), 0.6f, 6);
      ok_ &= writeWav(pcm, wav);
    }
    // This command reads the WAV that the speech command writes, so it must come second in the
    // same job.
    if (!lame_.empty())
      job.push_back({lame_, "--quiet", "--noreplaygain", "-m", "m", "-b", "48", wav, mp3});
    else
      job.push_back({"/bin/cp", wav, mp3});
    pool_.add(std::move(job));
  }
}

bool SoundArt::start() {
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
  std::filesystem::create_directories(scratch_, ec);
  if (espeak_.empty()) std::fprintf(stderr, "assetgen: espeak-ng not found, the voices are tones\n");
  if (lame_.empty()) std::fprintf(stderr, "assetgen: lame not found, the .mp3 files hold WAV data\n");

  Pcm warn;
  Tone(warn, 0, 0.09f, 1046, 0.7f, 10, 0.5f);
  Tone(warn, 0.15f, 0.09f, 1046, 0.7f, 10, 0.5f);
  // &= always evaluates its right side, so later effects are still made after a failure.
  ok_ &= effect(warn, "vask/Sounds/GAME_WARN.mp3");

  Pcm dice;
  for (int k = 0; k < 14; ++k) {
    // The gaps widen from 52 ms to 100 ms, like dice coming to rest, while the clicks fade from
    // 0.8 to 0.15.
    const float t = 0.05f * k + 0.002f * k * k;
    Noise(dice, t, 0.05f, 0.8f * (1 - k / 16.f), 60, 0.5f, 17u + k);
    Tone(dice, t, 0.04f, 1800 + 170.f * (k % 4), 0.2f, 80);
  }
  ok_ &= effect(dice, "vask/Sounds/ShaiZi.mp3");

  Pcm startFx;
  const int up[4] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Tone(startFx, 0.11f * k, 0.5f, Note(up[k]), 0.5f, 5);
  ok_ &= effect(startFx, "vask/Sounds/GAME_START.mp3");

  Pcm give;
  Noise(give, 0, 0.03f, 0.9f, 120, 0.35f, 5);
  Tone(give, 0, 0.08f, 190, 0.6f, 40, 0.1f);
  ok_ &= effect(give, "vask/Sounds/give.mp3");

  Pcm win;
  const int fanfare[3] = {72, 76, 79};
  for (int k = 0; k < 3; ++k) Tone(win, 0.13f * k, 0.25f, Note(fanfare[k]), 0.5f, 4);
  // The closing chord enters at 0.42 s, while the last fanfare note, from 0.26 to 0.51 s, is still
  // sounding.
  for (int n : {72, 76, 79, 84}) Tone(win, 0.42f, 0.9f, Note(n), 0.3f, 2.5f);
  ok_ &= effect(win, "vask/Sounds/GAME_WIN.mp3");

  Pcm lost;
  const int down[3] = {67, 63, 60};
  for (int k = 0; k < 3; ++k) Tone(lost, 0.26f * k, 0.45f, Note(down[k]), 0.5f, 3, 0.15f);
  ok_ &= effect(lost, "vask/Sounds/GAME_LOST.mp3");

  Pcm end;
  Tone(end, 0, 0.35f, Note(76), 0.5f, 4);
  Tone(end, 0.22f, 0.6f, Note(72), 0.5f, 3);
  ok_ &= effect(end, "vask/Sounds/GAME_END.mp3");

  Pcm hover;
  Noise(hover, 0, 0.008f, 0.3f, 300, 0.6f, 9);
  Tone(hover, 0, 0.05f, 1400, 0.25f, 70);
  ok_ &= effect(hover, "vask/Sounds/mopai.wav");

  Pcm deal;
  Noise(deal, 0, 0.025f, 0.9f, 150, 0.45f, 11);
  Tone(deal, 0, 0.06f, 260, 0.5f, 50, 0.1f);
  ok_ &= effect(deal, "vask/Sounds/OutCard.wav");

  // A calm loop of eight bars: soft chords and a pentatonic line that fade
  // out inside the loop, so it repeats without a click.
  Pcm music;
  // Half a second per beat makes a bar 2 s and the eight bars 16 s.
  const float beat = 0.5f;
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
  const int line[16] = {69, 72, 74, 76, 74, 72, 69, 67, 69, 72, 76, 79, 76, 74, 72, 69};
  // The four chords play twice; the line has two notes a bar, so its 16 notes last exactly one
  // pass.
  for (int bar = 0; bar < 8; ++bar) {
    for (int n : chords[bar % 4]) Tone(music, bar * 4 * beat, 4 * beat, Note(n), 0.12f, 0.6f, 0.05f);
    for (int k = 0; k < 2; ++k)
      Tone(music, (bar * 4 + k * 2) * beat, 1.9f * beat, Note(line[(bar * 2 + k) % 16]), 0.18f, 1.8f, 0.1f);
  }
  // Fixes the loop at 352800 samples, a whole number of bars, so the beat holds across the repeat.
  music.samples.resize(static_cast<size_t>(32 * beat * kRate), 0.f);
  ok_ &= effect(music, "vask/Sounds/BackMusic/table01.mp3");

  voices("boy", false);
  voices("girl", true);

  // The background-music list: files played in order and repeated.
  const std::string list = root_ + "/vask/config/backmusic.xml";
  std::filesystem::create_directories(std::filesystem::path(list).parent_path(), ec);
  if (FILE* f = std::fopen(list.c_str(), "wb")) {
    // The path listed here must match the name given to effect() for the music.
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Background music of the table, played in this order and repeated.\n"
        "     Paths are relative to the working folder. -->\n"
        "<backmusic>\n"
        "  <music file=\"vask/Sounds/BackMusic/table01.mp3\"/>\n"
        "</backmusic>\n",
        f);
    ok_ &= std::fclose(f) == 0;
  } else {
    std::fprintf(stderr, "assetgen: cannot write %s\n", list.c_str());
    ok_ = false;
  }
  // Started even when ok_ is already false, so whatever was queued still gets made.
  pool_.start();
  return ok_;
}

bool SoundArt::finish() {
  ok_ &= pool_.wait();
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
  return ok_;
}
