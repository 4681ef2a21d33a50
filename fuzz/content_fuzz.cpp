// Fuzzes the content loader: any text either loads or throws ContentError, and whatever loads can
// be created and shown on each of its frames without running away.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/clip.h"
#include "platform/content_loader.h"

namespace {

// Built on the first call and then shared by every input of the process, so the loader's checks
// see the same kinds and actions each time.
const velmora::BehaviourVocabulary& vocabulary() {
  static const velmora::BehaviourVocabulary v = [] {
    velmora::BehaviourVocabulary b;
    b.addKind("plain");
    b.addKind("zoomView", [](const nlohmann::json& params, const velmora::ValidationContext& ctx) {
      ctx.allowKeys(params, {"back"});
      ctx.at("back").frame(params.at("back"));
    });
    b.addAction("stop");
    b.addAction("show", [](const nlohmann::json& params, const velmora::ValidationContext& ctx) {
      const auto& path = params.at("child").get_ref<const std::string&>();
      if (!ctx.reaches(path, 1)) ctx.at("child").fail("no such child");
    });
    return b;
  }();
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::ContentSet content;
  // The set is new for each input, so nothing loaded from one text can affect the next.
  content.registerClass("Keypad", [](velmora::SymbolPtr s) { return std::make_shared<velmora::Clip>(s); });
  // Only ContentError counts as a proper refusal; any other exception leaves this function and
  // ends the run as a finding.
  try {
    auto lib = velmora::loadLibraryText(content, text, "fuzz.json", vocabulary());
    for (const auto& name : lib.symbols) {
      auto clip = std::dynamic_pointer_cast<velmora::Clip>(content.create(name));
      // The cast gives null for anything that is not a Clip, which has no frames to walk here.
      if (!clip) continue;
      clip->enterFirstFrame();
      // Starts at 2 because frame 1 was just entered. The cap keeps a huge frame count from using
      // up the run: 10 frames visit 2, 3 and 4, a single frame visits none.
      for (int f = 2; f <= std::min(clip->totalFrames(), 4); ++f) clip->gotoAndStop(f);
    }
  } catch (const velmora::ContentError&) {
  }
  return 0;
}
