#pragma once

#include <QtGlobal>

namespace recipe {

// The largest web page this program reads, whether downloaded or opened from a file. It lives here,
// below both the download and the page reader, so that neither has to link the other for it.
inline constexpr qsizetype MAX_PAGE_BYTES = qsizetype{10} * 1024 * 1024;

} // namespace recipe
