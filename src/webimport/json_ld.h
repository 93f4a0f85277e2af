#pragma once

#include "read_cancellation.h"
#include "recipe_data.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace recipe {

class MarkupTextReader;

// Mends what recipe sites commonly get wrong in JSON-LD, so that a strict JSON reader accepts it:
// comment and CDATA markers around the JSON ('<!--', '//<![CDATA[', ']]>', '-->') and a closing
// semicolon are dropped; raw control characters inside strings, such as line breaks, are escaped;
// a backslash before a character that cannot be escaped is dropped; a comma right before '}' or ']'
// is dropped; bytes that are not UTF-8 become U+FFFD. Valid JSON comes back with the same meaning.
QByteArray repaired_json(QByteArrayView block, const Cancellation &cancel = {});

// Every Recipe node of one JSON-LD block, in document order: the block itself, the items of a
// top-level array, the nodes of an @graph, or a node nested anywhere else (mainEntity, an item
// list). '@type' may be a text or an array of texts, each 'Recipe' with or without a vocabulary
// prefix ('schema:Recipe', 'https://schema.org/Recipe'). A block that does not read as JSON even
// after repair gives nothing; so does JSON nested deeper than the reader allows. Texts are read with
// text_from_markup through markup; the description is the first text of 'description', the
// directions the steps of 'recipeInstructions' (see instruction_steps).
std::vector<RecipeData> json_ld_recipes(QByteArrayView block, MarkupTextReader &markup,
                                        const Cancellation &cancel = {});

} // namespace recipe
