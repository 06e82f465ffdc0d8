/*
 * Keeps texts as trees of pieces, so that joining texts records references to the joined ones
 * instead of copying their characters. A text is named by its index in the node list, and its hash
 * and length are computed from those of its pieces. The hash depends on the characters alone, not
 * on how they were split, so it selects the chain of registered texts to search; a comparison then
 * confirms each candidate. Clearing makes every index handed out before it invalid.
 */
#include "engine/record_texts.h"

namespace numora {

namespace {

// Arithmetic modulo the Mersenne prime 2^61 - 1.
constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
constexpr std::uint64_t kBase = 1000003;

// Both factors must be below 2^61. Since 2^61 leaves remainder 1, the bits above the low 61 are
// simply added to them, and one subtraction then suffices.
std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    std::uint64_t r = static_cast<std::uint64_t>(p & kModulus) + static_cast<std::uint64_t>(p >> 61);
    if (r >= kModulus) r -= kModulus;
    return r;
}

std::uint64_t AddMod(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = a + b;
    if (r >= kModulus) r -= kModulus;
    return r;
}

// Square and multiply: exponent 5 (binary 101) multiplies base^1 by base^4. Exponent 0 gives 1, so
// appending an empty tail keeps the hash.
std::uint64_t PowMod(std::uint64_t base, std::size_t exponent) {
    std::uint64_t r = 1;
    while (exponent > 0) {
        if (exponent & 1) r = MulMod(r, base);
        base = MulMod(base, base);
        exponent >>= 1;
    }
    return r;
}

}  // namespace

std::uint64_t RecordTexts::HashOf(std::string_view text) {
    std::uint64_t h = 0;
    // The added 1 lets a zero byte change the hash of an empty prefix; the cast keeps bytes above
    // 127 from turning into huge values outside the modulus.
    for (char c : text) h = AddMod(MulMod(h, kBase), static_cast<unsigned char>(c) + 1);
    return h;
}

// Shifts the first hash past the tail, as if its characters had been hashed next: "a" is 98, and
// appending "b" (99, length 1) gives 98 * 1000003 + 99 = 98000393, just as HashOf("ab") does.
std::uint64_t RecordTexts::Append(std::uint64_t hash, std::uint64_t tail, std::size_t tailLength) {
    return AddMod(MulMod(hash, PowMod(kBase, tailLength)), tail);
}

int RecordTexts::Add(Node node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
}

int RecordTexts::Leaf(std::string_view text) { return Join({Piece(text)}); }

int RecordTexts::Join(const std::vector<Piece>& pieces) {
    Node node;
    node.firstPiece = static_cast<std::uint32_t>(pieces_.size());
    bool firstSet = false;
    for (const Piece& p : pieces) {
        StoredPiece stored;
        if (p.text >= 0) {
            const Node& child = nodes_[p.text];
            // Empty pieces are dropped, so they neither set the first character nor make otherwise
            // equal piece lists differ.
            if (child.length == 0) continue;
            stored.text = p.text;
            node.hash = Append(node.hash, child.hash, child.length);
            node.length += child.length;
            node.marked = node.marked || child.marked;
            if (!firstSet) { node.first = child.first; firstSet = true; }
        } else {
            if (p.literal.empty()) continue;
            stored.offset = static_cast<std::uint32_t>(literals_.size());
            stored.length = static_cast<std::uint32_t>(p.literal.size());
            literals_.append(p.literal);
            node.hash = Append(node.hash, HashOf(p.literal), p.literal.size());
            node.length += p.literal.size();
            // The marker sees one literal at a time, so a match spanning two pieces goes
            // unnoticed.
            node.marked = node.marked || (marker_ && marker_(p.literal));
            if (!firstSet) { node.first = p.literal.front(); firstSet = true; }
        }
        pieces_.push_back(stored);
        ++node.pieceCount;
    }
    return Add(node);
}

std::string RecordTexts::Text(int id) const {
    std::string out;
    out.reserve(nodes_[id].length);
    // Depth-first over the pieces with an explicit stack: texts nest as deep as the expression.
    std::vector<std::pair<int, std::uint32_t>> stack{{id, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const Node& n = nodes_[node];
        if (next == n.pieceCount) {
            stack.pop_back();
            continue;
        }
        // The position advances before the push, which may reallocate the stack and leave `next`
        // dangling.
        const StoredPiece& p = pieces_[n.firstPiece + next++];
        if (p.text >= 0) stack.emplace_back(p.text, 0);
        else out.append(literals_, p.offset, p.length);
    }
    return out;
}

bool RecordTexts::SameText(int a, int b) const {
    if (a == b) return true;
    const Node& x = nodes_[a];
    const Node& y = nodes_[b];
    if (x.hash != y.hash || x.length != y.length) return false;
    // Joins of the same pieces: equal without reading the texts.
    if (x.pieceCount == y.pieceCount) {
        bool same = true;
        for (std::uint32_t i = 0; i < x.pieceCount && same; ++i) {
            const StoredPiece& p = pieces_[x.firstPiece + i];
            const StoredPiece& q = pieces_[y.firstPiece + i];
            if (p.text >= 0 || q.text >= 0) same = p.text == q.text;
            else same = std::string_view(literals_).substr(p.offset, p.length) ==
                        std::string_view(literals_).substr(q.offset, q.length);
        }
        if (same) return true;
    }
    // Differing pieces prove nothing: "ab" + "c" and "a" + "bc" spell the same text. Equal hashes
    // do not prove equality either, so the characters decide.
    return Text(a) == Text(b);
}

bool RecordTexts::SameText(int a, std::string_view b) const {
    return nodes_[a].length == b.size() && Text(a) == b;
}

// The first record registered for a text stays: after records 3 and 7 for equal texts, Find gives
// 3. Different texts with the same hash share a chain, newest first, ended by -1.
void RecordTexts::Register(int id, int record) {
    const auto [head, added] = heads_.Emplace(nodes_[id].hash, -1);
    if (!added) {
        for (int e = *head; e >= 0; e = entries_[e].next)
            if (SameText(entries_[e].text, id)) return;
    }
    entries_.push_back({id, record, *head});
    *head = static_cast<int>(entries_.size()) - 1;
}

int RecordTexts::Find(int id) const {
    const int* head = heads_.Find(nodes_[id].hash);
    if (head == nullptr) return -1;
    for (int e = *head; e >= 0; e = entries_[e].next)
        if (SameText(entries_[e].text, id)) return entries_[e].record;
    return -1;
}

// Searches without adding the text to the store.
int RecordTexts::Find(std::string_view text) const {
    const int* head = heads_.Find(HashOf(text));
    if (head == nullptr) return -1;
    for (int e = *head; e >= 0; e = entries_[e].next)
        if (SameText(entries_[e].text, text)) return entries_[e].record;
    return -1;
}

void RecordTexts::Reserve(std::size_t texts) {
    nodes_.reserve(texts);
    pieces_.reserve(2 * texts);
    entries_.reserve(texts);
}

void RecordTexts::Clear() {
    nodes_.clear();
    nodes_.shrink_to_fit();
    pieces_.clear();
    pieces_.shrink_to_fit();
    literals_.clear();
    literals_.shrink_to_fit();
    heads_.Clear();
    entries_.clear();
    entries_.shrink_to_fit();
}

}  // namespace numora
