#pragma once

#include <QWidget>

// A help window of fixed instructions for one record page: one or two texts of titled sections
// of numbered steps, with copies of the icons the steps talk about. It only shows; clicks on
// its icons do nothing.
//
// Pages 1, 3, 4, 6, 7, 8, 9, 10 and 11; at most one window of each is open at a time.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    // Shows help page `number` (ayuda_inicio<number>) and brings it to the front: the open one
    // where it stands, or a new one placed on the screen. Null for a page that does not exist.
    static HelpPage* open(int number);

    struct Text {
        const char* name;
        QRect geometry;
        QStringList lines;
    };
    struct Icon {
        const char* name;
        const QPixmap& (*picture)();
        const char* toolTip;
        QRect geometry;
    };
    struct Content {
        int number;
        QSize size;
        QList<Text> texts;
        QList<Icon> icons;
        bool fingerOverIcons;
    };

private:
    explicit HelpPage(const Content& content);
};
