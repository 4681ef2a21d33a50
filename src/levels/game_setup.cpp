/*
 * Loads the content, then creates the root from it and makes it the runtime's display root.
 */
#include "levels/game_setup.h"

#include "levels/game_content.h"

namespace velmora {

std::shared_ptr<Mainclass> installGameRoot(Runtime& rt, const std::filesystem::path& assetsDir,
                                           bool readAhead) {
  installGameContentOnDemand(rt.content(), assetsDir, readAhead);
  auto root = std::dynamic_pointer_cast<Mainclass>(rt.content().create(Mainclass::kClassName));
  // A plain Mainclass stands in, so the caller never gets null.
  if (!root) root = std::make_shared<Mainclass>();
  rt.setDisplayRoot(root);
  return root;
}

}  // namespace velmora
