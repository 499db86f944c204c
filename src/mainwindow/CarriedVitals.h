#pragma once

#include <QString>

// Blood pressure, temperature and weight that a new note or prescription starts with.
struct CarriedVitals {
    QString ta;
    QString ta2;
    QString temp;
    QString peso;
};
