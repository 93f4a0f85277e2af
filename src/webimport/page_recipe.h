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
// - ingredients: each line as plain text with vulgar fractions spelt out ('1½ cups' reads
//   '1 1/2 cups'), read by parse_ingredient_line; a line it cannot take is skipped and listed
//   in skipped_lines.
// - servings: the first number in the recipe's yields (the first yield that has one), read as a
//   servings number (floating kind); without one, estimated from volume as for a text recipe.
// - directions: the recipe's instructions as steps (instructions.h); notes: its description;
//   source: the page's own link (page_link.h), which the caller replaces when it knows better.
//
// Raises InputError when the page is larger than MAX_PAGE_BYTES, carries no Recipe, lists no
// ingredient the reader can take, or (from the estimate) gives no servings and no volume.
ImportedRecipe read_page_recipe(QByteArrayView html, const QString &fallback_name);

} // namespace recipe
