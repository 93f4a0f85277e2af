#pragma once

#include "imported_recipe.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace recipe {

// The largest page this program reads, downloaded or from a file.
inline constexpr qsizetype MAX_PAGE_BYTES = qsizetype{10} * 1024 * 1024;

// Reads the recipe a web page carries as schema.org Recipe data: the first Recipe in its JSON-LD
// blocks that lists ingredients, else the first such microdata item, else the first Recipe found
// at all.
//
// - name: the recipe's name as plain text; when that is empty, the page's title; when that is
//   empty too, fallback_name.
// - ingredients: each line as plain text, read by read_recipe_ingredient (vulgar fractions spelt
//   out, '1½ cups' reads '1 1/2 cups'; a range such as '2 to 3 sprigs' is no ingredient); a line
//   it cannot take is skipped and listed in skipped_lines, with its fractions spelt out.
// - servings: the first number in the recipe's yields (the first yield that has one), read as a
//   servings number (floating kind); without one, estimated from volume as for a text recipe.
//
// Raises InputError when the page is larger than MAX_PAGE_BYTES, carries no Recipe, lists no
// ingredient the reader can take, or (from the estimate) gives no servings and no volume.
ImportedRecipe read_page_recipe(QByteArrayView html, const QString &fallback_name);

} // namespace recipe
