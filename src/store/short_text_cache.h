#pragma once

#include "direct_mapped_cache.h"

#include <QString>

#include <string_view>

namespace recipe {

// Hands out one shared QString per short ASCII text the reader meets often (keys, units, common
// ingredient names), which saves an allocation and its memory per occurrence.
class ShortTextCache {
public:
    static constexpr std::size_t max_size = 24;

    // bytes must be printable ASCII without escapes.
    QString text(const char *bytes, std::size_t size)
    {
        const std::string_view key(bytes, size);
        if (!ShortBytes<max_size>::fits(key))
            return QString::fromLatin1(bytes, qsizetype(size));
        if (const QString *known = texts_.find(key))
            return *known;
        return texts_.insert(key) = QString::fromLatin1(bytes, qsizetype(size));
    }

private:
    DirectMappedCache<ShortBytes<max_size>, QString, 512> texts_;
};

} // namespace recipe
