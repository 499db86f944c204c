#pragma once

#include "pregnancy/PregnancyFields.h"

#include <QObject>

#include <functional>

class SegmentedControl;

// The "Embarazo:" switch of the clinical history and of the progress note, "Si" and "No". A
// click keeps the patient's one pregnancy record: it creates the record when the patient has
// none; "Si" dates the FUR typed on the page and records the pregnancy with that FUR, the
// trimester and today as the start of the chart; "No" ends it. The page's hidden answer then
// takes the record's answer, which the switch shows.
class PregnancySwitch : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Dates the page's FUR into its three fields (and, on a note, keeps the record's trimester).
        std::function<void()> date;
        // The note's switch leaves no control focused once it is done.
        bool clearsFocus = false;
    };

    PregnancySwitch(SegmentedControl* selector, const PregnancyFields& fields, Options options, QObject* parent);

    // Selects the segment of the page's answer: "Si", "No", none for an empty text; any other
    // text leaves the switch as it is.
    void showAnswer();

private:
    void clicked();

    SegmentedControl* m_selector;
    PregnancyFields m_fields;
    Options m_options;
};
