/*
 * Runs CheckVersion over a table of installed, force and available versions, where a needed force
 * wins over an available update and a number that cannot be read asks for nothing.
 */
#include "services/VersionCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionCheckTest, PlainBuildNumbersMeetTheThirdPartDottedOnesTheWholeVersion) {
    struct Case {
        const char* Installed;
        const char* Force;
        const char* Available;
        UpdateNeed Need;
    };
    // With 1.4.7 installed, a plain 8 is compared with the 7 and forces; 1.4 has no third part, so
    // 8 asks nothing. Dotted parts compare as numbers: 1.10.0 is above 1.9.9.
    const Case cases[] = {
        {"1.4.7", "8", "0", UpdateNeed::Force},
        {"1.4.7", "5", "9", UpdateNeed::Available},
        {"1.4.7", "7", "7", UpdateNeed::None},
        {"1.4.7", "", "", UpdateNeed::None},
        {"1.4", "8", "9", UpdateNeed::None},
        {"1.4.7b", "8", "9", UpdateNeed::None},
        {"1.4.7", "eight", "9", UpdateNeed::Available},
        {"1.4.7", "-8", "x.1", UpdateNeed::None},
        {"0.1.0", "1", "0", UpdateNeed::Force},
        {"0.1.0", "0", "0", UpdateNeed::None},
        {"0.1.0", "0.1.0", "0.2", UpdateNeed::Available},
        {"0.1.0", "0.0.9", "0.1", UpdateNeed::None},
        {"1.4.7", "1.10.0", "0", UpdateNeed::Force},
        {"1.10.0", "1.9.9", "1.10.0", UpdateNeed::None},
        {"1.4.7", "1.4.7.1", "0", UpdateNeed::Force},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckVersion(c.Installed, c.Force, c.Available), c.Need) << c.Installed << " " << c.Force << " " << c.Available;
}

} // namespace
