#pragma once
// The level designers' commands of otagh-author. Each reads content/DataBases/Levels.json, changes
// it and writes it back in a stable, reviewable form (2-space indent, keys in declaration order,
// UTF-8 unescaped, trailing newline), or checks the content:
//
//   check [--content DIR]                          every problem with file and field; 1 when any
//   MakeExtraLetter [--content DIR] [--seed N]     word letters and decoys up to 12 keyboard letters
//   MakeNamea [--content DIR]                      the last room's levels become Level367, Level368, ...
//   Add6LevelFromEydToLastRoom [--content DIR]     six holiday levels move to the last regular room
//   CreateNewLevel ROOM WORD WORDLETTERS OTHERLETTERS HINT1 HINT2 [--content DIR]
//                                                  letters separated by spaces; WORDLETTERS "" takes the word's
//   unlock --profile FILE [--content DIR]          marks levels up to LevelDebug done in a player's store
//   MakeID [--content DIR]                         every quiz's question ids (Story/Quizzes/*.json) become
//                                                  its ID, "-" and the question's position
//
// argv[0] is the command's name. Returns 0 on success, 1 on a content problem, 2 for bad arguments.
#include <iosfwd>

int RunCheckCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunMakeExtraLetterCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunMakeNameaCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunAdd6LevelFromEydToLastRoomCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunCreateNewLevelCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunMakeIDCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
int RunUnlockCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
