/*
 * Checks how ScriptLine turns one line of a script into a command and its arguments. Parse splits
 * the words, Quote writes a name so that Parse reads it back unchanged, and RestFrom takes the
 * tail of a line as one text. Malformed quoting ends in a CommandError.
 */
#include "terminal/ScriptLine.h"

#include "terminal/CommandError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace overmatch {
namespace {

// The command is not counted among the arguments, so argument(0) is the line's second word.
std::vector<std::string> Words(std::string_view text) {
    ScriptLine line = ScriptLine::Parse(text);
    std::vector<std::string> words;
    if (line.empty()) return words;
    words.push_back(line.command());
    for (std::size_t i = 0; i < line.argumentCount(); ++i) words.push_back(line.argument(i));
    return words;
}

TEST(ScriptLines, SplitIntoWordsWithQuotesAndComments) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    EXPECT_THAT(Words(""), IsEmpty());
    EXPECT_THAT(Words("   \t "), IsEmpty());
    EXPECT_THAT(Words("# a comment"), IsEmpty());
    EXPECT_THAT(Words("  tap Canvas/Home/Play   # the big button"), ElementsAre("tap", "Canvas/Home/Play"));
    EXPECT_THAT(Words("tap \"Canvas/Main Menu/Play\""), ElementsAre("tap", "Canvas/Main Menu/Play"));
    EXPECT_THAT(Words("tap \"a \\\"b\\\" \\\\ \\n\""), ElementsAre("tap", "a \"b\" \\ \n"));
    // A # opens a comment only at the start of a word.
    EXPECT_THAT(Words("tap a#b"), ElementsAre("tap", "a#b"));
    EXPECT_THAT(Words("wait 2\r"), ElementsAre("wait", "2"));
    // Empty quotes still make a word, unlike blank space.
    EXPECT_THAT(Words("tap \"\""), ElementsAre("tap", ""));
}

TEST(ScriptLines, AQuotedNameComesBackAsOneWord) {
    for (std::string_view name : {"Canvas/Home/Play", "Main Menu/Play", "say \"hi\"", "back\\slash", "a#b",
                                  "two\nlines\tand a tab", ""}) {
        SCOPED_TRACE(name);
        // The trailing comment shows that the quoted word ends where it should, even for an empty
        // name.
        EXPECT_THAT(Words("tap " + ScriptLine::Quote(name) + " # a comment"),
                    ::testing::ElementsAre("tap", std::string(name)));
    }
}

TEST(ScriptLines, RefuseBrokenQuotes) {
    // In turn: a quote never closed, a backslash with nothing after it, text touching the closing
    // quote, and an unknown escape.
    for (std::string_view bad : {"tap \"open", "tap \"a\\", "tap \"a\"b", "tap \"\\q\""}) {
        EXPECT_THROW(ScriptLine::Parse(bad), CommandError) << bad;
    }
}

TEST(ScriptLines, TheRestOfALineIsTakenAsWritten) {
    struct Case {
        std::string_view line, rest;
    };
    // Index 1 skips Name, which is argument 0. Unquoted text keeps its inner spaces and #, losing
    // only the blanks around it.
    const Case cases[] = {
        {"type Name Agent #1  ", "Agent #1"},
        {"type Name   two  words", "two  words"},
        {"type Name \"  padded \\\"x\\\"  \"", "  padded \"x\"  "},
        {"type Name \"quoted\" # and a comment", "quoted"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptLine::Parse(c.line).RestFrom(1), c.rest) << c.line;
    EXPECT_THROW(ScriptLine::Parse("type Name \"a\" b").RestFrom(1), CommandError);
}

}  // namespace
}  // namespace overmatch
