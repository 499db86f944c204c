#pragma once

#include <QWidget>

// The application's name, version and build.
class AboutPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString Version = QStringLiteral("3.8.0");
    static inline const QString Build = QStringLiteral("371");

    explicit AboutPanel(QWidget* parent = nullptr);
};
