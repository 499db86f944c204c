/*
 * Builds a small window that stacks logo, name and version, centred, above a close button on the
 * right. The constructor does the whole job; afterwards only the button's click matters, and it
 * ends in the window's own close.
 */
#include "mainwindow/AboutPanel.h"

#include "app/Pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutPanel::AboutPanel(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("AboutPanel"));
    setWindowTitle(QStringLiteral("Acerca de Sanvora Solstra"));
    // Closing also destroys the panel, so each opening needs a new one, created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* logo = new QLabel(this);
    logo->setPixmap(Pictures::sanvora());
    auto* name = new QLabel(QStringLiteral("Sanvora Solstra"), this);
    name->setObjectName(QStringLiteral("Nombre"));
    QFont font = name->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    name->setFont(font);
    // Both markers are filled in one pass, giving "Versión 3.8.0 (371)".
    auto* version = new QLabel(QStringLiteral("Versión %1 (%2)").arg(Version, Build), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(logo), static_cast<QWidget*>(name), static_cast<QWidget*>(version)})
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addWidget(close, 0, Qt::AlignRight);
}
