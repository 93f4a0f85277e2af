#pragma once

#include <QString>
#include <QStringView>

namespace recipe {

// One line of a recipe's method as a step: trimmed, without the step number or list marker that
// starts it. A number counts when it is digits (any script) followed by '.', ')' or ':' and then
// whitespace or the end, optionally after the word 'Step' ('1. Preheat', '2) Mix', 'Step 3: Bake',
// 'STEP 4 Serve'); list markers are runs of '-', '*' and '•' ('- Stir'). '1.5 cups of the milk',
// '350 degrees for 20 minutes' and '2 eggs, beaten' keep their numbers. Empty for a line that is
// nothing but its number.
QString step_text(QStringView line);

} // namespace recipe
