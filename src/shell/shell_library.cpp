#include "shell/shell_library.h"

#include "platform/behaviour_vocabulary.h"
#include "platform/content_loader.h"
#include "shell/mainclass.h"

namespace velmora {

void loadShellLibrary(ContentSet& content, const std::filesystem::path& assetsDir) {
  Mainclass::registerIn(content);
  if (content.symbol(Mainclass::kClassName)) return;  // already loaded with the other assets
  // The pages are timelines, placements and art; their behaviour is the shell's code.
  static const BehaviourVocabulary noBehaviour;
  loadLibraries(content, {assetsDir / kShellLibraryFile}, noBehaviour);
}

}  // namespace velmora
