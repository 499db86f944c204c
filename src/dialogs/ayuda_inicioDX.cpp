/*
 * Lists a patient's notes in a single reusable window. instance() creates the window or returns
 * the living one, and Lista() then queries the notes and refills the list, one row per record in
 * the order the query gives. Headings, column widths and the cells of each row are matched by
 * position alone, so a column added or moved must change in all three.
 */
#include "dialogs/ayuda_inicioDX.h"

#include "app/App.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/RecordList.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/WindowPlacement.h"

#include <QPointer>
#include <QResizeEvent>

namespace {

constexpr QSize DesignSize(1223, 216);

const QStringList Headings{
    QStringLiteral("Fecha"),           QStringLiteral("Motivo"),          QStringLiteral("TA"),
    QStringLiteral("Peso"),            QStringLiteral("Gestación"),       QStringLiteral("Trimestre"),
    QStringLiteral("1er Diagnóstico"), QStringLiteral("2do Diagnóstico"), QStringLiteral("3er Diagnóstico"),
    QStringLiteral("4to Diagnóstico"), QStringLiteral("5to Diagnóstico"),
};

// Shown as stored, after the date and the blood pressure.
const char* const PlainColumns[] = {"ne_peso", "ne_gestacion", "ne_trimestre", "ne_dx_uno",
                                    "ne_dx_dos", "ne_dx_tres", "ne_dx_cuatro", "ne_dx_cinco"};

// Turns null when the window is destroyed, which tells instance() to build another.
QPointer<ayuda_inicioDX> openWindow;

// The number a "-"-separated part of the stored date begins with; 0 when none.
int leadingNumber(QStringView part)
{
    // Stopping at nine digits keeps the value within an int, as 999999999 still fits. A part such
    // as "5 1" gives 5.
    qsizetype digits = 0;
    while (digits < part.size() && digits < 9 && part.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : part.left(digits).toInt();
}

} // namespace

ayuda_inicioDX::ayuda_inicioDX()
    : QWidget(nullptr, Qt::Window)
    , m_list(new RecordList(QStringLiteral("ListboxNotas"), int(Headings.size()), this))
{
    SecondaryWindow::setUp(this, QStringLiteral("ayuda_inicioDX"), QStringLiteral("Ayuda"), DesignSize);

    QFont condensed;
    condensed.setFamilies({QStringLiteral("Avenir Next Condensed"), QStringLiteral("DejaVu Sans Condensed")});
    condensed.setPixelSize(14);
    m_list->setFont(condensed);
    m_list->setRowHeight(25);
    m_list->setGeometry(QRect(QPoint(0, 0), DesignSize));

    WindowPlacement::placeAboveCentre(this);
}

ayuda_inicioDX* ayuda_inicioDX::instance()
{
    if (!openWindow)
        openWindow = new ayuda_inicioDX;
    return openWindow;
}

// The list follows the window's width; its height stays.
void ayuda_inicioDX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width comes from the event, since the list is placed by hand and no layout resizes it.
    m_list->resize(event->size().width(), DesignSize.height());
}

QString ayuda_inicioDX::dateCell(const QString& stored)
{
    // Ten characters hold a full "2024-03-05" and drop the time after it. A shorter date may keep
    // a piece of the time: "2024-3-5 10:00" is cut to "2024-3-5 1", whose last part still reads as
    // day 5.
    const QList<QStringView> parts = QStringView(stored).left(10).split(u'-');
    const int year = parts.size() > 0 ? leadingNumber(parts.at(0)) : 0;
    const int month = parts.size() > 1 ? leadingNumber(parts.at(1)) : 0;
    const int day = parts.size() > 2 ? leadingNumber(parts.at(2)) : 0;
    const QDate date(year, month, day);
    // A missing or zero year gives an empty cell; the other dates go to fromDate(), including an
    // invalid one such as 31 February.
    return year > 0 ? AbbreviatedDate::fromDate(date) : QString();
}

void ayuda_inicioDX::Lista(const QString& paciente)
{
    // The query runs before the list is cleared, so a failure returns with the old rows still in
    // place.
    std::optional<RecordSet> notes = app().QelDB.BuscarNotas(paciente, QString());
    if (!notes)
        return;
    m_list->removeAllRows();
    m_list->setHeadings(Headings);
    // Eleven widths, one per heading, adding up to 100%.
    m_list->setColumnWidths(QStringLiteral("8%, 10%, 5%, 5%, 10%, 12%, 10%, 10%, 10%, 10%, 10%"));
    for (; !notes->AfterLastRow(); notes->MoveNext()) {
        // The first three cells are made by hand, the two pressure columns joined as in "120/80";
        // the eight plain columns follow, giving eleven.
        QStringList cells{dateCell(notes->Text(QStringLiteral("ne_fecha"))), notes->Text(QStringLiteral("ne_motivo")),
                          notes->Text(QStringLiteral("ne_ta")) + QLatin1Char('/') + notes->Text(QStringLiteral("ne_ta2"))};
        for (const char* column : PlainColumns)
            cells.append(notes->Text(QLatin1String(column)));
        // The note's ID goes along with its row, apart from the visible cells.
        m_list->addRow(cells, notes->Integer(QStringLiteral("ne_ID")));
    }
    notes->Close();
}
