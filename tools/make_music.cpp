// Synthesises the game's background music: eight bars of soft chords over a gentle bass, as a
// 44.1 kHz 16-bit stereo WAV that loops without a seam.
//
// The rule easy to break: the loop must join cleanly. Every note is mixed into a circular
// buffer, so the tails of the last bar's notes ring on into the start of the loop instead of
// being cut off at the end. Nothing random: the same bytes come out on every build.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr double kBeat = 0.6;  // 100 beats a minute
constexpr size_t kBeatSamples = static_cast<size_t>(kBeat * kRate);
constexpr size_t kLength = kBeatSamples * kBeatsPerBar * kBars;

enum class Wave { Sine, Triangle };

struct Voice {
  Wave wave;
  double attack, release, decay;  // seconds; decay 0 holds the level until the release
  double amp, pan;                // pan -1 left .. 1 right
};

struct Chord {
  int bass;
  std::array<int, 4> tones;  // MIDI notes
};

// I - vi - IV - V, then I - iii - ii - V, with sevenths for warmth.
constexpr std::array<Chord, kBars> kChords = {{
    {48, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 65}},
    {48, {60, 64, 67, 74}},
    {40, {52, 55, 59, 62}},
    {50, {50, 53, 57, 60}},
    {43, {55, 59, 62, 67}},
}};

constexpr Voice kPad{Wave::Sine, 0.45, 0.9, 0, 0.06, 0};
constexpr Voice kArp{Wave::Triangle, 0.006, 0.25, 0.35, 0.11, 0.35};
constexpr Voice kBass{Wave::Sine, 0.012, 0.3, 0.9, 0.28, 0};
constexpr std::array<int, 8> kArpPattern = {0, 1, 2, 3, 2, 1, 0, 2};

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double wave(Wave w, double phase) {
  double p = phase - std::floor(phase);
  if (w == Wave::Sine) return std::sin(2 * M_PI * p) + 0.12 * std::sin(4 * M_PI * p);
  return 4 * std::fabs(p - 0.5) - 1;
}

class Mix {
 public:
  Mix() : left_(kLength), right_(kLength) {}

  // Adds one note; what runs past the end of the loop wraps to its start.
  void note(double startBeat, double beats, int midi, const Voice& v, double detune = 0) {
    size_t start = static_cast<size_t>(startBeat * kBeatSamples);
    double held = beats * kBeat;
    double total = held + v.release;
    double f = frequency(midi) * (1 + detune);
    double gl = v.amp * std::sqrt((1 - v.pan) / 2), gr = v.amp * std::sqrt((1 + v.pan) / 2);
    size_t n = static_cast<size_t>(total * kRate);
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      double env = std::min(1.0, t / v.attack);
      if (v.decay > 0) env *= std::exp(-t / v.decay);
      if (t > held) env *= 0.5 + 0.5 * std::cos(M_PI * std::min(1.0, (t - held) / v.release));
      double s = env * wave(v.wave, f * t);
      size_t k = (start + i) % kLength;
      left_[k] += gl * s;
      right_[k] += gr * s;
    }
  }

  std::vector<int16_t> interleaved() const {
    double peak = 1e-9;
    for (size_t i = 0; i < kLength; ++i) peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    double gain = 0.7 / peak;
    std::vector<int16_t> out(kLength * 2);
    for (size_t i = 0; i < kLength; ++i) {
      out[2 * i] = static_cast<int16_t>(std::lround(left_[i] * gain * 32767));
      out[2 * i + 1] = static_cast<int16_t>(std::lround(right_[i] * gain * 32767));
    }
    return out;
  }

 private:
  std::vector<double> left_, right_;
};

void compose(Mix& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[static_cast<size_t>(bar)];
    double b0 = bar * kBeatsPerBar;
    // The pad is two slightly detuned voices, one each side, for width.
    for (int tone : c.tones) {
      Voice l = kPad, r = kPad;
      l.pan = -0.6, r.pan = 0.6;
      mix.note(b0, kBeatsPerBar, tone, l, -0.002);
      mix.note(b0, kBeatsPerBar, tone, r, 0.002);
    }
    for (size_t i = 0; i < kArpPattern.size(); ++i) {
      Voice v = kArp;
      v.pan = (i % 2 == 0) ? -kArp.pan : kArp.pan;
      mix.note(b0 + 0.5 * static_cast<double>(i), 0.45, c.tones[static_cast<size_t>(kArpPattern[i])] + 12, v);
    }
    mix.note(b0, 1.8, c.bass, kBass);
    mix.note(b0 + 2, 1.8, c.bass, kBass);
  }
}

void put16(std::ofstream& o, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  o.write(b, 2);
}
void put32(std::ofstream& o, uint32_t v) {
  put16(o, static_cast<uint16_t>(v & 0xFFFF));
  put16(o, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
  std::ofstream o(path, std::ios::binary | std::ios::trunc);
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  put32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  put32(o, 16);
  put16(o, 1);  // PCM
  put16(o, 2);
  put32(o, kRate);
  put32(o, kRate * 4);
  put16(o, 4);
  put16(o, 16);
  o.write("data", 4);
  put32(o, bytes);
  for (int16_t s : samples) put16(o, static_cast<uint16_t>(s));
  return static_cast<bool>(o);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-make-music OUTPUT.wav\n");
    return 2;
  }
  std::filesystem::path out(argv[1]);
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  Mix mix;
  compose(mix);
  if (!writeWav(out, mix.interleaved())) {
    std::fprintf(stderr, "velmora-make-music: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
