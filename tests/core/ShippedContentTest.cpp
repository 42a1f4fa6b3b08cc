// The content the game ships with passes `otagh-author check`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/ContentCheck.h"

TEST(ContentCheck, TheShippedContentIsValid) {
    const std::vector<std::string> problems = CheckContent(OTAGH_DEFAULT_CONTENT_DIR);
    EXPECT_THAT(problems, ::testing::IsEmpty()) << ::testing::PrintToString(problems);
}
