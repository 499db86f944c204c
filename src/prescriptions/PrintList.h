#pragma once

#include <QStandardItemModel>

// A list of the shown prescription's drug lines kept only for printing: no widget shows it.
// The printed drug table takes one column per list column, each as wide as the list's
// column-widths text says, and each cell's text as it stands.
class PrintList : public QStandardItemModel {
    Q_OBJECT
public:
    // `printWidth` is the width in points the printed table spreads the column widths over.
    PrintList(const QString& objectName, int printWidth, QObject* parent = nullptr);

    int printWidth() const { return m_printWidth; }
    // "4%, 3%, 43%, 40%": set again with the column count on every fill.
    const QString& columnWidths() const { return m_columnWidths; }
    void setColumns(int count, const QString& widths);

    // The row's drug-line key (id_detalle), invalid for a row that does not exist.
    QVariant rowTag(int row) const;
    QString cellText(int row, int column) const;
    // Appends a row of `cells`, padded with empty cells to the column count.
    void appendLine(const QStringList& cells, qint64 tag, const QPixmap& picture = QPixmap());

private:
    int m_printWidth;
    QString m_columnWidths;
};
