#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the capture folder gives an import: the pictures for the slots, encoded anew, and the
// names of those the capture list shows. Reading it decodes camera pictures whole, seconds of
// work, so it runs away from the window's thread; it touches no widget.
struct CaptureImport {
    QList<QByteArray> slotted;   // at most `slotCount`, in the folder's order
    QStringList listed;          // every picture that can be placed, at most `mostListed`
    QStringList tooLarge;        // would have taken a slot, and is too large to decode
    QStringList unreadable;      // would have taken a slot, and yields no picture

    // Only the pictures that reach a slot are decoded whole; the others are listed by their
    // header and read again when one is placed. A picture that would have taken a slot and
    // cannot be read leaves it to the next one.
    static CaptureImport read(const QStringList& files, int slotCount, int mostListed, int quality);

    // What the user is told of the pictures left out, in the words used wherever a picture
    // enters; empty when none was.
    QString leftOutMessage() const;
};
