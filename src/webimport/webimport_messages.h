#pragma once

#include <QString>

// Every text the page reader shows the user, in one place and marked for translation.
namespace recipe::webimport_messages {

QString page_too_large();
QString no_recipe_data();
QString no_ingredients();
QString no_line_with_amount();
QString not_a_regular_file();
// "Not imported (no amount): " followed by the lines, and the count of the rest.
QString skipped_lines_intro();
QString skipped_lines_more(qsizetype count);

} // namespace recipe::webimport_messages
