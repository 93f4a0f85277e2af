#pragma once

#include <QJsonValue>
#include <QStringList>

struct _xmlNode; // NOLINT(bugprone-reserved-identifier)

namespace recipe {

// The steps of a JSON-LD recipeInstructions value, in order, as plain one-line texts without their
// numbers (step_text):
// - a text is cut into steps at its line breaks and at the HTML line breaks, paragraphs and list
//   items it holds;
// - a HowToStep (or any node with a text) gives its text, else its name;
// - a HowToSection (or any node with an itemListElement) gives the steps of its items, and its name
//   goes in front of the first of them: 'For the sauce: Melt the butter.';
// - an array gives the steps of its items.
// Numbers, empty texts and other values give nothing.
QStringList instruction_steps(const QJsonValue &instructions);

// The steps of a microdata recipeInstructions element: the text of each list item inside it, or
// the element's whole text when it holds no list item.
QStringList instruction_steps(const _xmlNode *element);

} // namespace recipe
