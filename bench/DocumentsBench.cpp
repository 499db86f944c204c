// Times the documents page's list for a patient with 2,000 documents (bodies of a few pages),
// beside the same statement stepped through on the bare engine.
#include "BenchApplication.h"
#include "app/App.h"
#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "mainwindow/Panel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

// One practice is filled with the documents of patient 424242, then their list is read in two
// ways: through DocumentosLista on a real Panel, and by stepping ListStatement on a raw
// connection. practice() does the filling once, for whichever benchmark runs first, and both share
// what it returns. The rows are committed before the Panel is created.
constexpr int Documents = 2000;
// The body column is not selected, so the long texts are stored but not returned. ISO dates sort
// as text in calendar order, and doc_IDn decides between equal dates.
const char* const ListStatement = "SELECT doc_ID, doc_IDn, doc_creacion, doc_titulo FROM documentos WHERE paciente_ID=? "
                                  "AND (doc_creacion LIKE ? OR doc_titulo LIKE ?) ORDER BY doc_creacion DESC, doc_IDn DESC";

struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
};

Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        p->bare = app().QelDB.IsOpen() ? BenchApplication::openBare() : BenchApplication::createPractice(p->folder.path());
        QByteArray body;
        // The sentence is 79 bytes with its trailing space, so 120 repeats make a body of 9,480
        // bytes.
        for (int line = 0; line < 120; ++line)
            body += "Se extiende la presente constancia para los fines que al interesado convengan. ";
        // One transaction covers all the inserts; without it each row would be committed
        // separately, making the set-up far slower.
        sqlite3_exec(p->bare, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(p->bare,
                           "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion, doc_titulo, doc_contenido, "
                           "doc_medico, doc_centro) VALUES (?, ?, 424242, ?, ?, ?, 1, 1)",
                           -1, &insert, nullptr);
        for (int i = 1; i <= Documents; ++i) {
            // Each document gets its own day: i = 1 gives 2020-01-02 and i = 2000 gives
            // 2025-06-23.
            const QByteArray date = QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate).toUtf8();
            const QByteArray title = "Constancia " + QByteArray::number(i);
            sqlite3_bind_int(insert, 1, 900000 + i);
            sqlite3_bind_int(insert, 2, i);
            // The date and title die at the end of each pass, so SQLite must copy them. The body
            // outlives the statement and can be bound without a copy.
            sqlite3_bind_text(insert, 3, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, body.constData(), int(body.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it for the next
            // row.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(p->bare, "COMMIT", nullptr, nullptr, nullptr);
        Variables::MedicoID = QStringLiteral("1");
        p->panel = new Panel;
        return p;
    }();
    return shared;
}

void DocumentsList_ours(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state)
        p->panel->documentos().DocumentosLista(QStringLiteral("424242"), QString());
}

void DocumentsList_bare(benchmark::State& state)
{
    Practice* p = BenchApplication::orSkip(state, practice());
    if (!p)
        return;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Preparing and finalizing inside the loop makes compiling the SQL part of the time.
        sqlite3_prepare_v2(p->bare, ListStatement, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "424242", -1, SQLITE_STATIC);
        // A lone "%" matches any text that is not null, so neither filter drops a seeded row.
        sqlite3_bind_text(statement, 2, "%", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, "%", -1, SQLITE_STATIC);
        // Result columns count from 0, unlike parameters, so 3 is doc_titulo.
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 3));
        sqlite3_finalize(statement);
    }
}

} // namespace

BENCHMARK(DocumentsList_ours)->Name("DocumentsList/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentsList_bare)->Name("DocumentsList/bare")->Unit(benchmark::kMillisecond);
