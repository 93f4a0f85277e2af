/*
 * Builds the translated sentences that the collection import shows to the user, all under the
 * "CollectionImport" translation context. Most functions return one fixed sentence. Those that
 * take a limit fill %1 with it, and sizes are shown in whole megabytes. The archive and gzip
 * reasons go through with_detail, which adds an optional detail and ends the sentence with one
 * period. recipe_failure and entry_failure put a recipe or entry name in front of another reason.
 */
#include "collection_messages.h"

#include <QCoreApplication>

namespace recipe::collection_messages {

namespace {

QString megabytes(qint64 bytes)
{
    // Integer division rounds down: 1572864 bytes (1.5 MiB) shows as "1", and any limit under 1
    // MiB shows as "0".
    return QString::number(bytes / (qint64{1024} * 1024));
}

// "Reason: detail." or "Reason." when libarchive gave no detail.
QString with_detail(const char *reason, const QString &detail)
{
    // The reason arrives untranslated, marked only by QT_TRANSLATE_NOOP at each call site, so it
    // is translated here under the same context.
    QString text = QCoreApplication::translate("CollectionImport", reason);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    // Adds the final period only when missing: "The zip archive is broken" with "bad header" gives
    // "The zip archive is broken: bad header.", and with an empty detail gives "The zip archive is
    // broken.".
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

} // namespace

QString file_too_large(qint64 max_bytes)
{
    return QCoreApplication::translate("CollectionImport", "The file is larger than %1 MB.").arg(megabytes(max_bytes));
}

QString not_a_file()
{
    return QCoreApplication::translate("CollectionImport", "It is not a regular file.");
}

QString unknown_content()
{
    return QCoreApplication::translate("CollectionImport", "It holds no recipe format this program reads.");
}

QString empty_file()
{
    return QCoreApplication::translate("CollectionImport", "The file is empty.");
}

QString no_recipe_in_json()
{
    return QCoreApplication::translate(
        "CollectionImport", "No recipe found: the JSON holds neither schema.org Recipe data nor a Paprika recipe.");
}

QString broken_json()
{
    return QCoreApplication::translate("CollectionImport",
                                       "The JSON cannot be read (broken, or nested deeper than 512 levels).");
}

QString no_mealmaster_recipe()
{
    return QCoreApplication::translate("CollectionImport", "No MealMaster recipe found: no line starts a recipe.");
}

QString no_ingredients()
{
    return QCoreApplication::translate("CollectionImport", "The recipe lists no ingredients.");
}

QString no_ingredient_with_amount()
{
    return QCoreApplication::translate(
        "CollectionImport", "None of the recipe's ingredient lines starts with an amount, such as '2 cups flour'.");
}

QString too_many_recipes(qint64 max_recipes)
{
    return QCoreApplication::translate("CollectionImport", "The file holds more than %1 recipes.").arg(max_recipes);
}

QString broken_archive(const QString &detail)
{
    // QT_TRANSLATE_NOOP only marks the literal for extraction, so its context must match the one
    // with_detail translates under.
    return with_detail(QT_TRANSLATE_NOOP("CollectionImport", "The zip archive is broken"), detail);
}

QString broken_entry(const QString &detail)
{
    return with_detail(QT_TRANSLATE_NOOP("CollectionImport", "The entry cannot be read"), detail);
}

QString broken_gzip(const QString &detail)
{
    return with_detail(QT_TRANSLATE_NOOP("CollectionImport", "The gzip data is broken"), detail);
}

QString gzip_checksum()
{
    // It is lower-case and has no period, the shape of the detail that with_detail places after a
    // colon.
    return QCoreApplication::translate("CollectionImport", "its checksum or size does not match its content");
}

QString entry_too_large(qint64 max_bytes)
{
    return QCoreApplication::translate("CollectionImport", "It unpacks to more than %1 MB.").arg(megabytes(max_bytes));
}

QString too_many_entries(qint64 max_entries)
{
    return QCoreApplication::translate("CollectionImport", "The archive holds more than %1 entries.").arg(max_entries);
}

QString archive_inflates_too_much()
{
    return QCoreApplication::translate("CollectionImport",
                                       "The archive unpacks to far more than its own size (a zip bomb?).");
}

QString nested_archive()
{
    return QCoreApplication::translate("CollectionImport", "An archive inside an archive is not read.");
}

QString recipe_failure(const QString &recipe_name, const QString &reason)
{
    // The two-argument arg fills both placeholders in one pass, so a '%2' inside a recipe name is
    // not replaced again.
    return QCoreApplication::translate("CollectionImport", "'%1': %2").arg(recipe_name, reason);
}

QString entry_failure(const QString &entry_name, const QString &reason)
{
    return QCoreApplication::translate("CollectionImport", "entry '%1': %2").arg(entry_name, reason);
}

} // namespace recipe::collection_messages
