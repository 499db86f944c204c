/*
 * Each timer tick measures the wall and processor time since the previous one and keeps the
 * maxima, which start() resets and stop() completes.
 */
#include "StallWatch.h"

#include <algorithm>
#include <ctime>

StallWatch::StallWatch()
{
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void StallWatch::start()
{
    m_longest = 0;
    m_busiest = 0;
    m_sinceTick.start();
    m_cpuAtTick = threadCpuMilliseconds();
    m_timer.start();
}

void StallWatch::stop()
{
    m_timer.stop();
    // Closes the interval still open, so that a stall lasting until stop() counts too.
    tick();
}

double StallWatch::threadCpuMilliseconds()
{
    timespec now{};
    // This clock covers the calling thread alone.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void StallWatch::tick()
{
    const double cpu = threadCpuMilliseconds();
    m_longest = std::max(m_longest, double(m_sinceTick.nsecsElapsed()) / 1e6);
    m_busiest = std::max(m_busiest, cpu - m_cpuAtTick);
    m_sinceTick.restart();
    m_cpuAtTick = cpu;
}
