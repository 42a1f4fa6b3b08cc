// The content the game ships with passes `otagh-author check`, and every level can be solved by looking
// around its room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/ContentCheck.h"

TEST(ContentCheck, TheShippedContentIsValid) {
    const std::vector<std::string> problems = CheckContent(OTAGH_DEFAULT_CONTENT_DIR);
    EXPECT_THAT(problems, ::testing::IsEmpty()) << ::testing::PrintToString(problems);
}

TEST(ContentCheck, EveryShippedLevelHasAClueScene) {
    EXPECT_THAT(LevelsWithoutScene(OTAGH_DEFAULT_CONTENT_DIR), ::testing::IsEmpty());
}
