#include "mainwindow/PatientRecordPage.h"

#include "mainwindow/PageTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PatientRecordPage::PatientRecordPage(const QString& objectName, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(PageTitle::make(title, this))
    , m_navigation(new QHBoxLayout)
    , m_content(new QVBoxLayout)
{
    setObjectName(objectName);
    auto* header = new QHBoxLayout;
    header->addWidget(m_title);
    header->addStretch(1);
    header->addLayout(m_navigation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(m_content, 1);
}
