#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// libxml2's own names for its document and node.
struct _xmlDoc; // NOLINT(bugprone-reserved-identifier)
struct _xmlNode; // NOLINT(bugprone-reserved-identifier)

namespace recipe {

// A web page parsed by libxml2's forgiving HTML parser. Any bytes give a document: broken markup is
// repaired, bytes that are not valid in the page's encoding are replaced, and nesting deeper than
// the parser allows ends the page there. The parse is linear in the size of the page; the network
// and external entities are never touched.
class HtmlDocument {
public:
    // Reads the page as UTF-8 unless it declares another encoding in a meta element.
    explicit HtmlDocument(QByteArrayView html);
    // Reads a piece of HTML, such as a value taken from recipe data, always as UTF-8.
    static HtmlDocument fragment(QByteArrayView html);

    // Visits every element in document order, without recursion.
    void for_each_element(const std::function<void(const _xmlNode *)> &visit) const;

    // The first element with this lower-case tag name, or nullptr.
    const _xmlNode *first_element(const char *name) const;

    // The text of the whole page with script and style left out; see element_text.
    QString text() const;

private:
    struct Free {
        void operator()(_xmlDoc *document) const noexcept;
    };
    HtmlDocument(QByteArrayView html, const char *encoding);

    std::unique_ptr<_xmlDoc, Free> document_;
};

// Visits the elements inside root (not root itself) in document order, without recursion; visit
// returns whether to go on into the element's children.
void walk_elements(const _xmlNode *root, const std::function<bool(const _xmlNode *)> &visit);

// The element's lower-case tag name.
QString element_name(const _xmlNode *element);

// The value of an attribute (name in lower case), or a null text when the element has none.
QString attribute(const _xmlNode *element, const char *name);

// The text inside an element, entities decoded, with script and style left out and a space where a
// line break or block element ends a piece, so '1 cup<br>sugar' reads '1 cup sugar'. Whitespace is
// kept as it stands.
QString element_text(const _xmlNode *element);

// The raw content of a script element, exactly as the page holds it.
QByteArray script_content(const _xmlNode *script);

} // namespace recipe
