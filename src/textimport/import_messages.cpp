/*
 * Builds the text reader's messages for the user, each passed through QCoreApplication::translate
 * in the "TextImport" context.
 */
#include "import_messages.h"

#include <QCoreApplication>

namespace recipe::import_messages {

QString text_file_empty()
{
    return QCoreApplication::translate("TextImport", "TXT file is empty.");
}

QString no_ingredients_in_text()
{
    return QCoreApplication::translate("TextImport",
                                       "Could not find ingredients in that TXT file. Use lines like "
                                       "'2 cups flour' or add an Ingredients section.");
}

QString lines_left_out(const QStringList &listed, qsizetype more)
{
    // The lines are joined with "; " into %1; the "; and N more" suffix is added only when more is
    // positive.
    QString note = QCoreApplication::translate("TextImport", "Not imported (no amount): %1").arg(listed.join(u"; "));
    if (more > 0)
        note += QCoreApplication::translate("TextImport", "; and %1 more").arg(more);
    return note;
}

} // namespace recipe::import_messages
