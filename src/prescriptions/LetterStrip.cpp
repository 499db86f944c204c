/*
 * Builds a row of letter labels that report the letter under the pointer. Each label calls a
 * stored function when the pointer enters it, and the strip turns that call into its letterEntered
 * signal. The letters and the object names are two parallel lists, matched by position.
 */
#include "prescriptions/LetterStrip.h"

#include <QHBoxLayout>
#include <QLabel>

#include <functional>

namespace {

// A transparent 21 × 18 area over one letter.
class LetterCanvas : public QLabel {
public:
    LetterCanvas(const QString& objectName, const QString& letter, QWidget* parent)
        : QLabel(letter, parent)
    {
        setObjectName(objectName);
        setFixedSize(21, 18);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
    // Must be set before the pointer can reach the label: calling an empty std::function throws.
    // The strip sets it right after creating each label.
    std::function<void()> entered;

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QLabel::enterEvent(event);
        entered();
    }
};

} // namespace

const QStringList& LetterStrip::letters()
{
    static const QStringList all = QStringLiteral("A B C D E F G H I J K L M N Ñ O P Q R S T U V W X Y Z")
                                       .split(QLatin1Char(' '));
    return all;
}

// Kept in the order of letters(), one name for each letter: the 14th, Canvas37, belongs to N and
// the 15th, Canvas13, to Ñ. A change to one list needs the same change in the other.
const QStringList& LetterStrip::canvasNames()
{
    static const QStringList all = QStringLiteral(
        "CanvasABC Canvas49 Canvas48 Canvas47 Canvas46 Canvas45 Canvas44 Canvas43 Canvas42 Canvas41 Canvas40 "
        "Canvas39 Canvas38 Canvas37 Canvas13 Canvas12 Canvas11 Canvas10 Canvas9 Canvas8 Canvas7 Canvas6 Canvas5 "
        "Canvas4 Canvas3 Canvas2 Canvas100").split(QLatin1Char(' '));
    return all;
}

LetterStrip::LetterStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Label62"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(6);
    for (int i = 0; i < letters().size(); ++i) {
        const QString letter = letters().at(i);
        auto* canvas = new LetterCanvas(canvasNames().at(i), letter, this);
        // The letter is captured by value, since the loop's variable is gone by the time the
        // pointer enters.
        canvas->entered = [this, letter] { emit letterEntered(letter); };
        layout->addWidget(canvas);
    }
    // Takes up the spare width, so the letters stay together at the left.
    layout->addStretch(1);
}
