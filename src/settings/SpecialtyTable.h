#pragma once

#include <QList>

#include <array>
#include <functional>
#include <optional>

class QStackedWidget;
class QWidget;

// What each specialty code does to the window's controls, kept as one table: a row per control
// property, a column per code from 1 ("Ginecología") to 6 ("Personaliza"). Each page registers
// the rows of its own controls when it builds them, so the table grows with the pages and no
// code outside a page names its widgets.
//
// A row may leave a code without a value: applying that code then leaves the property as it is.
// Codes outside 1 to 6 (0 while no physician profile is loaded) change nothing.
class SpecialtyTable {
public:
    static constexpr int FirstCode = 1;
    static constexpr int LastCode = 6;
    static constexpr int CodeCount = LastCode - FirstCode + 1;

    // One value per code, in code order; std::nullopt leaves the property unchanged.
    template <typename Value> using Row = std::array<std::optional<Value>, CodeCount>;

    // A row whose values `assign` puts into place.
    template <typename Value> void add(const Row<Value>& values, std::function<void(const Value&)> assign)
    {
        Steps steps;
        for (int i = 0; i < CodeCount; ++i) {
            if (values[i])
                steps[i] = [assign, value = *values[i]] { assign(value); };
        }
        m_rows.append(steps);
    }

    void addVisibility(QWidget* control, const Row<bool>& visible);
    void addPage(QStackedWidget* pages, const Row<int>& page);

    // Work that `code` does after every assignment of the table, such as loading texts into
    // controls the assignments have just placed.
    void addLoad(int code, std::function<void()> load);

    bool covers(int code) const { return code >= FirstCode && code <= LastCode; }

    // Makes the assignments of `code` in the order the rows were added, then its loads.
    void apply(int code) const;

private:
    using Steps = std::array<std::function<void()>, CodeCount>;

    QList<Steps> m_rows;
    std::array<QList<std::function<void()>>, CodeCount> m_loads;
};
