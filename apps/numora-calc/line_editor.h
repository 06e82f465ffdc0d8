#pragma once
// The interactive prompt on a terminal: line editing, history kept across runs
// in a file, and Tab completion of names (libedit). Used only when standard
// input and output are both terminals; scripts and pipes read plain lines.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct editline;
struct history;

namespace numora::calc {

class LineEditor {
public:
    static constexpr int kHistorySize = 1000;

    // `historyFile` is read now and rewritten after every line (empty: no file).
    // `names` gives the names Tab completes, asked afresh at each Tab.
    LineEditor(std::string historyFile, std::function<std::vector<std::string>()> names);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // The next line without its line end, or nothing at the end of input.
    std::optional<std::string> ReadLine();

    // What Tab does to `word`: the text to insert after it, and the
    // candidates to list when several names share the word's beginning.
    struct Completion {
        std::string insert;
        std::vector<std::string> candidates;
    };
    static Completion Complete(const std::string& word, const std::vector<std::string>& names);

private:
    static unsigned char CompleteKey(editline* el, int ch);

    std::string historyFile_;
    std::function<std::vector<std::string>()> names_;
    editline* el_ = nullptr;
    history* history_ = nullptr;
};

}  // namespace numora::calc
