#pragma once

#include <QPixmap>

// The application's pictures, one accessor per picture name.
//
// A picture is loaded from the resources on its first use and kept, so every later call returns
// the very same object: pages tell a placeholder from a real picture by address
// (`&shown == &Pictures::soltar2()`). A picture that does not load gives a null pixmap and is
// tried again on the next call. GUI thread only, like QPixmap itself.
namespace Pictures {

// Only its pixel size is used: it sizes the text boxes of the PDF layouts.
const QPixmap& logo();

// Placeholders: an empty attachment or imaging slot, a cleared capture thumbnail.
const QPixmap& soltar2();
const QPixmap& soltar();

// Patient photo: the photo of a patient without one, the overlay over any photo, the featured mark.
const QPixmap& usuariodefault();
const QPixmap& FotoMask();
const QPixmap& destacado_png();

// Patient list and page header.
const QPixmap& People2();
const QPixmap& bg_perfil0();
const QPixmap& rojo();
const QPixmap& naranja();
const QPixmap& verde();
const QPixmap& azul();
const QPixmap& gris();

// Empty-state backdrops of the patient list and of the record lists.
const QPixmap& existe_pacientes();
const QPixmap& BGEXIST2();

// Rows of record lists and of the list editors.
const QPixmap& creado();
const QPixmap& bin();

// Patient menu entries.
const QPixmap& if_plus_1814113();
const QPixmap& if_check_1814079();
const QPixmap& if_close2_1814078();
const QPixmap& if_avatar_1814089();
const QPixmap& if_question_1814114();

// Page, editor and help icons.
const QPixmap& lista();
const QPixmap& lista_c();
const QPixmap& doc_new();
const QPixmap& like();
const QPixmap& elimiar_b();
const QPixmap& buscar_b();
const QPixmap& imprimir_b();
const QPixmap& info();
const QPixmap& regresar_c();
const QPixmap& guardar_c();
const QPixmap& nuevo_c();
const QPixmap& buscar_c();
const QPixmap& imprimir_c();
const QPixmap& elimiar_b1();
const QPixmap& eliminar_c();
const QPixmap& sinc_c();
const QPixmap& g011();
const QPixmap& pincel();
const QPixmap& icon_delete();

// Attachment and imaging slots, captures.
const QPixmap& folder_foto();
const QPixmap& mostrar_c();
const QPixmap& export_(); // the picture "export": the name is a C++ keyword
const QPixmap& quitar_foto();
const QPixmap& layers();
const QPixmap& camara_b();

// Product wordmark of the pages' top right corner.
const QPixmap& sanvora();

// Custom records: menu selection marker, tick boxes, choice marks and rating faces.
const QPixmap& bg_nmenu();
const QPixmap& Checkbox0();
const QPixmap& Checkbox1();
const QPixmap& check();
const QPixmap& check2();
const QPixmap& smlie11();
const QPixmap& smlie22();
const QPixmap& smlie33();
const QPixmap& smlie44();
const QPixmap& smlie55();
const QPixmap& smlie2();
const QPixmap& smlie3();
const QPixmap& smlie4();
const QPixmap& smlie5();

} // namespace Pictures
