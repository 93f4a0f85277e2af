/*
 * Finds the address a parsed page gives for itself in one pass over its elements. It keeps the
 * first canonical link and the first og:url that are absolute web addresses, and the canonical one
 * wins when both are found, whatever their order in the page.
 */
#include "page_link.h"

#include "unicode_text.h"
#include "web_address.h"

#include <algorithm>

namespace recipe {

namespace {

QString absolute_web_link(const QString &text)
{
    return is_web_address(text) ? trimmed(text) : QString();
}

// The rel value is split on whitespace and compared without case, so rel="alternate Canonical"
// counts as well.
bool is_canonical_link(const _xmlNode *element)
{
    const QStringList relations = split_on_whitespace(attribute(element, "rel"));
    return element_name(element) == u"link" && std::ranges::any_of(relations, [](const QString &relation) {
               return relation.compare(u"canonical", Qt::CaseInsensitive) == 0;
           });
}

bool is_og_url(const _xmlNode *element)
{
    return element_name(element) == u"meta" && trimmed(attribute(element, "property")) == u"og:url";
}

} // namespace

QString page_link(const HtmlDocument &page)
{
    QString canonical;
    QString og_url;
    page.for_each_element([&](const _xmlNode *element) {
        // A candidate that fails absolute_web_link leaves its field empty, so a later element of
        // the same kind is still tried; once a field is filled, later elements of that kind are
        // passed over.
        if (canonical.isEmpty() && is_canonical_link(element))
            canonical = absolute_web_link(attribute(element, "href"));
        else if (og_url.isEmpty() && is_og_url(element))
            og_url = absolute_web_link(attribute(element, "content"));
    });
    return canonical.isEmpty() ? og_url : canonical;
}

} // namespace recipe
