#pragma once

#include <QString>
#include <chrono>
#include <functional>

// How the window's connection waits for the file's write lock while another program (or the
// application's own background writer) holds it: the window goes on drawing, what the user types
// meanwhile waits for it, the user is told after a moment what is waiting and why, and the
// statement runs as soon as the lock goes. It gives up only after GiveUpAfter.
class LockWait {
public:
    static constexpr std::chrono::milliseconds NoticeAfter{500};
    static constexpr std::chrono::milliseconds GiveUpAfter{std::chrono::minutes(2)};

    // Shows what waits for the lock and why; an empty text: nothing waits any more.
    using Notice = std::function<void(const QString& text)>;
    // Whether the application's own background writer holds the lock now.
    using OwnWrites = std::function<bool()>;

    void setNotice(Notice notice) { m_notice = std::move(notice); }
    void setOwnWrites(OwnWrites ownWrites) { m_ownWrites = std::move(ownWrites); }

    // Called while `sql` finds the lock held, `waited` after it first did: lets the window draw
    // for a frame or so, then answers whether to try again.
    bool keepWaiting(const QString& sql, std::chrono::milliseconds waited);
    // The statement ran, or gave up.
    void stopped();
    // Tells the background writer's wait for the lock, while the window waits for it.
    void tellWriterWaits();

    // What the statement stores, as the user knows it.
    static QString describe(const QString& sql);
    // The text of the notice for `sql`.
    static QString noticeFor(const QString& sql, bool ownWrites);

private:
    Notice m_notice;
    OwnWrites m_ownWrites;
    bool m_told = false;
};
