#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace recipe {

// One unit word the program knows.
struct UnitWord {
    // Lower case, without points, parts separated by one space: the form normalize_unit gives.
    std::u16string_view word;
    // The volume of one unit in US cups; 0 for units without a volume (weights, counts) and for
    // short forms, which are looked up as the word they stand for.
    double cups = 0;
    // For a short form, the word it stands for ('c' stands for 'cup'); empty otherwise.
    std::u16string_view short_for = {};
    // Whether the text reader takes the word as an ingredient's unit.
    bool read_in_text = true;
    // For the text reader: whether a point may follow the first part ('fl. oz').
    bool point_after_first_part = false;

    constexpr bool has_volume() const noexcept { return cups > 0; }
    constexpr bool is_short_form() const noexcept { return !short_for.empty(); }
};

// The one list of unit words. The words the text reader takes come first, in the order it tries
// them; the forms that only units typed into the editor or stored may use follow. Millilitres and
// litres are separate constants on purpose: 1000 ml come to slightly more than one litre's 4.22675
// cups.
inline constexpr UnitWord UNIT_WORDS[] = {
    {.word = u"cups", .cups = 1.0},
    {.word = u"cup", .cups = 1.0},
    {.word = u"c", .short_for = u"cup"},
    {.word = u"tbsp", .cups = 1.0 / 16},
    {.word = u"tablespoons", .cups = 1.0 / 16},
    {.word = u"tablespoon", .cups = 1.0 / 16},
    {.word = u"tbs", .short_for = u"tbsp"},
    {.word = u"tsp", .cups = 1.0 / 48},
    {.word = u"teaspoons", .cups = 1.0 / 48},
    {.word = u"teaspoon", .cups = 1.0 / 48},
    {.word = u"t", .short_for = u"tsp"},
    {.word = u"oz", .short_for = u"floz"},
    {.word = u"fl oz", .cups = 0.125, .point_after_first_part = true},
    {.word = u"fluid ounces", .cups = 0.125},
    {.word = u"fluid ounce", .cups = 0.125},
    {.word = u"pt", .cups = 2.0},
    {.word = u"pints", .cups = 2.0},
    {.word = u"pint", .cups = 2.0},
    {.word = u"qt", .cups = 4.0},
    {.word = u"quarts", .cups = 4.0},
    {.word = u"quart", .cups = 4.0},
    {.word = u"gal", .cups = 16.0},
    {.word = u"gallons", .cups = 16.0},
    {.word = u"gallon", .cups = 16.0},
    {.word = u"lb"},
    {.word = u"lbs"},
    {.word = u"pounds"},
    {.word = u"pound"},
    {.word = u"g"},
    {.word = u"grams"},
    {.word = u"gram"},
    {.word = u"kg"},
    {.word = u"ml", .cups = 1.0 / 236.588},
    {.word = u"milliliters", .cups = 1.0 / 236.588},
    {.word = u"milliliter", .cups = 1.0 / 236.588},
    {.word = u"l", .cups = 4.22675},
    {.word = u"liters", .cups = 4.22675},
    {.word = u"liter", .cups = 4.22675},
    {.word = u"pinch"},
    {.word = u"pinches"},
    {.word = u"clove"},
    {.word = u"cloves"},
    {.word = u"can"},
    {.word = u"cans"},
    {.word = u"package"},
    {.word = u"packages"},
    {.word = u"stick"},
    {.word = u"sticks"},
    // The reader finds 'floz' as 'fl oz' written without the space.
    {.word = u"floz", .cups = 0.125, .read_in_text = false},
    {.word = u"ts", .short_for = u"tsp", .read_in_text = false},
    {.word = u"tb", .short_for = u"tbsp", .read_in_text = false},
    {.word = u"fluid oz", .short_for = u"fluid ounce", .read_in_text = false},
};

// The words of UNIT_WORDS for which keep holds (a predicate, or a pointer to a flag or to a
// predicate member), in table order, in an array of just their number.
template<auto keep>
consteval auto unit_words_where()
{
    constexpr auto kept = [](const UnitWord &unit) -> bool { return std::invoke(keep, unit); };
    std::array<UnitWord, std::size_t(std::ranges::count_if(UNIT_WORDS, kept))> words{};
    std::ranges::copy_if(UNIT_WORDS, words.begin(), kept);
    return words;
}

} // namespace recipe
