#pragma once
// One line of a script, split into words. Words are separated by spaces or tabs; a word in
// double quotes may hold spaces, with \" \\ \n and \t as escapes; a '#' at the start of a word
// begins a comment that runs to the end of the line. `type` takes the rest of its line as
// the text, so the words are kept with their place in the line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class ScriptLine {
public:
    // Throws CommandError for an unterminated quote or an unknown escape.
    static ScriptLine Parse(std::string_view text);
    // `word` in double quotes with the escapes Parse reads, so that a name with blanks, quotes
    // or a '#' in it stays one word of a command built from it.
    static std::string Quote(std::string_view word);

    bool empty() const { return words_.empty(); }
    // The first word; empty for a blank or comment line.
    const std::string& command() const;
    // The words after the command.
    std::size_t argumentCount() const { return words_.empty() ? 0 : words_.size() - 1; }
    const std::string& argument(std::size_t index) const { return words_.at(index + 1).text; }

    // Argument `index` and everything after it as one text: a quoted word by itself, else the
    // line from there to its end as written ('#' included), without trailing blanks. Throws
    // CommandError when a quoted text is followed by more words.
    std::string RestFrom(std::size_t index) const;

private:
    struct Word {
        std::string text;
        std::size_t start = 0;
        bool quoted = false;
    };
    std::string line_;
    std::vector<Word> words_;
};

}  // namespace overmatch
