/*
 * Checks behaviours and actions against registered names and reports each problem with its place
 * in the content. A caller starts with a context for a file and derives narrower ones on the way
 * down; the vocabulary finds the validator for a name and runs it with the context of that entry.
 * Validators use the same context to check keys, frames and instance paths, so a failure at any
 * depth ends in fail(), which writes out the path and throws.
 */
#include "platform/behaviour_vocabulary.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora {

using nlohmann::json;

// Steps are immutable once made and point only to their parent, so sibling contexts can share one
// chain and each new context adds a single step.
struct ValidationContext::Step {
  enum class Kind { First, Key, Index, Name };
  std::shared_ptr<const Step> parent;
  Kind kind;
  std::string text;  // First: the path given; Key: the key; Name: the instance name
  size_t index = 0;
  std::string file;  // First only
};

ValidationContext::ValidationContext(std::string file, std::string path, const Symbol* symbol,
                                     const SymbolLookup* lookup, const BehaviourVocabulary* vocabulary)
    : step_(std::make_shared<const Step>(
          Step{nullptr, Step::Kind::First, std::move(path), 0, std::move(file)})),
      symbol_(symbol),
      lookup_(lookup),
      vocabulary_(vocabulary) {}

const std::string& ValidationContext::file() const {
  // Only the first step carries the file, so this walks up to the root.
  const Step* s = step_.get();
  while (s->parent) s = s->parent.get();
  return s->file;
}

std::string ValidationContext::path() const {
  std::vector<const Step*> steps;
  // The chain runs from the newest step to the oldest, so it is collected first and written in
  // reverse. An empty first path, then key "use" and index 2, gives use[2] with no leading dot.
  for (const Step* s = step_.get(); s; s = s->parent.get()) steps.push_back(s);
  std::string p;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const Step& s = **it;
    switch (s.kind) {
      case Step::Kind::First:
        p = s.text;
        break;
      case Step::Kind::Key:
        if (!p.empty()) p += '.';
        p += s.text;
        break;
      case Step::Kind::Index:
        p += "[" + std::to_string(s.index) + "]";
        break;
      case Step::Kind::Name:
        p += " (\"" + s.text + "\")";
        break;
    }
  }
  return p;
}

ValidationContext ValidationContext::at(std::string_view key) const {
  return ValidationContext(std::make_shared<const Step>(Step{step_, Step::Kind::Key, std::string(key)}),
                           symbol_, lookup_, vocabulary_);
}

ValidationContext ValidationContext::at(size_t index) const {
  return ValidationContext(std::make_shared<const Step>(Step{step_, Step::Kind::Index, {}, index}), symbol_,
                           lookup_, vocabulary_);
}

ValidationContext ValidationContext::named(std::string_view instanceName) const {
  // An unnamed instance adds no step, which keeps an empty ("") out of the path.
  if (instanceName.empty()) return *this;
  return ValidationContext(
      std::make_shared<const Step>(Step{step_, Step::Kind::Name, std::string(instanceName)}), symbol_,
      lookup_, vocabulary_);
}

ValidationContext ValidationContext::forSymbol(const Symbol* symbol) const {
  // The path continues unchanged while frames, labels and names are now resolved against the other
  // symbol. With a null symbol, frame() fails and reaches() answers no.
  return ValidationContext(step_, symbol, lookup_, vocabulary_);
}

void ValidationContext::fail(std::string_view message) const {
  std::string m = file();
  m += ": ";
  std::string p = path();
  if (!p.empty()) m += p + ": ";
  m += message;
  throw ContentError(m);
}

void ValidationContext::allowKeys(const json& object, std::initializer_list<std::string_view> allowed) const {
  if (!object.is_object()) fail("must be an object");
  for (auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) fail("unknown key \"" + key + "\"");
  }
}

int ValidationContext::frame(const json& ref) const {
  if (!symbol_) fail("a frame needs a symbol");
  if (ref.is_number_integer()) {
    // An unsigned value too large for int64_t is capped rather than wrapped to a negative one, so
    // the message reports a huge frame. A number such as 2.0 is not a JSON integer and falls
    // through to the last failure.
    int64_t f = ref.is_number_unsigned()
                    ? static_cast<int64_t>(std::min<uint64_t>(ref.get<uint64_t>(), INT64_MAX))
                    : ref.get<int64_t>();
    if (f < 1 || f > symbol_->frames) {
      fail("frame " + std::to_string(f) + " is outside 1.." + std::to_string(symbol_->frames));
    }
    return static_cast<int>(f);
  }
  if (ref.is_string()) {
    const auto& label = ref.get_ref<const std::string&>();
    // Frames count from 1, which leaves 0 from frameOf to mean that the label is unknown.
    if (int f = symbol_->frameOf(label)) return f;
    fail("unknown label \"" + label + "\"");
  }
  fail("a frame must be a frame number or a label");
}

const Symbol* ValidationContext::findSymbol(std::string_view name, const Symbol* from) const {
  return lookup_ ? lookup_->findSymbol(name, from) : nullptr;
}

bool ValidationContext::knows(std::string_view name) const {
  return !lookup_ || lookup_->knows(name, symbol_);
}

namespace {

// A validator that indexes a missing member still reports through the entry.
void runValidator(const Validator& v, const json& params, const ValidationContext& ctx) {
  // A name registered without a validator accepts any parameters.
  if (!v) return;
  try {
    v(params, ctx);
  } catch (const json::exception& e) {
    std::string m = e.what();
    // The library's messages open with a bracketed tag, as in "[json.exception.out_of_range.403]
    // key 'x' not found"; only "key 'x' not found" is kept. A ContentError is not a json exception
    // and passes through this catch untouched.
    if (auto close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      m.erase(0, close + 2);
    }
    ctx.fail(m);
  }
}

// Whether `links` can be followed down from `s`; `frame` 0 means any frame.
bool follow(const ValidationContext& ctx, const Symbol& s, std::string_view links, int frame) {
  // For "a.b.c" the head is "a" and the rest "b.c". Without a dot, substr takes the whole text as
  // the head.
  size_t dot = links.find('.');
  std::string_view head = links.substr(0, dot);
  std::string_view rest = dot == std::string_view::npos ? std::string_view() : links.substr(dot + 1);
  for (const Placement& p : s.children) {
    // Several placements may share a name, so one that leads nowhere does not end the search.
    if (p.name != head || (frame && !p.covers(frame))) continue;
    if (dot == std::string_view::npos) return true;
    if (p.kind != Placement::Kind::Symbol) continue;
    // The name is looked up as seen from `s`, the symbol that holds the placement, not from the
    // context's own symbol.
    const Symbol* next = ctx.findSymbol(p.symbol, &s);
    if (!next) return true;  // a class built in code: it may make anything
    // Each call uses up one link, so symbols that contain each other cannot make this recurse
    // without end.
    if (follow(ctx, *next, rest, 0)) return true;
  }
  return false;
}

}  // namespace

bool ValidationContext::reaches(std::string_view dottedPath, int frame) const {
  if (!symbol_ || dottedPath.empty()) return false;
  return follow(*this, *symbol_, dottedPath, frame);
}

void BehaviourVocabulary::addKind(std::string name, Validator validator) {
  // Adding a name again replaces its earlier entry, the leading mark included; actions work the
  // same way.
  kinds_[std::move(name)] = {std::move(validator), false};
}

void BehaviourVocabulary::addLeadingKind(std::string name, Validator validator) {
  kinds_[std::move(name)] = {std::move(validator), true};
}

bool BehaviourVocabulary::leads(std::string_view kind) const {
  auto it = kinds_.find(kind);
  return it != kinds_.end() && it->second.leading;
}

void BehaviourVocabulary::addAction(std::string name, Validator validator) {
  actions_[std::move(name)] = {std::move(validator), false};
}

void BehaviourVocabulary::addWholeAction(std::string name, Validator validator) {
  actions_[std::move(name)] = {std::move(validator), true};
}

void BehaviourVocabulary::validateBehaviour(std::string_view kind, const json& params,
                                            const ValidationContext& ctx) const {
  auto it = kinds_.find(kind);
  // The failure is placed at the entry's "kind" key. As fail() does not return, `it` is valid
  // below.
  if (it == kinds_.end()) ctx.at("kind").fail("unknown behaviour kind \"" + std::string(kind) + "\"");
  runValidator(it->second.validator, params, ctx);
}

void BehaviourVocabulary::validateAction(const json& action, const ValidationContext& ctx) const {
  // Expects the normal form: a missing or non-string "do" would throw the JSON library's own
  // exception here, outside runValidator, and so without file or path. normaliseActions makes sure
  // of it before calling.
  const auto& name = action.at("do").get_ref<const std::string&>();
  auto it = actions_.find(name);
  if (it == actions_.end()) ctx.fail("unknown action \"" + name + "\"");
  const ActionCheck& check = it->second;
  if (!check.validator) return;
  if (check.whole) return runValidator(check.validator, action, ctx);
  // Works on a copy, so the caller's action keeps its "do" and the validator need not allow that
  // key.
  json params = action;
  params.erase("do");
  runValidator(check.validator, params, ctx);
}

json BehaviourVocabulary::validateActions(const json& list, const ValidationContext& ctx) const {
  if (!list.is_array()) ctx.fail("must be a list of actions");
  // The caller's list stays as written; only the copy is normalised.
  json out = list;
  normaliseActions(out, ctx);
  return out;
}

void BehaviourVocabulary::normaliseActions(json& list, const ValidationContext& ctx) const {
  if (!list.is_array()) ctx.fail("must be a list of actions");
  for (size_t i = 0; i < list.size(); ++i) {
    json& a = list[i];
    ValidationContext here = ctx.at(i);
    if (a.is_string()) {
      // The name is moved out before the entry is overwritten by the object that holds it: "stop"
      // becomes {"do": "stop"}.
      json name = std::move(a);
      a = json{{"do", std::move(name)}};
    } else if (a.is_object()) {
      auto d = a.find("do");
      if (d == a.end() || !d->is_string()) here.fail("an action needs \"do\": \"<action name>\"");
    } else {
      here.fail("an action is a name or an object with \"do\"");
    }
    // Entries are checked one by one as they are converted, so when one fails, those before it are
    // already in normal form in the caller's list.
    validateAction(a, here);
  }
}

}  // namespace velmora
