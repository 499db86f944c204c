#pragma once

#include <QList>
#include <QString>

#include <optional>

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

// Adds in one transaction, each under the next free key, those of the seven templates that are
// not there yet with the same code, name and content; gives the number added. On the first
// failing statement the transaction is rolled back, nothing stays and none is returned with the
// database's message in *failure; the transaction is over either way.
std::optional<int> load(QelDatabase& database, QString* failure);

} // namespace SampleTemplates
