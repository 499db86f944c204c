#include "mainwindow/PageTitle.h"

#include <QLabel>
#include <QVBoxLayout>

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

QWidget* titledPage(const QString& objectName, const QString& title, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(make(title, page));
    layout->addStretch(1);
    return page;
}

} // namespace PageTitle
