/*
 * Stands in for the real levels with a plain captioned room and two buttons that call back into
 * the shell. Handlers are attached when a scene first reaches the stage, and the start and the
 * closing page change run later from the scheduler. Those delayed steps hold weak references, so a
 * scene that has gone by then is skipped.
 */
#include "stub_level.h"

#include <algorithm>
#include <string>

#include "platform/runtime.h"
#include "platform/shape.h"
#include "shell/shell_services.h"

namespace velmora::test {

namespace {

DisplayObject::Ptr button(const std::string& name, double x, const std::string& caption) {
  auto b = std::make_shared<Button>();
  Art art;
  art.w = 200;
  art.h = 100;
  art.fill = 0xFFF2C14E;
  art.caption = caption;
  b->addChild(std::make_shared<Shape>(art));
  b->setName(name);
  b->setX(x);
  b->setY(300);
  return b;
}

}  // namespace

StubLevel::StubLevel(int number) : number_(number) {
  Art room;
  room.w = 1147;
  room.h = 659;
  room.fill = 0xFF405060;
  room.caption = "level " + std::to_string(number);
  addChild(std::make_shared<Shape>(room));
  // The buttons span 300 to 500 and 600 to 800 across, so a tap at one's centre cannot land on the
  // other.
  addChild(button("exit_btn", 300, "the exit"));
  addChild(button("panel_btn", 600, "a close-up"));
}

void StubLevel::addedToStage() {
  Clip::addedToStage();
  // Without this a scene put back on the stage would attach its handlers twice and score twice for
  // one press.
  if (started_) return;
  started_ = true;
  if (auto b = child("exit_btn")) b->on(EventType::MouseDown, this, &StubLevel::exitPressed);
  if (auto b = child("panel_btn")) b->on(EventType::MouseDown, this, &StubLevel::panelPressed);
  std::weak_ptr<DisplayObject> self = weak_from_this();
  runtime()->scheduler().delay(0, [self] {
    auto level = std::static_pointer_cast<StubLevel>(self.lock());
    ShellServices* shell = level ? shellOf(*level) : nullptr;
    if (!shell) return;
    if (auto o = level->root()->child("ophide")) o->setVisible(false);
    shell->startClock(level->number());
  });
}

void StubLevel::exitPressed(Event&) {
  ShellServices* shell = shellOf(*this);
  if (!shell) return;
  if (auto o = root()->child("options")) o->setVisible(false);
  shell->scoreFunc(number_);
  if (number_ != 11) shell->incFunc();
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // Copied so that the delayed step needs nothing from the scene's own fields.
  int n = number_;
  runtime()->scheduler().delay(300, [self, n] {
    auto level = self.lock();
    ShellServices* s = level ? shellOf(*level) : nullptr;
    if (s) s->gotoPage(n == 11 ? "scorepage" : "escapepage");
  });
}

void StubLevel::panelPressed(Event&) {
  if (auto* r = root()) {
    if (auto o = r->child("ophide")) o->setVisible(true);
  }
}

void registerStubLevels(ContentSet& content, const std::vector<int>& missing) {
  for (int n = 1; n <= 11; ++n) {
    if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
    // Each creation makes a new scene, with n captured by value. With 3 in missing, level3 gets no
    // class here while the other ten do.
    content.registerClass("level" + std::to_string(n),
                          [n](SymbolPtr) { return std::make_shared<StubLevel>(n); });
  }
}

}  // namespace velmora::test
