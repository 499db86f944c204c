#pragma once

#include "database/QelDatabase.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

// The application object: the one open database and what start-up and the main window decide.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    QelDatabase QelDB;
    QString Carpeta;  // the data folder
    QString Archivo;  // the database file
    QByteArray x7;    // the database key; never shown or logged

    int Especialidad = 0;   // 0 until a physician profile is loaded; 1 to 6
    int Tipo_impresion = 0; // 0 none, 1 "Normal", 2 "Personalizado"
    QString ImpresionReceta_nombre;
};

// The running application object.
App& app();
