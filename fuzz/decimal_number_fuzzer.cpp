// Decimal number text: any bytes read as UTF-8. Never a crash or an infinity; the value is the
// nearest double with the text's sign on zero; its number_text reads back to the same bits; the
// entry-field readers agree; a lone decimal piece is worth the same as amount text.
#include "exact_amount.h"
#include "fuzz_check.h"

#include "amounts.h"
#include "input_error.h"
#include "number_text.h"
#include "reference_arithmetic.h"
#include "unicode_text.h"

#include <bit>
#include <cmath>
#include <cstdint>

using namespace recipe;

namespace {

QString bits_text(double value)
{
    return QString::number(value, 'g', 17) + QStringLiteral(" (0x") +
        QString::number(std::bit_cast<std::uint64_t>(value), 16) + u')';
}

bool same_bits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(size));
    const std::optional<double> value = decimal_number_value(text);

    if (value) {
        FUZZ_CHECK(std::isfinite(*value), bits_text(*value));
        const QString written = number_text(*value);
        const std::optional<double> again = decimal_number_value(written);
        FUZZ_CHECK(again && same_bits(*again, *value),
                   written + QStringLiteral(" does not read back as ") + bits_text(*value));
    }

    try {
        const double cell = parse_amount_cell(text);
        FUZZ_CHECK(value && same_bits(cell, *value), QStringLiteral("cell read as ") + bits_text(cell));
    } catch (const InputError &) {
        FUZZ_CHECK(!value, QStringLiteral("cell refused ") + bits_text(*value));
    }
    try {
        const double positive = parse_positive_float(text, QStringLiteral("Servings"));
        FUZZ_CHECK(value && *value > 0 && same_bits(positive, *value), bits_text(positive));
    } catch (const InputError &error) {
        FUZZ_CHECK(!value || !(*value > 0), QStringLiteral("refused ") + bits_text(*value));
        FUZZ_CHECK(error.message() == QStringLiteral("Servings must be a number greater than 0."), error.message());
    }

    // One piece without a solidus is both kinds of text; only the sign of a zero may differ.
    const QStringView number = trimmed_view(text);
    if (!number.isEmpty() && !number.contains(u'/') && split_on_whitespace(number).size() == 1) {
        const std::optional<double> amount = amount_text_value(number);
        FUZZ_CHECK(amount.has_value() == value.has_value() && (!value || *amount == *value),
                   QStringLiteral("amount text reads ") + (amount ? bits_text(*amount) : QStringLiteral("nothing")));
    }

    const fuzz_reference::ExactAmount exact = fuzz_reference::exact_amount(bytes, false);
    if (exact.kind == fuzz_reference::ExactAmount::Invalid) {
        FUZZ_CHECK(!value, QStringLiteral("invalid text read as ") + bits_text(*value));
    } else if (exact.kind == fuzz_reference::ExactAmount::Value) {
        double expected = reference::nearest_double(exact.sum);
        if (exact.sum == 0 && number.startsWith(u'-'))
            expected = -0.0;
        if (std::isinf(expected))
            FUZZ_CHECK(!value, QStringLiteral("beyond the double range, read as ") + bits_text(*value));
        else
            FUZZ_CHECK(value && same_bits(*value, expected),
                       QStringLiteral("read as ") + (value ? bits_text(*value) : QStringLiteral("nothing")) +
                           QStringLiteral(", nearest double is ") + bits_text(expected));
    }
    return 0;
}
