#pragma once

namespace recipe {

// On Windows, declares the process system-DPI aware. Every failure is ignored: the call is missing
// before Windows 8.1, and Qt may already have chosen an awareness, which cannot be changed.
void declare_dpi_awareness() noexcept;

// Selects Qt's plain Fusion style when it is available; otherwise the default style stays.
void select_plain_style() noexcept;

} // namespace recipe
