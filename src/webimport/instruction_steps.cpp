/*
 * Turns a JSON-LD recipeInstructions value into plain one-line steps. instruction_steps starts
 * collect_steps with an empty waiting section name. collect_steps recurses through texts, arrays
 * and objects, and passes each text to add_text_steps. add_text_steps reads markup only when
 * needed, then cuts the result into lines with append_steps. The waiting name is shared by
 * reference through the walk and is cleared by the first step that takes it, so a section's name
 * opens only its first step.
 */
#include "instruction_steps.h"

#include "direction_lines.h"
#include "page_content.h"
#include "page_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace recipe {

namespace {

bool is_line_break(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

struct StepReading {
    MarkupTextReader &markup;
    const Cancellation &cancel;
    QStringList steps;
};

// The steps of one text; a section name waiting for its first step goes in front of it.
void add_text_steps(const QString &text, QString &section, StepReading &reading)
{
    // Without '<' or '&' a text can hold neither tags nor entities, so the markup read is skipped
    // and the text is cut as it stands.
    const bool marked = text.contains(u'<') || text.contains(u'&');
    QStringList found;
    append_steps(marked ? reading.markup.text(text, reading.cancel) : text, found);
    for (QString &step : found) {
        if (!section.isEmpty()) {
            if (!section.endsWith(u':'))
                section += u':';
            // For example, section 'For the sauce' and step 'Melt the butter.' give 'For the
            // sauce: Melt the butter.'; a name already ending in ':' gets no second colon.
            step = section + u' ' + step;
            section.clear();
        }
        reading.steps.push_back(std::move(step));
    }
}

// The reader of the JSON bounds its nesting, so the recursion is bounded too.
void collect_steps(const QJsonValue &value, QString &section, StepReading &reading)
{
    reading.cancel.check();
    if (value.isString()) {
        add_text_steps(value.toString(), section, reading);
    } else if (value.isArray()) {
        for (const auto &item : value.toArray())
            collect_steps(item, section, reading);
    } else if (value.isObject()) {
        const QJsonObject node = value.toObject();
        if (node.contains(u"itemListElement")) {
            // A section without a name leaves a waiting name of an enclosing section in place.
            QString name = text_from_markup(node.value(u"name").toString(), reading.markup, reading.cancel);
            // A named section passes a local copy; if none of its items gives a step, that name is
            // dropped with the local and the outer waiting name stays.
            collect_steps(node.value(u"itemListElement"), name.isEmpty() ? section : name, reading);
        } else if (node.value(u"text").isString()) {
            add_text_steps(node.value(u"text").toString(), section, reading);
        } else {
            // A node with no items and no text string falls back to its name; with no name it
            // gives an empty text and no step.
            add_text_steps(node.value(u"name").toString(), section, reading);
        }
    }
}

} // namespace

void append_steps(QStringView lines, QStringList &steps)
{
    qsizetype start = 0;
    // Running to i == size flushes the last line, which has no break after it. For 'a\r\nb': i=1
    // gives 'a'; i=2 finds i == start and adds nothing; i=4 gives 'b'.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && !is_line_break(lines[i]))
            continue;
        if (i > start) {
            QString step = step_text(one_line(lines.sliced(start, i - start)));
            if (!step.isEmpty())
                steps.push_back(std::move(step));
        }
        start = i + 1;
    }
}

QStringList instruction_steps(const QJsonValue &instructions, MarkupTextReader &markup, const Cancellation &cancel)
{
    StepReading reading{markup, cancel, {}};
    QString section;
    collect_steps(instructions, section, reading);
    return std::move(reading.steps);
}

} // namespace recipe
