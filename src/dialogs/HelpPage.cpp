/*
 * Shows numbered help windows built from fixed content, keeping one window per number. open()
 * looks the number up among the windows still alive, builds a page from HelpPages only when there
 * is none, and then brings it to the front. The constructor turns the content's texts and icons
 * into child widgets at their given rectangles.
 */
#include "dialogs/HelpPage.h"

#include "dialogs/HelpPages.h"
#include "widgets/IconButton.h"
#include "widgets/Placed.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/WindowPlacement.h"

#include <QHash>
#include <QLabel>
#include <QPointer>

namespace {

// A QPointer turns null when its window is destroyed, so the next open() builds a new page instead
// of touching a dead one.
QHash<int, QPointer<HelpPage>>& openPages()
{
    static QHash<int, QPointer<HelpPage>> pages;
    return pages;
}

} // namespace

HelpPage* HelpPage::open(int number)
{
    // Looking up an unknown number leaves a null entry, which later calls treat like a page not
    // yet built.
    QPointer<HelpPage>& page = openPages()[number];
    if (!page) {
        const Content* content = HelpPages::content(number);
        if (!content)
            return nullptr;
        page = new HelpPage(*content);
    }
    page->show();
    page->raise();
    page->activateWindow();
    return page;
}

HelpPage::HelpPage(const Content& content)
    : QWidget(nullptr, Qt::Window)
{
    SecondaryWindow::setUp(this, QStringLiteral("ayuda_inicio%1").arg(content.number), QStringLiteral("Ayuda"), content.size);

    for (const Text& text : content.texts) {
        auto* label = placed(new QLabel(text.lines.join(QLatin1Char('\n')), this), text.geometry);
        label->setObjectName(QLatin1String(text.name));
        label->setFont(QFont(QStringLiteral("Arial")));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    for (const Icon& icon : content.icons) {
        IconButton* shown = placedIcon(icon.name, icon.picture(), icon.toolTip, this, icon.geometry.topLeft(),
                                       icon.geometry.size());
        // The pictures do nothing when clicked, so pages without fingerOverIcons show the plain
        // arrow over them.
        if (!content.fingerOverIcons)
            shown->setCursor(Qt::ArrowCursor);
    }
    WindowPlacement::placeAboveCentre(this);
}
