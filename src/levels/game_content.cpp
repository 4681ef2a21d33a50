#include "levels/game_content.h"

#include <algorithm>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "framework/framework_registry.h"
#include "levels/level1/register.h"
#include "levels/level4/register.h"
#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"
#include "puzzles/register.h"
#include "shell/mainclass.h"
#include "shell/shell_library.h"

namespace velmora {

namespace {

// The classes, kinds and vocabulary every library is loaded with.
class GameLibraries {
 public:
  explicit GameLibraries(ContentSet& content) {
    Mainclass::registerIn(content);
    registerLevel1Classes(content);
    addPuzzleKinds(registry_);
    registerLevel1Kinds(registry_);
    registerLevel4Kinds(registry_);
    registry_.registerVocabulary(vocabulary_);
  }

  // One library as one all-or-nothing load; false (with one line on stderr) when refused. The
  // shell's pages share their names; each level's names are its own.
  bool load(ContentSet& content, const std::filesystem::path& file, std::vector<ContentProblem>* problems,
            LibraryNames names) {
    try {
      loadOrThrow(content, file, names);
      return true;
    } catch (const std::exception& e) {
      if (problems) problems->push_back({file.string(), e.what()});
      std::cerr << "velmora: " << e.what() << "\n";
      return false;
    }
  }

  // The same load for the program: a refusal is a BuiltInContentError naming file and entry.
  void loadBuiltIn(ContentSet& content, const std::filesystem::path& file, LibraryNames names,
                   std::shared_future<LibraryDraft>* drafted = nullptr) {
    try {
      if (drafted) {
        std::vector<LibraryDraft> drafts;
        drafts.push_back(drafted->get());  // rethrows what reading it threw
        registry_.installClasses(content, commitLibraries(content, std::move(drafts), vocabulary_, names));
      } else {
        loadOrThrow(content, file, names);
      }
    } catch (const std::exception& e) {
      std::string what = e.what();
      // Content errors already start with the file's name; others (a missing file) may not.
      throw BuiltInContentError(what.find(file.string()) == std::string::npos ? file.string() + ": " + what
                                                                              : what);
    }
  }

 private:
  void loadOrThrow(ContentSet& content, const std::filesystem::path& file, LibraryNames names) {
    auto libraries = loadLibraries(content, {file}, vocabulary_, names);
    registry_.installClasses(content, libraries);
  }

  FrameworkRegistry registry_;
  BehaviourVocabulary vocabulary_;
};

// Drafts of library files made on a worker thread, in the order given; joined when dropped.
class ReadAhead {
 public:
  explicit ReadAhead(const std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<std::filesystem::path, std::promise<LibraryDraft>>> work;
    for (const auto& f : files) {
      std::promise<LibraryDraft> p;
      inOrder_.push_back(drafts_.emplace(f.filename().string(), p.get_future().share()).first->second);
      work.emplace_back(f, std::move(p));
    }
    worker_ = std::thread([work = std::move(work)]() mutable {
      for (auto& [file, promise] : work) {
        try {
          promise.set_value(draftLibraryFile(file));
        } catch (...) {
          promise.set_exception(std::current_exception());
        }
      }
    });
  }
  ~ReadAhead() { worker_.join(); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The symbols of drafts finished since the last call, each draft once (a refused one gives
  // none); false once every draft was handed out.
  bool takeReady(std::vector<SymbolPtr>& out) {
    for (; handedOut_ < inOrder_.size(); ++handedOut_) {
      auto& draft = inOrder_[handedOut_];
      if (draft.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
      try {
        for (const SymbolDraft& s : draft.get().symbols) out.push_back(s.symbol);
      } catch (const std::exception&) {
        // Reported when the level is asked for.
      }
    }
    return false;
  }

  // The draft of that file name, or null when it was not read ahead.
  std::shared_future<LibraryDraft>* draft(const std::string& fileName) {
    auto it = drafts_.find(fileName);
    return it == drafts_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::shared_future<LibraryDraft>> drafts_;
  std::vector<std::shared_future<LibraryDraft>> inOrder_;  // as the worker drafts them
  size_t handedOut_ = 0;
  std::thread worker_;
};

std::vector<std::filesystem::path> libraryFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    auto p = entry.path();
    if (p.extension() == ".json" && p.filename() != "settings.json" && p.filename() != kShellLibraryFile) {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A name can only select a file of the assets directory itself: plain letters and digits.
bool isLibraryName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c));
  });
}

}  // namespace

std::vector<ContentProblem> installGameContent(ContentSet& content, const std::filesystem::path& assetsDir) {
  GameLibraries libraries(content);
  std::vector<ContentProblem> problems;
  libraries.load(content, assetsDir / kShellLibraryFile, &problems, LibraryNames::Shared);
  for (auto& file : libraryFiles(assetsDir)) libraries.load(content, file, &problems, LibraryNames::Own);
  return problems;
}

void installGameContentOnDemand(ContentSet& content, const std::filesystem::path& assetsDir, bool readAhead) {
  auto libraries = std::make_shared<GameLibraries>(content);
  libraries->loadBuiltIn(content, assetsDir / kShellLibraryFile, LibraryNames::Shared);
  auto tried = std::make_shared<std::set<std::string, std::less<>>>();
  std::shared_ptr<ReadAhead> ahead =
      readAhead ? std::make_shared<ReadAhead>(libraryFiles(assetsDir)) : nullptr;
  if (ahead) content.setAheadFeed([ahead](std::vector<SymbolPtr>& out) { return ahead->takeReady(out); });
  content.setResolver([&content, libraries, tried, assetsDir, ahead](std::string_view name) {
    if (!isLibraryName(name) || tried->count(name)) return;
    auto fileName = std::string(name) + ".json";
    if (fileName == "settings.json" || fileName == kShellLibraryFile) return;
    tried->emplace(name);
    auto file = assetsDir / fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    libraries->loadBuiltIn(content, file, LibraryNames::Own, ahead ? ahead->draft(fileName) : nullptr);
  });
}

}  // namespace velmora
