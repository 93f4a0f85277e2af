// Reading a store names first, as the window does at start-up: the names at once, the recipes'
// text checked when first needed. Both halves together must read exactly what a full read reads.
#include "store_test.h"

#include "generated_store.h"
#include "json_skip.h"
#include "open_collection.h"
#include "recipe_change.h"
#include "recipe_map.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace recipe;

std::optional<RecipeMap> read_names_first(const QByteArray &bytes)
{
    std::optional<RecipeMap> recipes = scan_recipe_map(bytes);
    if (!recipes || !recipes->check())
        return std::nullopt;
    return recipes;
}

namespace {

// Whether reading names first and then checking gives what a full read gives: the same answer, the
// same recipes, and the same bytes when saved (so the same texts were found in written form).
QString names_first_differs(const QByteArray &bytes)
{
    const std::optional<RecipeMap> full = parse_recipe_map(bytes);
    const std::optional<RecipeMap> names_first = read_names_first(bytes);
    if (bool(full) != bool(names_first))
        return full ? u"names first refuses what a full read reads"_s : u"names first reads what a full read refuses"_s;
    if (!full)
        return {};
    if (!(*names_first == *full))
        return u"other recipes"_s;
    if (serialise_recipe_map(*names_first) != serialise_recipe_map(*full))
        return u"saved differently"_s;
    return {};
}

} // namespace

// Random damage to a store, among the bytes that matter to its structure.
void StoreTest::names_first_agrees_with_full_read()
{
    const QByteArray store = serialise_recipe_map(generated_store(40, 7, true));
    const QByteArray hand_edited = QByteArray(store).replace("  ", "\t").replace("\n", "\r\n ");
    QRandomGenerator random(2024);
    const QByteArray damage[] = {"\"", "\\", "{", "}", "[", "]", ",", ":", "\\\"", "\\\\", " ", "\xc3", "0", ""};
    for (const QByteArray &original : {store, hand_edited}) {
        QVERIFY(names_first_differs(original).isEmpty());
        for (int trial = 0; trial < 600; ++trial) {
            QByteArray bytes = original;
            for (int cut = int(random.bounded(1, 4)); cut > 0; --cut) {
                const auto at = qsizetype(random.bounded(bytes.size()));
                const QByteArray &piece = damage[random.bounded(int(std::size(damage)))];
                if (piece.isEmpty())
                    bytes.remove(at, 1);
                else
                    bytes.insert(at, piece);
            }
            const QString differs = names_first_differs(bytes);
            QVERIFY2(differs.isEmpty(), qPrintable(differs + u": "_s + QString::fromLatin1(bytes.left(300))));
        }
    }
}

// A container's end is found 64 bytes at a time: strings with escapes and brackets at every offset
// across a block's edge, against the full reader.
void StoreTest::container_end_across_block_edges()
{
    const QByteArray strings[] = {R"("]")", R"("\"}")", R"("\\")", R"("\\\"]")", R"("\\\\")", R"("a\\\\\"{")"};
    for (const QByteArray &string : strings) {
        for (int offset = 0; offset < 140; ++offset) {
            const QByteArray text = "[" + QByteArray(offset, ' ') + string + ",{\"k\":[" + string + "]}]";
            const QByteArray tail = " , 1]";
            const QByteArray all = text + tail;
            QVERIFY(parse_json("[" + text + "]"));
            const char *end = json_skip::container_end(all.constData(), all.constData() + all.size());
            QCOMPARE(end - all.constData(), text.size());
        }
    }
    const QByteArray open = "[[\"]\"";
    QCOMPARE(json_skip::container_end(open.constData(), open.constData() + open.size()), nullptr);
}

namespace {

struct StoreFolder {
    QString path() const { return dir.filePath(u"recipes.json"_s); }
    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

enum class FirstNeed { Save, OpenBroken, OpenSound, Ingredients };

} // namespace

void StoreTest::recipes_read_names_first_are_checked_when_needed_data()
{
    QTest::addColumn<FirstNeed>("first_need");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QStringList>("names_after"); // the recipes once the need is met

    const QStringList both{u"Sound"_s, u"Broken"_s};
    QTest::newRow("sound store, saved") << FirstNeed::Save << false << QStringList{u"Sound"_s, u"Broken"_s, u"New"_s};
    QTest::newRow("sound store, ingredients read") << FirstNeed::Ingredients << false << both;
    QTest::newRow("broken text, saved: kept aside") << FirstNeed::Save << true << QStringList{u"New"_s};
    QTest::newRow("broken text, opened: no recipes") << FirstNeed::OpenBroken << true << QStringList{};
    QTest::newRow("broken text, another opened: still listed") << FirstNeed::OpenSound << true << both;
    QTest::newRow("broken text, ingredients read: no recipes") << FirstNeed::Ingredients << true << QStringList{};
}

void StoreTest::recipes_read_names_first_are_checked_when_needed()
{
    QFETCH(FirstNeed, first_need);
    QFETCH(bool, broken);
    QFETCH(QStringList, names_after);

    // A leading zero is no JSON number: only a full check of the text finds it.
    const QByteArray bytes = "{\n  \"Sound\": {\"servings\": 2, \"ingredients\": [{\"name\": \"leek\"}]},\n"
                             "  \"Broken\": {\"servings\": " +
        QByteArray(broken ? "02" : "2") + "}\n}";
    StoreFolder folder;
    folder.write(bytes);
    OpenCollection collection(StoreLocation{folder.path(), MissingFolder::fail});
    QSignalSpy changed(&collection, &OpenCollection::changed_on_disk);
    QSignalSpy found_unreadable(&collection, &OpenCollection::found_unreadable);
    collection.finish_loading();
    QCOMPARE(collection.recipes().names(), QStringList({u"Sound"_s, u"Broken"_s})); // names first

    std::optional<KeptStoreCopy> kept;
    switch (first_need) {
    case FirstNeed::Save:
        kept = collection.apply(RecipeChange::put(u"New"_s, Recipe{NumberValue::integer(1), {}}));
        break;
    case FirstNeed::OpenBroken:
        QCOMPARE(collection.find(u"Broken"_s), nullptr);
        break;
    case FirstNeed::OpenSound:
        QVERIFY(collection.find(u"Sound"_s));
        break;
    case FirstNeed::Ingredients: {
        QSignalSpy read(&collection, &OpenCollection::ingredients_read);
        collection.read_ingredients(collection.recipes().names());
        QTRY_VERIFY(!read.isEmpty() || !changed.isEmpty());
        QCOMPARE(bool(collection.take_ingredients()), !broken);
        break;
    }
    }
    QCOMPARE(collection.recipes().names(), names_after);
    const bool given_up = broken && first_need != FirstNeed::OpenSound;
    if (given_up && first_need != FirstNeed::Save) {
        QTRY_COMPARE(changed.count(), 1); // the list is told, after the call
        QCOMPARE(found_unreadable.count(), 1);
    }
    if (first_need != FirstNeed::Save)
        QCOMPARE(folder.read(), bytes); // only a save writes

    if (first_need != FirstNeed::Save)
        kept = collection.apply(RecipeChange::put(u"New"_s, Recipe{NumberValue::integer(1), {}}));
    // A save always checks first. A file found unreadable is kept aside at once, before anything
    // is written, and the owner is told; the save then keeps no second copy.
    QCOMPARE(kept, std::nullopt);
    QCOMPARE(collection.unreadable_at_load().has_value(), broken);
    if (broken) {
        QVERIFY(collection.unreadable_at_load()->copy);
        QFile copy(*collection.unreadable_at_load()->copy);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    }
    const std::optional<RecipeMap> saved = parse_recipe_map(folder.read());
    QVERIFY(saved);
    QCOMPARE(saved->names(), broken ? QStringList{u"New"_s} : QStringList({u"Sound"_s, u"Broken"_s, u"New"_s}));
    if (!broken) { // every recipe kept exactly as read
        const std::optional<RecipeMap> original = parse_recipe_map(bytes);
        for (const QString &name : original->names())
            QCOMPARE(*saved->find(name), *original->find(name));
    }
}
