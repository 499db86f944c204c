#include "widgets/PageControls.h"

#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QLabel>

namespace PageControls {

QLabel* caption(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    CaptionFont::apply(label);
    return label;
}

IconButton* icon(const QString& objectName, const QPixmap& picture, const QString& toolTip, QWidget* parent, int side)
{
    auto* button = new IconButton(objectName, picture, toolTip, parent);
    button->setFixedSize(side, side);
    return button;
}

} // namespace PageControls
