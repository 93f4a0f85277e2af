#pragma once

#include <QString>

namespace recipe {

// The store file's name, wherever its folder is.
inline const QString DEFAULT_FILE = QStringLiteral("recipes.json");

// What a save does when the store's folder does not exist yet.
enum class MissingFolder {
    fail, // the save fails like any other unwritable path
    create, // the save creates the folder, and its missing parents, first
};

// Where the store file lives for this run.
struct StoreLocation {
    QString file;
    MissingFolder missing_folder = MissingFolder::fail;

    friend bool operator==(const StoreLocation &, const StoreLocation &) = default;
};

// Decides once, at start-up, where the store lives. program_dir is the folder that holds the
// executable; user_data_dir is this user's data folder for the program, which need not exist yet.
//
// The store is "recipes.json" beside the program when this process may write into program_dir (a
// portable copy, a build folder), and also whenever a "recipes.json" already lies there, even in a
// folder that is now read-only: a store beside the program always wins over one in the user's
// folder. Otherwise (a program installed into a system folder) it is "recipes.json" in
// user_data_dir, and the first save creates that folder. Writability is what this process's
// effective rights allow, so a user who cannot write into /usr/bin gets the user data folder.
// Never fails; a program_dir that does not exist counts as not writable.
StoreLocation choose_store_location(const QString &program_dir, const QString &user_data_dir);

} // namespace recipe
