#pragma once
// Sound through SDL2_mixer: the one music track, looping, and stop-all.
//
// The track is a chunk played on mixer channels, not a mixer music stream: each start must
// add a channel of its own (that is what the game counts on), and a music stream exists once.
// Without an audio device the mixer runs on the dummy driver, so the counts stay true.
#include <string>

#include "platform/services/sound.h"

struct Mix_Chunk;

namespace velmora {

class MixerSound : public Sound {
 public:
  explicit MixerSound(const std::string& musicFile);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  void playMusic() override;
  void stopAll() override;
  int playing() const override;
  int starts() const override { return starts_; }

  bool audioOpen() const { return open_; }
  bool musicLoaded() const { return music_ != nullptr; }

 private:
  bool openAudio();

  Mix_Chunk* music_ = nullptr;
  bool open_ = false;
  int starts_ = 0;
  int channels_ = 0;
};

// The music file: under the content directory, else among the build's generated assets.
std::string findMusicFile(const std::string& assetsDir);

}  // namespace velmora
