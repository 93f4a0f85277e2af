#pragma once

#include "html_document.h"
#include "recipe_data.h"

#include <vector>

namespace recipe {

// Every Recipe item of a page's microdata, in document order: an element with 'itemscope' whose
// 'itemtype' holds a type ending in '/Recipe'. Its properties are the elements inside it with
// 'itemprop' name, recipeYield, recipeIngredient or (when there is no recipeIngredient) the older
// ingredients, leaving out nested items. A property's value is the 'content' of a meta element,
// the 'value' of a data or meter element, else the element's text.
std::vector<RecipeData> microdata_recipes(const HtmlDocument &page);

} // namespace recipe
