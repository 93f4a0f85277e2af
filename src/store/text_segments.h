#pragma once

#include "bulk_memory.h"

#include <QtGlobal>

#include <cstdint>
#include <string_view>
#include <vector>

namespace recipe {

// Texts one after another in one buffer, by position, so that one search goes over all of them:
// the folded forms of the names in the recipe list, or their ingredients'. The caller ends each
// piece of a text with 0xFF, a byte no UTF-8 holds, so that UTF-8 text is never found across two
// pieces. Inserting and erasing are linear in the size of the buffer.
class TextSegments {
public:
    TextSegments();

    qsizetype size() const noexcept { return qsizetype(begins_.size()) - 1; }
    std::string_view at(qsizetype i) const noexcept
    {
        return std::string_view(bytes_).substr(begins_[std::size_t(i)],
                                               begins_[std::size_t(i) + 1] - begins_[std::size_t(i)]);
    }
    std::string_view all() const noexcept { return bytes_; }

    void reserve(qsizetype count, std::size_t bytes);
    void append(std::string_view text);
    void insert(qsizetype i, std::string_view text);
    void erase(qsizetype i);

    // Appends the positions of the texts that hold `needle` (UTF-8, not empty), ascending.
    void find(std::string_view needle, std::vector<qsizetype> &found) const;

private:
    BulkBytes bytes_;
    BulkVector<std::uint32_t> begins_; // where each text begins, then the end of the last
};

} // namespace recipe
