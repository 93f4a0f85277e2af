#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace recipe {

// The values of amount texts read so far, for reading many lines. Reading an amount builds exact
// rationals and costs more than everything else about an ingredient line, while a recipe repeats
// the same few amounts ('1', '2', '1/2') line after line. Only short texts are kept, and only up
// to a fixed count, so a hostile text cannot make the cache grow without bound.
class AmountCache {
public:
    // amount_text_value of the text.
    std::optional<double> value(QStringView amount);

private:
    QHash<QString, std::optional<double>> values_;
};

} // namespace recipe
