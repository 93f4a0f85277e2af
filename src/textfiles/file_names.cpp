/*
 * Derives file names from user-facing names: a recipe name from the name of a file being imported,
 * and a file stem from a recipe name for export. Both work on the text alone and never touch the
 * disk.
 */
#include "file_names.h"

#include <QFileInfo>

namespace recipe {

QString import_fallback_name(const QString &path)
{
    QString base = QFileInfo(path).fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot at 0 is a leading point ('.txt') and -1 means no point at all; either way the whole
    // name is kept.
    if (dot <= 0)
        return base;
    // For 'a..txt' the last dot is at 2 and 'a' is not a point, so the result is 'a.'.
    for (qsizetype i = 0; i < dot; ++i) {
        if (base[i] != u'.')
            return base.left(dot);
    }
    return base;
}

QString export_file_stem(const QString &recipe_name)
{
    const auto kept = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' ||
            u == u'_' || u == u'-';
    };
    QString stem;
    stem.reserve(recipe_name.size());
    bool in_replaced_run = false;
    for (const QChar c : recipe_name) {
        if (kept(c)) {
            stem += c;
            in_replaced_run = false;
        } else if (!in_replaced_run) {
            stem += u'_';
            in_replaced_run = true;
        }
    }
    qsizetype begin = 0;
    qsizetype end = stem.size();
    // Stripping happens after runs are collapsed: 'Pie (big)!' becomes 'Pie_big_' and then
    // 'Pie_big'.
    while (begin < end && stem[begin] == u'_')
        ++begin;
    while (end > begin && stem[end - 1] == u'_')
        --end;
    stem = stem.mid(begin, end - begin);
    return stem.isEmpty() ? QStringLiteral("scaled_recipe") : stem;
}

} // namespace recipe
