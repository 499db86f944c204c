/*
 * Sorts files into pictures for the slots, listed names and two kinds of failure, then words the
 * failures for the user. The files are taken in the given order in one pass. While slots are free
 * each file is decoded and encoded as JPEG; after that the reader's refusal alone decides whether
 * it is listed.
 */
#include "imaging/CaptureImport.h"

#include "app/PictureDecoder.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureReader.h"

#include <QFileInfo>

using platform::PictureReader;

CaptureImport CaptureImport::read(const QStringList& files, int slotCount, int mostListed, int quality)
{
    CaptureImport import;
    const QStringList pictureSuffixes = platform::PictureDecoder::pictureSuffixes();
    for (const QString& file : files) {
        // Slotted pictures count too: with 10 slots and a limit of 101, at most 91 more are listed
        // by header.
        if (import.listed.size() == mostListed)
            break;
        const QFileInfo info(file);
        PictureReader reader(file);
        if (import.slotted.size() == slotCount) {
            if (reader.refusal() == PictureReader::Refusal::None)
                import.listed.append(info.fileName());
            continue;
        }
        // The refusal is asked only once this has given no bytes, to tell why.
        QByteArray jpeg = PictureDecoder::encodeJpeg(reader.whole(), quality);
        if (!jpeg.isEmpty()) {
            import.slotted.append(std::move(jpeg));
            import.listed.append(info.fileName());
        } else if (reader.refusal() == PictureReader::Refusal::TooLarge) {
            import.tooLarge.append(info.fileName());
        } else if (reader.refusal() == PictureReader::Refusal::None
                   || pictureSuffixes.contains(info.suffix().toLower())) {
            // A picture by its header or by its name that yields none: damaged, or cut short.
            import.unreadable.append(info.fileName());
        }
    }
    return import;
}

QString CaptureImport::leftOutMessage() const
{
    QStringList said;
    if (!tooLarge.isEmpty())
        said.append(PictureReader::tooLargeMessage(tooLarge));
    if (!unreadable.isEmpty())
        said.append(PictureReader::unreadableMessage(unreadable));
    return said.join(QStringLiteral("\n\n"));
}
