#pragma once

#include <QString>

namespace recipe {

// The recipe name Import TXT falls back on: the file's base name without its last extension. A
// point counts as the start of an extension only when something other than points stands before
// it, so '.txt' and '..txt' stay whole while 'b.c.txt' gives 'b.c'.
QString import_fallback_name(const QString &path);

// The file stem Export TXT proposes: every run of characters other than ASCII letters, digits, '.',
// '_' and '-' becomes one '_', underscores are stripped from both ends, and 'scaled_recipe' stands
// in for nothing.
QString export_file_stem(const QString &recipe_name);

} // namespace recipe
