#include "levels/game_content.h"

#include <algorithm>
#include <iostream>

#include "framework/framework_registry.h"
#include "levels/level1/register.h"
#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"
#include "puzzles/clock_mark_dial.h"
#include "puzzles/register.h"
#include "shell/mainclass.h"
#include "shell/shell_library.h"

namespace velmora {

namespace {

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

}  // namespace

std::vector<ContentProblem> installGameContent(ContentSet& content, const std::filesystem::path& assetsDir) {
  Mainclass::registerIn(content);
  registerPuzzleClasses(content);
  registerLevel1Classes(content);

  FrameworkRegistry registry;
  addPuzzleKinds(registry);
  registerClockMarkDials(registry);
  registerLevel1Kinds(registry);
  BehaviourVocabulary vocabulary;
  registry.registerVocabulary(vocabulary);

  std::vector<ContentProblem> problems;
  auto load = [&](const std::filesystem::path& file) {
    try {
      auto libraries = loadLibraries(content, {file}, vocabulary);
      registry.installClasses(content, libraries);
    } catch (const std::exception& e) {
      problems.push_back({file.string(), e.what()});
      std::cerr << "velmora: " << e.what() << "\n";
    }
  };
  load(assetsDir / kShellLibraryFile);
  for (auto& file : libraryFiles(assetsDir)) load(file);
  return problems;
}

}  // namespace velmora
