#pragma once

#include "recipe.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace recipe {

// A recipe's directions, notes and source as the editor holds them: the directions one step per
// line, the notes as typed (any number of lines), the source one line (a link or a text).
struct DirectionsAndNotes {
    QString directions;
    QString notes;
    QString source;

    friend bool operator==(const DirectionsAndNotes &, const DirectionsAndNotes &) = default;
};

// The steps of a directions text: each line trimmed, blank lines left out, in order. Lines end at
// a line feed, a carriage return, U+2028 or U+2029.
QStringList steps_from_text(QStringView text);

// The editor's texts made into the recipe's members: the steps of the directions, the notes and
// the source trimmed. A blank text leaves its member empty, so the store writes no member for it.
void set_directions_and_notes(Recipe &recipe, const DirectionsAndNotes &texts);

// The lines the scaled text ends with, each section only when the recipe has it: an empty line,
// "Directions:" and the steps numbered "1. ", "2. ", ...; an empty line, "Notes:" and the notes'
// non-blank lines; an empty line and "Source: " with the source. Nothing at all for a recipe
// without them.
QStringList directions_and_notes_lines(const QStringList &steps, const QString &notes, const QString &source);

} // namespace recipe
