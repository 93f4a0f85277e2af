/*
 * Turns the editor's directions, notes and source into recipe members, and builds the lines that
 * close the scaled text. Both paths split text with non_blank_lines, so the stored steps and the
 * printed notes follow the same line rules. set_directions_and_notes fills the recipe first, and
 * directions_and_notes_lines later formats what it stored.
 */
#include "directions_and_notes.h"

#include "unicode_text.h"

namespace recipe {

namespace {

bool ends_line(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Every line of the text trimmed, blank ones left out.
QStringList non_blank_lines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    // The loop runs once more at i == size so the last line, which has no line end, is still
    // taken; a "\r\n" pair leaves an empty piece between its two characters, which is dropped as
    // blank.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !ends_line(text[i]))
            continue;
        const QStringView line = trimmed_view(text.sliced(start, i - start));
        if (!line.isEmpty())
            lines.push_back(line.toString());
        start = i + 1;
    }
    return lines;
}

} // namespace

QStringList steps_from_text(QStringView text)
{
    return non_blank_lines(text);
}

void set_directions_and_notes(Recipe &recipe, const DirectionsAndNotes &texts)
{
    recipe.directions = steps_from_text(texts.directions);
    recipe.notes = trimmed(texts.notes);
    recipe.source = trimmed(texts.source);
}

QStringList directions_and_notes_lines(const QStringList &steps, const QString &notes, const QString &source)
{
    QStringList lines;
    if (!steps.isEmpty()) {
        lines << QString() << QStringLiteral("Directions:");
        for (qsizetype i = 0; i < steps.size(); ++i)
            lines << QString::number(i + 1) + QStringLiteral(". ") + steps[i];
    }
    // Notes are stored as typed apart from trimming, so they are split here, and blank lines
    // inside them never reach the output.
    const QStringList note_lines = non_blank_lines(notes);
    if (!note_lines.isEmpty())
        lines << QString() << QStringLiteral("Notes:") << note_lines;
    const QString source_line = trimmed(source);
    if (!source_line.isEmpty())
        lines << QString() << QStringLiteral("Source: ") + source_line;
    return lines;
}

} // namespace recipe
