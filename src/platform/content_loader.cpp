/*
 * Turns library texts and files into drafts, checks all drafts of one load together and adds their
 * symbols to a content set. Each loading function ends in commit(), which stages the names,
 * resolves references, bounds the nesting and checks behaviours, in that order, because each check
 * looks symbols up through the staged names. The content set is changed only after the last check
 * has passed, so a load that fails a check adds nothing.
 */
#include "platform/content_loader.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "platform/services/bounded_file.h"

namespace velmora {

namespace {

using Ctx = ValidationContext;

Ctx symbolContext(const Symbol& s) { return Ctx(s.file, "symbols." + s.name); }

Ctx placementContext(const Symbol& s, size_t i) {
  return symbolContext(s).at("children").at(i).named(s.children[i].name);
}

// The symbols of a load in progress, in front of those the set already holds.
class Staging final : public SymbolLookup {
 public:
  explicit Staging(const ContentSet& content) : content_(content) {}

  void add(const Symbol& s) {
    // Own names are kept apart by library, so two libraries of one load may both define a name;
    // shared names must be unique across the whole load and the set.
    auto& staged = s.ownNames ? own_[s.library] : shared_;
    if (auto it = staged.find(s.name); it != staged.end()) {
      symbolContext(s).fail("symbol \"" + s.name + "\" is already defined in " + it->second->file);
    }
    // Own names skip the look into the set: commit() refuses an own-names library the set already
    // has.
    if (auto old = s.ownNames ? nullptr : content_.symbol(s.name)) {
      symbolContext(s).fail("symbol \"" + s.name + "\" is already defined in " + old->file);
    }
    // Only a pointer is kept, so the drafts must hold their symbols until every check is done.
    staged.emplace(s.name, &s);
  }

  // The nearest definition wins: the asking symbol's own library, then the load's shared names,
  // then the set. Without `from`, own names are not searched.
  const Symbol* findSymbol(std::string_view name, const Symbol* from) const override {
    if (from && from->ownNames) {
      if (auto own = own_.find(from->library); own != own_.end()) {
        if (auto it = own->second.find(name); it != own->second.end()) return it->second;
      }
    }
    if (auto it = shared_.find(name); it != shared_.end()) return it->second;
    return content_.symbol(name).get();
  }
  // Wider than findSymbol(): the set may know a name for which no symbol is found. NestingCheck
  // counts such a placement as one object.
  bool knows(std::string_view name, const Symbol* from) const override {
    return findSymbol(name, from) || content_.knows(name);
  }

 private:
  using ByName = std::map<std::string, const Symbol*, std::less<>>;
  const ContentSet& content_;
  ByName shared_;
  std::map<std::string, ByName, std::less<>> own_;  // by library
};

// Creating a clip creates its children at once, so containment must be finite, shallow and
// small: a short file must not be able to ask for millions of objects.
class NestingCheck {
 public:
  explicit NestingCheck(const Staging& staging) : staging_(staging) {}

  // Walks depth first with a stack of its own, keeping finished sizes in done_ so that a symbol
  // used often is walked once. If B holds a shape and a button, it counts 1 + 1 + 2 = 4 objects at
  // depth 1; an A holding two Bs counts 1 + 4 + 4 = 9 at depth 2, the second B taken from done_.
  void check(const Symbol& root) {
    if (done_.count(&root)) return;
    struct Step {
      const Symbol* symbol;
      size_t next = 0;
      // Starts at one object, the clip itself; its own level is added when it is finished.
      Size size{0, 1};
    };
    std::vector<Step> stack{{&root}};
    onPath_.insert(&root);
    while (!stack.empty()) {
      Step& top = stack.back();
      const Symbol& s = *top.symbol;
      if (top.next < s.children.size()) {
        // Moved on before descending, so that the walk resumes at the next placement when the
        // child is finished.
        size_t i = top.next++;
        const Placement& p = s.children[i];
        const Symbol* child = p.kind == Placement::Kind::Symbol ? staging_.findSymbol(p.symbol, &s) : nullptr;
        if (!child) {
          top.size.objects += p.kind == Placement::Kind::Button ? 2 : 1;
          continue;
        }
        // The path is printed from the repeated symbol on: with A, B, C on the stack and C placing
        // B, the chain reads B -> C -> B, leaving out A.
        if (onPath_.count(child)) {
          std::string chain;
          bool in = false;
          for (auto& st : stack) {
            in = in || st.symbol == child;
            if (in) chain += st.symbol->name + " -> ";
          }
          placementContext(s, i).fail("symbol \"" + child->name + "\" contains itself (" + chain +
                                      child->name + ")");
        }
        if (auto d = done_.find(child); d != done_.end()) {
          top.size.add(d->second);
          continue;
        }
        // Stops the descent before the stack outgrows the limit. Children taken from done_ never
        // get here; the depth check on finishing a symbol covers them.
        if (stack.size() >= static_cast<size_t>(kMaxContainmentDepth)) {
          placementContext(s, i).fail("clips nest deeper than " + std::to_string(kMaxContainmentDepth) +
                                      " levels");
        }
        onPath_.insert(child);
        // This may move the stack's elements, so `top` and anything reached through it must not be
        // used afterwards.
        stack.push_back({child});
        continue;
      }
      // A copy, since the step holding it is popped before the size is added to the parent.
      Size size = top.size;
      size.depth += 1;
      if (size.depth > kMaxContainmentDepth) {
        symbolContext(s).fail("clips nest deeper than " + std::to_string(kMaxContainmentDepth) + " levels");
      }
      if (size.objects > kMaxObjectsPerClip) {
        symbolContext(s).fail("one clip of it would create more than " + std::to_string(kMaxObjectsPerClip) +
                              " objects");
      }
      done_[&s] = size;
      onPath_.erase(&s);
      stack.pop_back();
      if (!stack.empty()) stack.back().size.add(size);
    }
  }

 private:
  // Counted as if every placement were present at once: an upper bound.
  struct Size {
    int depth;
    uint64_t objects;
    void add(const Size& child) {
      depth = std::max(depth, child.depth);
      // Capped at one over the limit: still recognised as too many, while sizes that double at
      // every level cannot overflow.
      objects = std::min<uint64_t>(objects + child.objects, kMaxObjectsPerClip + 1);
    }
  };

  const Staging& staging_;
  std::unordered_map<const Symbol*, Size> done_;
  std::set<const Symbol*> onPath_;
};

// Needs every symbol of the load staged, as the context lets the vocabulary look symbols up. It
// rewrites the action lists in place, so one draft must not be checked by two threads at once.
void checkBehaviour(SymbolDraft& d, const BehaviourVocabulary& vocabulary, const Staging& staging) {
  Symbol& s = *d.symbol;
  Ctx at(s.file, "symbols." + s.name, &s, &staging, &vocabulary);
  if (!s.behaviour.empty()) vocabulary.validateBehaviour(s.behaviour, s.params, at.at("behaviour"));
  for (auto& [frame, list] : s.actions)
    vocabulary.normaliseActions(list, at.at("actions").at(d.actionKeys[frame]));
}

// Each symbol's behaviour and actions. Leading kinds go first, so that the symbols they contain
// need not be checked twice, then the others side by side; on any error everything is checked
// again in name order (keeping nothing the first round compiled; actions already normal stay as
// they are), which reports the first problem as it always did.
void checkBehaviours(std::vector<LibraryDraft>& drafts, const BehaviourVocabulary& vocabulary,
                     const Staging& staging) {
  auto inOrder = [&](auto&& which) {
    for (auto& lib : drafts) {
      for (auto& d : lib.symbols) {
        if (which(*d.symbol)) checkBehaviour(d, vocabulary, staging);
      }
    }
  };
  auto leading = [&](const Symbol& s) { return vocabulary.leads(s.behaviour); };
  auto firstRound = [&] {
    inOrder(leading);
    // The others each read their own entries (and look up the load's symbols): side by side.
    std::vector<SymbolDraft*> rest;
    // Symbols with neither behaviour nor actions are left out, as checkBehaviour() would do
    // nothing for them.
    for (auto& lib : drafts) {
      for (auto& d : lib.symbols) {
        const Symbol& s = *d.symbol;
        if (!leading(s) && (!s.behaviour.empty() || !s.actions.empty())) rest.push_back(&d);
      }
    }
    return runUntilFailure(sharedPool(), rest.size(), [&](size_t k) {
      checkBehaviour(*rest[k], vocabulary, staging);
      return true;
    });
  };
  // Which of several problems shows up first side by side depends on timing, so the outcome is
  // dropped, whether it was false or an exception. The ordered round below throws the one to
  // report; if it finds none, the load goes on.
  try {
    if (firstRound()) return;
  } catch (...) {
  }
  for (auto& lib : drafts) {
    for (auto& d : lib.symbols) d.symbol->compiled.reset();
  }
  inOrder([](const Symbol&) { return true; });
}

// Checks what needs the whole load, then adds it all.
std::vector<LoadedLibrary> commit(ContentSet& content, std::vector<LibraryDraft>& drafts,
                                  const BehaviourVocabulary& vocabulary, LibraryNames names) {
  WorkerPool::KeepAwake awake(sharedPool());  // the behaviours' checks run batch after batch
  Staging staging(content);
  // Library name to the file it came from, for this load alone.
  std::map<std::string, std::string> libraries;
  size_t total = 0;
  for (auto& lib : drafts) {
    if (auto [it, fresh] = libraries.emplace(lib.name, lib.file); !fresh) {
      Ctx(lib.file).at("library").fail("library \"" + lib.name + "\" is also loaded from " + it->second);
    }
    // Shared libraries may reuse a library name the set has, as their symbols are checked one by
    // one in Staging::add().
    if (names == LibraryNames::Own && content.hasLibrary(lib.name))
      Ctx(lib.file).at("library").fail("library \"" + lib.name + "\" is already loaded");
    total += lib.symbols.size();
    // The total runs over all files of the load, and is checked before this library's symbols are
    // staged.
    if (total > kMaxSymbolsPerLoad)
      Ctx(lib.file).fail("more than " + std::to_string(kMaxSymbolsPerLoad) + " symbols");
    for (auto& d : lib.symbols) {
      // Both must be set before staging.add(), which files the symbol by them.
      d.symbol->library = lib.name;
      d.symbol->ownNames = names == LibraryNames::Own;
      staging.add(*d.symbol);
    }
  }
  // A pass of its own after all staging, so that a placement may name a symbol defined later or,
  // with shared names, in another file.
  for (auto& lib : drafts) {
    for (auto& d : lib.symbols) {
      const Symbol& s = *d.symbol;
      for (size_t i = 0; i < s.children.size(); ++i) {
        const Placement& p = s.children[i];
        if (p.kind == Placement::Kind::Symbol && !staging.knows(p.symbol, &s)) {
          placementContext(s, i).fail("unknown symbol \"" + p.symbol + "\"");
        }
      }
    }
  }
  // One checker for the whole load, so that sizes found for one symbol serve the next.
  NestingCheck nesting(staging);
  for (auto& lib : drafts) {
    for (auto& d : lib.symbols) nesting.check(*d.symbol);
  }
  checkBehaviours(drafts, vocabulary, staging);

  std::vector<LoadedLibrary> loaded;
  for (auto& lib : drafts) {
    LoadedLibrary& out = loaded.emplace_back(LoadedLibrary{lib.name, lib.file, {}});
    for (auto& d : lib.symbols) {
      // The name is copied before the symbol is moved into the set on the next line.
      out.symbols.push_back(d.symbol->name);
      content.addSymbol(std::move(d.symbol));
    }
  }
  return loaded;
}

std::string readFile(const std::filesystem::path& file) {
  std::string name = file.string(), text, error;
  // The failing cases have no break because fail() does not return; only Failed leaves the switch,
  // to be reported with the reader's own message.
  switch (readBoundedFile(file, kMaxLibraryBytes, &text, &error)) {
    case FileRead::Read:
      return text;
    case FileRead::TooLarge:
      Ctx(name).fail("larger than " + std::to_string(kMaxLibraryBytes) + " bytes");
    case FileRead::Missing:
      Ctx(name).fail("cannot read the file (" + std::generic_category().message(ENOENT) + ")");
    case FileRead::NotRegular:
      Ctx(name).fail("cannot read the file (not a regular file)");
    case FileRead::Failed:
      break;
  }
  Ctx(name).fail("cannot read the file (" + error + ")");
}

}  // namespace

LoadedLibrary loadLibraryText(ContentSet& content, std::string_view text, std::string_view fileName,
                              const BehaviourVocabulary& vocabulary, LibraryNames names) {
  std::string file(fileName);
  std::vector<LibraryDraft> drafts;
  drafts.push_back(draftLibrary(text, file, worthDraftingInParallel(text.size()) ? &sharedPool() : nullptr));
  // One draft went in, so exactly one library comes out and front() is valid.
  return std::move(commit(content, drafts, vocabulary, names).front());
}

std::vector<LoadedLibrary> loadLibraries(ContentSet& content, const std::vector<std::filesystem::path>& files,
                                         const BehaviourVocabulary& vocabulary, LibraryNames names) {
  WorkerPool::KeepAwake awake(sharedPool());  // woken while the first file is read
  std::vector<LibraryDraft> drafts;
  // Every file is read and drafted before any is committed, so an unreadable last file keeps the
  // earlier ones out too.
  for (const auto& f : files) drafts.push_back(draftLibraryFile(f));
  return commit(content, drafts, vocabulary, names);
}

// Touches no content set, so drafting can be done ahead and the result handed to commitLibraries()
// later.
LibraryDraft draftLibraryFile(const std::filesystem::path& f) {
  WorkerPool::KeepAwake awake(sharedPool());
  std::string file = f.string();
  std::string text = readFile(f);
  return draftLibrary(text, file, worthDraftingInParallel(text.size()) ? &sharedPool() : nullptr);
}

// Takes the drafts by value because commit() moves their symbols out.
std::vector<LoadedLibrary> commitLibraries(ContentSet& content, std::vector<LibraryDraft> drafts,
                                           const BehaviourVocabulary& vocabulary, LibraryNames names) {
  return commit(content, drafts, vocabulary, names);
}

std::vector<LoadedLibrary> loadAssetDirectory(ContentSet& content, const std::filesystem::path& dir,
                                              const BehaviourVocabulary& vocabulary) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // Errors go to `ec` and end the loop, whether from opening the directory or from a step, and are
  // reported below. Subdirectories are not entered.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() == ".json" && p.filename() != "settings.json" && it->is_regular_file())
      files.push_back(p);
  }
  if (ec) Ctx(dir.string()).fail("cannot read the directory (" + ec.message() + ")");
  // Directory order is unspecified; sorting makes the load order, and so which duplicate is
  // reported, the same on each run.
  std::sort(files.begin(), files.end());
  return loadLibraries(content, files, vocabulary);
}

}  // namespace velmora
