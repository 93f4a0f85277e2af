#pragma once

#include "bulk_memory.h"
#include "json_value.h"
#include "json_writer.h"
#include "line_ending.h"
#include "recipe_json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace recipe {

struct RecipeTexts;

// Recipe name to stored value in insertion order. Values are kept exactly as read until a recipe
// replaces them. Names compare exactly; case matters.
//
// A map read from a store keeps the file's bytes and builds a recipe's JsonValue only when find()
// first asks for it; a save copies the text of every recipe that is already in written form. So
// loading and saving cost little more than reading and writing the file. Single-threaded use only:
// find() fills that cache even on a const map; texts() hands what another thread may read.
//
// A map read names first (scan_recipe_map) has not checked its recipes' text yet: is_checked() is
// false until check() passes. Such a map must not be saved before that.
class RecipeMap {
public:
    RecipeMap() = default;
    // A repeated key keeps its first position and takes the last value.
    explicit RecipeMap(JsonObject members);

    qsizetype size() const noexcept { return qsizetype(entries_.size()); }
    bool isEmpty() const noexcept { return entries_.empty(); }

    bool contains(const QString &name) const { return position_of(name) >= 0; }
    // The name's place in map order; -1 when absent.
    qsizetype position_of(const QString &name) const;
    // nullptr when absent. The value stays in place until its name is assigned or removed. A text
    // that does not build (only a map not yet checked can hold one) gives a null value.
    const JsonValue *find(const QString &name) const;
    // False when the name's text does not build; true otherwise, also when the name is absent.
    bool builds(const QString &name) const;
    void assign(const QString &name, JsonValue value); // in place when present, else appended
    void assign(const QString &name, const Recipe &recipe);
    // A name not held yet goes before `before` when that is held, else at the end; a name held
    // already is assigned in place.
    void insert_before(const QString &name, JsonValue value, const QString &before);
    bool remove(const QString &name); // closes the gap; false when absent
    QStringList names() const; // map order
    const QString &name_at(qsizetype index) const { return entries_[std::size_t(index)].name; }
    // Stands for the value at `index`: another one exactly when another value was given to that
    // recipe since (or the map was read again), so a value derived from it can be kept until then.
    const void *value_identity(qsizetype index) const
    {
        const Entry &entry = entries_[std::size_t(index)];
        return entry.text.isNull() ? static_cast<const void *>(entry.value.get()) : entry.text.data();
    }

    // See above. check() checks every text not checked yet as a full read would (see
    // MemberValueCheck), and notes which are in written form; false when one is not in the
    // dialect: the file the map was read from cannot be read, and the map must not be saved.
    bool is_checked() const noexcept { return checked_; }
    bool check();

    // The recipes' texts and values as they stand now, in map order, for reading on another thread
    // while this map goes on changing (ingredient_index.h).
    RecipeTexts texts() const;
    // Takes in what checking texts() found for every text of an unchecked map that has not changed
    // since: whether each recipe's text is in written form (map order). The map is then checked.
    void take_check(const std::vector<bool> &in_written_form);

    friend bool operator==(const RecipeMap &a, const RecipeMap &b);

private:
    friend std::optional<RecipeMap> parse_recipe_map(QByteArray bytes);
    friend std::optional<RecipeMap> scan_recipe_map(QByteArray bytes);
    friend JsonMemberAt member_source(const RecipeMap &recipes, LineEnding line_ending);

    struct Entry {
        QString name;
        QByteArrayView text; // the value's text in source_, until the value is replaced
        bool text_in_written_form = false;
        mutable std::shared_ptr<const JsonValue> value; // built from text on first use; never changed in place
    };

    const JsonValue &value_of(const Entry &entry) const;
    // Adds the entry at the end, or, when its name is held, gives it that name's place.
    void add_entry(Entry entry);

    // Where each name stands: open addressing with linear probing over the names' hashes. A slot
    // holds 0 when empty, else the hash's high half above the position plus one.
    qsizetype find_slot(const QString &name, std::size_t hash) const;
    void index_position(qsizetype position, std::size_t hash);
    void rebuild_index();
    // Indexes entries added without it, from texts not yet checked.
    void index_merging_repeats();

    QByteArray source_; // the store's bytes, which entries' text points into
    LineEnding source_line_ending_ = native_line_ending; // what text_in_written_form was checked against
    BulkVector<Entry> entries_;
    BulkVector<std::uint64_t> slots_;
    bool checked_ = true;
    std::vector<QByteArrayView> replaced_texts_; // earlier values of repeated names, not yet checked
};

// The map held by store bytes: nullopt unless they are one object in the store's dialect.
std::optional<RecipeMap> parse_recipe_map(QByteArray bytes);

// The same map read names first (scan_json_object): the names and where each recipe's text lies,
// at a fraction of the cost; the recipes' text is not checked yet (RecipeMap::check). nullopt
// when the top level already shows the bytes are not a store. The names live as long as the
// program (LastingTexts): meant for the one reading of the store at start-up.
std::optional<RecipeMap> scan_recipe_map(QByteArray bytes);

// Exactly the bytes a save writes; write_recipe_map hands them over in pieces (see write_json_object).
// The map must be checked.
QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending = native_line_ending);
void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink);

// What RecipeMap::texts() hands to another thread: the bytes the texts lie in (shared, so they
// stay while the map changes), and for each recipe its text or, once replaced, its value.
struct RecipeTexts {
    struct Recipe {
        QString name;
        QByteArrayView text; // empty when value holds the recipe
        std::shared_ptr<const JsonValue> value; // null while the text is not built

        // What RecipeMap::value_identity gives for it.
        const void *identity() const { return text.isNull() ? static_cast<const void *>(value.get()) : text.data(); }
    };

    QByteArray source;
    LineEnding line_ending = native_line_ending;
    bool checked = true; // false: the texts, and replaced_texts, still need checking
    std::vector<Recipe> recipes;
    std::vector<QByteArrayView> replaced_texts;
};

} // namespace recipe
