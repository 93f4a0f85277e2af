#pragma once

#include <QString>

#include <stdexcept>

namespace recipe {

// A store file that could not be written. message() is the system's description, for the user.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    { }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace recipe
