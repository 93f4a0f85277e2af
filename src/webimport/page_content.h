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
    QString link; // the address the page gives for itself, or empty
    std::vector<QByteArray> json_ld_blocks; // the raw content of each JSON-LD script, in page order
    std::vector<RecipeData> microdata_recipes; // each microdata Recipe item, in page order
};

// Reads tidy markup (see tidy_markup).
//
// - JSON-LD: a script element whose type, trimmed, starts with 'application/ld+json' (it may carry
//   parameters such as '; charset=utf-8'); its content exactly as the page holds it.
// - Microdata: an element with 'itemscope' whose 'itemtype' holds a type ending in '/Recipe' is a
//   Recipe item. Its properties are the elements inside it with 'itemprop' name, recipeYield,
//   recipeIngredient or (when there is no recipeIngredient) the older ingredients, description
//   and recipeInstructions, leaving out nested items. A property's value is the 'content' of a
//   meta element, the 'value' of a data or meter element, else the element's text; empty values
//   are dropped, but the first name property names the recipe even when it is empty. The
//   description is the first that is not empty. Markup inside a template element is inert, as in
//   a browser, and holds no properties.
// - Microdata directions: each recipeInstructions element gives, in page order, the text of each
//   list item inside it (not those inside another list item) as one step, or when it holds no list
//   item its text cut into steps where a line break or block element ends a line (a value
//   attribute is cut at its line breaks). A nested item that is a recipeInstructions property of
//   the recipe (a HowToStep) gives the text of its first 'text' property cut into lines, else it
//   is read as such an element. Inside one of the recipe's recipeInstructions elements, elements
//   marked recipeInstructions again are part of its text, not steps of their own. Steps lose their
//   numbers (step_text); empty ones are dropped.
// - Link: the href of the first <link> whose rel holds 'canonical' (in any case), else the content
//   of the first <meta property="og:url">, each only when it is an absolute http or https link
//   (see is_web_address), trimmed: a relative one cannot be resolved without the page's address.
// - Element text: the text inside, entities decoded, with script, style and template left out and
//   a space where a line break or block element ends a piece, so '1 cup<br>sugar' reads
//   '1 cup sugar'; made one line (see one_line).
//
// Properties nested inside properties repeat text; the texts taken from microdata together
// (values, and the text and list items read for steps) are at most as long as the page, and a
// value past that is dropped, so memory and time stay linear.
PageContent read_page_content(QByteArrayView tidy_markup, const Cancellation &cancel = {});

// The text of a piece of HTML, such as a value from recipe data, as the element text above but not
// yet made one line: a line break, and the start and end of a block element such as p, li or div,
// begin a new line ('\n'), table cells are parted by a space, and the text's own line breaks stay.
// Reuses one parser for many pieces; one reader per thread.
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
