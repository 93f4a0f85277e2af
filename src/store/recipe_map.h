#pragma once

#include "json_value.h"
#include "json_writer.h"
#include "line_ending.h"
#include "recipe_json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace recipe {

// Recipe name to stored value in insertion order. Values are kept exactly as read until a recipe
// replaces them. Names compare exactly; case matters.
//
// A map read from a store keeps the file's bytes and builds a recipe's JsonValue only when find()
// first asks for it; a save copies the text of every recipe that is already in written form. So
// loading and saving cost little more than reading and writing the file. Single-threaded use only:
// find() fills that cache even on a const map.
class RecipeMap {
public:
    RecipeMap() = default;
    // A repeated key keeps its first position and takes the last value.
    explicit RecipeMap(JsonObject members);

    qsizetype size() const noexcept { return qsizetype(entries_.size()); }
    bool isEmpty() const noexcept { return entries_.empty(); }

    bool contains(const QString &name) const { return positions_.contains(name); }
    // The name's place in map order; -1 when absent.
    qsizetype position_of(const QString &name) const { return positions_.value(name, -1); }
    // nullptr when absent. The value stays in place until its name is assigned or removed.
    const JsonValue *find(const QString &name) const;
    void assign(const QString &name, JsonValue value); // in place when present, else appended
    void assign(const QString &name, const Recipe &recipe);
    // A name not held yet goes before `before` when that is held, else at the end; a name held
    // already is assigned in place.
    void insert_before(const QString &name, JsonValue value, const QString &before);
    bool remove(const QString &name); // closes the gap; false when absent
    QStringList names() const; // map order
    const QString &name_at(qsizetype index) const { return entries_[std::size_t(index)].name; }

    friend bool operator==(const RecipeMap &a, const RecipeMap &b);

private:
    friend std::optional<RecipeMap> parse_recipe_map(QByteArray bytes);
    friend JsonMemberAt member_source(const RecipeMap &recipes, LineEnding line_ending);

    struct Entry {
        QString name;
        QByteArrayView text; // the value's text in source_, until the value is replaced
        bool text_in_written_form = false;
        mutable std::shared_ptr<const JsonValue> value; // built from text on first use; never changed in place
    };

    const JsonValue &value_of(const Entry &entry) const;

    QByteArray source_; // the store's bytes, which entries' text points into
    LineEnding source_line_ending_ = native_line_ending; // what text_in_written_form was checked against
    std::vector<Entry> entries_;
    QHash<QString, qsizetype> positions_;
};

// The map held by store bytes: nullopt unless they are one object in the store's dialect.
std::optional<RecipeMap> parse_recipe_map(QByteArray bytes);

// Exactly the bytes a save writes; write_recipe_map hands them over in pieces (see write_json_object).
QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending = native_line_ending);
void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink);

} // namespace recipe
