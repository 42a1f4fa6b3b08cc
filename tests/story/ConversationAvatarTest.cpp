// Portraits: choosing a face by name, the silhouette, and what the shipped characters can show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "engine/Portrait.h"
#include "engine/Ui.h"
#include "story/ConversationAvatar.h"

using namespace Conversation;

namespace {

// One frame with one layer named after the animation, just enough for a face to be found and
// played.
engine::FlipBook Book(const std::string& layer) {
    engine::FlipBook book;
    book.Frames = {{layer}};
    return book;
}

} // namespace

TEST(ConversationAvatar, FacesMatchByTrimmedCaseBlindNameAndTheLastMatchWins) {
    StoryWorld w;
    AvatarTemplate avatar;
    avatar.Name = "Test";
    auto skeleton = std::make_shared<engine::SkeletonData>();
    for (const char* name : {"Idle", "angry", "Angry", "smile"}) skeleton->Animations[name] = Book(name);
    avatar.Skeleton = skeleton;
    avatar.NormalFace = {FaceMode::Normal, "Idle", true};
    // Two faces differ only in case and loop flag, so the result tells which one won. The Sad face
    // has an empty name, which a blank request must not select: it gets the normal face.
    avatar.Faces = {{FaceMode::Angry, "angry", true}, {FaceMode::Smile, "smile", false}, {FaceMode::Angry, "Angry", false},
                    {FaceMode::Sad, "", true}};
    ConversationAvatar& copy = ConversationAvatar::Create(*w.Core.Find("Canvas"), avatar);

    struct Case {
        const char* Asked;
        const char* Played;
        bool Loop;
    };
    // "Angry " trimmed and compared without case matches both the first face, which loops, and the
    // third, which does not; the expected false shows that the later one is taken.
    for (const Case& c : {Case{"Angry ", "Angry", false}, Case{" angry", "Angry", false}, Case{"SMILE", "smile", false},
                          Case{"nobody", "Idle", true}, Case{"", "Idle", true}, Case{"  ", "Idle", true}}) {
        copy.SetMode(c.Asked, false);
        EXPECT_EQ(copy.Graphic->AnimationName(), c.Played) << "\"" << c.Asked << "\"";
        EXPECT_EQ(copy.Graphic->IsLooping(), c.Loop) << "\"" << c.Asked << "\"";
    }
    EXPECT_EQ(copy.Graphic->Color, engine::Color::White());
    copy.SetMode("smile", true);
    EXPECT_EQ(copy.Graphic->Color, engine::Color::Black()) << "a hidden speaker is a silhouette";
    copy.SetMode(FaceMode::Angry);
    copy.SetMode("smile", false);
    copy.SetMode(FaceMode::Angry);
    EXPECT_EQ(copy.Graphic->AnimationName(), "Angry") << "by mood: the last face of that mood";
    // By name this face played without looping, as its own flag says. By mood it loops all the
    // same, so the two calls are not interchangeable.
    EXPECT_TRUE(copy.Graphic->IsLooping());
}

TEST(ConversationAvatar, AnActiveCopySitsInItsSlot) {
    StoryWorld w;
    auto tornik = w.Content.Avatar("Tornik");
    ASSERT_NE(tornik, nullptr);
    engine::GameObject& slot = w.Core.Find("Canvas")->CreateChild("Slot");
    auto& slotRect = slot.AddComponent<engine::RectTransform>();
    ConversationAvatar& copy = ConversationAvatar::Create(*w.Core.Find("Canvas"), *tornik);
    // Scale and position are set off their resting values first, so the 1 and 0 below can only
    // come from Active.
    copy.Owner().LocalScale = {2, 2, 2};
    copy.MyRect->AnchoredPosition = {50, 50};
    // Create leaves the copy inactive; it is shown by Active and hidden again by Deactive, without
    // being destroyed.
    EXPECT_FALSE(copy.Owner().ActiveSelf());
    copy.Active(slotRect, "Smile", false);
    EXPECT_EQ(copy.Owner().Parent(), &slot);
    EXPECT_TRUE(copy.Owner().ActiveInHierarchy());
    EXPECT_EQ(copy.Owner().LocalScale.X, 1);
    EXPECT_EQ(copy.MyRect->AnchoredPosition.X, 0);
    EXPECT_EQ(copy.Graphic->AnimationName(), "Smile");
    copy.Deactive();
    EXPECT_FALSE(copy.Owner().ActiveSelf());
}

TEST(ConversationAvatar, TheShippedCharactersHaveEveryFaceAndTalkWithEach) {
    StoryWorld w;
    for (const char* name : {"Tornik", "GrandTornik"}) {
        auto avatar = w.Content.Avatar(name);
        ASSERT_NE(avatar, nullptr) << name << ": " << ::testing::PrintToString(w.Content.Problems());
        for (const char* face : {"Idle", "Talk", "Smile", "Angry"}) {
            const engine::FlipBook* book = avatar->Skeleton->Find(face);
            ASSERT_NE(book, nullptr) << name << " " << face;
            // The mouth opens on the voice whatever the face: some layer of every frame changes.
            for (const auto& frame : book->Frames) {
                bool opens = false;
                // One layer known to OpenMouth is enough for a frame; a frame without layers
                // leaves opens false and fails.
                for (const std::string& layer : frame) opens = opens || book->OpenMouth.contains(layer);
                EXPECT_TRUE(opens) << name << " " << face;
            }
        }
    }
}
