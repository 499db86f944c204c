// Times the print layout settings window: opening it (building its three tabs and loading the
// settings row, with a picture in two of the preview columns) and saving its 115 text columns,
// beside the bare SELECT and UPDATE of the same row on the engine.
#include "BenchApplication.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "settings/ConfigurarImpresion.h"
#include "settings/PrintColumns.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <memory>

namespace {

struct Settings {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    QByteArray update; // "UPDATE config SET <115 text columns> = ? … WHERE ID=1"
    int textColumns = 0;
};

QByteArray letterhead()
{
    QImage page(1700, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < page.height(); y += 40)
        page.setPixel(y % page.width(), y, qRgb(20, 60, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 90);
    return bytes;
}

// The application object and the practice's database, as the other window benchmarks leave them
// or made here; the settings row holds a layout and two letterhead pictures. Null when another
// benchmark made an application object that is not ours first.
Settings* settings()
{
    static Settings* shared = []() -> Settings* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* s = new Settings;
        s->bare = app().QelDB.IsOpen() ? BenchApplication::openBare() : BenchApplication::createPractice(s->folder.path());
        QStringList assignments;
        for (const PrintColumn& column : PrintColumns::all()) {
            if (column.isText())
                assignments << QLatin1String(column.name) + QStringLiteral(" = ?");
        }
        s->textColumns = int(assignments.size());
        s->update = "UPDATE config SET " + assignments.join(QStringLiteral(", ")).toUtf8() + " WHERE ID=1";
        ConfigurarImpresion window;
        window.DefaultVars();
        window.Guardar();
        const QByteArray picture = letterhead();
        app().QelDB.SQLExecute(QStringLiteral("UPDATE config SET doc_pdf1 = ?, receta_pdf2 = ? WHERE ID = 1"),
                               {picture, picture});
        return s;
    }();
    return shared;
}

void PrintLayoutOpen_ours(benchmark::State& state)
{
    if (!BenchApplication::orSkip(state, settings()))
        return;
    for (auto _ : state) {
        auto window = std::make_unique<ConfigurarImpresion>();
        window->Mostrar();
        benchmark::DoNotOptimize(window.get());
    }
}

void PrintLayoutOpen_bare(benchmark::State& state)
{
    Settings* s = BenchApplication::orSkip(state, settings());
    if (!s)
        return;
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(s->bare, "SELECT * FROM config WHERE ID=?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, "1", -1, SQLITE_STATIC);
        if (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(query); ++column)
                benchmark::DoNotOptimize(sqlite3_column_blob(query, column));
        }
        sqlite3_finalize(query);
    }
}

void PrintLayoutSave_ours(benchmark::State& state)
{
    if (!BenchApplication::orSkip(state, settings()))
        return;
    ConfigurarImpresion window;
    window.Mostrar();
    for (auto _ : state)
        benchmark::DoNotOptimize(window.Guardar());
}

void PrintLayoutSave_bare(benchmark::State& state)
{
    Settings* s = BenchApplication::orSkip(state, settings());
    if (!s)
        return;
    for (auto _ : state) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(s->bare, s->update.constData(), int(s->update.size()), &update, nullptr);
        for (int i = 1; i <= s->textColumns; ++i)
            sqlite3_bind_text(update, i, "2.5", -1, SQLITE_STATIC);
        sqlite3_step(update);
        sqlite3_finalize(update);
    }
}

} // namespace

BENCHMARK(PrintLayoutOpen_ours)->Name("PrintLayoutOpen/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintLayoutOpen_bare)->Name("PrintLayoutOpen/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintLayoutSave_ours)->Name("PrintLayoutSave/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PrintLayoutSave_bare)->Name("PrintLayoutSave/bare")->Unit(benchmark::kMillisecond);
