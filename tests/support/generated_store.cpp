/*
 * Builds a RecipeMap of count pseudo-random recipes from a seed, drawing dish, ingredient and unit
 * words that include accented text and emoji. The generator is std::mt19937, whose output the C++
 * standard fixes, so the same count, seed and flag give the same map on every platform. With
 * oddities on, every tenth recipe gets an "extra" member holding one of five values strict JSON
 * lacks or writes unusually.
 */
#include "generated_store.h"

#include "json_reader.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace recipe {

namespace {

const QStringList dish_words = {
    u"Pancakes"_s, u"Crêpes"_s,   u"Tomato Soup"_s, u"Crème brûlée"_s, u"Smörgåstårta"_s, u"Käsespätzle"_s,
    u"Chili"_s,    u"Phở bò"_s,   u"Shakshuka 🍳"_s, u"お好み焼き"_s,   u"Banana Bread"_s, u"Risotto"_s,
    u"Dal"_s,      u"Gazpacho"_s, u"Pierogi"_s,     u"Focaccia"_s,
};
const QStringList ingredient_words = {
    u"all-purpose flour"_s,
    u"sugar"_s,
    u"butter"_s,
    u"eggs"_s,
    u"whole milk"_s,
    u"salt"_s,
    u"crème fraîche"_s,
    u"jalapeño"_s,
    u"gruyère"_s,
    u"olive oil"_s,
    u"garlic cloves"_s,
    u"baking powder"_s,
    u"vanilla extract"_s,
    u"chopped onion"_s,
    u"crushed 🌶 flakes"_s,
    u"tomatoes, peeled and diced"_s,
    u"fresh basil leaves"_s,
    u"ground cumin"_s,
};
const QStringList unit_words = {
    u"cups"_s, u"cup"_s,   u"tbsp"_s, u"tsp"_s, u"g"_s,          u"ml"_s,
    u""_s,     u"pinch"_s, u"oz"_s,   u"lb"_s,  u"c. à soupe"_s, u"Löffel"_s,
};
// The two thirds have no short decimal form, so they exercise the writer's floating output.
const std::array<double, 10> amounts = {0.25, 0.5, 1.0 / 3, 2.0, 1.5, 100.0, 0.125, 3.0, 250.0, 2.0 / 3};

JsonValue oddity(std::mt19937 &random)
{
    // One of five kinds is chosen: a nested object with a lone surrogate, an over-long integer and
    // empty containers; NaN; a plain string; integer digits "-0"; or an array holding -Infinity.
    switch (random() % 5) {
    case 0:
        return parse_json(
                   R"({"notes":"from grandma \u00e9\ud800","rating":123456789012345678901234567890,"tags":[null,true,false,[],{}]})")
            .value();
    case 1:
        return JsonValue::floating(std::numeric_limits<double>::quiet_NaN());
    case 2:
        return JsonValue::string(u"see the card in the drawer"_s);
    case 3:
        return JsonValue::integer_from_digits("-0");
    default:
        return JsonValue::array({JsonValue::floating(-std::numeric_limits<double>::infinity()), JsonValue::integer(7)});
    }
}

} // namespace

RecipeMap generated_store(int count, unsigned seed, bool oddities)
{
    std::mt19937 random(seed);
    // Picks by remainder, so for the 16 dish words a draw of 37 gives index 5.
    const auto pick = [&random](const QStringList &words) { return words[qsizetype(random() % words.size())]; };
    RecipeMap recipes;
    for (int i = 0; i < count; ++i) {
        Recipe recipe;
        // One recipe in three gets integer servings 1 to 12. The rest get floating halves from 0.5
        // to 8.0, since (0..15 + 1) / 2.
        recipe.servings = random() % 3 == 0 ? NumberValue::integer(long(random() % 12 + 1))
                                            : NumberValue::floating(double(random() % 16 + 1) / 2);
        const int ingredient_count = int(3 + random() % 13);
        for (int k = 0; k < ingredient_count; ++k) {
            // One amount in four is k/997 for k from 0 to 99999, so 0 and values up to about 100.3
            // occur. The others come from the fixed amounts.
            const double amount =
                random() % 4 == 0 ? double(random() % 100000) / 997 : amounts[random() % amounts.size()];
            recipe.ingredients.push_back({pick(ingredient_words), NumberValue::floating(amount), pick(unit_words)});
        }
        // The i + 1 suffix makes every name distinct, so assign never replaces an earlier recipe,
        // for example "Dal 3".
        const QString name = pick(dish_words) + u' ' + QString::number(i + 1);
        JsonValue value = recipe_to_json(recipe);
        // Holds for i = 9, 19, 29 and so on. oddity draws from the same generator, so turning
        // oddities on also changes every recipe after the first odd one.
        if (oddities && i % 10 == 9)
            value.as_object().push_back({u"extra"_s, oddity(random)});
        recipes.assign(name, std::move(value));
    }
    return recipes;
}

} // namespace recipe
