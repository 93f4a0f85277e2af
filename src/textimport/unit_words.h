#pragma once

#include <QStringView>

namespace recipe {

// End of the unit word that starts at index start of a cleaned ingredient line and is followed by
// whitespace, or -1 when there is none. Unit words match without regard to case ('CUPS', 'T');
// 'fl oz' may also be written 'fl. oz', 'fl.oz' or 'floz', and 'fluid ounce(s)' without the space.
// A unit word followed by anything but whitespace ('c.' in '2 c. flour', 'g' in 'garlic') is no
// unit: it belongs to the name.
qsizetype unit_word_end(QStringView line, qsizetype start) noexcept;

} // namespace recipe
