// The key scheme of saved values.
#include <gtest/gtest.h>

#include "core/UserData.h"
#include "engine/World.h"

// Writes through UserData and reads the world's prefs directly, or the reverse, to pin down the
// stored form. With no user loaded the prefix is empty, so "Score" is kept as "-Score".
TEST(UserData, KeysAreTheUserNameADashAndTheName) {
    engine::World world;
    UserData::SetInt("Score", 4);
    EXPECT_EQ(world.Prefs().GetInt("-Score"), 4);
    UserData::SetBool("PlayersLevelInfoToturailed", true);
    EXPECT_EQ(world.Prefs().GetInt("-PlayersLevelInfoToturailed"), 1);

    UserData::LoadUser("sara");
    EXPECT_EQ(world.Prefs().GetString("UD-UserName"), "sara");
    UserData::SetString("Note", "x");
    EXPECT_EQ(world.Prefs().GetString("sara-Note"), "x");
    EXPECT_FALSE(UserData::HasKey("Score")) << "the prefix is read at every call";
}

TEST(UserData, BooleansAreTrueOnlyForOne) {
    engine::World world;
    EXPECT_TRUE(UserData::GetBool("Absent", true));
    EXPECT_FALSE(UserData::GetBool("Absent", false));
    // The key exists, so the default of true is not used, and 2 is not 1.
    UserData::SetInt("Flag", 2);
    EXPECT_FALSE(UserData::GetBool("Flag", true));
    UserData::SetBool("Flag", false);
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(world.Prefs().GetInt("-Flag", 9), 0);
}

TEST(UserData, AValueOfAnotherTypeReadsAsTheDefault) {
    engine::World world;
    UserData::SetString("Count", "three");
    EXPECT_EQ(UserData::GetInt("Count", 7), 7);
    EXPECT_TRUE(UserData::GetBool("Count", true));
    UserData::SetFloat("Ratio", 0.5f);
    EXPECT_EQ(UserData::GetString("Ratio", "none"), "none");
    EXPECT_FLOAT_EQ(UserData::GetFloat("Ratio", 0), 0.5f);
}
