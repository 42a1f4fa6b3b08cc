// otagh-author: the content authors' command line.
#include "authoring/LevelCommands.h"
#include "authoring/Shape.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// One row of the dispatch table: main compares Name with the first argument and PrintUsage prints
// Name beside Summary, so a command added to the table needs no other change here.
struct Command {
    const char* Name;
    const char* Summary;
    // argv starts at the command's name.
    int (*Run)(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
};

// Names match exactly, case included, and the usage text lists the rows in this order.
constexpr Command Commands[] = {
    {"shape", "reading-order Persian lines on stdin, display form on stdout (--hex: code units)", RunShapeCommand},
    {"check", "validate all content, listing every problem with file and field [DIR | --content DIR]", RunCheckCommand},
    {"MakeExtraLetter", "fill every level's word letters and decoys up to 12 [--content DIR] [--seed N]",
     RunMakeExtraLetterCommand},
    {"MakeNamea", "name the last room's levels Level367, Level368, ... [--content DIR]", RunMakeNameaCommand},
    {"Add6LevelFromEydToLastRoom", "move six holiday levels to the last room [--content DIR]",
     RunAdd6LevelFromEydToLastRoomCommand},
    {"CreateNewLevel", "ROOM WORD WORDLETTERS OTHERLETTERS HINT1 HINT2: append a level [--content DIR]",
     RunCreateNewLevelCommand},
    {"MakeID", "every quiz's question ids: its ID, \"-\" and the position [--content DIR]", RunMakeIDCommand},
    {"unlock", "mark the levels up to LevelDebug done in a player's store --profile FILE [--content DIR]",
     RunUnlockCommand},
};

void PrintUsage() {
    std::fputs("usage: otagh-author COMMAND [ARGS]\ncommands:\n", stderr);
    for (const Command& command : Commands) {
        // The column is 26 wide because the longest name, Add6LevelFromEydToLastRoom, has 26
        // characters; a longer one would push its summary out of line.
        std::fprintf(stderr, "  %-26s %s\n", command.Name, command.Summary);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    for (const Command& command : Commands) {
        if (std::strcmp(argv[1], command.Name) != 0) continue;
        // The commands report every problem they know of; anything else is a fault of ours, said plainly.
        try {
            // Shifted by one: for "otagh-author check DIR", argc 3 becomes 2 and the command sees
            // argv[0] "check" and argv[1] "DIR". Its return value becomes the exit code.
            return command.Run(argc - 1, argv + 1, std::cin, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "otagh-author %s: internal error: %s\n", argv[1], e.what());
            // 70 is the sysexits code for an internal software error, distinct from the 2 used
            // here for a wrong command line.
            return 70;
        }
    }
    // Reached only when no name matched, since a matching row returns from inside the loop.
    std::fprintf(stderr, "otagh-author: unknown command \"%s\"\n", argv[1]);
    PrintUsage();
    return 2;
}
