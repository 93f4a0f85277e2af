#pragma once

#include <QString>

#include <stdexcept>

namespace recipe {

// A validation failure with a complete sentence for the user. The command that started the work
// catches it and shows message() unchanged in an error box.
class InputError : public std::runtime_error {
public:
    explicit InputError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace recipe
