#include "instructions.h"

#include "direction_lines.h"
#include "html_document.h"
#include "page_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace recipe {

namespace {

// A step's text joined to the section it opens.
void add_step(QString step, QString &section, QStringList &steps)
{
    if (step.isEmpty())
        return;
    if (!section.isEmpty()) {
        if (!section.endsWith(u':'))
            section += u':';
        step = section + u' ' + step;
        section.clear();
    }
    steps.push_back(std::move(step));
}

// Where a text given as one value holds several steps: line breaks, and the markup of line
// breaks, paragraphs and list items. The markup left is read once for the whole text, so a text
// of a million short steps costs one parse, not a million.
void add_text_steps(const QString &text, QString &section, QStringList &steps)
{
    static const QRegularExpression step_break(
        QStringLiteral(R"(<\s*br\s*/?\s*>|<\s*/?\s*(?:p|li|ol|ul|div)(?:\s[^>]*)?>)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression line_break(QStringLiteral(R"([\n\r\x{2028}\x{2029}])"));
    QString lines = QString(text).replace(step_break, QStringLiteral("\n"));
    if (lines.contains(u'<') || lines.contains(u'&'))
        lines = HtmlDocument::fragment(lines.toUtf8()).text();
    for (const QString &line : lines.split(line_break, Qt::SkipEmptyParts))
        add_step(step_text(one_line(line)), section, steps);
}

void collect_steps(const QJsonValue &value, QString &section, QStringList &steps)
{
    if (value.isString()) {
        add_text_steps(value.toString(), section, steps);
    } else if (value.isArray()) {
        for (const auto &item : value.toArray())
            collect_steps(item, section, steps);
    } else if (value.isObject()) {
        const QJsonObject node = value.toObject();
        if (node.contains(u"itemListElement")) {
            QString name = text_from_markup(node.value(u"name").toString());
            collect_steps(node.value(u"itemListElement"), name.isEmpty() ? section : name, steps);
        } else if (node.value(u"text").isString()) {
            add_text_steps(node.value(u"text").toString(), section, steps);
        } else {
            add_text_steps(node.value(u"name").toString(), section, steps);
        }
    }
}

} // namespace

QStringList instruction_steps(const QJsonValue &instructions)
{
    QStringList steps;
    QString section;
    collect_steps(instructions, section, steps);
    return steps;
}

QStringList instruction_steps(const _xmlNode *element)
{
    QStringList steps;
    QString no_section;
    walk_elements(element, [&](const _xmlNode *inside) {
        if (element_name(inside) != u"li")
            return true;
        add_step(step_text(one_line(element_text(inside))), no_section, steps);
        return false;
    });
    if (steps.isEmpty())
        add_step(step_text(one_line(element_text(element))), no_section, steps);
    return steps;
}

} // namespace recipe
