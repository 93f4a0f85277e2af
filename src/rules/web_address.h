#pragma once

#include <QString>

namespace recipe {

// Whether the text, without surrounding whitespace, is an absolute http:// or https:// link with a
// host: the only sources the program opens in a browser or prints as a link.
bool is_web_address(const QString &text);

} // namespace recipe
