/*
 * Checks music playback through MixerSound on SDL's dummy audio driver, then checks the music file
 * itself. The playback tests choose the driver through the environment before building a
 * MixerSound and compare the number playing now with the number of starts so far. The file tests
 * parse the WAV by hand to judge length, loop seam and loudness, and run the generator again to
 * compare bytes.
 */
#include "platform/sdl/mixer_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace velmora;

namespace {

struct Wav {
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Reads at fixed offsets, which fit a WAV with a plain 44-byte header and the samples right after
// it. A missing, short or foreign file returns a Wav of zeros, which then fails the channel check
// in the caller.
Wav readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
  Wav w;
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return w;
  std::memcpy(&w.channels, b.data() + 22, 2);
  std::memcpy(&w.rate, b.data() + 24, 4);
  std::memcpy(&w.bits, b.data() + 34, 2);
  uint32_t bytes = 0;
  std::memcpy(&bytes, b.data() + 40, 4);
  // The size in the header is capped by the bytes really present, so a truncated file cannot cause
  // a read past the buffer.
  w.samples.resize(std::min<size_t>(bytes, b.size() - 44) / 2);
  std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
  return w;
}

// Tests never need a real device: the mixer runs on the dummy driver.
void useDummyAudio() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // an earlier fallback in this process may have set it
}

}  // namespace

TEST(MixerSound, EachStartAddsAChannelAndStopAllSilences) {
  useDummyAudio();
  MixerSound sound(VELMORA_MUSIC_FILE);
  ASSERT_TRUE(sound.audioOpen());
  ASSERT_TRUE(sound.musicLoaded());
  EXPECT_EQ(sound.playing(), 0);
  sound.playMusic();
  sound.playMusic();
  EXPECT_EQ(sound.playing(), 2);
  EXPECT_EQ(sound.starts(), 2);
  sound.stopAll();
  EXPECT_EQ(sound.playing(), 0);
  // stopAll resets what is playing, but the count of starts is a running total and stays.
  EXPECT_EQ(sound.starts(), 2);
}

TEST(MixerSound, MoreStartsThanChannelsStillCount) {
  useDummyAudio();
  MixerSound sound(VELMORA_MUSIC_FILE);
  // SDL_mixer begins with eight channels, so twenty overlapping starts need more than the default.
  for (int i = 0; i < 20; ++i) sound.playMusic();
  EXPECT_EQ(sound.playing(), 20);
}

TEST(MixerSound, MissingTrackCountsStartsWithoutPlaying) {
  useDummyAudio();
  testing::internal::CaptureStderr();
  MixerSound sound("/nonexistent/bgSound.wav");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  sound.playMusic();
  EXPECT_EQ(sound.starts(), 1);
  EXPECT_EQ(sound.playing(), 0);
}

TEST(MixerSound, NoDeviceFallsBackToTheDummyDriverWithOneLine) {
  useDummyAudio();
  // Replaces the value useDummyAudio just set; that call still matters because it resets the hint.
  setenv("SDL_AUDIODRIVER", "velmora-no-such-driver", 1);
  testing::internal::CaptureStderr();
  {
    // The inner scope destroys the sound before the capture ends, so output from its shutdown
    // counts towards the single line too.
    MixerSound sound(VELMORA_MUSIC_FILE);
    EXPECT_TRUE(sound.audioOpen());
    sound.playMusic();
    EXPECT_EQ(sound.playing(), 1);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(Music, TrackIsALoopOfTenToTwentySeconds) {
  Wav w = readWav(VELMORA_MUSIC_FILE);
  ASSERT_EQ(w.channels, 2);
  ASSERT_EQ(w.rate, 44100u);
  ASSERT_EQ(w.bits, 16);
  // Samples of both channels are interleaved, so halving their number gives frames. For the same
  // reason the loop below compares i with i - 2, the previous sample of the same channel.
  double seconds = static_cast<double>(w.samples.size()) / 2 / w.rate;
  EXPECT_GE(seconds, 10);
  EXPECT_LE(seconds, 20);
  // Seamless: the jump from the last frame back to the first is no bigger than any step inside.
  int biggestStep = 0;
  for (size_t i = 2; i < w.samples.size(); ++i)
    biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 2]));
  for (size_t ch = 0; ch < 2; ++ch) {
    int seam = std::abs(w.samples[ch] - w.samples[w.samples.size() - 2 + ch]);
    EXPECT_LE(seam, biggestStep) << "channel " << ch;
  }
  // Not silence at the join either.
  int64_t energy = 0;
  // The first 4410 frames are a tenth of a second; their mean absolute level must exceed 200.
  for (size_t i = 0; i < 4410 * 2; ++i) energy += std::abs(w.samples[i]);
  EXPECT_GT(energy / (4410 * 2), 200);
}

TEST(Music, SameBytesOnEveryBuild) {
  auto out = std::filesystem::temp_directory_path() / "velmora-music-again.wav";
  std::string cmd = std::string(VELMORA_MAKE_MUSIC) + " " + out.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_EQ(read(out), read(VELMORA_MUSIC_FILE));
  std::filesystem::remove(out);
}

TEST(Music, FoundAmongTheGeneratedAssets) {
  EXPECT_TRUE(std::filesystem::exists(findMusicFile("/nonexistent-assets")));
}
