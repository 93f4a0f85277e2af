#pragma once

#include "read_cancellation.h"

#include <QJsonValue>
#include <QStringList>
#include <QStringView>

namespace recipe {

class MarkupTextReader;

// Cuts a text into steps at its line breaks ('\n', '\r', U+2028, U+2029) and appends them: each
// line made one clean line (one_line) without the number or list marker that starts it
// (step_text); empty lines are left out.
void append_steps(QStringView lines, QStringList &steps);

// The steps of a JSON-LD recipeInstructions value, in order, as plain one-line texts without their
// numbers:
// - a text is cut into steps at its line breaks and where the markup it holds breaks a line (br,
//   p, li, ol, ul, div and the like; see MarkupTextReader), entities decoded;
// - a HowToStep (or any node with a text) gives the steps of its text, else of its name;
// - a HowToSection (or any node with an itemListElement) gives the steps of its items, and its
//   name goes in front of the first of them: 'For the sauce: Melt the butter.';
// - an array gives the steps of its items.
// Numbers, empty texts and other values give nothing. A text's markup is read in one pass however
// many steps it holds. Raises ReadCancelled when cancel asks to stop.
QStringList instruction_steps(const QJsonValue &instructions, MarkupTextReader &markup,
                              const Cancellation &cancel = {});

} // namespace recipe
