/*
 * Wraps one libxml2 HTML parse in an owned document and offers read-only walks over its nodes. The
 * constructor parses once with forgiving options into document_, which Free releases.
 * for_each_element and first_element both run walk_elements from the document node, and text()
 * runs element_text over the whole tree. The free functions read nodes of a live document, so a
 * node must not be used after its HtmlDocument is gone.
 */
#include "html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>

namespace recipe {

namespace {

// RECOVER goes on past broken markup, NOERROR and NOWARNING silence reports, NONET forbids network
// fetches, and COMPACT stores short text inside the nodes.
constexpr int PARSE_OPTIONS =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT;

bool is_named(const xmlNode *node, const char *name)
{
    // Compares case-insensitively, so 'BR' matches 'br'; a node that is not an element never
    // matches.
    return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
        xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

bool is_hidden_text_holder(const xmlNode *node)
{
    return is_named(node, "script") || is_named(node, "style") || is_named(node, "template");
}

// Elements that end a piece of text: their edges read as a space.
bool breaks_text(const xmlNode *node)
{
    static constexpr std::array names{"br", "p",  "div", "li", "ul", "ol",      "tr",      "td",     "th",    "h1",
                                      "h2", "h3", "h4",  "h5", "h6", "section", "article", "header", "footer"};
    return std::ranges::any_of(names, [node](const char *name) { return is_named(node, name); });
}

QString text_of(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

} // namespace

void HtmlDocument::Free::operator()(xmlDoc *document) const noexcept
{
    xmlFreeDoc(document);
}

HtmlDocument::HtmlDocument(QByteArrayView html)
    : HtmlDocument(html, nullptr)
{ }

// A null encoding leaves the choice to libxml2 and the page's meta element; fragment() passes
// 'UTF-8'. Empty input leaves document_ null, and every reader checks for that.
HtmlDocument::HtmlDocument(QByteArrayView html, const char *encoding)
{
    // libxml2 reads an empty buffer as no document at all.
    if (!html.isEmpty())
        document_.reset(htmlReadMemory(html.data(), int(html.size()), nullptr, encoding, PARSE_OPTIONS));
}

HtmlDocument HtmlDocument::fragment(QByteArrayView html)
{
    return HtmlDocument(html, "UTF-8");
}

void HtmlDocument::for_each_element(const std::function<void(const xmlNode *)> &visit) const
{
    if (!document_)
        return;
    // The visitor always returns true, so the walk enters the children of every element.
    walk_elements(reinterpret_cast<const xmlNode *>(document_.get()), [&visit](const xmlNode *element) {
        visit(element);
        return true;
    });
}

const xmlNode *HtmlDocument::first_element(const char *name) const
{
    const xmlNode *found = nullptr;
    if (document_)
        walk_elements(reinterpret_cast<const xmlNode *>(document_.get()), [&](const xmlNode *element) {
            // After a match, visit returns false, so the walk stops descending but still passes
            // over the remaining siblings; the !found test keeps the first match in document
            // order.
            if (!found && is_named(element, name))
                found = element;
            return !found;
        });
    return found;
}

void walk_elements(const xmlNode *root, const std::function<bool(const xmlNode *)> &visit)
{
    // Walks iteratively in preorder. It descends when visit allows, and otherwise climbs parents
    // until one has a next sibling; reaching root ends the walk. Text and comment nodes are
    // stepped over without a visit.
    const xmlNode *node = root->children;
    while (node) {
        const bool element = node->type == XML_ELEMENT_NODE;
        if (element && visit(node) && node->children) {
            node = node->children;
            continue;
        }
        while (node != root && !node->next)
            node = node->parent;
        node = node == root ? nullptr : node->next;
    }
}

QString HtmlDocument::text() const
{
    return document_ ? element_text(reinterpret_cast<const xmlNode *>(document_.get())) : QString();
}

QString element_name(const xmlNode *element)
{
    return text_of(element->name).toLower();
}

QString attribute(const xmlNode *element, const char *name)
{
    for (const xmlAttr *attr = element->properties; attr; attr = attr->next) {
        if (!attr->name || xmlStrcasecmp(attr->name, reinterpret_cast<const xmlChar *>(name)) != 0)
            continue;
        // Attribute values are child text nodes. xmlNodeListGetString joins them with entities
        // decoded (the 1), and the result must be released with xmlFree.
        xmlChar *value = xmlNodeListGetString(element->doc, attr->children, 1);
        // An attribute written without a value yields an empty text rather than a null one, so
        // callers can tell it apart from a missing attribute.
        QString text = value ? text_of(value) : QStringLiteral("");
        xmlFree(value);
        return text;
    }
    return {};
}

QString element_text(const xmlNode *element)
{
    QString text;
    const xmlNode *node = element->children;
    while (node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            text += text_of(node->content);
        else if (breaks_text(node))
            text += u' ';
        // Script, style and template are never entered, so their text is left out; none of them
        // breaks text, so they add no space either.
        if (node->type == XML_ELEMENT_NODE && node->children && !is_hidden_text_holder(node)) {
            node = node->children;
            continue;
        }
        // Leave the node and every ancestor it closes, with a space behind each block.
        const xmlNode *next = nullptr;
        // Climbing stops at element, so element's own edges never add a space.
        while (node != element) {
            if (breaks_text(node))
                text += u' ';
            if (node->next) {
                next = node->next;
                break;
            }
            node = node->parent;
        }
        node = next;
    }
    return text;
}

QByteArray script_content(const xmlNode *script)
{
    QByteArray content;
    // Joins text and CDATA children byte for byte, with no entity decoding and no spacing added.
    for (const xmlNode *child = script->children; child; child = child->next)
        if (child->content && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE))
            content += reinterpret_cast<const char *>(child->content);
    return content;
}

} // namespace recipe
