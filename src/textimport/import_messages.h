#pragma once

#include <QString>
#include <QStringList>

namespace recipe::import_messages {

// The text reader's sentences for the user, in one place and marked for translation.
QString text_file_empty();
QString no_ingredients_in_text();
// "Not imported (no amount): a; b" with the lines given, then "; and N more" when more were left out.
QString lines_left_out(const QStringList &listed, qsizetype more);

} // namespace recipe::import_messages
