#pragma once

// The pages of the main window's page container, in their fixed order.
namespace PageIndex {

enum : int {
    Pacientes = 0,
    HistoriaClinica = 1,
    Notas = 2,
    Recetas = 3,
    Imagenes = 4,
    Odontograma = 5,
    Documentos = 6,
    Galeria = 7,
    NotasMedicas = 8,
    Catalogo = 9,
    Cuenta = 10,
    Centro = 11,
    Opciones = 12,
    Preferencias = 13,
    Vacia = 14,
    Count = 15,
};

} // namespace PageIndex
