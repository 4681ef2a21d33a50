#pragma once
// Sound: one looping music track and stop-all.
namespace velmora {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the music loop from its beginning (another start adds another channel).
  virtual void playMusic() = 0;
  virtual void stopAll() = 0;
  virtual int playing() const = 0;  // channels playing now
  virtual int starts() const = 0;   // music starts so far
};

}  // namespace velmora
