/*
 * Store line endings; CRLF is the native default on Windows, LF elsewhere.
 */
#pragma once

#include <QtGlobal>

namespace recipe {

enum class LineEnding { Lf, CrLf };

#ifdef Q_OS_WIN
inline constexpr LineEnding native_line_ending = LineEnding::CrLf;
#else
inline constexpr LineEnding native_line_ending = LineEnding::Lf;
#endif

} // namespace recipe
