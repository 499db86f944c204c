#pragma once

#include <QWidget>

// The letters A to Z, with Ñ after N, over the drug-line grid: pointing at a letter picks the
// drugs it begins.
class LetterStrip : public QWidget {
    Q_OBJECT
public:
    explicit LetterStrip(QWidget* parent = nullptr);

    // The 27 letters in strip order, and the object name of the canvas over each.
    static const QStringList& letters();
    static const QStringList& canvasNames();

signals:
    void letterEntered(const QString& letter);
};
