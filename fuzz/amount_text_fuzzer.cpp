// Amount text: any bytes read as UTF-8. Never a crash or an infinity; parse_fraction_text agrees
// with amount_text_value; on simple ASCII text the value is the exact sum rounded once.
#include "exact_amount.h"
#include "fuzz_check.h"

#include "amounts.h"
#include "input_error.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(size));
    const std::optional<double> value = amount_text_value(text);
    if (value)
        FUZZ_CHECK(std::isfinite(*value), bits_text(*value));

    try {
        const double parsed = parse_fraction_text(text);
        FUZZ_CHECK(!is_blank(text), QStringLiteral("blank text read as ") + bits_text(parsed));
        FUZZ_CHECK(value && std::bit_cast<std::uint64_t>(parsed) == std::bit_cast<std::uint64_t>(*value),
                   QStringLiteral("parse_fraction_text gives ") + bits_text(parsed));
    } catch (const InputError &error) {
        FUZZ_CHECK(is_blank(text) || !value, QStringLiteral("refused a readable amount: ") + error.message());
        FUZZ_CHECK(error.message().endsWith(u'.'), error.message());
    }

    const fuzz_reference::ExactAmount exact = fuzz_reference::exact_amount(bytes, true);
    if (exact.kind == fuzz_reference::ExactAmount::Invalid) {
        FUZZ_CHECK(!value, QStringLiteral("invalid text read as ") + bits_text(*value));
    } else if (exact.kind == fuzz_reference::ExactAmount::Value) {
        const double expected = reference::nearest_double(exact.sum);
        if (std::isinf(expected)) {
            FUZZ_CHECK(!value, QStringLiteral("beyond the double range, read as ") + bits_text(*value));
        } else {
            FUZZ_CHECK(value, QStringLiteral("unread; expected ") + bits_text(expected));
            // A zero sum is +0.0 whatever the signs of its pieces; a tiny negative sum rounds to -0.0.
            FUZZ_CHECK(std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(expected),
                       QStringLiteral("read as ") + bits_text(*value) + QStringLiteral(", exact sum rounds to ") +
                           bits_text(expected));
        }
    }
    return 0;
}
