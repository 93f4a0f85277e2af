/*
 * Builds a ListedNames only to return its sorted names.
 */
#include "list_order.h"

#include "listed_names.h"

namespace recipe {

QStringList list_order(const RecipeMap &recipes)
{
    return ListedNames(recipes).names();
}

} // namespace recipe
