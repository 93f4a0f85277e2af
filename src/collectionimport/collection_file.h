#pragma once

#include "archive_entries.h"
#include "found_recipe.h"
#include "import_limits.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <stop_token>

namespace recipe {

// What a reading shares with whoever started it: the limits, a stop request, and the count of
// recipes read so far (for a progress display on another thread; may be null). Inside an archive,
// budget is what the archive may still inflate, gzip layers of its entries included.
struct ReadContext {
    ImportLimits limits;
    std::stop_token stop;
    std::atomic<qint64> *recipes_read = nullptr;
    InflateBudget *budget = nullptr;
};

// The file name endings Import Collection looks for in folders ('txt', 'paprikarecipes', ...), in
// lower case and without the point. A file chosen by itself is read whatever its name.
const QStringList &collection_file_suffixes();
bool has_collection_suffix(const QString &file_name);

// Reads the recipes in one file of any format this program knows, recognised by its content
// first and its name second:
// - a zip archive (a Paprika export, an Export Collection file): each entry that has one of
//   collection_file_suffixes() is read as a file of its own (no archive inside an archive), and one
//   that fails is listed as "entry 'name': reason";
// - gzip (a single Paprika recipe): its content;
// - JSON (starts with '{' or '['): schema.org Recipe data or Paprika recipes (read_recipe_json);
// - a web page (markup, or a name ending in .html or .htm): read_page_recipe;
// - MealMaster (its header lines, or .mmf/.mm), Cooklang (its markup, or .cook);
// - anything else: a plain-text recipe (parse_txt_recipe).
// Text that is not UTF-8 is read as Windows-1252 and says so in FileReading::windows_1252.
// file_name names the recipe when the file gives none (its base name without extension).
//
// Raises InputError when the file as a whole cannot be read: it is empty or binary, too large, a
// broken archive, or holds no recipe.
FileReading read_collection_bytes(QByteArrayView bytes, const QString &file_name, const ReadContext &context);

// The same for a file on disk (mapped into memory when large, never written). Raises InputError
// with the system's description when it cannot be opened, and for a file larger than the limits.
FileReading read_collection_file(const QString &path, const ReadContext &context);

} // namespace recipe
