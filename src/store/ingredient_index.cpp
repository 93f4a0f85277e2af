/*
 * Keeps recipes' ingredient names in folded search form for a search over a list of recipes. Each
 * distinct name is stored once: numbers_ maps it to its number, and names_ holds the names in
 * number order. A row is the run of row_names_ between begins_[r] and begins_[r + 1], and begins_
 * always holds one entry more than there are rows. read_ingredients checks unchecked texts, folds
 * each recipe's names in map order into one index, then reorders that index into the order of the
 * list. find first searches the distinct names, then scans the rows for any number it found.
 */
#include "ingredient_index.h"

#include "text_folding.h"

#include <QHash>

namespace recipe {

const JsonPath &ingredient_name_path()
{
    // nullopt in the middle stands for every element of the ingredients array.
    static const JsonPath path{QStringLiteral("ingredients"), std::nullopt, QStringLiteral("name")};
    return path;
}

std::vector<std::string> folded_ingredients(const JsonValue &recipe)
{
    std::vector<std::string> names;
    const JsonValue *ingredients = recipe.member(u"ingredients");
    // A recipe without an ingredients array gets no names, and a name that is not a string is
    // skipped.
    if (!ingredients || !ingredients->is_array())
        return names;
    for (const JsonValue &ingredient : ingredients->as_array()) {
        if (const JsonValue *name = ingredient.member(u"name"); name && name->is_string())
            names.push_back(search_key(name->as_string()));
    }
    return names;
}

IngredientIndex::IngredientIndex()
{
    // The leading 0 makes size() zero and lets row r always read its end from begins_[r + 1].
    begins_.push_back(0);
}

std::uint32_t IngredientIndex::number_of(const std::string &name)
{
    // New numbers are names_.size() before the append, so they run 0, 1, 2 in order of first use.
    // The row ["salt", "pepper", "salt"] becomes 0, 1, 0.
    const auto [it, added] = numbers_.try_emplace(name, std::uint32_t(names_.size()));
    if (added)
        names_.append(name + '\xFF');
    return it->second;
}

void IngredientIndex::append(const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        row_names_.push_back(number_of(name));
    // Appending the new end closes the row just added.
    begins_.push_back(std::uint32_t(row_names_.size()));
}

void IngredientIndex::append_numbers(const std::vector<std::uint32_t> &numbers)
{
    row_names_.insert(row_names_.end(), numbers.begin(), numbers.end());
    begins_.push_back(std::uint32_t(row_names_.size()));
}

void IngredientIndex::insert(qsizetype row, const std::vector<std::string> &names)
{
    // When row equals size(), begins_[row] is the end, so this appends. With begins_ {0,2,5},
    // inserting two names at row 1 puts them at offset 2 and gives begins_ {0,2,2,5}, then
    // {0,2,4,7} after the shift.
    const std::uint32_t at = begins_[std::size_t(row)];
    std::vector<std::uint32_t> numbers;
    numbers.reserve(names.size());
    for (const std::string &name : names)
        numbers.push_back(number_of(name));
    row_names_.insert(row_names_.begin() + at, numbers.begin(), numbers.end());
    begins_.insert(begins_.begin() + row, at);
    for (auto it = begins_.begin() + row + 1; it != begins_.end(); ++it)
        *it += std::uint32_t(numbers.size());
}

void IngredientIndex::erase(qsizetype row)
{
    // With begins_ {0,2,4,7}, erasing row 1 removes offsets 2 to 4 and gives begins_ {0,4,7}, then
    // {0,2,5}.
    const std::uint32_t at = begins_[std::size_t(row)];
    const std::uint32_t count = begins_[std::size_t(row) + 1] - at;
    row_names_.erase(row_names_.begin() + at, row_names_.begin() + at + count);
    begins_.erase(begins_.begin() + row);
    for (auto it = begins_.begin() + row; it != begins_.end(); ++it)
        *it -= count;
}

IngredientIndex IngredientIndex::reordered(const std::vector<qsizetype> &order) &&
{
    IngredientIndex result;
    // Takes this index's names and numbers, so the caller passes a temporary, as read_ingredients
    // does.
    result.names_ = std::move(names_);
    result.numbers_ = std::move(numbers_);
    result.row_names_.reserve(row_names_.size());
    result.begins_.reserve(order.size() + 1);
    for (const qsizetype row : order) {
        if (row >= 0) {
            result.row_names_.insert(result.row_names_.end(), row_names_.begin() + begins_[std::size_t(row)],
                                     row_names_.begin() + begins_[std::size_t(row) + 1]);
        }
        // A row of -1 only pushes the current end, which gives an empty row.
        result.begins_.push_back(std::uint32_t(result.row_names_.size()));
    }
    return result;
}

void IngredientIndex::find(std::string_view needle, const std::vector<qsizetype> &skipped,
                           std::vector<qsizetype> &found) const
{
    std::vector<qsizetype> numbers;
    names_.find(needle, numbers);
    if (numbers.empty())
        return;
    // One flag per distinct name, so testing a row's name costs one lookup.
    std::vector<char> holds(std::size_t(names_.size()), 0);
    for (const qsizetype number : numbers)
        holds[std::size_t(number)] = 1;
    // Because skipped is ascending, one iterator advances with the rows and the whole scan stays
    // linear.
    auto next_skipped = skipped.begin();
    const std::uint32_t *const all = row_names_.data();
    for (qsizetype row = 0; row < size(); ++row) {
        const std::uint32_t *name = all + begins_[std::size_t(row)];
        const std::uint32_t *const end = all + begins_[std::size_t(row) + 1];
        // Stops at the first marked name, so a row is reported at most once.
        while (name != end && !holds[*name])
            ++name;
        if (name == end)
            continue;
        while (next_skipped != skipped.end() && *next_skipped < row)
            ++next_skipped;
        if (next_skipped == skipped.end() || *next_skipped != row)
            found.push_back(row);
    }
}

IngredientReading read_ingredients(const RecipeTexts &texts, const QStringList &listed)
{
    IngredientReading reading;
    MemberValueCheck check(texts.line_ending, ingredient_name_path());
    // Replaced texts are checked first; any unreadable one ends the reading with readable false
    // and no rows.
    if (!texts.checked) {
        for (const QByteArrayView text : texts.replaced_texts) {
            if (!check.check(text).readable) {
                reading.readable = false;
                return reading;
            }
        }
        reading.in_written_form.resize(texts.recipes.size());
    }
    // Read in map order, where the texts lie one after another in the file.
    IngredientIndex in_map_order;
    // Names repeat as they are written, so each written name is folded once.
    QHash<QString, std::uint32_t> numbers_by_written;
    std::vector<std::uint32_t> numbers;
    for (std::size_t i = 0; i < texts.recipes.size(); ++i) {
        const RecipeTexts::Recipe &recipe = texts.recipes[i];
        bool from_text = false;
        // A text is checked when nothing was checked yet or when there is no value to take the
        // names from.
        if (!recipe.text.isNull() && (!texts.checked || !recipe.value)) {
            const MemberCheck checked = check.check(recipe.text);
            if (!checked.readable) {
                reading.readable = false;
                return reading;
            }
            if (!texts.checked)
                reading.in_written_form[i] = checked.in_written_form;
            from_text = true;
        }
        // A value supplies the names even when its text was checked as well.
        if (recipe.value) {
            in_map_order.append(folded_ingredients(*recipe.value));
            continue;
        }
        // A recipe with neither a value nor a text gets an empty row, so the rows stay aligned
        // with texts.recipes.
        numbers.clear();
        if (from_text) {
            for (const QString &name : check.strings()) {
                auto it = numbers_by_written.constFind(name);
                if (it == numbers_by_written.cend())
                    it = numbers_by_written.insert(name, in_map_order.number_of(search_key(name)));
                numbers.push_back(*it);
            }
        }
        in_map_order.append_numbers(numbers);
    }

    // QHash::insert replaces the stored position, so for a repeated name the last recipe wins.
    QHash<QStringView, qsizetype> positions;
    positions.reserve(qsizetype(texts.recipes.size()));
    for (std::size_t i = 0; i < texts.recipes.size(); ++i)
        positions.insert(texts.recipes[i].name, qsizetype(i));
    std::vector<qsizetype> order;
    order.reserve(std::size_t(listed.size()));
    reading.ingredients.read_from.reserve(std::size_t(listed.size()));
    for (const QString &name : listed) {
        // -1 marks a listed name the texts lack; it gets an empty row and a null read_from.
        const qsizetype position = positions.value(name, -1);
        order.push_back(position);
        reading.ingredients.read_from.push_back(position < 0 ? nullptr
                                                             : texts.recipes[std::size_t(position)].identity());
    }
    reading.ingredients.rows = std::move(in_map_order).reordered(order);
    return reading;
}

} // namespace recipe
