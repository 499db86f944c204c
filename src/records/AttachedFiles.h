#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The patient's attached files in `archivos`: PDFs and photos stored in the row as zlib streams
// with a JPEG thumbnail, videos copied into the videos folder and only named by the row.
namespace AttachedFiles {

enum Kind { Pdf = 1, Photo = 2, Video = 3 };

struct Entry {
    qint64 id = 0;
    QString nombre;
    QString creacion;
};

// What an action left to tell the user; empty when it went well.
struct Outcome {
    QString message;
    qint64 id = 0; // the row an attach added
    bool ok() const { return message.isEmpty(); }
};

// The folder SanvoraVideos of the user's Documents folder.
QString videosFolder();
// Creates the videos folder, readable by the user alone, when it is missing.
void ensureVideosFolder();

// The patient's files of `kind`, in the order attached; none when the query fails. The stored
// contents are not read.
std::optional<QList<Entry>> list(const QString& patientId, int kind);

// Stores the file at `path` with its thumbnail as a new row of the patient.
Outcome attach(const QString& patientId, int kind, const QString& path);
// Copies the video at `path` into the videos folder, readable by the user alone, under a free
// name made plain by AttachmentFile::lastComponent, and records it.
Outcome attachVideo(const QString& patientId, const QString& path);

// The picture that fits `box` without distortion, never enlarged.
QImage ResizePicture(const QImage& picture, int width, int height);

// The row's name; none when the row is gone.
std::optional<QString> name(qint64 id);
// The row's thumbnail, decoded once and then kept; a null picture when it cannot be inflated
// or decoded.
QImage thumbnail(qint64 id);

// Writes the row's content to the Desktop under the last part of its name (AttachmentFile::
// copyName), with the suffix of `kind` (Pdf or Photo) appended unless the name's own suffix is
// one of that kind's, never replacing a file there; the path written, or the message to show.
Outcome exportToDesktop(qint64 id, Kind kind, QString* writtenPath);

// Deletes the row; for a video also its copy, unless another row names the same copy.
Outcome remove(qint64 id, int kind);

} // namespace AttachedFiles
