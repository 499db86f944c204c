/*
 * Checks the size and position that LogoFit::compute gives logos of several shapes on a Letter
 * page of 612 × 792 points.
 */
#include "output/LogoFit.h"

#include <gtest/gtest.h>

namespace {

TEST(LogoFitTest, FitsTheLogoIntoTheLetterPageLessItsMargins)
{
    // The available box is 512 × 692 and the smaller scale wins. For 200 × 400 the scales are 2.56
    // and 1.73, so the logo becomes 346 × 692; the header is at (612 - 346) / 2 = 133 and the
    // inset 30 less, at 103.
    const struct {
        QSize logo;
        int width, height, headerX, insetX;
    } cases[] = {
        {QSize(1000, 200), 512, 102, 50, 20},
        {QSize(49, 10), 511, 104, 50, 20}, // 49 × (512 / 49) falls just below 512
        {QSize(200, 400), 346, 692, 133, 103},
        {QSize(1000, 250), 512, 128, 50, 20},
        {QSize(100, 400), 173, 692, 219, 189},
        {QSize(), 512, 692, 50, 20}, // no picture: the whole available box
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.logo.width() << " × " << item.logo.height());
        const LogoFit fit = LogoFit::compute(612, 792, item.logo);
        EXPECT_EQ(fit.fittedWidth, item.width);
        EXPECT_EQ(fit.fittedHeight, item.height);
        EXPECT_EQ(fit.headerX, item.headerX);
        EXPECT_EQ(fit.insetX, item.insetX);
    }
}

} // namespace
