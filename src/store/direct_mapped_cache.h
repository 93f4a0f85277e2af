#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace recipe {

// A text of at most Capacity bytes kept in place, without an allocation.
template<std::size_t Capacity>
class ShortBytes {
    static_assert(Capacity < 256, "the size is kept in one byte");

public:
    static constexpr bool fits(std::string_view text) noexcept { return text.size() <= Capacity; }

    // text must fit.
    ShortBytes &operator=(std::string_view text) noexcept
    {
        size_ = std::uint8_t(text.size());
        std::memcpy(bytes_, text.data(), text.size());
        return *this;
    }

    std::string_view view() const noexcept { return {bytes_, size_}; }

    friend bool operator==(const ShortBytes &stored, std::string_view text) noexcept
    {
        return stored.size_ == text.size() && std::memcmp(stored.bytes_, text.data(), text.size()) == 0;
    }

private:
    std::uint8_t size_ = 0;
    char bytes_[Capacity];
};

// The word a key is hashed by: a 64-bit key is its own word; a short text mixes its first and last
// eight bytes (all of it up to sixteen) with its size.
inline std::uint64_t key_word(std::uint64_t key) noexcept
{
    return key;
}

inline std::uint64_t key_word(std::string_view text) noexcept
{
    if (text.empty())
        return 0;
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t part = text.size() < 8 ? text.size() : 8;
    std::memcpy(&head, text.data(), part);
    std::memcpy(&tail, text.data() + text.size() - part, part);
    return head ^ std::rotl(tail, 29) ^ text.size();
}

// Remembers one value for each of SlotCount classes of keys: the store's reader and writer meet the
// same short texts and numbers over and over (keys, units, 0.5), and a lookup here is one
// multiplication and one comparison where working the value out again costs an allocation or a
// formatting. A new key takes over its class's slot, so a collision only costs working its value
// out again. Key is std::uint64_t or ShortBytes; lookups take what it compares with (std::uint64_t,
// a std::string_view that fits). The slots are allocated at the first insertion.
template<class Key, class Value, std::size_t SlotCount>
class DirectMappedCache {
    static_assert(SlotCount >= 2 && std::has_single_bit(SlotCount), "the slot is taken from the top bits of the hash");

public:
    // The value remembered for key, or nullptr.
    template<class Lookup>
    const Value *find(const Lookup &key) const noexcept
    {
        if (!slots_)
            return nullptr;
        const Slot &slot = (*slots_)[slot_index(key)];
        return slot.filled && slot.key == key ? &slot.value : nullptr;
    }

    // The slot for key, for the caller to fill with key's value; forgets the key it held before.
    template<class Lookup>
    Value &insert(const Lookup &key)
    {
        if (!slots_)
            slots_ = std::make_unique<std::array<Slot, SlotCount>>();
        Slot &slot = (*slots_)[slot_index(key)];
        slot.key = key;
        slot.filled = true;
        return slot.value;
    }

private:
    struct Slot {
        Key key{};
        bool filled = false;
        Value value{};
    };

    // Fibonacci hashing: the multiplication spreads every bit of the word into the top bits.
    template<class Lookup>
    static std::size_t slot_index(const Lookup &key) noexcept
    {
        constexpr int bits = std::countr_zero(SlotCount);
        return std::size_t((key_word(key) * 0x9E3779B97F4A7C15u) >> (64 - bits));
    }

    std::unique_ptr<std::array<Slot, SlotCount>> slots_;
};

} // namespace recipe
