#include "recipe_change.h"

#include <QHash>

#include <algorithm>

namespace recipe {

RecipeChange RecipeChange::put(const QString &name, const Recipe &recipe, std::optional<QString> renamed_from)
{
    RecipeChange change;
    if (renamed_from && *renamed_from != name)
        change.then_remove(*renamed_from);
    change.then_put(name, recipe_to_json(recipe));
    return change;
}

RecipeChange RecipeChange::remove(const QString &name)
{
    RecipeChange change;
    change.then_remove(name);
    return change;
}

RecipeChange &RecipeChange::then_put(const QString &name, JsonValue value, std::optional<QString> place_before)
{
    steps.push_back({name, std::move(value), std::move(place_before)});
    return *this;
}

RecipeChange &RecipeChange::then_remove(const QString &name)
{
    steps.push_back({name, std::nullopt, std::nullopt});
    return *this;
}

void apply_change(RecipeMap &recipes, const RecipeChange &change)
{
    for (const RecipeChange::Step &step : change.steps) {
        if (!step.value)
            recipes.remove(step.name);
        else if (step.place_before && !recipes.contains(step.name))
            recipes.insert_before(step.name, *step.value, *step.place_before);
        else
            recipes.assign(step.name, *step.value);
    }
}

RecipeChange undo_change(const RecipeMap &recipes, const RecipeChange &change)
{
    // What the change does to each name it touches, walked through its steps in order.
    struct Touched {
        QString name;
        bool held_before = false;
        bool held_after = false;
        bool moved = false; // removed while held: when stored again it no longer keeps its place
    };
    std::vector<Touched> touched;
    QHash<QString, std::size_t> index_of;
    for (const RecipeChange::Step &step : change.steps) {
        auto found = index_of.constFind(step.name);
        if (found == index_of.cend()) {
            const bool held = recipes.contains(step.name);
            found = index_of.insert(step.name, touched.size());
            touched.push_back({step.name, held, held, false});
        }
        Touched &name = touched[*found];
        if (!step.value) {
            name.moved = name.moved || name.held_after;
            name.held_after = false;
        } else {
            name.held_after = true;
        }
    }

    RecipeChange undo;
    // First every name that is not where it was: what the change added, and what it moved.
    for (const Touched &name : touched)
        if (name.held_after && (!name.held_before || name.moved))
            undo.then_remove(name.name);
    // Replaced in place: the old value goes back in place.
    for (const Touched &name : touched)
        if (name.held_before && name.held_after && !name.moved)
            undo.then_put(name.name, *recipes.find(name.name));
    // The rest go back from the last place to the first, each before the recipe that followed it;
    // that recipe is back already when the change touched it too.
    std::vector<const Touched *> returning;
    for (const Touched &name : touched)
        if (name.held_before && (!name.held_after || name.moved))
            returning.push_back(&name);
    std::ranges::sort(returning, [&recipes](const Touched *a, const Touched *b) {
        return recipes.position_of(a->name) > recipes.position_of(b->name);
    });
    for (const Touched *name : returning) {
        const qsizetype next = recipes.position_of(name->name) + 1;
        std::optional<QString> place_before;
        if (next < recipes.size())
            place_before = recipes.name_at(next);
        undo.then_put(name->name, *recipes.find(name->name), std::move(place_before));
    }
    return undo;
}

} // namespace recipe
