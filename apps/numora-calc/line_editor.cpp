/*
 * Reads lines at a prompt through libedit, with a history that can be kept in a file and name
 * completion on the Tab key. The constructor ties the history, the prompt and the completion key
 * to one editor and stores the object's own address there, since libedit calls back through plain
 * functions. CompleteKey fetches that address, asks for the current names at each key press and
 * leaves the matching to Complete, which touches no editor state.
 */
#include "line_editor.h"

#include <histedit.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace numora::calc {

namespace {

const char* Prompt(EditLine*) { return "> "; }

// The cast is needed because std::isalnum is undefined for negative values, which a plain char
// above 127 can have.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    }
    return true;
}

}  // namespace

LineEditor::LineEditor(std::string historyFile, std::function<std::vector<std::string>()> names)
    : historyFile_(std::move(historyFile)), names_(std::move(names)) {
    HistEvent event;
    history_ = history_init();
    ::history(history_, &event, H_SETSIZE, kHistorySize);
    ::history(history_, &event, H_SETUNIQUE, 1);
    // Loaded after the size and uniqueness are set, so both already apply to the entries read.
    if (!historyFile_.empty()) ::history(history_, &event, H_LOAD, historyFile_.c_str());

    el_ = el_init("numora-calc", stdin, stdout, stderr);
    el_set(el_, EL_EDITOR, "emacs");
    el_set(el_, EL_PROMPT, &Prompt);
    el_set(el_, EL_HIST, ::history, history_);
    // CompleteKey gets its object back from this pointer, so the editor object must stay at this
    // address while el_ exists.
    el_set(el_, EL_CLIENTDATA, this);
    // The function has to be registered under its name before a key can be bound to that name.
    el_set(el_, EL_ADDFN, "numora-complete", "Complete a name", &LineEditor::CompleteKey);
    el_set(el_, EL_BIND, "^I", "numora-complete", nullptr);
    // The user's own ~/.editrc key bindings apply as in other libedit programs.
    el_source(el_, nullptr);
}

LineEditor::~LineEditor() {
    // The editor goes first because it was given history_ to use.
    if (el_) el_end(el_);
    if (history_) history_end(history_);
}

std::optional<std::string> LineEditor::ReadLine() {
    int count = 0;
    const char* text = el_gets(el_, &count);
    // End of input or a read error gives nullopt. An empty line still counts its newline, so it
    // comes back as an empty string and does not end the session.
    if (text == nullptr || count <= 0) return std::nullopt;
    std::string line(text, static_cast<std::size_t>(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) {
        HistEvent event;
        ::history(history_, &event, H_ENTER, line.c_str());
        // Saved at once, so a closed terminal loses nothing typed before it.
        if (!historyFile_.empty()) ::history(history_, &event, H_SAVE, historyFile_.c_str());
    }
    return line;
}

LineEditor::Completion LineEditor::Complete(const std::string& word, const std::vector<std::string>& names) {
    Completion completion;
    // Every name starts with the empty word, so Tab on nothing would otherwise offer the whole
    // list.
    if (word.empty()) return completion;
    std::vector<std::string> matches;
    for (const std::string& name : names) {
        if (StartsWithNoCase(name, word)) matches.push_back(name);
    }
    const auto lowered = [](std::string text) {
        for (char& c : text) c = Lower(c);
        return text;
    };
    std::sort(matches.begin(), matches.end(),
              [&lowered](const std::string& a, const std::string& b) { return lowered(a) < lowered(b); });
    // unique drops only neighbours, which is why the sort ignores case too. Which of "Sin" and
    // "sin" survives is not fixed.
    matches.erase(std::unique(matches.begin(), matches.end(),
                              [](const std::string& a, const std::string& b) {
                                  return a.size() == b.size() && StartsWithNoCase(a, b);
                              }),
                  matches.end());
    if (matches.empty()) return completion;
    // The longest beginning all matches share (without regard to case), in the first match's spelling.
    std::size_t common = matches.front().size();
    for (const std::string& m : matches) {
        std::size_t i = 0;
        while (i < common && i < m.size() && Lower(m[i]) == Lower(matches.front()[i])) ++i;
        common = i;
    }
    // Only the missing part is inserted and the typed letters keep their case. With "sin" and
    // "sinh", the word "si" gets "n"; the next Tab finds nothing to add and lists both.
    if (common > word.size()) completion.insert = matches.front().substr(word.size(), common - word.size());
    if (matches.size() == 1) {
        completion.insert = matches.front().substr(word.size());
    } else if (completion.insert.empty()) {
        completion.candidates = std::move(matches);
    }
    return completion;
}

unsigned char LineEditor::CompleteKey(EditLine* el, int) {
    void* data = nullptr;
    el_get(el, EL_CLIENTDATA, &data);
    auto* self = static_cast<LineEditor*>(data);
    const LineInfo* line = el_line(el);
    const char* start = line->cursor;
    while (start > line->buffer && IsNameCharacter(start[-1])) --start;
    // The word ends at the cursor, not at the end of the line: with the cursor after "si" in
    // "2*si+1" it is "si".
    const std::string word(start, line->cursor);
    const Completion completion = Complete(word, self->names_());
    if (!completion.insert.empty()) {
        el_insertstr(el, completion.insert.c_str());
        return CC_REFRESH;
    }
    if (completion.candidates.empty()) return CC_REFRESH_BEEP;
    std::fputc('\n', stdout);
    for (const std::string& name : completion.candidates) std::fprintf(stdout, "%s  ", name.c_str());
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // The list has moved the terminal past the input line, so libedit must draw prompt and line
    // anew.
    return CC_REDISPLAY;
}

}  // namespace numora::calc
