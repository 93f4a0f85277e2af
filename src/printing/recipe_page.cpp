/*
 * Renders a ScaledRecipe as an HTML page and loads it into a QTextDocument with a larger font and
 * spacing between steps. The document can then be printed to a PDF held in memory.
 * recipe_page_html produces all the markup, recipe_page_document adds the styling, and recipe_pdf
 * takes the title and content from whatever document it is given.
 */
#include "recipe_page.h"

#include "web_address.h"

#include <QBuffer>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace recipe {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Lines kept as lines; blank ones dropped, as in the scaled text.
QString lines_html(const QString &text)
{
    QStringList lines;
    // Each line is trimmed, so a notes text made only of blank lines comes out empty and no Notes
    // heading is written.
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.push_back(escaped(line.trimmed()));
    return lines.join(QStringLiteral("<br>"));
}

QString ingredients_html(const std::vector<ScaledIngredient> &ingredients)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    for (const ScaledIngredient &ingredient : ingredients)
        html += QStringLiteral("<tr><td align=\"right\">%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(escaped(ingredient.amount), escaped(ingredient.unit), escaped(ingredient.name));
    return html + QStringLiteral("</table>");
}

} // namespace

QString recipe_page_html(const ScaledRecipe &recipe)
{
    // The name fills both the title and the heading. QTextDocument takes the title as
    // DocumentTitle, which recipe_pdf uses for the PDF title.
    QString html = QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>").arg(escaped(recipe.name));
    html += QStringLiteral("<p>Original servings: %1 &nbsp;&middot;&nbsp; People eating: %2 &nbsp;&middot;&nbsp; "
                           "Scale factor: %3</p>")
                .arg(escaped(recipe.original_servings), escaped(recipe.people_eating), escaped(recipe.scale_factor));
    html += QStringLiteral("<h2>Ingredients</h2>") + ingredients_html(recipe.ingredients);
    if (!recipe.directions.isEmpty()) {
        // The list numbers the steps, as "1. " does in the text.
        html += QStringLiteral("<h2>Directions</h2><ol>");
        for (const QString &step : recipe.directions)
            html += QStringLiteral("<li>%1</li>").arg(escaped(step));
        html += QStringLiteral("</ol>");
    }
    if (const QString notes = lines_html(recipe.notes); !notes.isEmpty())
        html += QStringLiteral("<h2>Notes</h2><p>%1</p>").arg(notes);
    if (!recipe.source.isEmpty()) {
        // The address is escaped inside the href as well. An & becomes &amp;, which HTML reads
        // back as &, so the link target keeps its text.
        const QString source = is_web_address(recipe.source)
            ? QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped(recipe.source))
            : escaped(recipe.source);
        html += QStringLiteral("<p>Source: %1</p>").arg(source);
    }
    return html + QStringLiteral("</body></html>");
}

std::unique_ptr<QTextDocument> recipe_page_document(const ScaledRecipe &recipe)
{
    auto document = std::make_unique<QTextDocument>();
    // Read at arm's length in a kitchen: a larger type than the screen's, and room between steps.
    QFont font = document->defaultFont();
    font.setPointSize(11);
    document->setDefaultFont(font);
    // The style sheet is set before setHtml, so it applies when the HTML is parsed.
    document->setDefaultStyleSheet(QStringLiteral("li { margin-bottom: 6px; } td { padding-right: 6px; }"));
    document->setHtml(recipe_page_html(recipe));
    return document;
}

QByteArray recipe_pdf(const QTextDocument &document)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    // The buffer is opened for writing before the writer is given it.
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this inner block, so it is gone before pdf is returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        // US Letter is used only when the system locale uses the US measurement system. Every
        // other locale, including other imperial ones, gets A4.
        writer.setPageSize(QPageSize(
            QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4));
        document.print(&writer);
    } // the writer finishes the file when it goes
    return pdf;
}

} // namespace recipe
