#pragma once

#include <QByteArray>
#include <QIODevice>
#include <optional>

// Plain zlib streams (RFC 1950), as attached files keep them: no length prefix of our own.
namespace Zlib {

// The largest inflated size accepted back.
constexpr qint64 InflateLimit = 1'000'000'000;

QByteArray compress(const QByteArray& bytes, int level = 9);
// None when the stream is corrupt, truncated or inflates past the limit.
std::optional<QByteArray> inflate(const QByteArray& stream, qint64 limit = InflateLimit);
// Inflates into `out` piece by piece, never holding the whole content; false (with `out`
// partly written) on the same failures.
bool inflateTo(const QByteArray& stream, QIODevice& out, qint64 limit = InflateLimit);

} // namespace Zlib
