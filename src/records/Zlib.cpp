/*
 * Compresses and inflates byte arrays with zlib. Both inflating functions share inflatePieces(),
 * which hands over the output in pieces of up to 64 KiB and differ in their sink: one gathers
 * memory, the other writes to a device.
 */
#include "records/Zlib.h"

#include <zlib.h>

#include <functional>

namespace Zlib {

namespace {

constexpr int PieceSize = 1 << 16;

// Feeds every inflated piece to `sink`; false when the stream is not a whole, valid zlib stream
// or passes `limit`, or when the sink refuses a piece.
bool inflatePieces(const QByteArray& stream, qint64 limit, const std::function<bool(const char*, int)>& sink)
{
    if (stream.isEmpty())
        return false;
    // Zeroed fields make zlib use its own memory functions and start with no input.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    zs.avail_in = static_cast<uInt>(stream.size());
    char piece[PieceSize];
    qint64 total = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(piece);
        zs.avail_out = PieceSize;
        status = ::inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const int produced = PieceSize - static_cast<int>(zs.avail_out);
        total += produced;
        // The limit is checked before the piece is handed over, so the sink gets no byte past it.
        // Overwriting the status matters when this was the last piece: Z_STREAM_END would
        // otherwise report success.
        if (total > limit || !sink(piece, produced)) {
            status = Z_DATA_ERROR;
            break;
        }
        if (status == Z_OK && produced == 0 && zs.avail_in == 0) {
            status = Z_BUF_ERROR; // truncated
            break;
        }
    }
    inflateEnd(&zs);
    return status == Z_STREAM_END;
}

} // namespace

QByteArray compress(const QByteArray& bytes, int level)
{
    // compressBound() gives the worst case for this input; compress2() then replaces `size` with
    // the length really used, to which the array is cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  static_cast<uLong>(bytes.size()), level)
        != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

std::optional<QByteArray> inflate(const QByteArray& stream, qint64 limit)
{
    QByteArray out;
    const bool whole = inflatePieces(stream, limit, [&out](const char* data, int size) {
        out.append(data, size);
        return true;
    });
    if (!whole)
        return std::nullopt;
    return out;
}

bool inflateTo(const QByteArray& stream, QIODevice& out, qint64 limit)
{
    // A short write makes the sink refuse the piece, which ends the inflating with false.
    return inflatePieces(stream, limit, [&out](const char* data, int size) { return out.write(data, size) == size; });
}

} // namespace Zlib
