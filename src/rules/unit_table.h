#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace recipe {

// Which family of measures a unit belongs to. Units of one quantity convert into each other across
// systems (cups into millilitres, pounds into grams); volume never converts into weight.
enum class UnitSystem : unsigned char { none, us_volume, metric_volume, us_weight, metric_weight };

// The exact size of one unit: numerator / denominator millilitres for a volume, grams for a
// weight. Exact by definition (1 cup is 236.5882365 ml, 1 lb is 453.59237 g), unlike the cups
// column below, which keeps the servings estimate's own rounded constants.
struct ExactSize {
    UnitSystem system = UnitSystem::none;
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    constexpr bool is_volume() const noexcept
    {
        return system == UnitSystem::us_volume || system == UnitSystem::metric_volume;
    }
    constexpr bool is_weight() const noexcept
    {
        return system == UnitSystem::us_weight || system == UnitSystem::metric_weight;
    }
    // Whether an amount in this unit can be measured in the other (both volumes or both weights).
    constexpr bool converts_to(const ExactSize &other) const noexcept
    {
        return (is_volume() && other.is_volume()) || (is_weight() && other.is_weight());
    }
    // The same family, times / parts (a tablespoon is the cup times 1 / 16).
    constexpr ExactSize times(std::int64_t times, std::int64_t parts) const noexcept
    {
        return {system, numerator * times, denominator * parts};
    }
};

inline constexpr ExactSize US_CUP{UnitSystem::us_volume, 2'365'882'365, 10'000'000}; // 236.5882365 ml
inline constexpr ExactSize US_TABLESPOON = US_CUP.times(1, 16);
inline constexpr ExactSize US_TEASPOON = US_CUP.times(1, 48);
inline constexpr ExactSize US_FLUID_OUNCE = US_CUP.times(1, 8);
inline constexpr ExactSize US_PINT = US_CUP.times(2, 1);
inline constexpr ExactSize US_QUART = US_CUP.times(4, 1);
inline constexpr ExactSize US_GALLON = US_CUP.times(16, 1);
inline constexpr ExactSize MILLILITRE{UnitSystem::metric_volume, 1, 1};
inline constexpr ExactSize LITRE{UnitSystem::metric_volume, 1000, 1};
inline constexpr ExactSize POUND{UnitSystem::us_weight, 45'359'237, 100'000}; // 453.59237 g
inline constexpr ExactSize OUNCE_WEIGHT = POUND.times(1, 16); // 28.349523125 g
inline constexpr ExactSize GRAM{UnitSystem::metric_weight, 1, 1};
inline constexpr ExactSize KILOGRAM{UnitSystem::metric_weight, 1000, 1};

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
    // The exact size, for converting amounts between units; none for counts and short forms.
    ExactSize size = {};

    constexpr bool has_volume() const noexcept { return cups > 0; }
    constexpr bool has_size() const noexcept { return size.system != UnitSystem::none; }
    constexpr bool is_short_form() const noexcept { return !short_for.empty(); }
};

// The one list of unit words. The words the text reader takes come first, in the order it tries
// them; the forms that only units typed into the editor or stored may use follow. Millilitres and
// litres are separate constants on purpose in the cups column: 1000 ml come to slightly more than
// one litre's 4.22675 cups. The exact sizes agree with each other; only conversions use them.
inline constexpr UnitWord UNIT_WORDS[] = {
    {.word = u"cups", .cups = 1.0, .size = US_CUP},
    {.word = u"cup", .cups = 1.0, .size = US_CUP},
    {.word = u"c", .short_for = u"cup"},
    {.word = u"tbsp", .cups = 1.0 / 16, .size = US_TABLESPOON},
    {.word = u"tablespoons", .cups = 1.0 / 16, .size = US_TABLESPOON},
    {.word = u"tablespoon", .cups = 1.0 / 16, .size = US_TABLESPOON},
    {.word = u"tbs", .short_for = u"tbsp"},
    {.word = u"tsp", .cups = 1.0 / 48, .size = US_TEASPOON},
    {.word = u"teaspoons", .cups = 1.0 / 48, .size = US_TEASPOON},
    {.word = u"teaspoon", .cups = 1.0 / 48, .size = US_TEASPOON},
    {.word = u"t", .short_for = u"tsp"},
    {.word = u"oz", .short_for = u"floz"},
    {.word = u"fl oz", .cups = 0.125, .point_after_first_part = true, .size = US_FLUID_OUNCE},
    {.word = u"fluid ounces", .cups = 0.125, .size = US_FLUID_OUNCE},
    {.word = u"fluid ounce", .cups = 0.125, .size = US_FLUID_OUNCE},
    {.word = u"pt", .cups = 2.0, .size = US_PINT},
    {.word = u"pints", .cups = 2.0, .size = US_PINT},
    {.word = u"pint", .cups = 2.0, .size = US_PINT},
    {.word = u"qt", .cups = 4.0, .size = US_QUART},
    {.word = u"quarts", .cups = 4.0, .size = US_QUART},
    {.word = u"quart", .cups = 4.0, .size = US_QUART},
    {.word = u"gal", .cups = 16.0, .size = US_GALLON},
    {.word = u"gallons", .cups = 16.0, .size = US_GALLON},
    {.word = u"gallon", .cups = 16.0, .size = US_GALLON},
    {.word = u"lb", .size = POUND},
    {.word = u"lbs", .size = POUND},
    {.word = u"pounds", .size = POUND},
    {.word = u"pound", .size = POUND},
    {.word = u"g", .size = GRAM},
    {.word = u"grams", .size = GRAM},
    {.word = u"gram", .size = GRAM},
    {.word = u"kg", .size = KILOGRAM},
    {.word = u"ml", .cups = 1.0 / 236.588, .size = MILLILITRE},
    {.word = u"milliliters", .cups = 1.0 / 236.588, .size = MILLILITRE},
    {.word = u"milliliter", .cups = 1.0 / 236.588, .size = MILLILITRE},
    {.word = u"l", .cups = 4.22675, .size = LITRE},
    {.word = u"liters", .cups = 4.22675, .size = LITRE},
    {.word = u"liter", .cups = 4.22675, .size = LITRE},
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
    {.word = u"floz", .cups = 0.125, .read_in_text = false, .size = US_FLUID_OUNCE},
    {.word = u"ts", .short_for = u"tsp", .read_in_text = false},
    {.word = u"tb", .short_for = u"tbsp", .read_in_text = false},
    {.word = u"fluid oz", .short_for = u"fluid ounce", .read_in_text = false},
    // 'oz' alone is a fluid ounce; a weight is written 'oz wt'. The text reader leaves it alone, so
    // imported lines read as before.
    {.word = u"oz wt", .read_in_text = false, .size = OUNCE_WEIGHT},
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
