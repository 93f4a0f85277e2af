/*
 * Gives each text the page reader shows the user, translated at call time in the "WebImport"
 * context.
 */
#include "webimport_messages.h"

#include <QCoreApplication>

namespace recipe::webimport_messages {

namespace {

// QT_TRANSLATE_NOOP only marks the literals for extraction; the lookup happens here, and it must
// use the same context string, or the marked texts would not be found.
QString tr(const char *text)
{
    return QCoreApplication::translate("WebImport", text);
}

} // namespace

QString page_too_large()
{
    return tr(QT_TRANSLATE_NOOP("WebImport", "The page is larger than 10 MB."));
}

QString no_recipe_data()
{
    return tr(QT_TRANSLATE_NOOP("WebImport", "No recipe found in the page: it carries no schema.org Recipe data."));
}

QString no_ingredients()
{
    return tr(QT_TRANSLATE_NOOP("WebImport", "The recipe in the page lists no ingredients."));
}

QString no_line_with_amount()
{
    return tr(QT_TRANSLATE_NOOP(
        "WebImport", "None of the recipe's ingredient lines starts with an amount, such as '2 cups flour'."));
}

QString not_a_regular_file()
{
    return tr(QT_TRANSLATE_NOOP("WebImport", "The page is not a regular file."));
}

QString skipped_lines_intro()
{
    return tr(QT_TRANSLATE_NOOP("WebImport", "Not imported (no amount): "));
}

QString skipped_lines_more(qsizetype count)
{
    // %1 is filled in after translation, so a translation is free to move the number within its
    // sentence.
    return tr(QT_TRANSLATE_NOOP("WebImport", "; and %1 more")).arg(count);
}

} // namespace recipe::webimport_messages
