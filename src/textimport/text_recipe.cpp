#include "text_recipe.h"

#include "amount_pattern.h"
#include "direction_lines.h"
#include "import_messages.h"
#include "input_error.h"
#include "recipe_lines.h"
#include "servings_phrase.h"
#include "units.h"
#include "vulgar_fractions.h"

#include <algorithm>
#include <initializer_list>

namespace recipe {

namespace {

constexpr qsizetype LONGEST_HEADING = 12; // "instructions"
constexpr QChar BYTE_ORDER_MARK = QChar(0xFEFF);

// Which lines the reader keeps besides ingredients. The sections never change how ingredients are
// found: a line of the method that starts with an amount is still read as an ingredient too.
enum class Section { None, Directions, Notes };

// The line in lower case without its trailing colons, when it may still be a heading word; empty
// otherwise. Lower-casing never shortens a text, so a longer line cannot become a heading, and
// skipping it spares most lines a copy.
QString heading_key(QStringView line)
{
    while (line.endsWith(u':'))
        line.chop(1);
    if (line.size() > LONGEST_HEADING)
        return {};
    return line.toString().toLower();
}

bool is_one_of(const QString &key, std::initializer_list<QStringView> words)
{
    return std::ranges::find(words, QStringView(key)) != words.end();
}

} // namespace

ImportedRecipe parse_txt_recipe(QStringView text, const QString &fallback_name)
{
    // Some editors start UTF-8 with a byte-order mark: it marks the encoding and is no character
    // of the recipe (nor of its name).
    if (text.startsWith(BYTE_ORDER_MARK))
        text = text.sliced(1);
    const std::vector<QStringView> lines = split_recipe_lines(text);
    if (lines.empty())
        throw InputError(import_messages::text_file_empty());

    QString name = fallback_name;
    std::vector<Ingredient> ingredients;
    std::optional<double> servings;
    bool in_ingredients = false;
    Section section = Section::None;
    QStringList directions;
    QStringList notes;
    // Lines that look like ingredients but that the reader could not take, by index: any line of
    // an ingredients section, and elsewhere a line that starts with a number.
    std::vector<std::size_t> not_taken;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const QString key = heading_key(line);
        // "ingredient" and "method" are headings only after the first line.
        if (i == 0 && !is_one_of(key, {u"directions", u"ingredients", u"instructions"})) {
            name = line.toString();
            continue;
        }
        // Checked before headings and ingredients: '2 cups stock, serves 4' is no ingredient here.
        if (const std::optional<QStringView> number = servings_number_text(line)) {
            servings = servings_number_value(*number);
            continue;
        }
        if (is_one_of(key, {u"ingredient", u"ingredients"})) {
            in_ingredients = true;
            section = Section::None;
            continue;
        }
        if (is_one_of(key, {u"method", u"directions", u"instructions"})) {
            in_ingredients = false;
            section = Section::Directions;
            continue;
        }
        if (is_one_of(key, {u"preparation", u"notes", u"note"})) {
            section = key == u"preparation" ? Section::Directions : Section::Notes;
            continue;
        }
        // A line kept as a step or a note is not reported as left out, whatever it starts with.
        bool kept = false;
        if (section == Section::Directions) {
            if (QString step = step_text(line); !step.isEmpty()) {
                directions.push_back(std::move(step));
                kept = true;
            }
        } else if (section == Section::Notes) {
            notes.push_back(line.toString());
            kept = true;
        }
        // Fractions are spelt out before anything looks at the amount: '¼ cup sugar' starts with one.
        QString spelt_out;
        QStringView reading = line;
        if (has_fraction_characters(line)) {
            spelt_out = spell_out_fractions(line);
            reading = spelt_out;
        }
        // Outside a section the line itself must start with the amount: list markers are not
        // skipped there.
        const bool expected = in_ingredients || is_amount_line(reading);
        if (expected) {
            if (std::optional<Ingredient> ingredient = read_spelt_out_ingredient(reading)) {
                ingredients.push_back(std::move(*ingredient));
                continue;
            }
        }
        if (!kept && (expected || starts_like_an_ingredient(reading)))
            not_taken.push_back(i);
    }

    // Nothing looked like an ingredient where expected: take any line but the first, whatever its
    // section, servings lines included.
    std::vector<bool> taken_anyway;
    if (ingredients.empty()) {
        taken_anyway.resize(lines.size());
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (std::optional<Ingredient> ingredient = read_recipe_ingredient(lines[i])) {
                ingredients.push_back(std::move(*ingredient));
                taken_anyway[i] = true;
            }
        }
    }

    if (ingredients.empty())
        throw InputError(import_messages::no_ingredients_in_text());

    QStringList skipped_lines;
    for (const std::size_t i : not_taken)
        if (taken_anyway.empty() || !taken_anyway[i])
            skipped_lines.append(lines[i].toString());
    ImportedRecipe imported =
        imported_recipe(std::move(name), servings, std::move(ingredients), std::move(skipped_lines));
    imported.recipe.directions = std::move(directions);
    imported.recipe.notes = notes.join(u'\n');
    return imported;
}

} // namespace recipe
