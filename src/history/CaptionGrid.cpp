/*
 * Lays out captioned controls in a grid installed on the page. Each cell is a small layout of its
 * own holding caption and control, and callers' row numbers are shifted by m_firstRow, so they
 * count from 0 with or without a heading.
 */
#include "history/CaptionGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CaptionGrid::CaptionGrid(QWidget* page, const QString& headingText)
    : m_page(page)
    , m_grid(new QGridLayout(page))
{
    m_grid->setContentsMargins(0, 4, 0, 0); // the page container already keeps the window's margins
    m_grid->setVerticalSpacing(6);
    m_grid->setHorizontalSpacing(14);
    // The heading takes grid row 0 and, with a column span of -1, reaches the right edge. Row 0 of
    // a caller then lands in grid row 1.
    if (!headingText.isEmpty()) {
        m_grid->addWidget(heading(headingText, page), 0, 0, 1, -1);
        m_firstRow = 1;
    }
}

QLabel* CaptionGrid::heading(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QLabel* CaptionGrid::add(int row, int column, const QString& caption, QWidget* control, int columnSpan, QWidget* aside)
{
    auto* cell = new QVBoxLayout;
    cell->setSpacing(2);
    // With an `aside` a label is made even for an empty caption, because the caption line below
    // adds it without a check.
    QLabel* label = caption.isEmpty() && !aside ? nullptr : new QLabel(caption, m_page);
    if (aside) {
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addStretch(1);
        line->addWidget(aside);
        cell->addLayout(line);
    } else if (label) {
        cell->addWidget(label);
    }
    // The stretch gives the control whatever height the caption leaves.
    cell->addWidget(control, 1);
    m_grid->addLayout(cell, m_firstRow + row, column, 1, columnSpan);
    return label;
}

void CaptionGrid::addBeside(int row, int column, const QString& caption, QWidget* control, int columnSpan)
{
    auto* cell = new QHBoxLayout;
    auto* label = new QLabel(caption, m_page);
    label->setMinimumWidth(150);
    cell->addWidget(label);
    cell->addWidget(control, 1);
    m_grid->addLayout(cell, m_firstRow + row, column, 1, columnSpan);
}

void CaptionGrid::addHeading(int row, const QString& text, int columnSpan)
{
    m_grid->addWidget(heading(text, m_page), m_firstRow + row, 0, 1, columnSpan);
}

void CaptionGrid::stretchRow(int row)
{
    m_grid->setRowStretch(m_firstRow + row, 1);
}
