#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace recipe {

// Hands out one shared QString per short ASCII text the reader meets often (keys, units, common
// ingredient names), which saves an allocation and its memory per occurrence. Direct-mapped: a
// collision only costs a fresh string.
class ShortTextCache {
public:
    static constexpr std::size_t max_size = 24;

    // bytes must be printable ASCII without escapes.
    QString text(const char *bytes, std::size_t size)
    {
        if (size > max_size)
            return QString::fromLatin1(bytes, qsizetype(size));
        Slot &slot = (*slots_)[slot_index(bytes, size)];
        if (slot.size != size || std::memcmp(slot.bytes, bytes, size) != 0) {
            slot.size = size;
            std::memcpy(slot.bytes, bytes, size);
            slot.text = QString::fromLatin1(bytes, qsizetype(size));
        }
        return slot.text;
    }

private:
    static constexpr std::size_t slot_count = 512;

    struct Slot {
        std::size_t size = max_size + 1; // matches nothing
        char bytes[max_size];
        QString text;
    };

    static std::size_t slot_index(const char *bytes, std::size_t size) noexcept
    {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        const std::size_t part = size < 8 ? size : 8;
        std::memcpy(&head, bytes, part);
        std::memcpy(&tail, bytes + size - part, part);
        const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ size;
        return std::size_t(mixed >> 55) % slot_count;
    }

    std::unique_ptr<std::array<Slot, slot_count>> slots_ = std::make_unique<std::array<Slot, slot_count>>();
};

} // namespace recipe
