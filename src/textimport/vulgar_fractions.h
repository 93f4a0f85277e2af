#pragma once

#include <QString>
#include <QStringView>

namespace recipe {

// Writes vulgar fractions the way the ingredient reader reads them: '½' becomes '1/2' (a space goes
// in after a digit, so '1½' gives '1 1/2'), '¹⁄₂' and the like become '1/2', and the FRACTION SLASH
// U+2044 becomes '/'. Everything else stays as it is, so a text that is spelt out already stays the
// same.
QString spell_out_fractions(QStringView text);

// False when spell_out_fractions leaves the text as it is: a quick look that spares most lines a
// copy. (True for some texts it leaves alone, such as a lone superscript digit.)
bool has_fraction_characters(QStringView text) noexcept;

} // namespace recipe
