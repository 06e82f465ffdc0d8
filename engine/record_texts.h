#pragma once
// The texts of the compiler's sub-expression records. A record's text is mostly
// the texts of earlier records with a few characters around them, so each text is
// kept as a join of literal pieces and earlier texts: a long expression costs
// memory and time in proportion to its length, not to the sum of its prefixes.
// Every text carries its length and a polynomial hash, so equal texts are found
// without reading them; a match is then confirmed character by character.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/open_table.h"

namespace numora {

class RecordTexts {
public:
    // A literal piece, or (with `text` >= 0) an earlier text.
    struct Piece {
        std::string_view literal;
        int text = -1;
        Piece(std::string_view l) : literal(l) {}  // NOLINT: literals convert freely
        Piece(const std::string& l) : literal(l) {}  // NOLINT
        Piece(const char* l) : literal(l) {}       // NOLINT
        static Piece Of(int text) { Piece p(""); p.text = text; return p; }
    };

    // Marks texts that hold a word the caller names (tested on literal pieces only;
    // a word never spans two pieces, since every join puts an operator between them).
    void SetMarker(std::function<bool(std::string_view)> marker) { marker_ = std::move(marker); }

    int Leaf(std::string_view text);
    int Join(const std::vector<Piece>& pieces);

    std::size_t Length(int id) const { return nodes_[id].length; }
    char First(int id) const { return nodes_[id].first; }
    bool Marked(int id) const { return nodes_[id].marked; }
    std::string Text(int id) const;

    // Remembers that `record` has text `id`, unless an earlier record has the same text.
    void Register(int id, int record);
    // The first record registered with the same text as `id`, or -1.
    int Find(int id) const;
    // The first record registered with this text, or -1.
    int Find(std::string_view text) const;

    void Clear();
    // Room for about `texts` texts, each joined from a few pieces.
    void Reserve(std::size_t texts);

private:
    struct Node {
        std::uint64_t hash = 0;
        std::size_t length = 0;
        std::uint32_t firstPiece = 0, pieceCount = 0;
        char first = 0;
        bool marked = false;
    };
    struct StoredPiece {
        std::uint32_t offset = 0, length = 0;  // into literals_
        int text = -1;
    };

    int Add(Node node);
    bool SameText(int a, int b) const;
    bool SameText(int a, std::string_view b) const;
    static std::uint64_t HashOf(std::string_view text);
    static std::uint64_t Append(std::uint64_t hash, std::uint64_t tail, std::size_t tailLength);

    std::vector<Node> nodes_;
    std::vector<StoredPiece> pieces_;
    std::string literals_;
    // Registered texts: by hash the first of a chain of entries (texts that share a hash).
    struct Entry {
        int text, record, next;
    };
    // The chains' heads by hash.
    OpenTable<std::uint64_t, int> heads_;
    std::vector<Entry> entries_;
    std::function<bool(std::string_view)> marker_;
};

}  // namespace numora
