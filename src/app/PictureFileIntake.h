#pragma once

#include "platform/PictureReader.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>

// Takes picture files the user chose or dropped away from the window's thread. A camera picture
// of 48 megapixels takes seconds to decode whole and encode again: its copy at the size shown is
// decoded first and shown at once, and the whole picture is encoded meanwhile. The application a
// file was dragged from is let go at once too.
//
// Results are handed over on the window's thread in the order the files were given. Whatever
// must see every picture stored (the user leaving the record, the window closing) calls finish().
class PictureFileIntake : public QObject {
    Q_OBJECT
public:
    struct Taken {
        QString fileName;
        platform::PictureReader::Refusal refusal = platform::PictureReader::Refusal::None;
        QImage display;  // reduced to the bound given; null when refused
        QByteArray stored; // what is kept of the whole picture; empty when refused or it does not decode
    };
    // What is kept of a picture file that opened, made away from the window's thread.
    using Keep = std::function<QByteArray(const QString& path)>;
    using Shown = std::function<void(const QImage& display)>;
    using Done = std::function<void(const Taken& taken)>;

    struct Request {
        QString path;
        platform::PictureReader::Kind kind = platform::PictureReader::Kind::AnyPicture;
        Keep keep;
        QSize bound; // of the copy shown
    };

    explicit PictureFileIntake(QObject* parent = nullptr);
    // The whole picture of a file read as `kind`, encoded anew as JPEG at `quality`.
    static Keep encodedAnew(platform::PictureReader::Kind kind, int quality);
    // The file's bytes as they are.
    static Keep fileAsItIs();
    // Waits for the files being read; what they gave is not handed over.
    ~PictureFileIntake() override;

    // `shown` gets the reduced copy as soon as it is decoded (not for a refused file); `done`
    // gets the file's outcome once it is whole.
    void take(const Request& request, Shown shown, Done done);
    bool busy() const { return !m_jobs.empty(); }
    // Waits for every file given and hands each over now.
    void finish();

private:
    struct Job {
        quint64 id = 0;
        Shown shown;
        Done done;
        bool shownYet = false;
        std::future<Taken> taken;
    };

    // Runs on a thread of the pool.
    Taken read(const Request& request, quint64 id);
    void showCopy(quint64 id, const QImage& display);
    void handOverReady();
    void handOver(Job job);

    quint64 m_lastId = 0;
    std::deque<Job> m_jobs;
    QThreadPool m_threads;
};
