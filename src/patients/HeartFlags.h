#pragma once

#include <QString>
#include <QWidget>
#include <array>

class IconButton;

// The four hearts of the patient page, red, orange, green and blue from left to right: the
// patient's heart flag in colour, the other three grey. Before any flag is shown they are empty.
class HeartFlags : public QWidget {
    Q_OBJECT
public:
    explicit HeartFlags(QWidget* parent = nullptr);

    // "1" to "4" colours that heart and greys the others, an empty flag greys all four; any
    // other text leaves the hearts as they are.
    void showFlag(const QString& flag);
    // Heart 1 to 4, named "Corazon1" to "Corazon4".
    IconButton* heart(int number) const { return m_hearts.at(number - 1); }

signals:
    void heartPressed(int number);

private:
    std::array<IconButton*, 4> m_hearts;
};
