#pragma once

#include <QSize>

// Where the header lines of a layout go and how large most of its text boxes are: the `logo`
// picture fitted, without distortion, into the page less 50 points on every side. Every value is
// a whole number, truncated toward zero when formed.
struct LogoFit {
    int fittedWidth = 0;
    int fittedHeight = 0;
    int headerX = 0; // left edge of a box of fittedWidth centred on the page
    int insetX = 0;  // 30 points left of headerX

    // A logo without pixels fills the whole available box.
    static LogoFit compute(double pageWidth, double pageHeight, QSize logo);
};
