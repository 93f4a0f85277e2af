#include "amount_cache.h"

#include "amounts.h"

namespace recipe {

namespace {

constexpr qsizetype LONGEST_KEPT = 16;
constexpr qsizetype MOST_KEPT = 4096;

} // namespace

std::optional<double> AmountCache::value(QStringView amount)
{
    if (amount.size() > LONGEST_KEPT)
        return amount_text_value(amount);
    // A raw-data key looks the text up without copying it.
    const auto found = values_.constFind(QString::fromRawData(amount.data(), amount.size()));
    if (found != values_.constEnd())
        return *found;
    const std::optional<double> value = amount_text_value(amount);
    if (values_.size() < MOST_KEPT)
        values_.insert(amount.toString(), value);
    return value;
}

} // namespace recipe
