/*
 * Runs the authoring commands on a content folder. Each command parses its own argv, whose first
 * item is the command's name, and returns 0 on success, 2 for wrong options or a wrong number of
 * arguments, and 1 when the work fails. Those that change the level database hand a callback to
 * Edit, which reads the file, lets the callback alter the copy in memory and writes it back if
 * that succeeds. MakeID rewrites quiz files through the same WriteFile, unlock works on a player's
 * profile through an engine World, and check changes nothing. Results, including the problems
 * check finds, go to out, and complaints about a command go to err.
 */
#include "authoring/LevelCommands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/ContentCheck.h"
#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "story/MultiQuestionData.h"
#include "text/Utf.h"

namespace fs = std::filesystem;

namespace {

// The options every command shares, and the positional arguments left over.
struct Arguments {
    fs::path Content = OTAGH_DEFAULT_CONTENT_DIR;
    // Tells a typed --content from the default, which the path cannot do when someone types the
    // default itself. The check command needs this to refuse a folder given in two ways.
    bool ContentGiven = false;
    std::string Profile;
    // Optional, so that --seed 0 differs from no seed at all.
    std::optional<std::uint32_t> Seed;
    std::vector<std::string> Positional;
};

// Options and positional arguments may be mixed in any order, and a repeated option keeps its last
// value. The options are accepted here whatever the command, so one that cannot use an option has
// to refuse it itself, as check and MakeID do.
std::optional<Arguments> Parse(int argc, char** argv, std::ostream& err) {
    Arguments args;
    const std::string command = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--content" || option == "--profile" || option == "--seed";
        // Tested once for all three options, which keeps each argv[++i] below within argc. The
        // next word is the value whatever it looks like: "--profile --seed 5" makes the profile
        // "--seed" and leaves 5 as a positional argument.
        if (takesValue && i + 1 >= argc) {
            err << "otagh-author " << command << ": " << option << " needs a value\n";
            return std::nullopt;
        }
        if (option == "--content") {
            args.Content = argv[++i];
            args.ContentGiven = true;
        } else if (option == "--profile") {
            args.Profile = argv[++i];
        } else if (option == "--seed") {
            const std::string value = argv[++i];
            std::uint32_t seed = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), seed).ptr != value.data() + value.size()) {
                err << "otagh-author " << command << ": --seed takes a whole number, not \"" << value << "\"\n";
                return std::nullopt;
            }
            args.Seed = seed;
        } else if (option.starts_with("--")) {
            err << "otagh-author " << command << ": unknown option \"" << option << "\"\n";
            return std::nullopt;
        } else {
            // A word with a single dash, such as -x, lands here as well. So does an empty string,
            // which CreateNewLevel relies on for its third argument.
            args.Positional.push_back(option);
        }
    }
    return args;
}

fs::path DatabasePath(const Arguments& args) { return args.Content / (std::string(LevelsDatabase::ResourcePath) + ".json"); }

// Stricter than the check command: one field problem is enough to return nothing. The callers in
// Edit write the whole database back, so a field that was not read properly would be replaced in
// the file by whatever the reader left in its place.
std::optional<LevelsDatabase> ReadDatabase(const Arguments& args, std::ostream& err) {
    const fs::path path = DatabasePath(args);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path.string() << ": cannot be read\n";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function called text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<nlohmann::json> document = engine::ParseJson(text, path.string(), &error);
    if (!document) {
        err << error << "\n";
        return std::nullopt;
    }
    FieldReader reader;
    LevelsDatabase database = LevelsDatabase::FromJson(*document, reader);
    // All problems are printed before the result is refused, so the author can mend them in one
    // go.
    for (const std::string& problem : reader.Problems()) err << path.string() << ": " << problem << "\n";
    if (!reader.Ok()) return std::nullopt;
    return database;
}

// Written beside the file and renamed over it, so a failed write never leaves half a file.
bool WriteFile(const fs::path& path, const std::string& text, std::ostream& err) {
    // In the same folder as the target, so the rename stays within one file system, where it can
    // replace the file in one step.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. Text still in its buffer would
        // otherwise not be in the file yet, and Windows may refuse to rename a file that is open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            err << temporary.string() << ": cannot be written\n";
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        err << path.string() << ": cannot be replaced: " << error.message() << "\n";
        return false;
    }
    return true;
}

// The text is made entirely from ToJson, so layout done by hand, or a key that ToJson does not
// write, is not kept. dump throws on a string that is not UTF-8, so commands have to test new text
// before it enters the database.
bool WriteDatabase(const Arguments& args, const LevelsDatabase& database, std::ostream& err) {
    return WriteFile(DatabasePath(args), database.ToJson().dump(2) + "\n", err);
}

// Reads the database, lets change edit it, and writes it back when change succeeds.
int Edit(int argc, char** argv, std::ostream& out, std::ostream& err, std::size_t positionalCount,
         const std::function<bool(Arguments&, LevelsDatabase&)>& change) {
    // Wrong arguments are settled before the database is touched, so they give 2 even when the
    // file is broken.
    std::optional<Arguments> args = Parse(argc, argv, err);
    if (!args) return 2;
    if (args->Positional.size() != positionalCount) {
        err << "otagh-author " << argv[0] << ": expected " << positionalCount << " arguments, got "
            << args->Positional.size() << "\n";
        return 2;
    }
    std::optional<LevelsDatabase> database = ReadDatabase(*args, err);
    if (!database) return 1;
    // When change returns false the edited copy is dropped and the file stays as it was. Nothing
    // is printed here, so change must have written the reason to err itself.
    if (!change(*args, *database)) return 1;
    if (!WriteDatabase(*args, *database, err)) return 1;
    out << "wrote " << DatabasePath(*args).string() << "\n";
    return 0;
}

// Splits at white space, and runs of it count as one gap: "a  b " gives a and b, and an empty text
// gives no letters.
std::vector<std::string> SplitLetters(const std::string& text) {
    std::vector<std::string> letters;
    std::istringstream in(text);
    for (std::string letter; in >> letter;) letters.push_back(letter);
    return letters;
}

} // namespace

int RunCheckCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    std::optional<Arguments> args = Parse(argc, argv, err);
    if (!args) return 2;
    // A bare folder is the content root, as --content gives it: a copy must be read, not ./content.
    if (args->Profile.size() || args->Seed) {
        err << "otagh-author check: takes only a content folder (DIR or --content DIR)\n";
        return 2;
    }
    // The folder may be given in one way: a second one is refused, and so is a bare folder beside
    // --content even when both name the same place.
    if (args->Positional.size() > 1 || (args->Positional.size() == 1 && args->ContentGiven)) {
        err << "otagh-author check: expected one content folder, got";
        if (args->ContentGiven) err << " --content " << args->Content.string();
        for (const std::string& extra : args->Positional) err << " \"" << extra << "\"";
        err << "\n";
        return 2;
    }
    if (args->Positional.size() == 1) args->Content = args->Positional[0];
    const std::vector<std::string> problems = CheckContent(args->Content);
    for (const std::string& problem : problems) out << problem << "\n";
    for (const std::string& warning : ContentWarnings(args->Content)) out << "warning: " << warning << "\n";
    // Neither these levels nor the warnings affect the result: a folder with ten such levels and
    // no problems still ends with "is valid" and 0.
    const std::vector<std::string> sceneless = LevelsWithoutScene(args->Content);
    for (const std::string& level : sceneless) out << level << "\n";
    if (!sceneless.empty()) {
        out << "check: " << sceneless.size() << (sceneless.size() == 1 ? " level has" : " levels have")
            << " no clue scene and can be solved only from the hints\n";
    }
    if (!problems.empty()) {
        out << "check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << args->Content.string() << "\n";
        return 1;
    }
    out << "check: " << args->Content.string() << " is valid\n";
    return 0;
}

int RunMakeExtraLetterCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    return Edit(argc, argv, out, err, 0, [&](Arguments& args, LevelsDatabase& database) {
        // With --seed a run can be repeated on the same database; without it the seed comes from
        // random_device, so two runs may pick different letters.
        engine::Random random(args.Seed.value_or(std::random_device{}()));
        std::string error;
        // The command reports each level it fills (name, word, letter count) through the log.
        const int listener = engine::Log::Subscribe([&](const engine::LogLine& line) { out << line.Text << "\n"; });
        const bool filled = database.MakeExtraLetter(random, &error);
        // Done before filled is tested, so neither way out leaves the listener behind. It refers
        // to out, which belongs to the caller and may be gone when the next log line comes.
        engine::Log::Unsubscribe(listener);
        if (!filled) {
            err << DatabasePath(args).string() << ": " << error << "\n";
            return false;
        }
        return true;
    });
}

// MakeLevelsName returns nothing that could be tested, so the callback reports success and the
// file is rewritten even if no name changed.
int RunMakeNameaCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    return Edit(argc, argv, out, err, 0, [](Arguments&, LevelsDatabase& database) {
        database.MakeLevelsName();
        return true;
    });
}

int RunAdd6LevelFromEydToLastRoomCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    return Edit(argc, argv, out, err, 0, [&](Arguments&, LevelsDatabase& database) {
        // Tested before the move, which needs a last room to put the levels in; returning false
        // leaves the file alone.
        if (database.RoomsLevels.empty()) {
            err << "there is no regular room to move holiday levels to\n";
            return false;
        }
        // Printed before Edit writes the file, so it is the later "wrote" line that shows the move
        // was saved. Zero moved levels still count as success.
        out << "moved " << database.Add6LevelFromEydToLastRoom() << " holiday levels\n";
        return true;
    });
}

// The six arguments are the room type, the word, its letters, the other letters, and two texts
// passed on as they stand. Both letter lists are one argument each, with spaces between the
// letters.
int RunCreateNewLevelCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    return Edit(argc, argv, out, err, 6, [&](Arguments& args, LevelsDatabase& database) {
        const std::vector<std::string>& p = args.Positional;
        // Words and hints go into the database as JSON strings, which must be UTF-8.
        for (std::size_t i = 1; i < p.size(); ++i) {
            Utf8Error invalid;
            if (!Utf8ToUtf16(p[i], &invalid)) {
                // Arguments are counted from one with the room type as the first, so p[1], the
                // word, is argument 2. The room type is not tested, as it is looked up by name and
                // its text is not stored.
                err << "otagh-author CreateNewLevel: argument " << i + 1 << " is not text: " << invalid.Describe() << "\n";
                return false;
            }
        }
        const std::optional<RoomType> type = RoomTypeFromName(p[0]);
        if (!type) {
            err << "unknown room type \"" << p[0] << "\" (Room1 to Room" << RoomTypeCount << ")\n";
            return false;
        }
        // An empty third argument asks for the letters to be taken from the word, with the same
        // function CheckLevel compares against. Letters typed by hand are used as given and may
        // fail that check later.
        std::vector<std::string> wordLetters = p[2].empty() ? LevelsDatabase::LettersOf(p[1]) : SplitLetters(p[2]);
        std::string error;
        if (!database.CreateNewLevel(*type, p[1], std::move(wordLetters), SplitLetters(p[3]), p[4], p[5], &error)) {
            err << error << "\n";
            return false;
        }
        return true;
    });
}

int RunUnlockCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    std::optional<Arguments> args = Parse(argc, argv, err);
    if (!args) return 2;
    if (args->Profile.empty() || !args->Positional.empty()) {
        err << "usage: otagh-author unlock --profile FILE [--content DIR]\n";
        return 2;
    }
    // The paths reach the game code through the World, so it is made before the database is asked
    // for. It must also stay alive while the database works on the profile.
    engine::WorldSettings settings;
    settings.ContentRoot = args->Content.string();
    settings.ProfilePath = args->Profile;
    engine::World world(settings);
    // Null when the database did not load; LoadError then has the reason.
    LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database) {
        err << LevelsDatabase::LoadError() << "\n";
        return 1;
    }
    // The player's own order decides which levels the first LevelDebug + 1 are.
    database->LoadLevels();
    database->unlockLevels();
    // LevelDebug may lie beyond the last level: with LevelDebug 50 and 20 levels the line says 0
    // to 19. The size is cast before the subtraction, so the sum is done in int.
    out << "marked levels 0 to " << std::min<int>(database->LevelDebug, static_cast<int>(database->Levels.size()) - 1)
        << " done in " << args->Profile << "\n";
    // Called by hand while world still exists, since world is destroyed on return.
    LevelsDatabase::Unload();
    return 0;
}

int RunMakeIDCommand(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    std::optional<Arguments> args = Parse(argc, argv, err);
    if (!args) return 2;
    if (!args->Positional.empty() || args->Profile.size() || args->Seed) {
        err << "usage: otagh-author MakeID [--content DIR]\n";
        return 2;
    }
    const fs::path folder = args->Content / MultiQuestion::MultiQuestionData::QuizzesFolder;
    std::vector<fs::path> files;
    std::error_code listError;
    for (fs::directory_iterator it(folder, listError), end; !listError && it != end; it.increment(listError))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // A missing folder is no failure: the list stays empty, nothing is written and the result is
    // 0. Other errors stop the command before any quiz is rewritten, as the list may be
    // incomplete.
    if (listError && listError != std::errc::no_such_file_or_directory) {
        err << folder.string() << ": cannot be read: " << listError.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Ordered, so the rewrite changes the ids and nothing else of the author's file.
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
        // The parse gives a discarded value in place of an exception, and is_object is false for
        // it, so text that is not JSON fails here too. contains has to come before each [], which
        // would add a missing key to the document.
        const bool shaped = document.is_object() && document.contains("ID") && document["ID"].is_string() &&
                            document.contains("Questions") && document["Questions"].is_array();
        // Starts from shaped, and the loop tests shaped as well, so Questions is looked up just
        // when it is known to be an array. An empty array passes.
        bool questionsAreObjects = shaped;
        for (std::size_t i = 0; shaped && i < document["Questions"].size(); ++i)
            questionsAreObjects = questionsAreObjects && document["Questions"][i].is_object();
        if (!in || !questionsAreObjects) {
            err << path.string() << ": not a quiz (an object with a string ID and a Questions array of objects)\n";
            ++failed;
            continue;
        }
        // Holds the ID and the right number of blank questions, which is all MakeID is given; the
        // ids can therefore not depend on the wording. The resize has to come first, so that there
        // are questions to number.
        MultiQuestion::MultiQuestionData quiz;
        quiz.ID = document["ID"].get<std::string>();
        quiz.Questions.resize(document["Questions"].size());
        quiz.MakeID();
        // Both lists have the same length from the resize, so i means the same question in each. A
        // question without an id gets the key added at its end.
        for (std::size_t i = 0; i < quiz.Questions.size(); ++i) document["Questions"][i]["id"] = quiz.Questions[i].id;
        if (!WriteFile(path, document.dump(2, ' ', false) + "\n", err)) {
            ++failed;
            continue;
        }
        out << "wrote " << path.string() << " (" << quiz.Questions.size() << " questions)\n";
    }
    // One bad file makes the result 1 but undoes nothing: quizzes already written keep their new
    // ids.
    return failed ? 1 : 0;
}
