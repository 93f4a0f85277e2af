// The reading of a page on a thread of its own: what it hands back, on which thread, and how it
// stops.
#include "webimport_test.h"

#include "hostile_pages.h"
#include "ingredient_description.h"
#include "page_reading.h"
#include "web_page_limit.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace recipe;
using namespace Qt::StringLiterals;

void WebImportTest::page_reading_data()
{
    QTest::addColumn<bool>("saved"); // read from a file, else handed over as a download
    QTest::addColumn<QByteArray>("page"); // for a file, null: the file is missing
    QTest::addColumn<QByteArray>("http_charset");
    QTest::addColumn<QString>("read"); // "name: ingredients" (described), or the failure's sentence

    const QByteArray borscht = QStringEncoder("windows-1251")
                                   .encode(u"<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":"
                                           "\"\u0411\u043e\u0440\u0449\",\"recipeYield\":4,"
                                           "\"recipeIngredient\":[\"2 cups beets\"]}</script>"_s);
    QTest::newRow("download with the server's charset")
        << false << borscht << QByteArray("windows-1251") << u"\u0411\u043e\u0440\u0449: 2.0|cups|beets"_s;
    QTest::newRow("saved page named by the fallback")
        << true
        << QByteArray(R"(<script type="application/ld+json">{"@type":"Recipe","recipeYield":2,)"
                      R"("recipeIngredient":["1 tsp salt","1 cup rice"]}</script>)")
        << QByteArray() << u"Fallback: 1.0|tsp|salt; 1.0|cup|rice"_s;
    QTest::newRow("page without a recipe") << false << QByteArray("<p>2 cups flour</p>") << QByteArray()
                                           << u"No recipe found in the page: it carries no schema.org Recipe data."_s;
    QTest::newRow("saved page missing") << true << QByteArray() << QByteArray() << u"No such file or directory"_s;
}

void WebImportTest::page_reading()
{
    QFETCH(bool, saved);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, http_charset);
    QFETCH(QString, read);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    PageReading reading;
    QThread *emitted_on = nullptr;
    connect(&reading, &PageReading::finished, &reading, [&emitted_on] { emitted_on = QThread::currentThread(); });
    QSignalSpy finished(&reading, &PageReading::finished);
    if (saved) {
        const QString path = directory.filePath(u"page.html"_s);
        QFile file(path);
        QVERIFY(page.isNull() || (file.open(QIODevice::WriteOnly) && file.write(page) == page.size()));
        file.close();
        reading.start_file(path, u"Fallback"_s);
    } else {
        reading.start(page, u"Fallback"_s, http_charset);
    }
    QVERIFY(finished.wait());
    QCOMPARE(emitted_on, QThread::currentThread());

    const PageReadingOutcome outcome = reading.take_outcome();
    QVERIFY(!outcome.cancelled);
    if (outcome.recipe) {
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(outcome.recipe->name + u": "_s + describe(outcome.recipe->recipe.ingredients).join(u"; "), read);
    } else {
        QCOMPARE(outcome.failure, read);
    }
    QTest::qWait(10);
    QCOMPARE(finished.size(), 1);
}

void WebImportTest::page_reading_stops()
{
    // A page that takes seconds to read in this build; the stop comes at once.
    const QByteArray page = hostile_pages()[1].make(MAX_PAGE_BYTES - 1024);
    QVERIFY(hostile_pages()[1].name == u"bold_ingredient"_s);
    {
        PageReading reading;
        QSignalSpy finished(&reading, &PageReading::finished);
        reading.start(page, u"Fallback"_s);
        reading.cancel();
        QVERIFY(finished.wait());
        const PageReadingOutcome outcome = reading.take_outcome();
        QVERIFY(outcome.cancelled);
        QVERIFY(!outcome.recipe);
        QVERIFY(outcome.failure.isEmpty());
    }
    // Destroyed while it reads: the thread stops and is waited for, and nothing comes later.
    bool finished = false;
    auto reading = std::make_unique<PageReading>();
    connect(reading.get(), &PageReading::finished, [&finished] { finished = true; });
    reading->start(page, u"Fallback"_s);
    reading.reset();
    QTest::qWait(10);
    QVERIFY(!finished);
}
