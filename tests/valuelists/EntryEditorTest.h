#pragma once

#include "DatabaseTest.h"
#include "SecondaryWindows.h"

#include <QVariant>

// A practice whose value lists and record fields start empty; the editors a test opens are
// closed after it.
class EntryEditorTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("DELETE FROM menu_valores"));
    }
    void TearDown() override
    {
        SecondaryWindows::closeAll();
        DatabaseTest::TearDown();
    }

    // Stores an entry and returns its id.
    qint64 store(const QString& category, const QString& name, const QVariant& size = {}, const QVariant& type = {})
    {
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre, parametro1, parametro2) VALUES (?, ?, ?, ?)"),
                {category, name, size, type});
        return database().LastRowID();
    }
};
