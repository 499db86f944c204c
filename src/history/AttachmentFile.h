#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QelDatabase;

// Copying files into BLOB cells and stored files back out. Each returns the message to show
// when something failed, none on success; a failure never leaves a half-written cell or file.
namespace AttachmentFile {

// A file larger than this cannot be stored: the engine refuses longer values.
inline constexpr qint64 LargestStoredFile = 1'000'000'000;

// Reads the whole file before it touches the column, so a file that cannot be read leaves the
// stored one as it was.
std::optional<QString> importFile(QelDatabase& database, const QString& column, qint64 rowId, const QString& path);

// What a read says when the cell holds nothing and when it cannot be read to its end.
struct ExportMessages {
    QString noData;
    QString readError;
};
// The messages of the clinical history's first-attachment export.
ExportMessages attachmentMessages();
// The messages of the attachment slots.
ExportMessages slotMessages();

// What the user is told when a copy was written but no application of the desktop opened it;
// the second says where the copy lies.
QString noApplicationMessage();
QString notOpenedMessage(const QString& writtenPath);

// The whole stored value of `table`.`column` in row `rowId`, read in pieces; the message when
// the cell holds no value (NULL, or no such row) or cannot be read to its end.
std::optional<QString> readStored(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const ExportMessages& messages, QByteArray* bytes);

// The longest file name the file systems take, in bytes of its UTF-8 form.
inline constexpr qsizetype LongestFileName = 255;

// The one filter of every file name the application writes: the last component of a stored or
// typed name, without leading dots, its control, line-breaking and direction-changing characters
// made `_` and its invisible ones (zero-width spaces, byte-order marks, joiners, tags) dropped: a
// name never chooses the folder a copy goes to, nor hides the copy, nor puts a line break in it,
// nor shows its end reversed so that it seems to have another suffix, nor holds what the user
// cannot see.
QString lastComponent(QString name);
// `base` followed by `tail`, `base` shortened at the end, whole characters at a time, until the
// name fits in LongestFileName; the tail (a suffix, a number) is kept whole.
QString fittedName(const QString& base, const QString& tail);
// The name a stored file is copied out under: its last component ("documento" when nothing is
// left of it), with the first of `suffixes` appended unless its own suffix is one of them, so
// the copy opens as what it is and never as what its name says ("x.pdf.desktop", "notes.sh");
// shortened before its suffix to what a file system takes.
QString copyName(const QString& storedName, const QStringList& suffixes);

// Writes `bytes` as the whole content of `path`, replacing a file there only once every byte
// is on disk. "Error: " + reason on failure.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes);
// The same for a copy in the private temporary folder: readable by the user alone, and only
// handed to the system's cache, since nothing is lost if it never reaches the disk.
std::optional<QString> writePrivateCopy(const QString& path, const QByteArray& bytes);

// Writes the stored file of `table`.`column` whole to `path`, replacing a file there; nothing is
// written when the cell holds nothing or cannot be read to its end.
std::optional<QString> exportFile(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const QString& path, const ExportMessages& messages);

} // namespace AttachmentFile
