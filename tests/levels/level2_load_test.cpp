/*
 * Checks that level 2 opens on bg1 with stop_mc and panel_stop hidden.
 */
#include "level2_fixture.h"

namespace velmora::test {

TEST_F(Level2Test, StartsInTheRoomWithTheBlockersDown) {
  EXPECT_EQ(view(), "bg1");
  EXPECT_FALSE(at("stop_mc")->visible());
  EXPECT_FALSE(at("panel_stop")->visible());
}

}  // namespace velmora::test
