#pragma once

#include "html_document.h"

#include <QString>

namespace recipe {

// The address a saved page gives for itself: the href of its first <link rel="canonical">, else
// the content of its first <meta property="og:url">. Only an absolute http or https link counts
// (a relative one cannot be resolved without the page's address); empty when there is none.
QString page_link(const HtmlDocument &page);

} // namespace recipe
