#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest gap between ticks of a 1 ms timer on the window's thread (the stall), and the
// most processor time the thread itself spent between two ticks (its busy part: on a loaded
// machine the rest of a stall is the thread waiting for a processor).
class StallWatch {
public:
    StallWatch();
    void start();
    void stop();
    double longest() const { return m_longest; }
    double busiest() const { return m_busiest; }

private:
    static double threadCpuMilliseconds();
    void tick();

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_cpuAtTick = 0;
    double m_longest = 0;
    double m_busiest = 0;
};
