#include "html_events.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cstring>
#include <mutex>

namespace recipe {

namespace {

constexpr int PARSE_OPTIONS = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
    HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD;
constexpr int EVENTS_PER_CANCEL_CHECK = 4096;

// The state of one parse, reached from libxml2's callbacks through the context's private pointer.
// The callbacks are C code's: nothing may be thrown through them, so they only record and stop.
struct Reading {
    HtmlEvents &events;
    const Cancellation &cancel;
    xmlParserCtxtPtr context;
    int depth = 0;
    int open = 0; // elements reported started and not yet ended
    int until_check = EVENTS_PER_CANCEL_CHECK;
    bool stopped = false;
    bool cancelled = false;

    void stop()
    {
        stopped = true;
        xmlStopParser(context);
    }

    // Whether to go on; looks at the cancel every few thousand events.
    bool go_on()
    {
        if (stopped)
            return false;
        if (--until_check <= 0) {
            until_check = EVENTS_PER_CANCEL_CHECK;
            if (cancel.requested()) {
                cancelled = true;
                stop();
                return false;
            }
        }
        return true;
    }
};

Reading &reading_of(void *context)
{
    return *static_cast<Reading *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void on_start(void *context, const xmlChar *name, const xmlChar **attributes)
{
    Reading &reading = reading_of(context);
    if (!reading.go_on())
        return;
    // libxml2's tree builder gives up below this depth; so does this reading, the same way.
    if (++reading.depth > HtmlEventParser::MAX_DEPTH) {
        reading.stop();
        return;
    }
    ++reading.open;
    reading.events.start_element(reinterpret_cast<const char *>(name),
                                 reinterpret_cast<const char *const *>(attributes));
}

void on_end(void *context, const xmlChar * /*name*/)
{
    Reading &reading = reading_of(context);
    if (reading.stopped)
        return;
    --reading.depth;
    if (reading.open > 0) {
        --reading.open;
        reading.events.end_element();
    }
}

void on_text(void *context, const xmlChar *text, int length)
{
    Reading &reading = reading_of(context);
    if (reading.go_on())
        reading.events.text(QByteArrayView(reinterpret_cast<const char *>(text), length));
}

void init_libxml2_once()
{
    // libxml2 must set up its globals once before parsers run on several threads.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

void HtmlEventParser::Free::operator()(xmlParserCtxtPtr context) const noexcept
{
    htmlFreeParserCtxt(context);
}

HtmlEventParser::HtmlEventParser()
{
    init_libxml2_once();
    context_.reset(htmlNewParserCtxt());
    if (!context_)
        throw std::bad_alloc();
    htmlSAXHandler &handler = *context_->sax;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = on_start;
    handler.endElement = on_end;
    handler.characters = on_text;
    handler.cdataBlock = on_text;
    // Whitespace libxml2 calls ignorable (directly in html or head) is left out, as the tree did.
}

HtmlEventParser::~HtmlEventParser() = default;

void HtmlEventParser::parse(QByteArrayView tidy_markup, HtmlEvents &events, const Cancellation &cancel)
{
    cancel.check();
    Reading reading{events, cancel, context_.get()};
    if (!tidy_markup.isEmpty()) {
        context_->_private = &reading;
        // Named, the encoding is fixed: without a name libxml2 would guess one for non-ASCII
        // text; the options make it ignore the page's own declaration as well.
        htmlCtxtReadMemory(context_.get(), tidy_markup.data(), int(tidy_markup.size()), nullptr, "UTF-8",
                           PARSE_OPTIONS);
        context_->_private = nullptr;
        // A tree is never built, but free one should a default handler have made it.
        if (context_->myDoc) {
            xmlFreeDoc(context_->myDoc);
            context_->myDoc = nullptr;
        }
    }
    if (reading.cancelled)
        throw ReadCancelled();
    // What the page left open when it ended, or when the parser stopped at the depth limit.
    for (; reading.open > 0; --reading.open)
        events.end_element();
}

} // namespace recipe
