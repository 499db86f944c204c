#pragma once

#include "records/RecordAnswers.h"

#include <QString>
#include <QWidget>

// What every answer block of the custom record shares: the record field it shows and the
// patient it was built for. The block saves into that patient's answer, so an answer never
// lands in the row of a patient chosen after the menu was built.
class AnswerBlock : public QWidget {
    Q_OBJECT
public:
    AnswerBlock(const QString& objectName, QSize designSize, QWidget* parent);

    // The record field (its menu_valores id), its label and the patient whose answer it shows.
    void setField(const QString& fieldId, const QString& nombre, const QString& patientId);
    QString fieldId() const { return m_fieldId; }
    QString nombre() const { return m_nombre; }

signals:
    // The block's value-list button asks for the editor of `category`.
    void valueListEditorRequested(const QString& category);

protected:
    void saveColumns(const RecordAnswers::Columns& columns) const;

private:
    QString m_fieldId;
    QString m_nombre;
    QString m_patientId;
};
