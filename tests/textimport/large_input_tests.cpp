#include "textimport_test.h"

#include "ingredient_description.h"
#include "text_recipe.h"

#include <QTest>

using namespace recipe;
using namespace Qt::StringLiterals;

// Shapes that make a backtracking matcher quadratic or worse. These only have to finish with the
// right result; their timing is measured in the benchmark.

void TextImportTest::long_line_of_digits_and_spaces()
{
    const QString line = u"12 "_s.repeated(100'000) + u"eggs"_s;
    const ImportedRecipe recipe = parse_txt_recipe(u"Omelette\n%1\n1 cup milk"_s.arg(line), u"x"_s);
    QCOMPARE(recipe.recipe.ingredients.size(), std::size_t(2));
    QCOMPARE(recipe.recipe.ingredients[0].amount, NumberValue::floating(12));
    QCOMPARE(recipe.recipe.ingredients[0].name, line.sliced(3));
    QCOMPARE(recipe.recipe.ingredients[0].unit, QString());
}

void TextImportTest::long_digit_runs()
{
    // Beyond the double range the amount is unreadable and the line no ingredient; a long
    // fraction part reads fine.
    const QString digits(200'000, u'9');
    const QString text = u"Bread\n%1 cups flour\n1.%1 cups milk\n%1/%1 cup water\n"_s.arg(digits);
    const ImportedRecipe recipe = parse_txt_recipe(text, u"x"_s);
    QCOMPARE(describe(recipe.recipe.ingredients), (QStringList{u"2.0|cups|milk"_s, u"1.0|cup|water"_s}));
}

void TextImportTest::many_servings_words_before_long_whitespace()
{
    const QString decoys = (u"Serves"_s + QString(100, u' ') + u':' + QString(100, u'\t') + u"few "_s).repeated(2'000);
    const QString text = u"Feast\n%1servings%2-%2 3\n1 cup rice\n"_s.arg(decoys, QString(100'000, u'\u00A0'));
    const ImportedRecipe recipe = parse_txt_recipe(text, u"x"_s);
    QCOMPARE(recipe.recipe.servings, NumberValue::floating(3));
    QCOMPARE(describe(recipe.recipe.ingredients), QStringList{u"1.0|cup|rice"_s});
}

void TextImportTest::hundred_thousand_lines()
{
    const ImportedRecipe recipe =
        parse_txt_recipe(u"Big Batch\n"_s + (u"1 tbsp oil\n"_s + u"Stir.\n"_s.repeated(9)).repeated(10'000), u"x"_s);
    QCOMPARE(recipe.recipe.ingredients.size(), std::size_t(10'000));
    QCOMPARE(describe(recipe.recipe.ingredients.back()), u"1.0|tbsp|oil"_s);
    QVERIFY(recipe.estimate.has_value());
    QCOMPARE(recipe.estimate->total_cups, 10'000 / 16.0);
}
