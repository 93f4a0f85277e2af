#pragma once

#include "imported_recipe.h"
#include "read_cancellation.h"
#include "web_page_limit.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace recipe {

// Reads the recipe a web page carries as schema.org Recipe data: the first Recipe in its JSON-LD
// blocks that lists ingredients, else the first such microdata item, else the first Recipe found
// at all.
//
// The bytes are decoded as a browser would (see page_as_utf8): a byte-order mark, then
// http_charset (the charset parameter of the HTTP Content-Type header; empty for a saved page),
// then the page's meta charset, else UTF-8 with each invalid byte replaced.
//
// Time and memory are linear in the size of the page whatever its shape: the markup is tidied
// before libxml2 reads it (see tidy_markup), no document tree is built, and the texts taken from
// the page are bounded by its size. Safe to run on any thread: it shares no mutable state with
// other readings. cancel is looked at often (every few thousand steps of every loop); once a stop
// is requested the reading ends within milliseconds by raising ReadCancelled.
//
// - name: the recipe's name as plain text; when that is empty, the page's title; when that is
//   empty too, fallback_name.
// - ingredients: each line as plain text, read by read_recipe_ingredient (vulgar fractions spelt
//   out, '1½ cups' reads '1 1/2 cups'; a range such as '2 to 3 sprigs' is no ingredient); a line
//   it cannot take is skipped and listed in skipped_lines, with its fractions spelt out.
// - servings: the first number in the recipe's yields (the first yield that has one), read as a
//   servings number (floating kind); without one, estimated from volume as for a text recipe.
// - directions: the recipe's instructions as steps without their numbers (see instruction_steps
//   for JSON-LD, read_page_content for microdata); notes: its description as one line of plain
//   text; both empty when the recipe has none.
// - source: the address the page gives for itself, its canonical link else its og:url, only when
//   absolute http or https (see read_page_content); empty otherwise. A caller that downloaded the
//   page knows its address and may put that in its place.
//
// Raises InputError when the page is larger than MAX_PAGE_BYTES, carries no Recipe, lists no
// ingredient the reader can take, or (from the estimate) gives no servings and no volume; raises
// ReadCancelled when cancelled.
ImportedRecipe read_page_recipe(QByteArrayView html, const QString &fallback_name, QByteArrayView http_charset = {},
                                std::stop_token cancel = {});

} // namespace recipe
