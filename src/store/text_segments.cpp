#include "text_segments.h"

#include <algorithm>
#include <cstring>

namespace recipe {

TextSegments::TextSegments()
{
    begins_.push_back(0);
}

void TextSegments::reserve(qsizetype count, std::size_t bytes)
{
    begins_.reserve(std::size_t(count) + 1);
    bytes_.reserve(bytes);
}

void TextSegments::append(std::string_view text)
{
    bytes_.append(text);
    begins_.push_back(std::uint32_t(bytes_.size()));
}

void TextSegments::insert(qsizetype i, std::string_view text)
{
    const std::uint32_t at = begins_[std::size_t(i)];
    bytes_.insert(at, text);
    begins_.insert(begins_.begin() + i, at);
    for (auto it = begins_.begin() + i + 1; it != begins_.end(); ++it)
        *it += std::uint32_t(text.size());
}

void TextSegments::erase(qsizetype i)
{
    const std::uint32_t at = begins_[std::size_t(i)];
    const std::uint32_t length = begins_[std::size_t(i) + 1] - at;
    bytes_.erase(at, length);
    begins_.erase(begins_.begin() + i);
    for (auto it = begins_.begin() + i; it != begins_.end(); ++it)
        *it -= length;
}

void TextSegments::find(std::string_view needle, std::vector<qsizetype> &found) const
{
    const char *const all = bytes_.data();
    const std::size_t total = bytes_.size();
    std::size_t from = 0;
    auto text = begins_.begin(); // hits come in order, so the text that holds one is looked for from here
    while (from < total) {
        const void *hit = memmem(all + from, total - from, needle.data(), needle.size());
        if (!hit)
            return;
        const auto at = std::uint32_t(static_cast<const char *>(hit) - all);
        // The text that holds the hit: the last that begins at or before it. Hits are often in the
        // next text or close to it, so the search widens from the last one found.
        std::ptrdiff_t step = 1;
        while (begins_.end() - text > step && text[step] <= at) {
            text += step;
            step *= 2;
        }
        const auto next = std::upper_bound(text, std::min(text + step + 1, begins_.end()), at);
        text = next - 1;
        found.push_back(qsizetype(text - begins_.begin()));
        from = *next;
    }
}

} // namespace recipe
