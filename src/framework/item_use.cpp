// Selecting an item and using it on a target: the selection glow, the level's use rules in their
// order, consuming and retaining, stacked items and the consuming steps of solved puzzles.
//
// The rule that is easy to break: every rule of the list is tested with the selection taken at
// the start of the attempt, and the attempt always ends with stagefix, whether a rule fired or not.
#include "framework/action_runner.h"
#include "framework/level_scene.h"
#include "framework/names.h"
#include "platform/shape.h"

namespace velmora {

namespace {

bool listHas(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

const GlowFilter kSelectionGlow{0xFFFFFF, 1.0, 7.0, 7.0};

}  // namespace

void LevelScene::clearGlow() {
  const Members& m = members();
  if (!m.inventory) return;
  // Taking a glow away changes no child list: the members stay as they were looked up.
  for (int k = 1; k <= spec_->glow; ++k) {
    if (DisplayObject* i = m.icons[static_cast<size_t>(k)]) i->setGlow(std::nullopt);
    if (k <= kSlots) {
      if (DisplayObject* s = m.slots[static_cast<size_t>(k)]) s->setGlow(std::nullopt);
    }
  }
}

void LevelScene::selectfn(Event& e) {
  DisplayObject::Ptr tapped = e.currentTarget->shared_from_this();
  clearGlow();
  tapped->setGlow(kSelectionGlow);
  int n = numberAfter(tapped->name(), family().icon.size());
  if (auto s = slot(static_cast<int>(tapped->number(family().iconSlotField)))) s->setGlow(kSelectionGlow);
  dummy_ = tapped;
  tapped->setField("id", static_cast<double>(n));
  const PanelSpec* p = spec_->panelForItem(n);
  if (!p || panelvar1_) return;
  Exec ex;
  ex.self = this;
  ex.level = this;
  ex.item = n;
  if (p->when.holds(ex)) openPanel(*p, *tapped);
}

void LevelScene::hitfunction(Event& e) {
  DisplayObject* target = e.currentTarget;
  str1_ = numberAfter(target->name(), family().useTarget.size());
  if (!dummy_) return;
  int item = static_cast<int>(dummy_->number("id"));
  for (const RuleSpec& r : spec_->rules) {
    if (!listHas(r.items, item) || !listHas(r.targets, str1_)) continue;
    Exec ex;
    ex.self = this;
    ex.level = this;
    ex.item = item;
    ex.tapped = target;
    if (!r.guard.holds(ex)) continue;
    fix_ = true;
    runAsLevel(r.effects, item, this, target);
  }
  stagefix();
}

void LevelScene::stagefix() {
  clearGlow();
  // The later levels bring back the alpha of a selected icon until their first rule fires.
  if (spec_->restoreAlpha && !fix_ && dummy_) dummy_->setAlpha(1);
  dummy_ = nullptr;
}

bool LevelScene::holds(int item) const {
  auto i = icon(item);
  auto s = i ? slot(static_cast<int>(i->number(family().iconSlotField))) : nullptr;
  return s && s->number("objId") == item && s->number("free") != 0;
}

void LevelScene::consume(int item) {
  if (!holds(item)) return;
  auto i = icon(item);
  auto s = slot(static_cast<int>(i->number(family().iconSlotField)));
  i->setVisible(false);
  s->setField("free", 0.0);
  s->setField("objId", 0.0);
  moveInv();
}

void LevelScene::retain(int item) {
  if (auto i = icon(item)) i->setVisible(false);
}

void LevelScene::showIcon(int item) {
  // An item consumed meanwhile (say while its panel was open) shows no ghost over a free slot.
  if (!holds(item)) return;
  if (auto i = icon(item)) {
    i->setVisible(true);
    i->setGlow(std::nullopt);
  }
}

void LevelScene::unstack(int item) {
  const StackSpec* s = spec_->stackForItem(item);
  if (!s) return consume(item);
  double count = number(s->counter) - 1;
  setNumber(s->counter, count);
  auto i = icon(item);
  if (i && !s->text.empty()) {
    if (auto t = std::dynamic_pointer_cast<TextField>(i->child(s->text))) t->setText(toText(Value(count)));
  }
  if (count <= 0) consume(item);
}

void LevelScene::freefun(int step) {
  if (step < 1 || static_cast<size_t>(step) > spec_->consumers.size()) return;
  const ConsumerSpec& c = spec_->consumers[static_cast<size_t>(step - 1)];
  if ((!c.flag.empty() && !flag(c.flag)) || flag(c.latch)) return;
  setFlag(c.latch, true);
  for (int item : c.items) consume(item);
}

bool LevelScene::callStep(std::string_view name) {
  int step = spec_->consumerStep(name);
  if (!step) return false;
  freefun(step);
  return true;
}

std::optional<double> LevelScene::listEntry(std::string_view list, size_t index) const {
  auto it = lists_.find(list);
  if (it == lists_.end() || index >= it->second.size()) return std::nullopt;
  return it->second[index];
}

void LevelScene::push(std::string_view list, double value) {
  if (auto it = lists_.find(list); it != lists_.end()) it->second.push_back(value);
}

}  // namespace velmora
