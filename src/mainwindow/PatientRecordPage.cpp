/*
 * Builds the frame of a patient record page: a title row above an area for the page's own
 * controls, with an optional patient header inside the row. The constructor lays the row out as
 * title, stretch, navigation, and addPatientHeader later inserts the folio and names at fixed
 * positions in it. Without that call the header labels stay null and the methods that show or read
 * the patient do nothing or return empty text.
 */
#include "mainwindow/PatientRecordPage.h"

#include "mainwindow/PageTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PatientRecordPage::PatientRecordPage(const QString& objectName, const QString& title, QWidget* parent)
    : WindowPage(parent)
    , m_title(PageTitle::make(title, this))
    , m_navigation(new QHBoxLayout)
    , m_content(new QVBoxLayout)
    , m_header(new QHBoxLayout)
{
    setObjectName(objectName);
    m_header->addWidget(m_title);
    m_header->addStretch(1);
    m_header->addLayout(m_navigation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_header);
    layout->addLayout(m_content, 1);
}

void PatientRecordPage::addPatientHeader(const PatientHeaderNames& names)
{
    const auto label = [this](const QString& name, int pointSize) {
        QLabel* made = PageTitle::patientLine(name, pointSize, this);
        // The folio keeps this placeholder until showPatient replaces it; the two name labels are
        // emptied below.
        made->setText(QStringLiteral("FOLIO"));
        return made;
    };
    m_folio = label(names.folio, 12);
    m_folio->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // short: always whole
    m_surnames = label(names.surnames, 19);
    m_givenNames = label(names.givenNames, 19);
    m_surnames->clear();
    m_givenNames->clear();
    auto* patient = new QVBoxLayout;
    patient->setSpacing(0);
    patient->addWidget(m_surnames);
    patient->addWidget(m_givenNames);
    // After the title: folio, then the surnames above the given names.
    m_header->insertSpacing(1, 24);
    // Positions count spacings too: the title is 0, the gap 1, the folio 2, the next gap 3 and the
    // names 4, which pushes the stretch to 5 and the navigation to 6.
    m_header->insertWidget(2, m_folio);
    m_header->insertSpacing(3, 16);
    m_header->insertLayout(4, patient);
}

void PatientRecordPage::showPatient(const QString& key, const QString& surnames, const QString& givenNames)
{
    // The three labels are made together, so this one check covers them all.
    if (!m_folio)
        return;
    m_folio->setText(QStringLiteral("Folio: ") + key);
    m_surnames->setText(surnames);
    m_givenNames->setText(givenNames);
}

QString PatientRecordPage::shownSurnames() const
{
    return m_surnames ? m_surnames->text() : QString();
}

QString PatientRecordPage::shownGivenNames() const
{
    return m_givenNames ? m_givenNames->text() : QString();
}
