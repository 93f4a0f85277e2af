#include "text_folding.h"

#include "unicode_text.h"
#include "utf8.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace recipe {

namespace {

// --- The list order's lower-case form ---

bool is_case_ignorable(char32_t c) noexcept
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    // Word_Break MidLetter, MidNumLet and Single_Quote.
    switch (c) {
    case 0x0027:
    case 0x002E:
    case 0x003A:
    case 0x00B7:
    case 0x0387:
    case 0x055F:
    case 0x05F4:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
    case 0xFE13:
    case 0xFE52:
    case 0xFE55:
    case 0xFF07:
    case 0xFF0E:
    case 0xFF1A:
        return true;
    default:
        return false;
    }
}

bool is_cased(char32_t c) noexcept
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        break;
    }
    // Other_Lowercase and Other_Uppercase outside those categories that are not case-ignorable
    // (ordinal indicators, Roman numerals, circled and squared letters).
    return c == 0x00AA || c == 0x00BA || (c >= 0x2160 && c <= 0x217F) || (c >= 0x24B6 && c <= 0x24E9) ||
        (c >= 0x1F130 && c <= 0x1F149) || (c >= 0x1F150 && c <= 0x1F169) || (c >= 0x1F170 && c <= 0x1F189);
}

// The first code point before `end`, or after `begin`, that is not case-ignorable; 0 when none.
char32_t cased_context_before(QStringView text, qsizetype end) noexcept
{
    while (end > 0) {
        char32_t c = text[--end].unicode();
        if (QChar::isLowSurrogate(c) && end > 0 && text[end - 1].isHighSurrogate())
            c = QChar::surrogateToUcs4(text[--end], QChar(char16_t(c)));
        if (!is_case_ignorable(c))
            return c;
    }
    return 0;
}

char32_t cased_context_after(QStringView text, qsizetype begin) noexcept
{
    for (qsizetype i = begin; i < text.size();) {
        const char32_t c = next_code_point(text, i);
        if (!is_case_ignorable(c))
            return c;
    }
    return 0;
}

// --- The search's form ---

// Letters without a decomposition that read as a base letter with a stroke, or as two letters.
std::string_view letter_spelled_plainly(char32_t c) noexcept
{
    switch (c) {
    case 0x00DF: // ß
    case 0x1E9E: // ẞ
        return "ss";
    case 0x00C6: // Æ
    case 0x00E6: // æ
        return "ae";
    case 0x0152: // Œ
    case 0x0153: // œ
        return "oe";
    case 0x00D8: // Ø
    case 0x00F8: // ø
        return "o";
    case 0x0141: // Ł
    case 0x0142: // ł
        return "l";
    case 0x0110: // Đ
    case 0x0111: // đ
        return "d";
    case 0x0126: // Ħ
    case 0x0127: // ħ
        return "h";
    case 0x0131: // ı
        return "i";
    default:
        return {};
    }
}

// One code point's search form, worked out from Qt's Unicode tables (slow; cached below).
void append_search_form_uncached(std::string &out, char32_t c)
{
    if (const std::string_view plain = letter_spelled_plainly(c); !plain.empty()) {
        out += plain;
        return;
    }
    if (QChar::isSurrogate(c)) { // only a lone one comes here: kept as it is
        utf8::append(out, c);
        return;
    }
    const QString single = QString::fromUcs4(&c, 1);
    const QString decomposed = single.normalized(QString::NormalizationForm_KD);
    if (decomposed != single) {
        // Each piece of a full decomposition has none of its own.
        for (qsizetype i = 0; i < decomposed.size();) {
            const char32_t piece = next_code_point(decomposed, i);
            if (QChar::combiningClass(piece) == 0)
                append_search_form_uncached(out, piece);
        }
        return;
    }
    if (QChar::combiningClass(c) != 0)
        return; // a mark on its own
    const char32_t folded = QChar::toCaseFolded(c);
    if (folded != c)
        append_search_form_uncached(out, folded); // a folded letter may have a plain spelling (ẞ to ß)
    else
        utf8::append(out, c);
}

// The forms of 256 code points in a row, worked out together the first time one is needed.
struct FormPage {
    std::string bytes;
    std::array<std::uint16_t, 257> offsets{}; // code point i's form is bytes[offsets[i], offsets[i + 1])
};

constexpr std::size_t page_count = 0x110000 / 256;

std::unique_ptr<FormPage> build_page(std::size_t index)
{
    auto page = std::make_unique<FormPage>();
    for (std::size_t i = 0; i < 256; ++i) {
        page->offsets[i] = std::uint16_t(page->bytes.size());
        append_search_form_uncached(page->bytes, char32_t(index * 256 + i));
    }
    page->offsets[256] = std::uint16_t(page->bytes.size());
    return page;
}

// The page of forms that holds `c`'s. Safe from any thread: each page is built once, and then read
// without a lock. Pages stay until the program ends.
const FormPage &page_of(char32_t c)
{
    static std::array<std::atomic<const FormPage *>, page_count> pages{};
    static std::mutex building;
    std::atomic<const FormPage *> &slot = pages[c / 256];
    const FormPage *page = slot.load(std::memory_order_acquire);
    if (!page) {
        const std::lock_guard lock(building);
        page = slot.load(std::memory_order_relaxed);
        if (!page) {
            page = build_page(c / 256).release();
            slot.store(page, std::memory_order_release);
        }
    }
    return *page;
}

} // namespace

// Full lower-casing, one code point at a time. Beyond the simple one-to-one mapping
// (QChar::toLower) the full mapping has one unconditional case, U+0130, which becomes i and a
// combining dot above (QString::toLower does the same), and one case with a context: a capital
// sigma that ends a word becomes final sigma, which QString::toLower lacks.
//
// The list has always been ordered by QString::toLower's result, which has one more rule of its
// own: from the first character it changes on, it reads a lone surrogate as U+FFFD, except those
// that end the text. That is kept, so that the order stays as it was.
void append_lower_case_key(std::string &out, const QString &text)
{
    constexpr char32_t capital_i_with_dot = 0x0130;
    constexpr char32_t capital_sigma = 0x03A3;
    const QStringView view(text);
    qsizetype read_as_text = view.size(); // before the high surrogates that end the text
    while (read_as_text > 0 && view[read_as_text - 1].isHighSurrogate())
        --read_as_text;
    bool changed = false;
    const char16_t *const units = view.utf16();
    for (qsizetype i = 0; i < view.size();) {
        if (const char16_t unit = units[i]; unit < 0x80) { // most names are ASCII
            const bool capital = unit >= u'A' && unit <= u'Z';
            out += char(capital ? unit + (u'a' - u'A') : unit);
            changed = changed || capital;
            ++i;
            continue;
        }
        const qsizetype at = i;
        const char32_t c = next_code_point(view, i);
        if (c == capital_i_with_dot) {
            out += 'i';
            utf8::append(out, 0x0307);
            changed = true;
        } else if (c == capital_sigma) {
            const bool ends_word = is_cased(cased_context_before(view, at)) && !is_cased(cased_context_after(view, i));
            utf8::append(out, ends_word ? 0x03C2 : 0x03C3);
            changed = changed || !ends_word; // a final sigma is marked before lower-casing, which leaves it
        } else if (QChar::isSurrogate(c)) {
            utf8::append(out, changed && at < read_as_text ? 0xFFFD : c);
        } else {
            const char32_t lower = QChar::toLower(c);
            utf8::append(out, lower);
            changed = changed || lower != c;
        }
    }
}

void append_search_key(std::string &out, QStringView text)
{
    const char16_t *const units = text.utf16();
    const qsizetype size = text.size();
    const FormPage *page = nullptr; // the last one used: a word's letters mostly share one
    char32_t page_start = 0;
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = units[i++];
        if (unit < 0x80) {
            out += char(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i < size && QChar::isLowSurrogate(units[i]))
            c = QChar::surrogateToUcs4(unit, units[i++]);
        if (!page || c - page_start >= 256) {
            page = &page_of(c);
            page_start = c / 256 * 256;
        }
        const std::size_t at = c - page_start;
        out.append(page->bytes, page->offsets[at], std::size_t(page->offsets[at + 1] - page->offsets[at]));
    }
}

void append_search_key_of_lower_case(std::string &out, std::string_view lower_case)
{
    const FormPage *page = nullptr;
    char32_t page_start = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(lower_case.data());
    const unsigned char *const end = p + lower_case.size();
    while (p != end) {
        if (*p < 0x80) { // already lower case
            out += char(*p++);
            continue;
        }
        // Written by append_lower_case_key, so well formed (lone surrogates as code points).
        const int length = *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
        char32_t c = *p++ & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = c << 6 | (*p++ & 0x3F);
        if (!page || c - page_start >= 256) {
            page = &page_of(c);
            page_start = c / 256 * 256;
        }
        const std::size_t at = c - page_start;
        out.append(page->bytes, page->offsets[at], std::size_t(page->offsets[at + 1] - page->offsets[at]));
    }
}

std::string search_key(QStringView text)
{
    std::string out;
    append_search_key(out, text);
    return out;
}

} // namespace recipe
