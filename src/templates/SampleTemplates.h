#pragma once

#include <QList>
#include <QString>

class QelDatabase;

// The seven ready-made report templates the template manager can add at one click: a
// colposcopy, five ultrasound reports and a list of recommendations.
namespace SampleTemplates {

struct Template {
    QString code;
    QString name;
    QString content; // lines joined by carriage returns
};

// In the order they are added.
QList<Template> all();

// Adds the seven templates in one transaction, each under the next free key. On the first
// failing statement the transaction is rolled back, nothing stays and false is returned with
// the database's message in *failure; the transaction is over either way.
bool load(QelDatabase& database, QString* failure);

} // namespace SampleTemplates
