/*
 * Reads MealMaster text. A line scan finds each header, and read_one consumes that recipe's head
 * fields, ingredient columns and direction paragraphs into a RecipeDraft. read_mealmaster then
 * finishes each draft into reading or lists its failure. Ingredient lines are parsed by fixed
 * columns after tab expansion. IngredientBlock holds a block's items per column until a section
 * line, the directions or the recipe's end flushes them into the draft in left-then-right order.
 */
#include "mealmaster_recipes.h"

#include "collection_messages.h"
#include "input_error.h"
#include "recipe_draft.h"
#include "unicode_text.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace recipe {

namespace {

// Columns of an ingredient: the amount, a blank, the two-letter unit code, a blank, the text. The
// right column of a two-column list starts at RIGHT_COLUMN.
constexpr qsizetype AMOUNT_WIDTH = 7;
// These are offsets inside one column group. The unit code fills UNIT_AT and UNIT_AT+1, and the
// blanks at AMOUNT_WIDTH and TEXT_AT-1 must frame it.
constexpr qsizetype UNIT_AT = 8;
constexpr qsizetype TEXT_AT = 11;
// Left-column text stops before offset 39. A two-column row needs a blank there, and its right
// group starts at offset 40.
constexpr qsizetype LEFT_WIDTH = 39;
constexpr qsizetype RIGHT_COLUMN = 40;

struct UnitCode {
    std::u16string_view code;
    std::u16string_view word;
};

// 't' and 'T' differ only by case, so lookups try exact case before ignoring it.
constexpr std::array<UnitCode, 29> UNIT_CODES{{
    {u"t", u"tsp"},  {u"ts", u"tsp"},     {u"T", u"tbsp"},    {u"tb", u"tbsp"},  {u"fl", u"fl oz"}, {u"c", u"cup"},
    {u"pt", u"pt"},  {u"qt", u"qt"},      {u"ga", u"gal"},    {u"oz", u"oz wt"}, {u"lb", u"lb"},    {u"mg", u"mg"},
    {u"cg", u"cg"},  {u"dg", u"dg"},      {u"g", u"g"},       {u"kg", u"kg"},    {u"ml", u"ml"},    {u"cl", u"cl"},
    {u"dl", u"dl"},  {u"l", u"l"},        {u"cb", u"cc"},     {u"pn", u"pinch"}, {u"dr", u"drop"},  {u"ds", u"dash"},
    {u"cn", u"can"}, {u"pk", u"package"}, {u"ct", u"carton"}, {u"bn", u"bunch"}, {u"sl", u"slice"},
}};

// Accepts no code at all, any table code, and the size and count codes, all without regard to
// case, so 'TB' or 'Lg' pass the column check.
bool is_known_code(QStringView code)
{
    if (code.isEmpty())
        return true;
    for (const UnitCode &unit : UNIT_CODES)
        if (code == QStringView(unit.code) || code.compare(QStringView(unit.code), Qt::CaseInsensitive) == 0)
            return true;
    return code == u"sm" || code == u"md" || code == u"lg" || code == u"ea" || code == u"x" ||
        code.compare(u"sm", Qt::CaseInsensitive) == 0 || code.compare(u"md", Qt::CaseInsensitive) == 0 ||
        code.compare(u"lg", Qt::CaseInsensitive) == 0 || code.compare(u"ea", Qt::CaseInsensitive) == 0 ||
        code.compare(u"x", Qt::CaseInsensitive) == 0;
}

bool is_amount_char(QChar c)
{
    return c == u' ' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9');
}

// One ingredient as its columns give it.
struct Item {
    QString amount;
    QString code;
    QString text;
};

// The ingredient whose columns start at `at`, when the line has one there: an amount field of
// digits, points, slashes and blanks, a known unit code (or none) between blanks, and text or
// nothing. The text runs to `text_end`.
std::optional<Item> item_at(QStringView line, qsizetype at, qsizetype text_end)
{
    if (line.size() <= at)
        return std::nullopt;
    const QStringView amount = line.sliced(at, std::min(AMOUNT_WIDTH, line.size() - at));
    for (const QChar c : amount)
        if (!is_amount_char(c))
            return std::nullopt;
    // Positions past the line's end read as blanks, so a line that stops right after its unit code
    // still parses.
    const auto char_at = [&line](qsizetype i) { return i < line.size() ? line[i] : QChar(u' '); };
    // Example: '  1 1/2 c  flour' has the amount '  1 1/2' in offsets 0-6, blanks at 7 and 10, the
    // code 'c' at 8-9, and the text 'flour' from 11.
    if (char_at(at + AMOUNT_WIDTH) != u' ' || char_at(at + TEXT_AT - 1) != u' ')
        return std::nullopt;
    const QString code = QString(char_at(at + UNIT_AT)) + char_at(at + UNIT_AT + 1);
    if (!is_known_code(code.trimmed()))
        return std::nullopt;
    const qsizetype text_at = at + TEXT_AT;
    const QStringView text =
        text_at < line.size() ? line.sliced(text_at, std::min(text_end, line.size()) - text_at) : QStringView();
    Item item{amount.trimmed().toString(), code.trimmed(), text.trimmed().toString()};
    // A run of blanks in the amount field, with no code or text, is no ingredient.
    if (item.amount.isEmpty() && item.code.isEmpty() && item.text.isEmpty())
        return std::nullopt; // a blank line
    return item;
}

bool starts_marker(QStringView line)
{
    return line.startsWith(u"MMMMM") || line.startsWith(u"-----");
}

// "MMMMM" or "-----" and nothing else but hyphens and blanks: the end of a recipe.
bool is_end_line(QStringView line)
{
    if (!starts_marker(line))
        return false;
    // Only hyphens and blanks may follow the five marker characters, so 'MMMMM-----SAUCE-----' is
    // a section line, not an end.
    for (const QChar c : line.sliced(5))
        if (c != u'-' && c != u' ' && c != u'\t')
            return false;
    return true;
}

bool names_meal_master(QStringView line)
{
    return line.contains(u"meal-master", Qt::CaseInsensitive) || line.contains(u"mealmaster", Qt::CaseInsensitive);
}

QStringView field_value(QStringView line, QStringView label)
{
    const QStringView trimmed_line = trimmed_view(line);
    if (!trimmed_line.startsWith(label, Qt::CaseInsensitive))
        return {};
    return trimmed_view(trimmed_line.sliced(label.size()));
}

bool is_field(QStringView line, QStringView label)
{
    return trimmed_view(line).startsWith(label, Qt::CaseInsensitive);
}

// A recipe begins at a marker line that names Meal-Master, or at a marker line followed (past
// blank lines) by a 'Title:' line.
bool is_header(const QList<QStringView> &lines, qsizetype i)
{
    if (!starts_marker(lines[i]) || is_end_line(lines[i]))
        return false;
    if (names_meal_master(lines[i]))
        return true;
    // Only the next three lines are looked at, and the first non-blank one among them decides.
    for (qsizetype j = i + 1; j < lines.size() && j <= i + 3; ++j)
        if (!is_blank(lines[j]))
            return is_field(lines[j], u"Title:");
    return false;
}

QString expanded_tabs(QStringView line)
{
    if (!line.contains(u'\t'))
        return line.toString();
    QString out;
    for (const QChar c : line) {
        // Tabs stop every eight columns of the output. A '1', a tab, then 'c' puts the 'c' at
        // offset 8, the unit column.
        if (c == u'\t')
            out += QString(8 - out.size() % 8, u' ');
        else
            out += c;
    }
    return out;
}

// The ingredients of one list block: two-column rows keep their left and right items apart, so the
// left column is read first. A '-' line with no amount or unit continues the item above it.
class IngredientBlock {
public:
    void add_row(const Item &left, const std::optional<Item> &right)
    {
        add(left_, left);
        if (right)
            add(right_, *right);
    }
    void flush(RecipeDraft &draft)
    {
        // The whole left column goes first, then the right one: rows (A | B) and (C | D) give A,
        // C, B, D.
        for (const auto *column : {&left_, &right_})
            for (const Item &item : *column) {
                // A size code becomes a word before the name: 'lg' with 'onion' gives no unit and
                // the name 'large onion'.
                const QString size = mealmaster_size_word(item.code);
                draft.add_parts(item.amount, mealmaster_unit_word(item.code),
                                size.isEmpty() ? item.text : size + u' ' + item.text);
            }
        left_.clear();
        right_.clear();
    }

private:
    static void add(std::vector<Item> &column, const Item &item)
    {
        // A continuation with no item above it in its column is kept as an item of its own.
        if (item.amount.isEmpty() && item.code.isEmpty() && item.text.startsWith(u'-') && !column.empty()) {
            Item &above = column.back();
            // The leading '-' is dropped, so 'flour' followed by '-sifted' becomes 'flour sifted'.
            above.text = (above.text + u' ' + QStringView(item.text).sliced(1).trimmed().toString()).trimmed();
            return;
        }
        column.push_back(item);
    }

    std::vector<Item> left_;
    std::vector<Item> right_;
};

// Reads the recipe whose header is lines[begin]; returns the index past it.
qsizetype read_one(const QList<QStringView> &lines, qsizetype begin, RecipeDraft &draft)
{
    qsizetype i = begin + 1;
    // The head: blank lines and the fields, up to the first line that is neither.
    for (; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (is_blank(line))
            continue;
        // Labels match without regard to case after trimming. 'Categories:' lines are read and
        // ignored. The first other non-blank line is left at i and starts the body.
        if (is_field(line, u"Title:"))
            draft.name = clean_text(field_value(line, u"Title:"));
        else if (is_field(line, u"Servings:"))
            draft.set_servings_text(field_value(line, u"Servings:"));
        else if (is_field(line, u"Yield:"))
            draft.set_servings_text(field_value(line, u"Yield:"));
        else if (!is_field(line, u"Categories:"))
            break;
    }

    IngredientBlock block;
    bool in_directions = false;
    QString paragraph;
    const auto end_paragraph = [&draft, &paragraph] {
        QString step = clean_text(paragraph);
        if (!step.isEmpty())
            draft.directions.push_back(std::move(step));
        paragraph.clear();
    };
    for (; i < lines.size(); ++i) {
        const QStringView raw = lines[i];
        // The end line is consumed so the caller resumes past it. A following header, found by the
        // next check, is left for the caller to read.
        if (is_end_line(raw)) {
            ++i;
            break;
        }
        if (is_header(lines, i))
            break;
        // A section line closes the current block and paragraph, and in_directions keeps its
        // value.
        if (starts_marker(raw)) { // a section line
            block.flush(draft);
            end_paragraph();
            continue;
        }
        // Blank lines separate direction paragraphs, each of which becomes a step. Among
        // ingredients they are ignored.
        if (is_blank(raw)) {
            if (in_directions)
                end_paragraph();
            continue;
        }
        const QString line = expanded_tabs(raw);
        if (!in_directions) {
            // The left item is read with its text cut at LEFT_WIDTH only to test for a two-column
            // row. When the right group does not parse, the line is reread whole, so text past
            // offset 39 belongs to one item.
            const std::optional<Item> two_left = item_at(line, 0, LEFT_WIDTH);
            const std::optional<Item> right = line.size() > RIGHT_COLUMN && line[LEFT_WIDTH] == u' '
                ? item_at(line, RIGHT_COLUMN, line.size())
                : std::nullopt;
            if (two_left && right) {
                block.add_row(*two_left, right);
                continue;
            }
            if (const std::optional<Item> one = item_at(line, 0, line.size())) {
                block.add_row(*one, std::nullopt);
                continue;
            }
            // The first line that is no ingredient ends the list for good and, by falling through,
            // starts the first paragraph.
            block.flush(draft);
            in_directions = true;
        }
        // Paragraph lines are joined by a space; clean_text later folds whitespace runs into one
        // space and trims.
        paragraph += u' ';
        paragraph += line;
    }
    // This also runs when the loop stops at a header or at the text's end, so the last block and
    // paragraph are kept.
    block.flush(draft);
    end_paragraph();
    return i;
}

} // namespace

bool looks_like_mealmaster(QStringView text)
{
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (is_header(lines, i))
            return true;
    return false;
}

QString mealmaster_unit_word(QStringView code)
{
    for (const UnitCode &unit : UNIT_CODES) // case matters first: 't' is a teaspoon, 'T' a tablespoon
        if (code == QStringView(unit.code))
            return QString::fromUtf16(unit.word.data(), qsizetype(unit.word.size()));
    // The second pass ignores case, so 'C' gives 'cup' and 'TS' gives 'tsp'.
    for (const UnitCode &unit : UNIT_CODES)
        if (code.compare(QStringView(unit.code), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(unit.word.data(), qsizetype(unit.word.size()));
    return {};
}

QString mealmaster_size_word(QStringView code)
{
    if (code.compare(u"sm", Qt::CaseInsensitive) == 0)
        return QStringLiteral("small");
    if (code.compare(u"md", Qt::CaseInsensitive) == 0)
        return QStringLiteral("medium");
    if (code.compare(u"lg", Qt::CaseInsensitive) == 0)
        return QStringLiteral("large");
    return {};
}

void read_mealmaster(QStringView text, const QString &fallback_name, const ImportLimits &limits, FileReading &reading)
{
    QList<QStringView> lines = text.split(u'\n');
    // Carriage returns are cut so that CRLF text passes the marker, blank and column checks just
    // as LF text does.
    for (QStringView &line : lines)
        while (line.endsWith(u'\r'))
            line.chop(1);

    qint64 found = 0;
    for (qsizetype i = 0; i < lines.size();) {
        if (!is_header(lines, i)) {
            ++i;
            continue;
        }
        // The count is checked before reading, so the recipe past the limit fails the whole file.
        if (++found > limits.max_recipes_per_file)
            throw InputError(collection_messages::too_many_recipes(limits.max_recipes_per_file));
        RecipeDraft draft;
        i = read_one(lines, i, draft);
        // A failing recipe is named by its title or by the plain fallback name. Only the name
        // given to a kept recipe carries the count, such as 'file (2)' for the second recipe.
        const QString label = draft.name.isEmpty() ? fallback_name : draft.name;
        const QString fallback = found == 1 ? fallback_name : fallback_name + QStringLiteral(" (%1)").arg(found);
        try {
            reading.recipes.push_back({finished_recipe(std::move(draft), fallback)});
        } catch (const InputError &failure) {
            reading.failures.push_back(collection_messages::recipe_failure(label, failure.message()));
        }
    }
    // If every recipe failed, this still returns normally, with only failures listed. Only a text
    // with no header at all raises.
    if (found == 0)
        throw InputError(collection_messages::no_mealmaster_recipe());
}

} // namespace recipe
