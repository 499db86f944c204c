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
    EXPECT_EQ(first->picture().cacheKey(), picture.cacheKey());

    QImage shown = first->grab().toImage();
    EXPECT_EQ(shown.pixelColor(700, 470), QColor(Qt::red)) << "the picture fills the window";
    first->close();
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() && second.isNull()) << "a closed viewer deletes itself";
}
