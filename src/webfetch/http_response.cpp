/*
 * Parses one HTTP/1.x response as its bytes arrive. feed() appends to pending_ and drives a state
 * machine from Head through Body to Done, or to Failed at the first error. read_head() consumes
 * lines and skips interim heads, and start_body() decides how the body ends and whether to inflate
 * it. read_body() passes body bytes, chunk by chunk when chunked, to add_body(), which counts them
 * against max_body_ and inflates them through zlib. Because fail() clears pending_ and makes the
 * state final, every later call does nothing.
 */
#include "http_response.h"

#include "webfetch_messages.h"

#include <QList>

#include <zlib.h>

#include <array>

namespace recipe {

namespace {

// A chunk-size line longer than this fails the answer instead of being buffered without end.
constexpr qsizetype MAX_CHUNK_LINE = 4096;

// The index of the first line break at or after from, and the length of the break ("\r\n" or "\n").
std::optional<std::pair<qsizetype, qsizetype>> line_end(const QByteArray &bytes, qsizetype from)
{
    const qsizetype lf = bytes.indexOf('\n', from);
    if (lf < 0)
        return std::nullopt;
    // A bare "\n" also ends a line, and lf > from keeps a "\r" before from out of the break:
    // "ab\r\n" from 0 gives {2, 2}.
    return lf > from && bytes[lf - 1] == '\r' ? std::pair{lf - 1, qsizetype{2}} : std::pair{lf, qsizetype{1}};
}

} // namespace

struct HttpResponse::Inflater {
    z_stream stream{};
    bool ended = false;

    Inflater()
    {
        // 15 window bits, plus 32: a gzip or a zlib header, whichever comes.
        if (inflateInit2(&stream, 15 + 32) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
};

HttpResponse::HttpResponse(qint64 max_head, qint64 max_body)
    : max_head_(max_head)
    , max_body_(max_body)
{ }

HttpResponse::~HttpResponse() = default;

void HttpResponse::fail(const QString &why)
{
    // The first failure's message is kept, and a finished answer stays finished.
    if (state_ == State::Failed || state_ == State::Done)
        return;
    state_ = State::Failed;
    failure_ = why;
    pending_.clear();
}

void HttpResponse::feed(QByteArrayView bytes)
{
    if (state_ == State::Done || state_ == State::Failed)
        return;
    // One call can hold the head and part of the body: read_head() may switch to Body, and the
    // second check then reads the body at once.
    pending_ += bytes;
    if (state_ == State::Head)
        read_head();
    if (state_ == State::Body)
        read_body();
}

void HttpResponse::end_of_stream()
{
    // Only a body with neither Content-Length nor chunking ends with the connection, and a
    // compressed one must also have reached the end of its zlib stream.
    if (state_ == State::Body && content_length_ < 0 && !chunked_) {
        if (inflater_ && !inflater_->ended) {
            fail(webfetch_messages::damaged_compression());
            return;
        }
        state_ = State::Done;
        return;
    }
    // No head bytes at all means the peer never answered in HTTP; anything else stopped partway.
    if (state_ == State::Head && head_bytes_ + pending_.size() == 0)
        fail(webfetch_messages::not_http());
    else
        fail(webfetch_messages::cut_short());
}

std::optional<QByteArray> HttpResponse::header(QByteArrayView name) const
{
    // Stored names are lower-case with the colon straight after, so "Content-Length" becomes
    // "content-length:" and the first matching line wins.
    const QByteArray wanted = name.toByteArray().toLower() + ':';
    for (const QByteArray &line : headers_.split('\n'))
        if (line.startsWith(wanted))
            return line.sliced(wanted.size()).trimmed();
    return std::nullopt;
}

void HttpResponse::read_head()
{
    while (state_ == State::Head) {
        const auto end = line_end(pending_, 0);
        const qsizetype line_length = end ? end->first + end->second : pending_.size();
        // Checked before the break is found, so a line with no break yet fails once it passes
        // max_head_ instead of growing pending_.
        if (head_bytes_ + line_length > max_head_) {
            fail(webfetch_messages::headers_too_large(max_head_));
            return;
        }
        if (!end)
            return;
        const QByteArray line = pending_.first(end->first);
        pending_.remove(0, line_length);
        head_bytes_ += line_length;
        // status_ is 0 at the start and again after each interim head, so the next line is then
        // read as a status line.
        if (!head_done_ && status_ == 0) {
            // The status line: 'HTTP/1.1 200 OK'.
            const QList<QByteArray> parts = line.split(' ');
            bool number = false;
            const int status = parts.size() >= 2 ? parts[1].toInt(&number) : 0;
            // "HTTP/1.1 200 OK" splits into "HTTP/1.1", "200", "OK"; the reason starts after the
            // version, the code and two spaces.
            if (!line.startsWith("HTTP/1.") || !number || parts[1].size() != 3 || status < 100) {
                fail(webfetch_messages::not_http());
                return;
            }
            status_ = status;
            reason_ = QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2).trimmed());
            headers_.clear();
            continue;
        }
        if (!line.isEmpty()) {
            // A folded line replaces the newline of the header before it with a space and its
            // trimmed text.
            if ((line.startsWith(' ') || line.startsWith('\t')) && !headers_.isEmpty()) {
                headers_.chop(1); // an old-style folded line continues the header before it
                headers_ += ' ' + line.trimmed() + '\n';
                continue;
            }
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                fail(webfetch_messages::not_http());
                return;
            }
            headers_ += line.first(colon).trimmed().toLower() + ':' + line.sliced(colon + 1) + '\n';
            continue;
        }
        // The end of a head. An interim answer is followed by the real one.
        if (status_ < 200 && status_ != 101) {
            status_ = 0;
            continue;
        }
        head_done_ = true;
        // False when the answer ends at its head or fails; either way no body is read.
        if (!start_body())
            return;
    }
}

bool HttpResponse::start_body()
{
    if (status_ == 101 || status_ == 204 || status_ == 304 || (status_ >= 100 && status_ < 200)) {
        state_ = State::Done;
        return false;
    }
    const QByteArray encoding = header("transfer-encoding").value_or(QByteArray()).toLower();
    // "gzip, chunked" counts as chunked only because chunked comes last; a chunked body ignores
    // Content-Length.
    chunked_ = encoding.endsWith("chunked");
    if (!chunked_) {
        if (const std::optional<QByteArray> length = header("content-length")) {
            bool number = false;
            content_length_ = length->toLongLong(&number);
            if (!number || content_length_ < 0) {
                fail(webfetch_messages::not_http());
                return false;
            }
        }
    }
    const QByteArray coding = header("content-encoding").value_or(QByteArray()).trimmed().toLower();
    if (coding == "gzip" || coding == "x-gzip" || coding == "deflate") {
        inflater_ = std::make_unique<Inflater>();
    } else if (!coding.isEmpty() && coding != "identity") {
        fail(webfetch_messages::unknown_compression(QString::fromLatin1(coding)));
        return false;
    }
    state_ = State::Body;
    // With Content-Length 0 the answer is already complete, so feed() skips read_body().
    if (content_length_ == 0)
        state_ = State::Done;
    return true;
}

void HttpResponse::read_body()
{
    if (!chunked_) {
        QByteArrayView bytes = pending_;
        if (content_length_ >= 0)
            bytes = bytes.first(std::min<qsizetype>(bytes.size(), content_length_ - received_));
        add_body(bytes);
        pending_.clear();
        // add_body() may have failed, so Done is set only while still in Body.
        if (state_ == State::Body && content_length_ >= 0 && received_ == content_length_) {
            if (inflater_ && !inflater_->ended)
                fail(webfetch_messages::damaged_compression());
            else
                state_ = State::Done;
        }
        return;
    }
    while (state_ == State::Body) {
        if (in_trailer_) {
            const auto end = line_end(pending_, 0);
            const qsizetype line_length = end ? end->first + end->second : pending_.size();
            if (head_bytes_ + line_length > max_head_) {
                fail(webfetch_messages::headers_too_large(max_head_));
                return;
            }
            if (!end)
                return;
            head_bytes_ += line_length;
            const bool last = end->first == 0;
            pending_.remove(0, line_length);
            if (last) {
                if (inflater_ && !inflater_->ended)
                    fail(webfetch_messages::damaged_compression());
                else
                    state_ = State::Done;
            }
            continue;
        }
        if (chunk_left_ < 0) {
            const auto end = line_end(pending_, 0);
            if (!end) {
                if (pending_.size() > MAX_CHUNK_LINE)
                    fail(webfetch_messages::not_http());
                return;
            }
            QByteArray size_text = pending_.first(end->first);
            // Extensions after ';' are dropped and the size is hexadecimal, so "1a;x=y" gives 26.
            size_text.truncate(size_text.indexOf(';') < 0 ? size_text.size() : size_text.indexOf(';'));
            bool number = false;
            const qint64 size = size_text.trimmed().toLongLong(&number, 16);
            if (!number || size < 0 || end->first > MAX_CHUNK_LINE) {
                fail(webfetch_messages::not_http());
                return;
            }
            pending_.remove(0, end->first + end->second);
            if (size == 0) {
                in_trailer_ = true;
                continue;
            }
            // Written as a subtraction so a huge size cannot overflow the sum with received_.
            if (size > max_body_ - received_) {
                fail(webfetch_messages::too_large(max_body_));
                return;
            }
            chunk_left_ = size;
        }
        if (chunk_left_ > 0) {
            const qsizetype take = std::min<qsizetype>(pending_.size(), chunk_left_);
            add_body(QByteArrayView(pending_).first(take));
            pending_.remove(0, take);
            chunk_left_ -= take;
            if (chunk_left_ > 0 || state_ != State::Body)
                return;
        }
        // The line break that closes a chunk's data.
        const auto end = line_end(pending_, 0);
        if (!end) {
            // Two bytes without "\n" cannot be the start of a break, so the data ran past its
            // size.
            if (pending_.size() >= 2)
                fail(webfetch_messages::not_http());
            return;
        }
        if (end->first != 0) {
            fail(webfetch_messages::not_http());
            return;
        }
        pending_.remove(0, end->second);
        chunk_left_ = -1;
    }
}

void HttpResponse::add_body(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // received_ counts bytes as sent; body_ is checked against the same limit after inflating.
    received_ += bytes.size();
    if (received_ > max_body_) {
        fail(webfetch_messages::too_large(max_body_));
        return;
    }
    if (!inflater_) {
        body_ += bytes;
        return;
    }
    if (inflater_->ended)
        return; // bytes after the end of the compressed data are ignored, as browsers do
    z_stream &stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    std::array<char, 16384> out{};
    // Until the input is used and zlib holds no more output (it filled the last buffer only partly).
    for (bool full = true; stream.avail_in > 0 || full;) {
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(out.size()) - stream.avail_out;
        full = stream.avail_out == 0;
        // Checked before each append, so body_ never grows past max_body_ however far the data
        // would expand.
        if (body_.size() + produced > max_body_) {
            fail(webfetch_messages::too_large(max_body_));
            return;
        }
        body_.append(out.data(), produced);
        if (result == Z_STREAM_END) {
            inflater_->ended = true;
            return;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) {
            fail(webfetch_messages::damaged_compression());
            return;
        }
        // Z_BUF_ERROR with no output means zlib needs more input; otherwise the loop goes on while
        // a buffer came back full.
        if (result == Z_BUF_ERROR && produced == 0)
            return; // wants more input
    }
}

} // namespace recipe
