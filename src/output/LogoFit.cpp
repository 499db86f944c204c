/*
 * Scales the logo's size to the page less its margins and derives two left edges from the result.
 */
#include "output/LogoFit.h"

#include <algorithm>

namespace {

constexpr double Margins = 100;     // 50 points on either side
constexpr double HeaderLeft = 50;
constexpr double InsetLeft = 20;

} // namespace

LogoFit LogoFit::compute(double pageWidth, double pageHeight, QSize logo)
{
    const int availableWidth = int(pageWidth - Margins);
    const int availableHeight = int(pageHeight - Margins);
    LogoFit fit;
    // Also true when just one side is zero, which keeps both divisions below from dividing by
    // zero.
    if (logo.isEmpty()) {
        fit.fittedWidth = availableWidth;
        fit.fittedHeight = availableHeight;
    } else {
        // Formed as the layouts always formed it: 49 pixels give 511, as 49 × (512 / 49) < 512.
        const double scale = std::min(double(availableWidth) / logo.width(), double(availableHeight) / logo.height());
        fit.fittedWidth = int(logo.width() * scale);
        fit.fittedHeight = int(logo.height() * scale);
    }
    // On a 612 by 792 page a 200 by 692 logo keeps scale 1: headerX is 50 + 312 / 2 = 206 and
    // insetX 176.
    fit.headerX = int(HeaderLeft + (availableWidth - fit.fittedWidth) / 2.0);
    fit.insetX = int(InsetLeft + (availableWidth - fit.fittedWidth) / 2.0);
    return fit;
}
