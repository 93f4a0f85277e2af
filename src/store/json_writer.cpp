#include "json_writer.h"

namespace recipe {

void append_json(const JsonValue &value, LineEnding line_ending, std::string &out)
{
    (void)value;
    (void)line_ending;
    (void)out;
}

QByteArray serialise_json(const JsonValue &value, LineEnding line_ending)
{
    std::string out;
    append_json(value, line_ending, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString compact_json_text(const JsonValue &value)
{
    (void)value;
    return {};
}

} // namespace recipe
