/*
 * Makes the header labels of the pages and the pages that consist of a title alone. The patient
 * line is a label that keeps its full text and shortens only what it paints, so callers set and
 * read the name as on a plain QLabel.
 */
#include "mainwindow/PageTitle.h"

#include "mainwindow/WindowPage.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Keeps its whole text (text() answers it) and draws as much of it as its width holds.
class ElidedLine : public QLabel {
public:
    using QLabel::QLabel;

    // Zero width lets a layout squeeze the line below the length of its text; the height still
    // protects the row.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
        // Every change of the text or the width repaints: the tooltip follows here.
        const QString tip = shown == text() ? QString() : text();
        // Painting happens often, so the tooltip is set only when it differs.
        if (toolTip() != tip)
            setToolTip(tip);
    }
};

} // namespace

namespace PageTitle {

QLabel* make(const QString& title, QWidget* page)
{
    auto* label = new QLabel(title, page);
    label->setObjectName(QStringLiteral("Titulo"));
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 8);
    label->setFont(font);
    return label;
}

WindowPage* titledPage(const QString& objectName, const QString& title, QWidget* parent)
{
    auto* page = new WindowPage(parent);
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(make(title, page));
    // The stretch takes the spare height, which keeps the title at the top.
    layout->addStretch(1);
    return page;
}

QLabel* patientLine(const QString& objectName, int pointSize, QWidget* page)
{
    auto* line = new ElidedLine(page);
    line->setObjectName(objectName);
    QFont font(QStringLiteral("Poiret One"));
    font.setPointSize(pointSize);
    line->setFont(font);
    return line;
}

} // namespace PageTitle
