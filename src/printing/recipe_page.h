#pragma once

#include "scaled_recipe.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTextDocument;

namespace recipe {

// The scaled recipe as a printed page, in HTML that QTextDocument reads: the name as the title;
// one line with the original servings, the people eating and the scale factor; the ingredients as
// a table of amount (right-aligned, so the amounts line up), unit and name; then, each only when
// the recipe has it, the numbered directions, the notes (their lines kept) and the source (a link
// when it is an http or https address). Every text is escaped.
QString recipe_page_html(const ScaledRecipe &recipe);

// A document of that page for printing on any paged device (a printer, a PDF writer); its title
// is the recipe's name.
std::unique_ptr<QTextDocument> recipe_page_document(const ScaledRecipe &recipe);

// The document printed to a PDF, on A4 paper, or on US Letter where the system's locale measures
// in US units. Needs a QGuiApplication (fonts).
QByteArray recipe_pdf(const QTextDocument &document);

} // namespace recipe
