#include "json_reader.h"

namespace recipe {

std::optional<JsonValue> parse_json(QByteArrayView bytes)
{
    (void)bytes;
    return std::nullopt;
}

} // namespace recipe
