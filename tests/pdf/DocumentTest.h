#pragma once

#include "PdfReadBack.h"
#include "RecordingDocument.h"

#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A document of the PDF layer written into a temporary folder and read back with Poppler.
class DocumentTest : public ::testing::Test {
protected:
    static constexpr int Regular = 400 << 20;
    static constexpr int Bold = 700 << 20;

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString outputFile() const { return path(QStringLiteral("document.pdf")); }

    // A new document on outputFile() with a page open and "Times" 12 pt set.
    void openPage();
    // Ends the page, closes the document (which must succeed) and reads the file back.
    PdfReadBack closeAndRead();
    QList<pdf::ErrorCode> raisedCodes() const;

    RecordingDocument document;

private:
    QTemporaryDir m_folder;
};
