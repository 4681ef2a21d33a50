#pragma once
// The vocabulary content may use: behaviour kinds and frame-action names, each with an optional
// validator, plus the context a validator reports through.
//
// The rule that is easy to break: a validator must report every problem through ctx.fail() (or
// a ContentError carrying ctx's file and path), never with a bare exception, so that an author
// always learns which file and which entry is wrong.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/symbol.h"

namespace velmora {

// A content file that cannot be loaded; the message names the file and the entry.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BehaviourVocabulary;

// What a validator may look up beyond its own entry: the symbols of the load in progress,
// those already in the content set, and the registered classes, each name as a placement of
// `from` sees it (its own library's names first, then the shared names).
class SymbolLookup {
 public:
  virtual const Symbol* findSymbol(std::string_view name, const Symbol* from) const = 0;
  virtual bool knows(std::string_view name, const Symbol* from) const = 0;  // a symbol or a class

 protected:
  ~SymbolLookup() = default;
};

// An entry being validated: its file, its path ("symbols.level2.children[3] (\"hitobj1\")"),
// the symbol it belongs to and the lookups of the load.
//
// The path is kept as a chain of steps shared with the context it was made from and written out
// only when a message needs it: checking content makes a context for every entry it visits, and
// almost none of them ever fails.
class ValidationContext {
 public:
  explicit ValidationContext(std::string file, std::string path = {}, const Symbol* symbol = nullptr,
                             const SymbolLookup* lookup = nullptr,
                             const BehaviourVocabulary* vocabulary = nullptr);

  const std::string& file() const;
  std::string path() const;
  const Symbol* symbol() const { return symbol_; }
  const BehaviourVocabulary* vocabulary() const { return vocabulary_; }

  ValidationContext at(std::string_view key) const;              // path.key
  ValidationContext at(size_t index) const;                      // path[index]
  ValidationContext named(std::string_view instanceName) const;  // path ("name")
  ValidationContext forSymbol(const Symbol* symbol) const;

  // Throws a ContentError "file: path: message".
  [[noreturn]] void fail(std::string_view message) const;

  // Fails unless `object` is a JSON object whose keys are all in `allowed`.
  void allowKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed) const;
  // A frame number (1..frames) or a label of the context's symbol, as a frame number.
  int frame(const nlohmann::json& ref) const;

  // Null when nothing of that name is loaded or being loaded (always null without a lookup);
  // the name as a placement of the context's symbol, or of `from`, sees it.
  const Symbol* findSymbol(std::string_view name) const { return findSymbol(name, symbol_); }
  const Symbol* findSymbol(std::string_view name, const Symbol* from) const;
  // A symbol or a registered class (always true without a lookup).
  bool knows(std::string_view name) const;
  // Whether a dotted instance path can exist: its first link is a child of the context's symbol
  // on `frame`, each further link a child of the previous link's symbol on some frame. A link
  // made by a registered class without a symbol ends the check with yes.
  bool reaches(std::string_view dottedPath, int frame) const;

 private:
  struct Step;  // the file and path given (the first step), then a key, an index or a name
  ValidationContext(std::shared_ptr<const Step> step, const Symbol* symbol, const SymbolLookup* lookup,
                    const BehaviourVocabulary* vocabulary)
      : step_(std::move(step)), symbol_(symbol), lookup_(lookup), vocabulary_(vocabulary) {}

  std::shared_ptr<const Step> step_;
  const Symbol* symbol_;
  const SymbolLookup* lookup_;
  const BehaviourVocabulary* vocabulary_;
};

// Checks the parameters of a behaviour (its object without "kind") or of an action (its object
// without "do"); throws through ctx.fail().
using Validator = std::function<void(const nlohmann::json& params, const ValidationContext& ctx)>;

class BehaviourVocabulary {
 public:
  void addKind(std::string name, Validator validator = {});
  // A kind whose check also checks the symbols it contains, as strictly as they check alone or
  // more (a level): a load checks its symbols first, and theirs may then see they were checked.
  void addLeadingKind(std::string name, Validator validator);
  bool leads(std::string_view kind) const;
  void addAction(std::string name, Validator validator = {});
  // An action whose validator takes the whole action in its normal form {"do": name, ...}.
  void addWholeAction(std::string name, Validator validator);
  bool hasKind(std::string_view name) const { return kinds_.find(name) != kinds_.end(); }
  bool hasAction(std::string_view name) const { return actions_.find(name) != actions_.end(); }

  // A behaviour kind and its parameters; `ctx` is the "behaviour" entry.
  void validateBehaviour(std::string_view kind, const nlohmann::json& params,
                         const ValidationContext& ctx) const;
  // One action in its normal form {"do": name, ...params}; `ctx` is the action's entry.
  void validateAction(const nlohmann::json& action, const ValidationContext& ctx) const;
  // A list of actions, each a name or {"do": name, ...params}; returns them in normal form.
  // Behaviour validators use it for action lists nested in their parameters.
  nlohmann::json validateActions(const nlohmann::json& list, const ValidationContext& ctx) const;
  // validateActions in place: `list` becomes its normal form (the loader's drafts).
  void normaliseActions(nlohmann::json& list, const ValidationContext& ctx) const;

 private:
  struct ActionCheck {
    Validator validator;
    bool whole = false;  // gets the action with its "do"
  };
  struct KindCheck {
    Validator validator;
    bool leading = false;
  };
  std::map<std::string, KindCheck, std::less<>> kinds_;
  std::map<std::string, ActionCheck, std::less<>> actions_;
};

}  // namespace velmora
