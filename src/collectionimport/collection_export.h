#pragma once

#include "recipe_map.h"

#include <QString>
#include <QStringList>

namespace recipe {

// The file names of the exported recipes, in map order: the name's ASCII letters, digits, '.', '_'
// and '-' with each run of anything else as one '_', trimmed of '_' and '.', at most 80 characters,
// 'recipe' for a name with none of them; then '.json'. Names that would repeat (letter case
// ignored, for file systems that ignore it) get '-2', '-3', ... before '.json'.
QStringList exported_file_names(const QStringList &recipe_names);

// Writes every recipe of `recipes` into one zip archive at `path`: one schema.org Recipe JSON file
// per recipe (exported_recipe_object, in the store's written form with LF line ends), deflated,
// named by exported_file_names. The archive goes to a temporary file beside `path` that replaces it
// only once every byte was written and flushed (QSaveFile), so a failure leaves any old file as it
// was. Raises UserFacingError with the system's description when writing fails.
void export_collection_file(const RecipeMap &recipes, const QString &path);

} // namespace recipe
