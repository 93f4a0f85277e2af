#pragma once

#include "found_recipe.h"
#include "import_limits.h"
#include "json_value.h"

#include <QByteArrayView>
#include <QString>

namespace recipe {

// Reads every recipe in JSON text: schema.org Recipe nodes (one object, an array, an @graph, or
// nested in other nodes; '@type' a text or a list, with or without a vocabulary prefix) and
// Paprika recipe objects (a "name" and "ingredients" given as one text). The text is read with the
// store's strict reader (at most 512 levels deep); text that fails it is read once more after the
// web import's JSON-LD repair (comments, trailing commas, raw line breaks). A recipe exported by
// this program and unchanged since comes back exactly (see exact_recipe_of).
//
// schema.org: name, recipeYield (else yield), recipeIngredient (else ingredients),
// recipeInstructions (texts, HowToStep and HowToSection lists), description as notes, url (else
// isBasedOn) as source. Paprika: name, servings, ingredients and directions (one per line),
// description and notes as notes, source_url (else source) as source.
//
// A recipe that cannot be read is listed in reading.failures by its name. Raises InputError when
// the text is no JSON, holds no recipe, or more than max_recipes_per_file.
void read_recipe_json(QByteArrayView json, const QString &fallback_name, const ImportLimits &limits,
                      FileReading &reading);

// Whether a JSON value is a Paprika recipe object.
bool is_paprika_recipe(const JsonValue &value);

} // namespace recipe
