#include "platform/sdl/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace velmora {

namespace {

constexpr const char* kMusic = "music/bgSound.wav";

// Audio back ends print their own complaints while SDL tries them; while probing, stderr goes
// to /dev/null so that a missing device costs the one line of our own. Start-up runs this
// before any other thread exists.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2), close(null);
  }
  ~QuietStderr() {
    if (saved_ >= 0) dup2(saved_, 2), close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

bool openDevice() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::string findMusicFile(const std::string& assetsDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path own = fs::path(assetsDir) / kMusic;
  if (fs::exists(own, ec)) return own.string();
#ifdef VELMORA_GENERATED_ASSETS
  fs::path generated = fs::path(VELMORA_GENERATED_ASSETS) / kMusic;
  if (fs::exists(generated, ec)) return generated.string();
#endif
  return own.string();
}

MixerSound::MixerSound(const std::string& musicFile) {
  open_ = openAudio();
  if (!open_) return;
  channels_ = Mix_AllocateChannels(-1);
  music_ = Mix_LoadWAV(musicFile.c_str());
  if (!music_) std::fprintf(stderr, "velmora: cannot load music %s: %s\n", musicFile.c_str(), Mix_GetError());
}

// Exactly one line on stderr when the real device is not there.
bool MixerSound::openAudio() {
  if (openDevice()) return true;
  std::string reason = SDL_GetError();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (openDevice()) {
    std::fprintf(stderr, "velmora: no audio device (%s); sound is muted\n", reason.c_str());
    return true;
  }
  std::fprintf(stderr, "velmora: no audio at all (%s); sound is off\n", SDL_GetError());
  return false;
}

MixerSound::~MixerSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  if (music_) Mix_FreeChunk(music_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::playMusic() {
  ++starts_;
  if (!music_) return;
  if (Mix_Playing(-1) >= channels_) channels_ = Mix_AllocateChannels(channels_ * 2);
  if (Mix_PlayChannel(-1, music_, -1) < 0)
    std::fprintf(stderr, "velmora: music did not start: %s\n", Mix_GetError());
}

void MixerSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

int MixerSound::playing() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace velmora
