#pragma once

#include "imported_recipe.h"

#include <QString>
#include <QStringView>

namespace recipe {

// Whether text looks like Cooklang: an ingredient with braces ('@flour{2%cups}', '@salt{}') or a
// metadata line ('>> servings: 4').
bool looks_like_cooklang(QStringView text);

// Reads a Cooklang recipe (.cook):
// - name: the 'title' metadata, else fallback_name (the file's name);
// - servings: the first number of the 'servings' (or 'serves', 'yield') metadata;
// - ingredients: one per '@' mention, in order, '@name{amount%unit}' read as 'amount unit name'
//   (a mention without an amount, such as '@salt', is left out and listed);
// - directions: each step (a paragraph) as text, ingredients, cookware and timers written out;
// - notes: the '>' lines and the 'description' metadata; source: the 'source' (or 'url') metadata.
// Metadata comes as '>> key: value' lines or a front matter between '---' lines; '--' comments
// and '[- ... -]' blocks are dropped, '=' section lines end a step. Raises InputError when no
// mention has an amount, and the estimate's InputError.
ImportedRecipe read_cooklang(QStringView text, const QString &fallback_name);

} // namespace recipe
