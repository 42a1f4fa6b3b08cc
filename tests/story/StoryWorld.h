#pragma once
// The conversation overlay as the core object carries it, in the test world, with the shipped
// characters (Tornik, GrandTornik) and box animation; conversations are built in code. The language
// is English, so lines show as written.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "story/ConversationContent.h"
#include "story/ConversationSystem.h"
#include "support/TestWorld.h"

class StoryWorld : public TestWorld {
public:
    StoryWorld();

    engine::GameObject& Core;
    Conversation::ConversationSystem& System;
    Conversation::ConversationContent Content;

    // A shipped voice clip: "Audio/Voices/Conversations/Tornik/R1L01-Wrong-1", about 2.5 s.
    static constexpr const char* VoicePath = "Audio/Voices/Conversations/Tornik/R1L01-Wrong-1";
    // A loud tone of that length, made in memory.
    const engine::AudioClip* Voice(float seconds);
    // A line of avatar (a position in Avatars) in that box; clip "voice" is VoicePath.
    static Conversation::ConversationData::Dialogue Line(int avatar, Conversation::VisionAlign vision, std::string text,
                                                         std::string clip = "");
    // Its avatars by name, Tornik and GrandTornik by default.
    std::shared_ptr<Conversation::ConversationData> Conversation(std::vector<Conversation::ConversationData::Dialogue> lines,
                                                                 std::vector<std::string> avatars = {"Tornik", "GrandTornik"});

    // A press and release of the pointer on the middle of the screen, a frame each.
    void Tap();
    // Runs frames until done() or the seconds are over.
    void SecondsUntil(const std::function<bool()>& done, float seconds);
    // Taps, waiting for each line to be open, until the conversation ends (or 30 taps).
    void TapToTheEnd();
};
