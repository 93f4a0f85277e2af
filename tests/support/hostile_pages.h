#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Web pages built to cost a page reader time or memory out of proportion to their size, each of
// about the size asked for (never more) and each holding, before the hostile part, a recipe whose
// ingredients are "1 cup rice" and "2 cups water" unless the shape itself is the recipe.
struct HostilePage {
    QString name; // a short identifier, as a benchmark or test row name
    QByteArray (*make)(qsizetype size);
};

// Every shape:
// - distinct_attributes: one tag with as many distinct attributes as fit (libxml2 compares each
//   with every earlier one);
// - bold_ingredient: one JSON-LD ingredient of '<b>x</b>' repeated (a tree of a million elements);
// - entities_in_text, entities_in_json: named entities, in the page's text and in one JSON-LD
//   ingredient, with names from the end of libxml2's table;
// - tiny_elements: '<b>x</b>' repeated in the page (a node each in a document tree);
// - nested_properties: 200 microdata ingredient properties nested in each other around a long text
//   (each property's value holds all of it);
// - many_marked_values: thousands of short JSON-LD ingredients, each with an entity;
// - empty_json_objects: a JSON-LD array of '{}' (an object each in the JSON reader);
// - nested_divs: '<div>' without end;
// - less_than_signs: '<_' repeated (markup that is text);
// - unclosed_quotes: tags with an unclosed quote, then a tag of many attributes;
// - listed_steps: a microdata recipeInstructions list of as many short items as fit;
// - step_breaks_in_json: one JSON-LD recipeInstructions text of short steps parted by '<br>';
// - nested_recipe_steps: 100 microdata recipes nested in each other's recipeInstructions around
//   list items (each would read all of them as its steps).
const std::vector<HostilePage> &hostile_pages();

// The recipe the pages carry before their hostile part.
QByteArray rice_recipe_block();
