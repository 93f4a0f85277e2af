#pragma once

#include <QString>

#include <stdexcept>

namespace recipe {

// The base of every failure that ends a command with a sentence for the user: a validation
// message, or the system's description of a file that could not be read or written. The command
// that started the work catches it and shows message(); what() holds the same text in UTF-8.
class UserFacingError : public std::runtime_error {
public:
    explicit UserFacingError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace recipe
