#pragma once
// A small open-addressed table (linear probing, at most half full) from keys
// that are already well spread or are addresses, to small values. A compile of
// a long list looks up every sub-expression and every cell it builds; a
// standard map's node per key cost an allocation and a cache miss each time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace numora {

template <class Key, class Value>
class OpenTable {
public:
    explicit OpenTable(std::size_t expected = 0) {
        std::size_t size = 16;
        while (size < 2 * expected) size *= 2;
        if (expected > 0) slots_.resize(size);
    }

    // The value kept for `key`, or nullptr.
    const Value* Find(Key key) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }

    // The value kept for `key`, made from `fresh` when the key is new (then
    // second is true). Valid until the next Emplace.
    std::pair<Value*, bool> Emplace(Key key, Value fresh) {
        if (!slots_.empty()) {
            if (const Value* found = Find(key)) return {const_cast<Value*>(found), false};
        }
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = SlotOf(key, mask);
        while (slots_[i].used) i = (i + 1) & mask;
        slots_[i] = {key, std::move(fresh), true};
        ++count_;
        return {&slots_[i].value, true};
    }

    // Empty, its memory given back.
    void Clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    static std::size_t SlotOf(Key key, std::size_t mask) {
        std::uint64_t bits;
        if constexpr (std::is_pointer_v<Key>) {
            bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        } else {
            bits = static_cast<std::uint64_t>(key);
        }
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& s : old) {
            if (!s.used) continue;
            std::size_t i = SlotOf(s.key, mask);
            while (slots_[i].used) i = (i + 1) & mask;
            slots_[i] = std::move(s);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace numora
