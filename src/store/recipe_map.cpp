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

const JsonValue &RecipeMap::value_of(const Entry &entry) const
{
    if (!entry.value) {
        // The text passed every check when the map was read, so it builds.
        std::optional<JsonValue> value = parse_json_member_value(entry.text);
        entry.value = std::make_shared<const JsonValue>(value ? std::move(*value) : JsonValue());
    }
    return *entry.value;
}

const JsonValue *RecipeMap::find(const QString &name) const
{
    const auto it = positions_.constFind(name);
    return it == positions_.cend() ? nullptr : &value_of(entries_[std::size_t(*it)]);
}

void RecipeMap::assign(const QString &name, JsonValue value)
{
    Entry replacement{name, {}, false, std::make_shared<const JsonValue>(std::move(value))};
    const auto it = positions_.constFind(name);
    if (it != positions_.cend()) {
        entries_[std::size_t(*it)] = std::move(replacement);
        return;
    }
    positions_.insert(name, size());
    entries_.push_back(std::move(replacement));
}

void RecipeMap::assign(const QString &name, const Recipe &recipe)
{
    assign(name, recipe_to_json(recipe));
}

void RecipeMap::insert_before(const QString &name, JsonValue value, const QString &before)
{
    const qsizetype position = position_of(before);
    if (position < 0 || contains(name)) {
        assign(name, std::move(value));
        return;
    }
    entries_.insert(entries_.begin() + position,
                    Entry{name, {}, false, std::make_shared<const JsonValue>(std::move(value))});
    for (qsizetype i = position; i < size(); ++i)
        positions_[entries_[std::size_t(i)].name] = i;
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
        positions_[entries_[std::size_t(i)].name] = i;
    return true;
}

QStringList RecipeMap::names() const
{
    QStringList result;
    result.reserve(size());
    for (const Entry &entry : entries_)
        result.append(entry.name);
    return result;
}

bool operator==(const RecipeMap &a, const RecipeMap &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.entries_.size(); ++i) {
        if (a.entries_[i].name != b.entries_[i].name || a.value_of(a.entries_[i]) != b.value_of(b.entries_[i]))
            return false;
    }
    return true;
}

std::optional<RecipeMap> parse_recipe_map(QByteArray bytes)
{
    std::optional<std::vector<SkimmedMember>> members = skim_json_object(bytes, native_line_ending);
    if (!members)
        return std::nullopt;
    RecipeMap recipes;
    // Entries point into the bytes, so they must be owned: copy text that is only borrowed.
    if (!bytes.data_ptr().isMutable())
        bytes = QByteArray(bytes.constData(), bytes.size());
    recipes.source_ = std::move(bytes); // moving keeps the data where the offsets point
    recipes.entries_.reserve(members->size());
    recipes.positions_.reserve(qsizetype(members->size()));
    for (SkimmedMember &member : *members) {
        RecipeMap::Entry entry{std::move(member.key),
                               QByteArrayView(recipes.source_.constData() + member.begin, member.end - member.begin),
                               member.in_written_form, nullptr};
        const auto it = recipes.positions_.constFind(entry.name);
        if (it != recipes.positions_.cend()) {
            recipes.entries_[std::size_t(*it)] = std::move(entry);
        } else {
            recipes.positions_.insert(entry.name, recipes.size());
            recipes.entries_.push_back(std::move(entry));
        }
    }
    return recipes;
}

JsonMemberAt member_source(const RecipeMap &recipes, LineEnding line_ending)
{
    const bool copy_text = line_ending == recipes.source_line_ending_;
    return [&recipes, copy_text](qsizetype i) {
        const RecipeMap::Entry &entry = recipes.entries_[std::size_t(i)];
        // A value built from the text by find() still writes as that text.
        if (copy_text && entry.text_in_written_form)
            return JsonMemberSource{&entry.name, nullptr, entry.text};
        return JsonMemberSource{&entry.name, &recipes.value_of(entry), {}};
    };
}

QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending)
{
    return serialise_json_object(recipes.size(), member_source(recipes, line_ending), line_ending);
}

void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink)
{
    write_json_object(recipes.size(), member_source(recipes, line_ending), line_ending, sink);
}

} // namespace recipe
