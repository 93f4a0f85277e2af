// Any 8 bytes as a double. number_text reads back to the same bits with no shorter digits that
// would, in the layout its magnitude calls for; to_pretty_fraction is the nearest fraction with a
// denominator of at most 16, and refuses an infinity or NaN.
#include "fuzz_check.h"

#include "amounts.h"
#include "number_text.h"
#include "reference_arithmetic.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

using namespace recipe;

namespace {

QString bits_text(double value)
{
    return QString::number(value, 'g', 17) + QStringLiteral(" (0x") +
        QString::number(std::bit_cast<std::uint64_t>(value), 16) + u')';
}

int significant_digits(const QString &text)
{
    const QString mantissa = text.section(u'e', 0, 0);
    QString digits;
    for (const QChar c : mantissa)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return int(digits.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size != sizeof(double))
        return -1; // not kept in the corpus
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString text = number_text(value);

    if (!std::isfinite(value)) {
        FUZZ_CHECK(text ==
                       (std::isnan(value) ? QStringLiteral("nan")
                            : value > 0   ? QStringLiteral("inf")
                                          : QStringLiteral("-inf")),
                   text);
        bool refused = false;
        try {
            to_pretty_fraction(value);
        } catch (const std::domain_error &) {
            refused = true;
        }
        FUZZ_CHECK(refused, bits_text(value));
        return 0;
    }

    const std::optional<double> back = decimal_number_value(text);
    FUZZ_CHECK(back && std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(value),
               text + QStringLiteral(" for ") + bits_text(value));

    const double magnitude = std::fabs(value);
    const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    FUZZ_CHECK(positional == !text.contains(u'e'), text);
    if (positional && value == std::floor(value))
        FUZZ_CHECK(text.endsWith(QStringLiteral(".0")), text);

    // One significant digit fewer must not read back as the same double.
    const int digits = significant_digits(text);
    if (digits > 1) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, value);
        FUZZ_CHECK(std::strtod(shorter, nullptr) != value,
                   text + QStringLiteral(" is longer than ") + QString::fromLatin1(shorter));
    }

    const QString fraction = to_pretty_fraction(value);
    const std::string expected = reference::nearest_sixteenth_text(reference::exact(value));
    FUZZ_CHECK(fraction == QString::fromStdString(expected),
               fraction + QStringLiteral(" for ") + bits_text(value) + QStringLiteral(", nearest is ") +
                   QString::fromStdString(expected));
    return 0;
}
