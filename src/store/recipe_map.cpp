#include "recipe_map.h"

#include "json_reader.h"

namespace recipe {

RecipeMap::RecipeMap(JsonObject members)
{
    positions_.reserve(qsizetype(members.size()));
    entries_.reserve(members.size());
    for (JsonMember &member : members)
        assign(member.key, std::move(member.value));
}

const JsonValue *RecipeMap::find(const QString &name) const
{
    const auto it = positions_.constFind(name);
    return it == positions_.cend() ? nullptr : &entries_[std::size_t(*it)].value;
}

void RecipeMap::assign(const QString &name, JsonValue value)
{
    const auto it = positions_.constFind(name);
    if (it != positions_.cend()) {
        entries_[std::size_t(*it)].value = std::move(value);
        return;
    }
    positions_.insert(name, size());
    entries_.push_back({name, std::move(value)});
}

void RecipeMap::assign(const QString &name, const Recipe &recipe)
{
    assign(name, recipe_to_json(recipe));
}

bool RecipeMap::remove(const QString &name)
{
    const auto it = positions_.constFind(name);
    if (it == positions_.cend())
        return false;
    const qsizetype position = *it;
    positions_.erase(it);
    entries_.erase(entries_.begin() + position);
    for (qsizetype i = position; i < size(); ++i)
        positions_[entries_[std::size_t(i)].key] = i;
    return true;
}

QStringList RecipeMap::names() const
{
    QStringList result;
    result.reserve(size());
    for (const JsonMember &entry : entries_)
        result.append(entry.key);
    return result;
}

std::optional<RecipeMap> parse_recipe_map(QByteArrayView bytes)
{
    std::optional<JsonValue> value = parse_json(bytes);
    if (!value || !value->is_object())
        return std::nullopt;
    return RecipeMap(std::move(value->as_object()));
}

QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending)
{
    return serialise_json_object(recipes.entries(), line_ending);
}

void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink)
{
    write_json_object(recipes.entries(), line_ending, sink);
}

} // namespace recipe
