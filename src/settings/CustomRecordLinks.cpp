/*
 * Lays out a grid of icon-and-caption links from one table and turns a press into one of two
 * signals. The link for "menu_expdiente" sends its category with the signal. The others put theirs
 * in Variables::categoria_parametros and emit a signal without arguments, so its receiver has to
 * read that shared value.
 */
#include "settings/CustomRecordLinks.h"

#include "app/Pictures.h"
#include "app/Variables.h"
#include "settings/SettingsControls.h"
#include "widgets/IconButton.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct Link {
    const char* icon;
    const char* caption;
    const char* captionText;
    const char* category;
    int row;
    int column;
};

// The second row starts at column 1, which leaves the cell under "Ménus" empty and lines the
// blocks up in threes.
const Link Links[] = {
    {"CanvasReferencia2", "Label115", "Ménus", "menu_expdiente", 0, 0},
    {"CanvasReferencia3", "Label116", "Bloque 1", "menu_01", 0, 1},
    {"CanvasReferencia4", "Label124", "Bloque 2", "menu_02", 0, 2},
    {"CanvasReferencia5", "Label125", "Bloque 3", "menu_03", 0, 3},
    {"CanvasReferencia6", "Label126", "Bloque 4", "menu_04", 1, 1},
    {"CanvasReferencia7", "Label127", "Bloque 5", "menu_05", 1, 2},
    {"CanvasReferencia8", "Label128", "Bloque 6", "menu_06", 1, 3},
};

const QSize IconSize(26, 25);

} // namespace

CustomRecordLinks::CustomRecordLinks(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomRecordLinks"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    for (const Link& link : Links) {
        auto* icon = new IconButton(QLatin1String(link.icon), Pictures::lista(), QString(), this);
        icon->setFixedSize(IconSize);
        QLabel* caption
            = SettingsControls::caption(QLatin1String(link.caption), QString::fromUtf8(link.captionText), this);
        auto* cell = new QHBoxLayout;
        cell->addWidget(icon);
        cell->addWidget(caption);
        cell->addStretch(1);
        layout->addLayout(cell, link.row, link.column);

        const QString category = QLatin1String(link.category);
        // This text must match the table entry exactly; if only one is edited, "Ménus" would emit
        // the other signal.
        if (category == QLatin1String("menu_expdiente")) {
            connect(icon, &IconButton::pressed, this, [this, category] { emit valueListEditorRequested(category); });
        } else {
            connect(icon, &IconButton::pressed, this, [this, category] {
                Variables::categoria_parametros = category;
                emit recordFieldEditorRequested();
            });
        }
    }
    // The links fill columns 0 to 3; the empty column 4 takes the spare width and keeps them at
    // the left.
    layout->setColumnStretch(4, 1);
}
