/*
 * Reads picture files on a pool thread and brings the results back to the object's own thread
 * through queued calls. take() queues a job and starts read(), which posts the reduced copy to
 * showCopy() before it makes the bytes to keep. The outcome travels through the job's future, and
 * handOverReady() or finish() passes it to the callbacks. The job queue has no lock, so take() and
 * finish() must run on the object's thread.
 */
#include "app/PictureFileIntake.h"

#include "app/PictureDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

using platform::PictureReader;

PictureFileIntake::PictureFileIntake(QObject* parent)
    : QObject(parent)
{
    // One file at a time: a camera picture decoded whole holds 200 MB.
    m_threads.setMaxThreadCount(1);
}

PictureFileIntake::Keep PictureFileIntake::encodedAnew(PictureReader::Kind kind, int quality)
{
    return [kind, quality](const QString& path) {
        return PictureDecoder::encodeJpeg(PictureReader(path, kind).whole(), quality);
    };
}

PictureFileIntake::Keep PictureFileIntake::fileAsItIs()
{
    return [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
}

PictureFileIntake::~PictureFileIntake()
{
    // The tasks use `this`, so they must end before the members are destroyed.
    m_threads.waitForDone();
}

void PictureFileIntake::take(const Request& request, Shown shown, Done done)
{
    auto promise = std::make_shared<std::promise<Taken>>();
    Job job;
    job.id = ++m_lastId;
    job.shown = std::move(shown);
    job.done = std::move(done);
    job.taken = promise->get_future();
    m_jobs.push_back(std::move(job));
    // The id is copied now because a later take() raises m_lastId while this task may still wait.
    m_threads.start([this, promise, request, id = m_lastId] {
        promise->set_value(read(request, id));
        QMetaObject::invokeMethod(this, &PictureFileIntake::handOverReady, Qt::QueuedConnection);
    });
}

PictureFileIntake::Taken PictureFileIntake::read(const Request& request, quint64 id)
{
    Taken taken;
    taken.fileName = QFileInfo(request.path).fileName();
    {
        PictureReader reader(request.path, request.kind);
        taken.refusal = reader.refusal();
        taken.display = reader.reducedWithin(request.bound);
    }
    // Without a reduced copy, `keep` is not run and `stored` stays empty.
    if (taken.display.isNull())
        return taken;
    QMetaObject::invokeMethod(this, [this, id, display = taken.display] { showCopy(id, display); }, Qt::QueuedConnection);
    taken.stored = request.keep(request.path);
    return taken;
}

void PictureFileIntake::showCopy(quint64 id, const QImage& display)
{
    for (Job& job : m_jobs) {
        // After finish() has handed the job over, a late call finds no such id and shows nothing.
        if (job.id == id && !job.shownYet) {
            job.shownYet = true;
            job.shown(display);
        }
    }
}

void PictureFileIntake::handOverReady()
{
    // Each job leaves the queue before its callbacks run: they may call finish() themselves.
    while (!m_jobs.empty() && m_jobs.front().taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        handOver(std::move(job));
    }
}

void PictureFileIntake::finish()
{
    while (!m_jobs.empty()) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        handOver(std::move(job));
    }
}

void PictureFileIntake::handOver(Job job)
{
    // Under finish(), this is where the wait happens.
    const Taken taken = job.taken.get();
    // finish() can overtake the queued showCopy(); the copy is then shown here, before `done`.
    if (!job.shownYet && !taken.display.isNull())
        job.shown(taken.display);
    job.done(taken);
}
