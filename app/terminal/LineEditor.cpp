/*
 * Wraps the libedit library to read commands with history and Tab completion. The constructor sets
 * up one history and one editor and registers two key callbacks; ReadLine then runs the editor,
 * which calls those callbacks while a line is being typed. The callbacks are static functions that
 * find their object through the editor's client data. Interrupt reports back to ReadLine through a
 * flag, and CompleteWord edits the line in place.
 */
#include "terminal/LineEditor.h"

#include "terminal/TerminalText.h"

#include <histedit.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace overmatch {
namespace {

constexpr int kHistorySize = 1000;

// The buffer is static because libedit uses the returned pointer after this function has ended,
// and it is not const because the callback type asks for a char*.
char* Prompt(EditLine*) {
    static char prompt[] = "> ";
    return prompt;
}

// The list must not be empty, as front() is read at once. The prefix can only shrink: "show" and
// "shoot" leave "sho".
std::string CommonPrefix(const std::vector<std::string>& words) {
    std::string prefix = words.front();
    for (const std::string& word : words) {
        std::size_t n = 0;
        while (n < prefix.size() && n < word.size() && prefix[n] == word[n]) ++n;
        prefix.resize(n);
    }
    return prefix;
}

}  // namespace

LineEditor::LineEditor(std::optional<std::filesystem::path> history, Candidates candidates)
    : historyFile_(std::move(history)), candidates_(std::move(candidates)) {
    // The history is configured before the file is loaded, so the size limit and the dropping of
    // repeated neighbours apply to loaded entries too. The result of loading is not checked:
    // without a readable file the session starts with no history.
    HistEvent event;
    history_ = history_init();
    ::history(history_, &event, H_SETSIZE, kHistorySize);
    ::history(history_, &event, H_SETUNIQUE, 1);
    if (historyFile_) ::history(history_, &event, H_LOAD, historyFile_->c_str());
    editor_ = el_init("overmatch", stdin, stdout, stderr);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_PROMPT, Prompt);
    el_set(editor_, EL_HIST, ::history, history_);
    // The callbacks get this pointer back, so the object must stay at its address while the editor
    // exists.
    el_set(editor_, EL_CLIENTDATA, this);
    // The wide form keeps the names as given; the narrow one copies them and never frees the copies.
    el_wset(editor_, EL_ADDFN, L"overmatch-complete", L"complete the word under the cursor", Complete);
    // A key can be bound only to a function name already added, so each EL_ADDFN comes before its
    // EL_BIND.
    el_set(editor_, EL_BIND, "^I", "overmatch-complete", nullptr);
    // Ctrl-C while a line is edited is a key, not a signal: a signal could cut the editor short
    // in the middle of setting the terminal, or land just after the line was read.
    el_set(editor_, EL_SETTY, "-d", "-isig", nullptr);
    el_wset(editor_, EL_ADDFN, L"overmatch-interrupt", L"drop the line and say how to quit", Interrupt);
    el_set(editor_, EL_BIND, "^C", "overmatch-interrupt", nullptr);
}

// The editor goes first because it still refers to the history.
LineEditor::~LineEditor() {
    el_end(editor_);
    history_end(history_);
}

LineEditor::Read LineEditor::ReadLine(std::string& text) {
    int count = 0;
    interrupted_ = false;
    const char* line = el_gets(editor_, &count);
    // This must come before the other tests: Interrupt ends the line as Enter would, so el_gets
    // can hand back the dropped text as an ordinary line. The caller's text is left untouched here
    // and at the end of input.
    if (interrupted_) return Read::Interrupted;
    if (!line || count <= 0) return Read::End;
    text.assign(line, static_cast<std::size_t>(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // A blank line is still returned to the caller but is kept out of the history.
    if (text.find_first_not_of(" \t") != std::string::npos) {
        HistEvent event;
        ::history(history_, &event, H_ENTER, text.c_str());
        // Saving after each command means that a session cut short loses none of its earlier ones.
        if (historyFile_) ::history(history_, &event, H_SAVE, historyFile_->c_str());
    }
    return Read::Line;
}

unsigned char LineEditor::Interrupt(EditLine* editor, int) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    static_cast<LineEditor*>(self)->interrupted_ = true;
    return CC_NEWLINE;
}

unsigned char LineEditor::Complete(EditLine* editor, int) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return static_cast<LineEditor*>(self)->CompleteWord();
}

unsigned char LineEditor::CompleteWord() {
    const LineInfo* info = el_line(editor_);
    // A copy: the editor's buffer changes as the word is replaced.
    const std::string before(info->buffer, static_cast<std::size_t>(info->cursor - info->buffer));
    const std::size_t blank = before.find_last_of(" \t");
    const std::size_t wordStart = blank == std::string::npos ? 0 : blank + 1;
    // True when nothing but blanks precedes the word. For "show x" the first non-blank is at 0 and
    // the word starts at 5, so it is an argument; on an empty line npos makes it true.
    const bool commandWord = before.find_first_not_of(" \t") >= wordStart;
    std::string word = before.substr(wordStart);
    // Measured before the opening quote is stripped, so that the deletion below removes the quote
    // along with the word.
    const std::size_t typed = word.size();
    const bool quoted = word.starts_with('"');
    if (quoted) word.erase(0, 1);
    std::vector<std::string> matches;
    for (std::string& candidate : candidates_(commandWord)) {
        if (candidate.starts_with(word) &&
            std::find(matches.begin(), matches.end(), candidate) == matches.end())
            matches.push_back(std::move(candidate));
    }
    if (matches.empty()) return CC_ERROR;
    const std::string common = CommonPrefix(matches);
    // The text is replaced only if that makes progress. With "show" and "shoot", Tab after "sh"
    // inserts "sho"; a second Tab finds nothing longer and lists both.
    if (matches.size() == 1 || common.size() > word.size()) {
        const bool needsQuotes = quoted || common.find_first_of(" \t#") != std::string::npos;
        std::string replacement = (needsQuotes ? "\"" : "") + common;
        // Only a single match is finished with a closing quote and a blank. With several, the
        // quote stays open for more typing.
        if (matches.size() == 1) replacement += needsQuotes ? "\" " : " ";
        el_deletestr(editor_, static_cast<int>(typed));
        el_insertstr(editor_, replacement.c_str());
        return CC_REFRESH;
    }
    // Nothing more in common: list the choices under the line, then draw the line again.
    std::string list = "\n";
    for (const std::string& m : matches) list += "  " + EscapeForTerminal(m) + "\n";
    std::fputs(list.c_str(), stdout);
    std::fflush(stdout);
    return CC_REDISPLAY;
}

}  // namespace overmatch
