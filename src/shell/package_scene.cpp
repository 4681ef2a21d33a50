/*
 * Checks and carries out the frame actions of a level package. The vocabulary holds one parameter
 * check per action word, and the constructor turns each frame's action list into a frame script
 * that hands its entries to run. Jumps and the finish happen either at once or on a press that
 * such a script has wired to a child. The finish works once per scene and reaches the shell
 * through the display root.
 */
#include "shell/package_scene.h"

#include "platform/runtime.h"
#include "shell/shell_services.h"

namespace velmora {

namespace {

void checkTarget(const nlohmann::json& params, const ValidationContext& ctx) {
  auto it = params.find("target");
  // "exit" passes; a missing target, a number, an empty text and a dotted path such as "box.exit"
  // all fail.
  if (it == params.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().find('.') != std::string::npos) {
    ctx.at("target").fail("needs the instance name of one of the scene's own children");
  }
}

BehaviourVocabulary makeVocabulary() {
  BehaviourVocabulary v;
  v.addAction("stop", [](const nlohmann::json& p, const ValidationContext& ctx) { ctx.allowKeys(p, {}); });
  v.addAction("finish", [](const nlohmann::json& p, const ValidationContext& ctx) { ctx.allowKeys(p, {}); });
  v.addAction("goto", [](const nlohmann::json& p, const ValidationContext& ctx) {
    ctx.allowKeys(p, {"frame", "play"});
    if (!p.contains("frame")) ctx.fail("needs a \"frame\"");
    // The presence test comes first because operator[] on a const json object without that key is
    // undefined.
    ctx.at("frame").frame(p["frame"]);
    if (p.contains("play") && !p["play"].is_boolean()) ctx.at("play").fail("must be true or false");
  });
  v.addAction("wireGoto", [](const nlohmann::json& p, const ValidationContext& ctx) {
    ctx.allowKeys(p, {"target", "frame"});
    checkTarget(p, ctx);
    if (!p.contains("frame")) ctx.fail("needs a \"frame\"");
    ctx.at("frame").frame(p["frame"]);
  });
  v.addAction("wireFinish", [](const nlohmann::json& p, const ValidationContext& ctx) {
    ctx.allowKeys(p, {"target"});
    checkTarget(p, ctx);
  });
  return v;
}

}  // namespace

const BehaviourVocabulary& packageVocabulary() {
  static const BehaviourVocabulary vocabulary = makeVocabulary();
  return vocabulary;
}

PackageScene::PackageScene(SymbolPtr symbol, int level) : Clip(std::move(symbol)), level_(level) {
  if (!this->symbol()) return;
  for (const auto& [frame, list] : this->symbol()->actions) {
    // The script holds its own copy of the list, so it does not depend on the symbol's storage
    // when the frame is shown.
    addFrameScript(frame, [this, list = list] {
      for (const auto& action : list) run(action);
    });
  }
}

void PackageScene::run(const nlohmann::json& action) {
  const std::string name = action.value("do", "");
  if (name == "stop") {
    stop();
  } else if (name == "finish") {
    finish();
  } else if (name == "goto") {
    jump(action["frame"], action.value("play", false));
  } else if (name == "wireGoto" || name == "wireFinish") {
    auto target = child(action.value("target", ""));
    if (!target) return;
    target->setHandCursor(true);
    // The frame becomes part of the listener's key: a jump to 3 is keyed "wireGoto:3", while
    // wireFinish has no frame and is keyed "wireFinish:null".
    nlohmann::json frame = action.value("frame", nlohmann::json());
    bool toFrame = name == "wireGoto";
    // One listener per target and action, however often the frame is shown.
    target->addListener(EventType::MouseDown, {this, name + ":" + frame.dump()}, [this, toFrame, frame](Event&) {
      if (toFrame) {
        jump(frame, false);
      } else {
        finish();
      }
    });
  }
}

void PackageScene::jump(const nlohmann::json& frame, bool play) {
  // Text is taken as a label and a whole number as a frame; any other kind of value jumps nowhere.
  if (frame.is_string()) {
    play ? gotoAndPlay(frame.get<std::string>()) : gotoAndStop(frame.get<std::string>());
  } else if (frame.is_number_integer()) {
    play ? gotoAndPlay(frame.get<int>()) : gotoAndStop(frame.get<int>());
  }
}

void PackageScene::finish() {
  ShellServices* shell = shellOf(*this);
  Runtime* rt = runtime();
  if (finished_ || !shell || !rt) return;  // detached: there is no shell to finish with
  // Set only after the checks, so a call on a detached scene does not use up the one finish.
  finished_ = true;
  // The score comes first, since incFunc records the scores as they stand at that moment.
  shell->scoreFunc(level_);
  shell->incFunc();
  // Held weakly because the scene may be destroyed or taken off the stage within the delay; then
  // no page is opened.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  rt->scheduler().delay(kPageDelayMs, [self] {
    auto alive = self.lock();
    if (ShellServices* s = alive ? shellOf(*alive) : nullptr) s->gotoPage("escapepage");
  });
}

}  // namespace velmora
