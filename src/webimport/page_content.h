#pragma once

#include "read_cancellation.h"
#include "recipe_data.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace recipe {

// What the reader takes from a page's markup, in one pass and without a document tree.
struct PageContent {
    QString title; // the first title element's text as one line
    std::vector<QByteArray> json_ld_blocks; // the raw content of each JSON-LD script, in page order
    std::vector<RecipeData> microdata_recipes; // each microdata Recipe item, in page order
};

// Reads tidy markup (see tidy_markup).
//
// - JSON-LD: a script element whose type, trimmed, starts with 'application/ld+json' (it may carry
//   parameters such as '; charset=utf-8'); its content exactly as the page holds it.
// - Microdata: an element with 'itemscope' whose 'itemtype' holds a type ending in '/Recipe' is a
//   Recipe item. Its properties are the elements inside it with 'itemprop' name, recipeYield,
//   recipeIngredient or (when there is no recipeIngredient) the older ingredients, leaving out
//   nested items. A property's value is the 'content' of a meta element, the 'value' of a data or
//   meter element, else the element's text; empty values are dropped, but the first name property
//   names the recipe even when it is empty. Markup inside a template element is inert, as in a
//   browser, and holds no properties.
// - Element text: the text inside, entities decoded, with script, style and template left out and
//   a space where a line break or block element ends a piece, so '1 cup<br>sugar' reads
//   '1 cup sugar'; made one line (see one_line).
//
// Properties nested inside properties repeat text; the texts taken from microdata together are at
// most as long as the page, and a value past that is dropped, so memory stays linear.
PageContent read_page_content(QByteArrayView tidy_markup, const Cancellation &cancel = {});

// The text of a piece of HTML, such as a value from recipe data, as the element text above but not
// yet made one line. Reuses one parser for many pieces; one reader per thread.
class MarkupTextReader {
public:
    MarkupTextReader();
    ~MarkupTextReader();
    MarkupTextReader(const MarkupTextReader &) = delete;
    MarkupTextReader &operator=(const MarkupTextReader &) = delete;

    QString text(QStringView markup, const Cancellation &cancel = {});

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

} // namespace recipe
