#pragma once

#include <QtGlobal>

namespace recipe {

// How much one file may cost. A file that goes beyond a limit fails on its own, with a sentence
// naming the limit; the rest of the import goes on. Nothing read from an archive is ever written
// to disk: entries are inflated into memory, and only up to these sizes.
struct ImportLimits {
    // A file on disk, read whole (mapped when large). Real Paprika exports with photos run into
    // hundreds of megabytes.
    qint64 max_file_bytes = qint64{2} * 1024 * 1024 * 1024;
    // A text or JSON file outside an archive, and any one entry once inflated (a Paprika entry
    // carries its photo, a few megabytes at most).
    qint64 max_text_bytes = qint64{64} * 1024 * 1024;
    qint64 max_entry_bytes = qint64{32} * 1024 * 1024;
    // All entries of one archive together, inflated: at most ratio times the archive's own size
    // plus a floor, so a small archive whose entries overlap or inflate a thousandfold stops early.
    qint64 inflated_floor_bytes = qint64{256} * 1024 * 1024;
    qint64 max_inflation_ratio = 50;
    // Entries of one archive, counting those passed over.
    qint64 max_entries = 50'000;
    // Recipes from one file, all formats together (a MealMaster archive holds thousands).
    qint64 max_recipes_per_file = 50'000;
};

} // namespace recipe
