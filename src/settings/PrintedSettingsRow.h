#pragma once

#include <QSet>
#include <QString>

class RecordSet;

// A `config` row's print columns as the printouts take them. The print layout settings window
// writes every column it shows, so what it never saved is NULL: a group ("receta_", "doc_",
// "img_") whose default-layout columns are all NULL is placed by the default layout
// (DefaultPrintLayout::values()), and a column of DefaultPrintLayout::tags() that is NULL holds its
// default tags. A saved text rules, even an empty one. The window shows the same texts, so saving
// one tab never changes what another kind prints.
class PrintedSettingsRow {
public:
    // `row` must outlive this.
    explicit PrintedSettingsRow(const RecordSet& row);

    QString text(const char* column) const;

private:
    const RecordSet& m_row;
    QSet<QString> m_savedGroups;
};
