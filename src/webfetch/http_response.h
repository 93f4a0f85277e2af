#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace recipe {

// Reads one HTTP/1.x response from the bytes of a connection as they arrive, with hard limits, so
// that a hostile server can cost only bounded memory: the status lines and headers together (of
// any interim 1xx answers too, and the trailer of a chunked body) at most max_head bytes; the body
// at most max_body bytes as sent and again once decompressed (gzip and deflate are decompressed as
// they arrive, so a compression bomb stops at the limit). Interim 1xx answers are passed over,
// except 101, which ends the answer.
//
// The body's end is where Content-Length says, the last chunk of a chunked body, or the end of the
// connection. An answer with no body (204, 304) is done at the end of its head.
class HttpResponse {
public:
    enum class State { Head, Body, Done, Failed };

    HttpResponse(qint64 max_head, qint64 max_body);
    ~HttpResponse();
    HttpResponse(const HttpResponse &) = delete;
    HttpResponse &operator=(const HttpResponse &) = delete;

    // Feeds the next bytes of the connection; bytes after the end of the answer are ignored.
    void feed(QByteArrayView bytes);
    // The connection ended: a body read up to the end is done, anything else is cut short.
    void end_of_stream();

    State state() const { return state_; }
    // Whether the final head has been read (the status and headers below are known).
    bool head_read() const { return head_done_; }
    // Once the head is read: the status, the reason phrase, a header's value (the first of that name,
    // any case, trimmed; nullopt when there is none).
    int status() const { return status_; }
    QString reason() const { return reason_; }
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The Content-Length, or -1 when the answer gives none.
    qint64 content_length() const { return content_length_; }
    // Body bytes received so far, as sent.
    qint64 received() const { return received_; }
    // The body, decompressed; complete once state() is Done.
    const QByteArray &body() const { return body_; }
    QByteArray take_body() { return std::move(body_); }
    // Why it failed, a sentence for the user.
    const QString &failure() const { return *failure_; }

private:
    void read_head();
    bool start_body();
    void read_body();
    void add_body(QByteArrayView bytes);
    void fail(const QString &why);

    struct Inflater;

    qint64 max_head_;
    qint64 max_body_;
    State state_ = State::Head;
    QByteArray pending_; // bytes not yet used
    qint64 head_bytes_ = 0;
    bool head_done_ = false;
    int status_ = 0;
    QString reason_;
    QByteArray headers_; // "name: value" lines of the final head, names lower-case
    qint64 content_length_ = -1;
    bool chunked_ = false;
    qint64 chunk_left_ = -1; // bytes left of the current chunk; -1 before a chunk-size line
    bool in_trailer_ = false;
    qint64 received_ = 0;
    QByteArray body_;
    std::unique_ptr<Inflater> inflater_;
    std::optional<QString> failure_;
};

} // namespace recipe
