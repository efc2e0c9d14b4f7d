#pragma once
// The prompt of a person at a terminal, with line editing (arrow keys, the usual emacs keys),
// the history of earlier commands kept in a file across sessions, and completion with Tab of
// the word under the cursor: a command word first, then the numbers and paths of the screen
// last shown. Used only when both standard input and standard output are terminals.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct editline;
struct history;

namespace overmatch {

class LineEditor {
public:
    // The words that may complete the word being typed: command words for the first word of
    // the line, else the words that name something on the screen.
    using Candidates = std::function<std::vector<std::string>(bool commandWord)>;

    // `history`: the file the earlier commands are read from and each new one is saved to;
    // none keeps the history for this session only.
    LineEditor(std::optional<std::filesystem::path> history, Candidates candidates);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Interrupted: Ctrl-C dropped the line.
    enum class Read { Line, End, Interrupted };
    // Shows the prompt and reads one line, without its line end.
    Read ReadLine(std::string& text);

private:
    static unsigned char Complete(editline* editor, int key);
    static unsigned char Interrupt(editline* editor, int key);
    unsigned char CompleteWord();

    std::optional<std::filesystem::path> historyFile_;
    Candidates candidates_;
    editline* editor_ = nullptr;
    history* history_ = nullptr;
    bool interrupted_ = false;  // Ctrl-C ended the line being read
};

}  // namespace overmatch
