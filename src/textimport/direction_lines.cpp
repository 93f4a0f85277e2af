#include "direction_lines.h"

#include "text_scan.h"
#include "unicode_text.h"

namespace recipe {

namespace {

bool is_list_marker(QChar c) noexcept
{
    return c == u'-' || c == u'*' || c == u'•';
}

bool is_number_end(QChar c) noexcept
{
    return c == u'.' || c == u')' || c == u':';
}

// Where the text behind a step number starting at i begins, or i when none starts there. 'Step'
// needs no punctuation after its number; a bare number does, so an amount is never taken for one.
qsizetype after_step_number(QStringView line, qsizetype i) noexcept
{
    qsizetype at = i;
    bool after_word = false;
    if (const qsizetype word = caseless_word_end(line, at, u"step"); word > at && is_whitespace_at(line, word)) {
        at = whitespace_run_end(line, word);
        after_word = true;
    }
    const qsizetype digits = digit_run_end(line, at);
    if (digits == at)
        return i;
    qsizetype end = digits;
    if (end < line.size() && is_number_end(line[end]))
        ++end;
    else if (!after_word)
        return i;
    if (end < line.size() && !is_whitespace_at(line, end))
        return i;
    return end;
}

} // namespace

QString step_text(QStringView line)
{
    line = trimmed_view(line);
    qsizetype start = 0;
    while (start < line.size() && is_list_marker(line[start]))
        ++start;
    // A marker glued to a word ('-2 cups', '*optional*') is part of the text.
    if (start > 0 && start < line.size() && !is_whitespace_at(line, start))
        start = 0;
    start = whitespace_run_end(line, start);
    start = after_step_number(line, start);
    return trimmed(line.sliced(start));
}

} // namespace recipe
