#include "cooklang_recipe.h"

#include "recipe_draft.h"
#include "unicode_text.h"

#include <QRegularExpression>

namespace recipe {

namespace {

// Drops '[- ... -]' blocks (an unclosed one runs to the end) and '--' comments to the end of a line.
QString without_comments(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.sliced(i).startsWith(u"[-")) {
            const qsizetype end = text.indexOf(u"-]", i + 2);
            i = end < 0 ? text.size() : end + 2;
        } else if (text.sliced(i).startsWith(u"--")) {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool is_word_char(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

// One '@ingredient', '#cookware' or '~timer' at text[i] (the sigil): its name and its braces'
// content, and the index past it. A name runs to the first '{' when one follows before the next
// sigil on the line; otherwise it is one word and has no braces.
struct Mention {
    QString name;
    QString amount;
    QString unit;
    bool braces = false;
    qsizetype end = 0;
};

Mention read_mention(QStringView line, qsizetype i)
{
    Mention mention;
    qsizetype start = i + 1;
    // Modifiers of the extended syntax: a recipe reference, a reference, hidden, optional, new.
    while (start < line.size() &&
           (line[start] == u'@' || line[start] == u'&' || line[start] == u'-' || line[start] == u'?' ||
            line[start] == u'+'))
        ++start;
    qsizetype brace = -1;
    for (qsizetype j = start; j < line.size(); ++j) {
        const QChar c = line[j];
        if (c == u'{') {
            brace = j;
            break;
        }
        if (c == u'@' || c == u'#' || c == u'~')
            break;
    }
    if (brace >= 0) {
        const qsizetype close = line.indexOf(u'}', brace + 1);
        if (close >= 0) {
            mention.name = trimmed(line.sliced(start, brace - start));
            const QStringView inside = line.sliced(brace + 1, close - brace - 1);
            const qsizetype percent = inside.indexOf(u'%');
            QStringView amount = percent < 0 ? inside : inside.first(percent);
            amount = trimmed_view(amount);
            while (amount.endsWith(u'*')) // '2*': an amount that does not scale; the number is the same
                amount.chop(1);
            mention.amount = amount.toString();
            mention.unit = percent < 0 ? QString() : trimmed(inside.sliced(percent + 1));
            mention.braces = true;
            mention.end = close + 1;
            return mention;
        }
    }
    qsizetype end = start;
    while (end < line.size() && is_word_char(line[end]))
        ++end;
    mention.name = line.sliced(start, end - start).toString();
    mention.end = end;
    return mention;
}

// Renders one line of a step as text, adding each ingredient mention to the draft.
QString step_text(QStringView line, RecipeDraft &draft)
{
    QString text;
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line[i];
        const bool sigil = c == u'@' || c == u'#' || c == u'~';
        if (!sigil || i + 1 >= line.size() || is_whitespace(line[i + 1].unicode())) {
            text += c;
            ++i;
            continue;
        }
        const Mention mention = read_mention(line, i);
        if (mention.end == i + 1 && mention.name.isEmpty()) { // a lone sigil
            text += c;
            ++i;
            continue;
        }
        if (c == u'@') {
            draft.add_parts(mention.amount, mention.unit, mention.name);
            text += mention.name;
        } else if (c == u'#') {
            text += mention.name;
        } else {
            text += QStringList{mention.amount, mention.unit}.join(u' ').trimmed();
        }
        i = mention.end;
    }
    return text;
}

void take_metadata(const QString &key_text, const QString &value_text, RecipeDraft &draft)
{
    const QString key = key_text.trimmed().toLower();
    const QString value = value_text.trimmed();
    if (value.isEmpty())
        return;
    if (key == u"title" || key == u"name")
        draft.name = clean_text(value);
    else if (key == u"servings" || key == u"serves" || key == u"yield")
        draft.set_servings_text(value);
    else if ((key == u"source" || key == u"source.url" || key == u"url") && draft.source.isEmpty())
        draft.source = clean_text(value);
    else if (key == u"description" || key == u"introduction")
        draft.notes = draft.notes.isEmpty() ? clean_text(value) : draft.notes + u'\n' + clean_text(value);
}

// 'key: value' as a pair; none for a line without a colon.
std::optional<std::pair<QString, QString>> key_value(QStringView line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    return std::pair{line.first(colon).toString(), line.sliced(colon + 1).toString()};
}

} // namespace

bool looks_like_cooklang(QStringView text)
{
    static const QRegularExpression signs(QStringLiteral("@[^\\s@#~{}]+[^@#~{}\\n]*\\{[^}\\n]*\\}|^>>\\s*[^:\\n]+:"),
                                          QRegularExpression::MultilineOption);
    return signs.match(text).hasMatch();
}

ImportedRecipe read_cooklang(QStringView text, const QString &fallback_name)
{
    RecipeDraft draft;
    // A front matter first: '---', 'key: value' lines, '---'. Its markers would read as comments.
    QList<QStringView> raw_lines = text.split(u'\n');
    qsizetype first = 0;
    while (first < raw_lines.size() && is_blank(raw_lines[first]))
        ++first;
    qsizetype body = 0;
    if (first < raw_lines.size() && trimmed_view(raw_lines[first]) == u"---") {
        qsizetype end = first + 1;
        while (end < raw_lines.size() && trimmed_view(raw_lines[end]) != u"---")
            ++end;
        if (end < raw_lines.size()) {
            for (qsizetype i = first + 1; i < end; ++i)
                if (const auto pair = key_value(trimmed_view(raw_lines[i])))
                    take_metadata(pair->first, pair->second, draft);
            body = end + 1;
        }
    }
    QString rest;
    for (qsizetype i = body; i < raw_lines.size(); ++i) {
        rest += raw_lines[i];
        rest += u'\n';
    }
    const QString source = without_comments(rest);
    const QList<QStringView> lines = QStringView(source).split(u'\n');

    QString step;
    const auto end_step = [&draft, &step] {
        const QString done = clean_text(step);
        if (!done.isEmpty())
            draft.directions.push_back(done);
        step.clear();
    };
    for (const QStringView raw : lines) {
        const QStringView line = trimmed_view(raw);
        if (line.startsWith(u">>")) {
            if (const auto pair = key_value(line.sliced(2)))
                take_metadata(pair->first, pair->second, draft);
        } else if (line.startsWith(u'>')) {
            const QString note = clean_text(line.sliced(1));
            if (!note.isEmpty())
                draft.notes = draft.notes.isEmpty() ? note : draft.notes + u'\n' + note;
        } else if (line.isEmpty() || line.startsWith(u'=')) {
            end_step();
        } else {
            step += u' ';
            step += step_text(line, draft);
        }
    }
    end_step();
    return finished_recipe(std::move(draft), fallback_name);
}

} // namespace recipe
