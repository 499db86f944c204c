/*
 * Makes captions and entry fields with a fixed font and an object name, and stacks a caption above
 * its field in a layout. Each control made here is owned by the parent it is given.
 */
#include "settings/SettingsControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace SettingsControls {

namespace {

constexpr int CaptionPointSize = 18;
constexpr int FieldPointSize = 12;

} // namespace

QLabel* caption(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font(QStringLiteral("Yanone Kaffeesatz"), CaptionPointSize, QFont::ExtraLight);
    label->setFont(font);
    return label;
}

QLineEdit* textField(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setFont(QFont(QStringLiteral("Georgia"), FieldPointSize));
    return field;
}

void addCaptionedField(QBoxLayout* layout, const char* captionName, const char* caption, QWidget* field,
                       QWidget* parent)
{
    // The qualification is needed because the parameter `caption` hides the function. The text is
    // read as UTF-8, so accented letters survive.
    layout->addWidget(SettingsControls::caption(QLatin1String(captionName), QString::fromUtf8(caption), parent));
    layout->addWidget(field);
}

} // namespace SettingsControls
