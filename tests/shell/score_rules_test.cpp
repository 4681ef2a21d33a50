// Scores from seconds and the clock texts.
#include <gtest/gtest.h>

#include "shell/level_records.h"
#include "shell/score_rules.h"

namespace velmora {
namespace {

// Checks the conversions from elapsed seconds to a score and to minute and second texts by tables
// of input and expected result. A last test covers how field names such as timeCount3 map to a
// level's record.
struct ScoreCase {
  int64_t seconds;
  int64_t score;
};

class ScoreRules : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreRules, FiftyThousandOverSecondsTimesHundredTruncated) {
  EXPECT_EQ(scoreForSeconds(GetParam().seconds), GetParam().score);
}

// Truncation comes after the multiplication: 3 seconds give 1666666, where cutting 50000 / 3 to
// 16666 first would give 1666600. Zero seconds score 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreRules,
                         testing::Values(ScoreCase{1, 5000000}, ScoreCase{3, 1666666}, ScoreCase{60, 83333},
                                         ScoreCase{600, 8333}, ScoreCase{3600, 1388}, ScoreCase{0, 0},
                                         ScoreCase{7, 714285}));

struct TextCase {
  int64_t seconds;
  const char* min;
  const char* sec;
};

class ClockTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ClockTexts, AtLeastTwoDigitsEach) {
  MinSec t = minSecOf(GetParam().seconds);
  EXPECT_EQ(t.min, GetParam().min);
  EXPECT_EQ(t.sec, GetParam().sec);
}

// Minutes do not roll over into hours, so 6000 seconds read 100 and 00.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTexts,
                         testing::Values(TextCase{59, "00", "59"}, TextCase{6000, "100", "00"},
                                         TextCase{61, "01", "01"}, TextCase{0, "00", "00"},
                                         TextCase{600, "10", "00"}));

// The suffix must be a whole number from 1 to 21 without a leading zero, so each level has one
// spelling per field.
TEST(LevelRecords, FamilyNamesTakeExactLevelNumbersOnly) {
  EXPECT_EQ(familyMember("timeCount3", "timeCount"), 3);
  EXPECT_EQ(familyMember("timeCount21", "timeCount"), 21);
  EXPECT_FALSE(familyMember("timeCount22", "timeCount"));
  EXPECT_FALSE(familyMember("timeCount0", "timeCount"));
  EXPECT_FALSE(familyMember("timeCount03", "timeCount"));
  EXPECT_FALSE(familyMember("timeCount", "timeCount"));
  EXPECT_FALSE(familyMember("timeCount3x", "timeCount"));
  LevelRecords r;
  EXPECT_TRUE(r.setField("gameScore4", 12.0));
  EXPECT_EQ(std::get<double>(*r.field("gameScore4")), 12);
  EXPECT_FALSE(r.setField("tId4", 5.0));  // clock ids belong to the scheduler
  // A number field refuses text and reports it by returning false.
  EXPECT_FALSE(r.setField("timeCount4", std::string("ten")));
}

}  // namespace
}  // namespace velmora
