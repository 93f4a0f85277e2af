#pragma once

#include "json_value.h"
#include "json_writer.h"
#include "recipe.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace recipe {

// Recipe name to stored value in insertion order. Values are kept exactly as read until a recipe
// replaces them. Names compare exactly; case matters.
class RecipeMap {
public:
    RecipeMap() = default;
    // A repeated key keeps its first position and takes the last value.
    explicit RecipeMap(JsonObject members);

    qsizetype size() const noexcept { return qsizetype(entries_.size()); }
    bool isEmpty() const noexcept { return entries_.empty(); }

    bool contains(const QString &name) const { return positions_.contains(name); }
    const JsonValue *find(const QString &name) const;  // nullptr when absent
    void assign(const QString &name, JsonValue value); // in place when present, else appended
    void assign(const QString &name, const Recipe &recipe);
    bool remove(const QString &name);                  // closes the gap; false when absent
    QStringList names() const;                         // map order

    const JsonObject &entries() const noexcept { return entries_; }

    friend bool operator==(const RecipeMap &a, const RecipeMap &b) { return a.entries_ == b.entries_; }

private:
    JsonObject entries_;
    QHash<QString, qsizetype> positions_;
};

// The map held by store bytes: nullopt unless they are one object in the store's dialect.
std::optional<RecipeMap> parse_recipe_map(QByteArrayView bytes);

// Exactly the bytes a save writes; write_recipe_map hands them over in pieces (see write_json_object).
QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending = native_line_ending);
void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink);

} // namespace recipe
