#pragma once

#include "found_recipe.h"
#include "recipe_change.h"
#include "recipe_map.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace recipe {

// A recipe read by Import Collection, with the file it came from (as the user knows it: a path,
// and the entry inside an archive when it came from one).
struct SourcedRecipe {
    FoundRecipe found;
    QString file;
};

// What became of one recipe.
struct ImportOutcome {
    enum class Kind { added, renamed, duplicate };
    Kind kind = Kind::added;
    QString read_name; // the name the file gave
    QString stored_name; // the name it is stored under; for a duplicate, the stored recipe it equals
    QString file;
    QStringList skipped_lines;
    bool servings_estimated = false;
};

// The one change a bulk import makes, and what it did to each recipe. Nothing stored is ever
// replaced: every step of `change` stores a name that neither the collection nor an earlier step
// holds, so undoing the import is removing those names.
struct ImportPlan {
    RecipeChange change;
    std::vector<ImportOutcome> outcomes; // in the order the recipes were read
};

// Plans storing the recipes in `stored`: a recipe whose name is free keeps it; a taken name goes
// to "NAME (2)", "NAME (3)", ..., the first number free in both the collection and the recipes
// planned before it, unless the recipe equals (as stored JSON) the one under NAME or one of the
// numbered names before that free number: then it is skipped as a duplicate. A recipe read back
// exactly from this program's export is compared as it was stored.
ImportPlan plan_import(const RecipeMap &stored, const std::vector<SourcedRecipe> &recipes);

} // namespace recipe
