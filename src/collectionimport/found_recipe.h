#pragma once

#include "imported_recipe.h"
#include "json_value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace recipe {

// One recipe read from another program's file.
struct FoundRecipe {
    ImportedRecipe imported;
    // Set only for a file this program exported, read back unchanged: the value it stored, kept
    // exactly (number kinds, members it does not know), so an export imports as the same collection.
    std::optional<JsonValue> exact_value = {};
};

// What one file gave: the recipes it holds, and a sentence for each recipe or archive entry in it
// that could not be read ("'Name': reason", "entry 'a/b.json': reason"). A file that fails as a
// whole raises InputError instead, and gives nothing.
struct FileReading {
    std::vector<FoundRecipe> recipes;
    QStringList failures;
    bool windows_1252 = false; // some text in it was not UTF-8 and was read as Windows-1252
};

} // namespace recipe
