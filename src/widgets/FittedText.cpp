#include "widgets/FittedText.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace FittedText {

namespace {

constexpr int SmallestPixelSize = 8;
// The text cursor after the last character takes a pixel of its own.
constexpr int CursorWidth = 1;

// The widest date `font` can draw: two-digit day and month and a four-digit year, each digit the
// widest of the face's.
QString widestDate(const QFont& font)
{
    const QFontMetrics metrics(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    const QString two(2, widest);
    return two + QLatin1Char('/') + two + QLatin1Char('/') + two + two;
}

// Refits its line edit's font to the field's width at every resize.
class DateFit : public QObject {
public:
    explicit DateFit(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit)
        , m_designFont(edit->font())
    {
        edit->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QFont font = fitted(m_designFont, widestDate(m_designFont), textWidth(m_edit) - CursorWidth);
        if (font != m_edit->font())
            m_edit->setFont(font);
    }

    QLineEdit* m_edit;
    const QFont m_designFont;
};

} // namespace

QFont fitted(const QFont& font, const QString& text, int width)
{
    if (QFontMetrics(font).horizontalAdvance(text) <= width)
        return font;
    QFont result = font;
    int pixels = QFontInfo(font).pixelSize();
    do {
        result.setPixelSize(--pixels);
    } while (pixels > SmallestPixelSize && QFontMetrics(result).horizontalAdvance(text) > width);
    return result;
}

int textWidth(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // A line edit keeps two pixels free on either side of its text.
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

void keepDateWhole(QLineEdit* edit)
{
    new DateFit(edit);
}

} // namespace FittedText
