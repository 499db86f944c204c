#pragma once

#include "database/LatestQuery.h"

#include <future>
#include <utility>

// Holds the database's background reader while it lives, until release(): whatever is asked of
// it meanwhile is read only then.
class HeldReader {
public:
    explicit HeldReader(QelDatabase& database)
        : m_holder(database, nullptr, LatestQuery::Start::OffWindow)
    {
        m_holder.run(QStringLiteral("SELECT 1"), {}, [gate = m_gate.get_future().share()](QueryRows&) { gate.wait(); });
    }
    ~HeldReader() { release(); }
    HeldReader(const HeldReader&) = delete;
    HeldReader& operator=(const HeldReader&) = delete;

    void release()
    {
        if (!std::exchange(m_released, true))
            m_gate.set_value();
    }

private:
    std::promise<void> m_gate;
    bool m_released = false;
    LatestQuery m_holder;
};
