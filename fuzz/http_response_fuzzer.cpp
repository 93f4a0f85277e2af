// An HTTP answer from a server: any bytes. The first byte says where to cut the rest into two
// pieces, as a connection may deliver them. Reading the pieces one after the other gives exactly
// what reading the whole at once gives (state, status, body, failure); the head and the body never
// pass their limits; a body is complete only when the answer is done.
#include "fuzz_check.h"

#include "http_response.h"

#include <cstdint>

using namespace recipe;

namespace {

constexpr qint64 MAX_HEAD = 4096;
constexpr qint64 MAX_BODY = 65536;

struct Result {
    HttpResponse::State state;
    int status;
    QByteArray body;
    QString failure;
};

Result read(QByteArrayView first, QByteArrayView second)
{
    HttpResponse response(MAX_HEAD, MAX_BODY);
    response.feed(first);
    response.feed(second);
    response.end_of_stream();
    FUZZ_CHECK(response.state() == HttpResponse::State::Done || response.state() == HttpResponse::State::Failed,
               QStringLiteral("not ended"));
    FUZZ_CHECK(response.body().size() <= MAX_BODY && response.received() <= MAX_BODY, QStringLiteral("body limit"));
    const bool failed = response.state() == HttpResponse::State::Failed;
    if (failed)
        FUZZ_CHECK(response.failure().endsWith(u'.'), response.failure());
    return {response.state(), response.head_read() ? response.status() : 0, response.body(),
            failed ? response.failure() : QString()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) * bytes.size() / 256;
    const Result whole = read(bytes, {});
    const Result pieces = read(bytes.first(cut), bytes.sliced(cut));
    FUZZ_CHECK(whole.state == pieces.state && whole.status == pieces.status && whole.body == pieces.body &&
                   whole.failure == pieces.failure,
               QStringLiteral("pieces differ at %1: %2 / %3").arg(cut).arg(whole.failure, pieces.failure));
    return 0;
}
