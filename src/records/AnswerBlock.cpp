/*
 * Holds the field and patient an answer block belongs to, and passes the block's columns on to
 * RecordAnswers under those two ids.
 */
#include "records/AnswerBlock.h"

AnswerBlock::AnswerBlock(const QString& objectName, QSize designSize, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    resize(designSize);
}

void AnswerBlock::setField(const QString& fieldId, const QString& nombre, const QString& patientId)
{
    m_fieldId = fieldId;
    m_nombre = nombre;
    m_patientId = patientId;
}

void AnswerBlock::saveColumns(const RecordAnswers::Columns& columns) const
{
    // Until setField() has given both ids, a save is silently dropped.
    if (m_patientId.isEmpty() || m_fieldId.isEmpty())
        return;
    RecordAnswers::save(m_patientId, m_fieldId, columns);
}
