#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;

TEST(DisplayTree, RotationIsKeptWithinHalfTurn) {
  Clip c;
  c.setRotation(320);
  EXPECT_DOUBLE_EQ(c.rotation(), -40);
}
