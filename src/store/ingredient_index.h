#pragma once

#include "bulk_memory.h"
#include "json_reader.h"
#include "recipe_map.h"
#include "text_segments.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace recipe {

// Where a recipe's ingredient names are in its value: the string `name` of each element of its
// `ingredients` array.
const JsonPath &ingredient_name_path();

// A recipe's ingredient names in their search forms (text_folding.h), in their order.
std::vector<std::string> folded_ingredients(const JsonValue &recipe);

// The ingredient names of recipes, row by row, for the search. Collections repeat names a lot
// (salt, butter, eggs), so each distinct search form is kept once and a row holds numbers: a search
// looks through the distinct names, then marks the rows that hold one it found. Inserting and
// erasing a row are linear in the number of names held.
class IngredientIndex {
public:
    IngredientIndex();

    qsizetype size() const noexcept { return qsizetype(begins_.size()) - 1; }

    // Adds a recipe's names (search forms) as the last row, or at `row`.
    void append(const std::vector<std::string> &names);
    // The number that stands for a name (a search form) in rows, given to it when it is new; and a
    // last row of names given by their numbers.
    std::uint32_t number_of(const std::string &name);
    void append_numbers(const std::vector<std::uint32_t> &numbers);
    void insert(qsizetype row, const std::vector<std::string> &names);
    void erase(qsizetype row);
    // The rows in another order: row i of the result is row order[i] here, or none when that is -1.
    // The names move over.
    IngredientIndex reordered(const std::vector<qsizetype> &order) &&;

    // Appends, ascending, the rows with a name that holds `needle` (a search form, not empty) that
    // are not among `skipped` (ascending).
    void find(std::string_view needle, const std::vector<qsizetype> &skipped, std::vector<qsizetype> &found) const;

private:
    TextSegments names_; // the distinct names, by number, each followed by 0xFF
    std::unordered_map<std::string, std::uint32_t> numbers_;
    BulkVector<std::uint32_t> row_names_; // the numbers of each row's names, row after row
    BulkVector<std::uint32_t> begins_; // where each row's numbers begin, then the end of the last
};

// The ingredient names of the recipes of a list: a row per name of the list, in its order, and
// for each the value it was read from (RecipeMap::value_identity), so that the list can tell which
// to read again when values change.
struct ListedIngredients {
    IngredientIndex rows;
    std::vector<const void *> read_from;
};

// What read_ingredients found.
struct IngredientReading {
    bool readable = true; // every text that was not checked yet is in the dialect
    std::vector<bool> in_written_form; // for texts not checked before: each one's form (RecipeMap::take_check)
    ListedIngredients ingredients;
};

// Reads every recipe of `texts`, on any thread: checks the texts not checked yet, as
// RecipeMap::check does, and folds each recipe's ingredient names from its text (where a name is
// repeated in a hand-edited text, each of its values counts) or its value, for the names `listed`,
// in their order (a name the texts lack has no ingredients). Stops at the first text that is not
// in the dialect, with readable false.
IngredientReading read_ingredients(const RecipeTexts &texts, const QStringList &listed);

} // namespace recipe
