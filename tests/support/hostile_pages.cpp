/*
 * Builds the hostile test pages. Each generator takes a target size and returns the page bytes.
 * Most do this by handing a fixed head, a repeated piece and a closing tail to filled(). Most
 * heads start with rice(), an unfinished page whose JSON-LD block holds the recipe a reader should
 * still find; the JSON-LD and microdata shapes that lack it are themselves the recipe.
 * hostile_pages() pairs each generator with its row name in one table, and rice_recipe_block()
 * hands out the same leading block so tests can check what was read before the hostile part.
 */
#include "hostile_pages.h"

namespace {

// The page is left open after <body>, so each generator can append its hostile part as the rest of
// the body.
QByteArray rice()
{
    return R"(<html><head><title>Rice</title><script type="application/ld+json">
{"@type":"Recipe","name":"Rice","recipeYield":"2","recipeIngredient":["1 cup rice","2 cups water"]}
</script></head><body>)";
}

// Repeats piece after head until size, then closes with tail; never longer than size.
QByteArray filled(const QByteArray &head, const QByteArray &piece, const QByteArray &tail, qsizetype size)
{
    // Room left for repeats once head and tail are placed; it is negative when head and tail alone
    // pass size, and the clamp below then gives zero repeats.
    const qsizetype room = size - head.size() - tail.size();
    // Only whole pieces fit: head 10, tail 5, size 100 and an 8-byte piece give room 85, 10 pieces
    // and a 95-byte page.
    return head + piece.repeated(std::max<qsizetype>(0, room / piece.size())) + tail;
}

QByteArray distinct_attributes(qsizetype size)
{
    QByteArray page = rice() + "<div";
    // Base-36 numbers keep each attribute name short and distinct (a0, a1, …, az, a10); the
    // 16-byte margin leaves space for the last attribute and the closing '>'.
    for (qsizetype n = 0; page.size() + 16 < size; ++n)
        page += " a" + QByteArray::number(n, 36);
    return page + ">";
}

QByteArray json_ingredient(const QByteArray &piece, qsizetype size)
{
    // The piece repeats inside one JSON string opened after '1 cup ', so the whole repeat is a
    // single ingredient; there is no rice() block, so this recipe is the one to find.
    return filled(R"(<script type="application/ld+json">{"@type":"Recipe","name":"Big","recipeYield":"2",)"
                  R"("recipeIngredient":["1 cup )",
                  piece, R"("]}</script>)", size);
}

QByteArray bold_ingredient(qsizetype size)
{
    return json_ingredient("<b>x</b>", size);
}

QByteArray entities_in_text(qsizetype size)
{
    // Each 29-byte piece carries four entity references, so the text holds about size/29 pieces to
    // expand.
    return filled(rice() + "<p>", "&hearts;&diams;&zwnj;&rsaquo;", "</p>", size);
}

QByteArray entities_in_json(qsizetype size)
{
    return json_ingredient("&hearts;&diams;&zwnj;&rsaquo;", size);
}

QByteArray tiny_elements(qsizetype size)
{
    // With no tail, the page ends inside the body after the last whole piece.
    return filled(rice(), "<b>x</b>", "", size);
}

QByteArray nested_properties(qsizetype size)
{
    const QByteArray open = R"(<span itemprop="recipeIngredient">)";
    // 200 open ingredient spans, then text starting '1 cup ', then filler words; the tail closes
    // all 200 spans and the div, so every span's value is the whole text.
    const QByteArray head =
        R"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Nested</span>)" +
        open.repeated(200) + "1 cup ";
    return filled(head, "word ", QByteArray("</span>").repeated(200) + "</div>", size);
}

QByteArray many_marked_values(qsizetype size)
{
    // Each piece is one more array element holding one '&amp;' entity; '1 cup rice' comes from the
    // head, so the array stays valid JSON however many pieces fit.
    return filled(R"(<script type="application/ld+json">{"@type":"Recipe","name":"Many","recipeYield":"2",)"
                  R"("recipeIngredient":["1 cup rice")",
                  R"(,"1 cup a&amp;b")", R"(]}</script>)", size);
}

QByteArray empty_json_objects(qsizetype size)
{
    // The tail's last '{}' follows the final '{},' piece, which keeps the array valid, as in
    // '[{},{},{}]'.
    return filled(rice() + R"(<script type="application/ld+json">[)", "{},", "{}]</script>", size);
}

QByteArray nested_divs(qsizetype size)
{
    return filled(rice(), "<div>", "", size);
}

QByteArray less_than_signs(qsizetype size)
{
    // The underscore after each '<' is the repeated piece, so no tag name ever starts.
    return filled(rice(), "<_", "", size);
}

QByteArray unclosed_quotes(qsizetype size)
{
    // Quotes a reader may take for the start of a value that hides what follows.
    QByteArray page = rice() + "<!-- \" ' --><a title='<b c=\"'><script>var s = \"<x y='\";</script><p";
    // This is the same growing loop as distinct_attributes, so the many-attribute tag comes after
    // the quotes.
    for (qsizetype n = 0; page.size() + 16 < size; ++n)
        page += " b" + QByteArray::number(n, 36);
    return page + ">";
}

QByteArray listed_steps(qsizetype size)
{
    // Each piece is one list item with an entity, inside a single ordered list that the tail
    // closes.
    return filled(R"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Steps</span>)"
                  R"(<span itemprop="recipeIngredient">1 cup rice</span><ol itemprop="recipeInstructions">)",
                  "<li>Stir &amp; wait.</li>", "</ol></div>", size);
}

QByteArray step_breaks_in_json(qsizetype size)
{
    // The steps are parted only by '<br>' inside one JSON string, and the '&amp;' stays an entity
    // in the JSON text.
    return filled(R"(<script type="application/ld+json">{"@type":"Recipe","name":"Steps","recipeYield":"2",)"
                  R"("recipeIngredient":["1 cup rice"],"recipeInstructions":")",
                  "Stir &amp; wait.<br>", R"("}</script>)", size);
}

QByteArray nested_recipe_steps(qsizetype size)
{
    const QByteArray open =
        R"(<div itemscope itemtype="https://schema.org/Recipe"><div itemprop="recipeInstructions">)";
    // Each opening holds two divs, so 200 closings end all 100 recipes after the list items.
    return filled(rice() + open.repeated(100), "<li>Stir.</li>", QByteArray("</div>").repeated(200), size);
}

} // namespace

const std::vector<HostilePage> &hostile_pages()
{
    // The table is built once on the first call and shared by reference; its order is the order of
    // the rows.
    static const std::vector<HostilePage> pages{
        {QStringLiteral("distinct_attributes"), distinct_attributes},
        {QStringLiteral("bold_ingredient"), bold_ingredient},
        {QStringLiteral("entities_in_text"), entities_in_text},
        {QStringLiteral("entities_in_json"), entities_in_json},
        {QStringLiteral("tiny_elements"), tiny_elements},
        {QStringLiteral("nested_properties"), nested_properties},
        {QStringLiteral("many_marked_values"), many_marked_values},
        {QStringLiteral("empty_json_objects"), empty_json_objects},
        {QStringLiteral("nested_divs"), nested_divs},
        {QStringLiteral("less_than_signs"), less_than_signs},
        {QStringLiteral("unclosed_quotes"), unclosed_quotes},
        {QStringLiteral("listed_steps"), listed_steps},
        {QStringLiteral("step_breaks_in_json"), step_breaks_in_json},
        {QStringLiteral("nested_recipe_steps"), nested_recipe_steps},
    };
    return pages;
}

QByteArray rice_recipe_block()
{
    // These are the exact bytes every rice()-based page starts with.
    return rice();
}
