#pragma once

#include "read_cancellation.h"

#include <QByteArrayView>

#include <memory>

struct _xmlParserCtxt; // NOLINT(bugprone-reserved-identifier): libxml2's own name

namespace recipe {

// What libxml2's HTML parser reports while it reads, in document order. Element and attribute
// names are lower-case; attribute values are UTF-8 with entities decoded, or null for an attribute
// written without a value. Every started element is ended, also those the page leaves open.
class HtmlEvents {
public:
    HtmlEvents() = default;
    HtmlEvents(const HtmlEvents &) = delete;
    HtmlEvents &operator=(const HtmlEvents &) = delete;

    // attributes: name, value, name, value, ..., then nullptr; nullptr when there are none.
    virtual void start_element(const char *name, const char *const *attributes) = 0;
    virtual void end_element() = 0;
    virtual void text(QByteArrayView utf8) = 0;

protected:
    ~HtmlEvents() = default;
};

// libxml2's forgiving HTML parser without its document tree: it repairs broken markup (closing
// elements that a later tag closes, adding the implied html, head and body) and reports the
// elements and text it reads. Building no tree keeps the memory small whatever the page; nesting
// deeper than MAX_DEPTH ends the page there, as libxml2's tree builder does. Input must come from
// tidy_markup, which keeps libxml2's own costs linear. The network and external entities are never
// touched. One parser serves any number of readings, one after the other, on one thread; parsers
// on different threads share nothing.
class HtmlEventParser {
public:
    static constexpr int MAX_DEPTH = 256;

    HtmlEventParser();
    ~HtmlEventParser();
    HtmlEventParser(const HtmlEventParser &) = delete;
    HtmlEventParser &operator=(const HtmlEventParser &) = delete;

    // Reads tidy markup as UTF-8 and reports it to events. Raises ReadCancelled when cancel asks to
    // stop (it is looked at every few thousand events, and libxml2 goes linearly between them).
    void parse(QByteArrayView tidy_markup, HtmlEvents &events, const Cancellation &cancel = {});

private:
    struct Free {
        void operator()(_xmlParserCtxt *context) const noexcept;
    };
    std::unique_ptr<_xmlParserCtxt, Free> context_;
};

} // namespace recipe
