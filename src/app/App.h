#pragma once

#include "database/QelDatabase.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

// The application object: the one open database and what start-up decides.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    QelDatabase QelDB;
    QString Carpeta;  // the data folder
    QByteArray x7;    // the database key; never shown or logged
};

// The running application object.
App& app();
