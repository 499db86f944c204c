/*
 * Opens picture viewers through Window1::Run and checks them from outside: their window
 * properties, their lifetime and the pixels they paint. QPointer guards each viewer because
 * closing one destroys it, so the pointer turns null instead of dangling. The painting test
 * renders the widget to an image and samples colours, red for the picture and the palette's window
 * colour around it.
 */
#include "SolstraTest.h"

#include "app/Window1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

TEST_F(SolstraTest, PictureViewerShowsItsPictureInANewWindowEachTime)
{
    QPixmap picture(40, 20);
    picture.fill(Qt::red);
    QPointer<Window1> first = Window1::Run(picture);
    QPointer<Window1> second = Window1::Run(picture);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Foto"));
    EXPECT_EQ(first->size(), QSize(720, 480));
    EXPECT_TRUE(first->isVisible());
    // Equal cache keys mean the viewer holds the same pixmap data, not a scaled or repainted copy.
    EXPECT_EQ(first->picture().cacheKey(), picture.cacheKey());
    first->close();
    second->close();
    // Deferred deletion waits for an event loop, and none runs here, so the pending deletions are
    // delivered by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() && second.isNull()) << "a closed viewer deletes itself";
}

TEST_F(SolstraTest, PictureViewerKeepsThePictureInItsProportionsOnOpeningAndResizing)
{
    QPixmap picture(800, 600);
    picture.fill(Qt::red);
    QPointer<Window1> viewer = Window1::Run(picture);
    ASSERT_TRUE(viewer);
    const QColor background = viewer->palette().color(QPalette::Window);

    struct Case {
        QSize window;
        QRect shown; // where the 4:3 picture stands, fitted and centred
    };
    // The smaller ratio decides: 720x480 gives min(720/800, 480/600) = 0.8, so 640x480 with (720 -
    // 640) / 2 = 40 at the left.
    const Case cases[] = {
        {QSize(720, 480), QRect(40, 0, 640, 480)},
        {QSize(400, 600), QRect(0, 150, 400, 300)},
        {QSize(1000, 300), QRect(300, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        viewer->resize(c.window);
        const QImage shown = viewer->grab().toImage();
        ASSERT_EQ(shown.size(), c.window);
        const QRect inner = c.shown.adjusted(2, 2, -2, -2);
        for (const QPoint& point : {inner.topLeft(), inner.bottomRight(), c.shown.center()})
            EXPECT_EQ(shown.pixelColor(point), QColor(Qt::red)) << point.x() << "," << point.y();
        const QPoint centre = c.shown.center();
        const QPoint beside[] = {{c.shown.left() - 3, centre.y()}, {c.shown.right() + 3, centre.y()},
                                 {centre.x(), c.shown.top() - 3}, {centre.x(), c.shown.bottom() + 3}};
        for (const QPoint& point : beside) {
            // Where the picture fills a dimension, the outside points miss the image: at 720x480
            // the upper one has y = -3.
            if (shown.rect().contains(point)) {
                EXPECT_EQ(shown.pixelColor(point), background) << point.x() << "," << point.y();
            }
        }
    }
    viewer->close();
}
